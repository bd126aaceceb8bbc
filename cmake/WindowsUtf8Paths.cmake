# Narrow strings are UTF-8 in this program (the manifest makes them so for
# the C library and the command line). MinGW's libstdc++ gives UTF-8 back
# from path::string() but reads a char string into a path through the C
# runtime's "C" locale, a byte per character, so "Пе" became "ÐŸÐµ" on the
# disk. The build includes a copy of the toolchain's <bits/fs_path.h> whose
# char strings are read as UTF-8, as u8path does; the build fails when the
# toolchain's header no longer has the part it changes.
set(pellisca_probe ${CMAKE_BINARY_DIR}/utf8-paths/probe.cpp)
file(WRITE ${pellisca_probe} "#include <filesystem>\n")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -M ${pellisca_probe}
                OUTPUT_VARIABLE pellisca_deps RESULT_VARIABLE pellisca_status)
string(REGEX MATCH "[^ \\\n]*/bits/fs_path\\.h" pellisca_fs_path "${pellisca_deps}")
if(NOT pellisca_status EQUAL 0 OR NOT pellisca_fs_path)
  message(FATAL_ERROR "The toolchain's <bits/fs_path.h> was not found")
endif()
file(READ ${pellisca_fs_path} pellisca_header)
set(pellisca_old [=[
	      struct _UCvt : std::codecvt<wchar_t, char, std::mbstate_t>
	      { } __cvt;
	      if (__str_codecvt_in_all(__f, __l, __wstr, __cvt))
		return __wstr;]=])
set(pellisca_new [=[
	      // UTF-8, as path::string() gives it back (Pellisca's build).
	      return __detail::__wstr_from_utf8(basic_string_view<char>(__f, __l - __f));]=])
string(FIND "${pellisca_header}" "${pellisca_old}" pellisca_at)
if(pellisca_at EQUAL -1)
  message(FATAL_ERROR "${pellisca_fs_path} no longer reads char strings as this build expects: "
                      "cmake/WindowsUtf8Paths.cmake needs a look")
endif()
string(REPLACE "${pellisca_old}" "${pellisca_new}" pellisca_header "${pellisca_header}")
file(WRITE ${CMAKE_BINARY_DIR}/utf8-paths/bits/fs_path.h "${pellisca_header}")
include_directories(BEFORE SYSTEM ${CMAKE_BINARY_DIR}/utf8-paths)
