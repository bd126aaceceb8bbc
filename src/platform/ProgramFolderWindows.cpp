/*
 * Finds the program's folder on Windows and decides where its home is. DefaultHomeFolder tests
 * whether the program's folder takes new files and hands the answer to WindowsHomeFolder, which
 * keeps that folder or turns to the one under APPDATA and has it filled through the IsHomeData
 * filter.
 */
#include "platform/Error.h"
#include "platform/ProgramFolder.h"
#include "platform/TemporaryFiles.h"
#include "platform/UserHome.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <windows.h>

namespace pellisca {

namespace fs = std::filesystem;

namespace {

// Whether a file can be made in folder (an unpacked copy is; Program Files is not).
bool IsWritable(const fs::path& folder) {
    const fs::path probe = folder / TemporaryFileName("pellisca-home");
    // CREATE_NEW fails rather than open an existing file, and the delete-on-close flag removes the
    // probe as soon as its handle is closed.
    HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return true;
}

fs::path AppDataFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    // A relative APPDATA is refused as well, since it would make the home depend on the working
    // folder.
    if (appData == nullptr || *appData == L'\0' || !fs::path(appData).is_absolute()) {
        throw PelliscaError("Cannot find a home folder: APPDATA names no folder; give one with "
                            "--home or PELLISCA_HOME");
    }
    return fs::path(appData) / L"Pellisca";
}

// What a home folder starts with: the sample model, its mesh package and
// the sample project (the manual is copied as such); never the programs,
// their libraries or plugins.
bool IsHomeData(const fs::directory_entry& entry) {
    std::error_code ec;
    const std::wstring name = entry.path().filename().wstring();
    // On an error this gives false, and the entry is judged by its extension like a file.
    if (entry.is_directory(ec)) {
        for (const wchar_t* other :
             {L"platforms", L"styles", L"imageformats", L"licenses", L"docs"}) {
            if (_wcsicmp(name.c_str(), other) == 0) {
                return false;
            }
        }
        return true;
    }
    const std::wstring ext = entry.path().extension().wstring();
    return _wcsicmp(ext.c_str(), L".exe") != 0 && _wcsicmp(ext.c_str(), L".dll") != 0;
}

} // namespace

fs::path ProgramFolder(const char*) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            std::error_code ec;
            return fs::current_path(ec);
        }
        // A name that does not fit fills the whole buffer, so only a length below the size proves
        // it complete. Otherwise the buffer doubles, from 260 to 520 characters and so on.
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

fs::path WindowsHomeFolder(const fs::path& programFolder, bool programFolderWritable) {
    if (programFolderWritable) {
        return programFolder;
    }
    const fs::path home = AppDataFolder();
    // The docs folder is passed separately because IsHomeData turns it down.
    FillHomeFolder(home, {programFolder, programFolder / L"docs", IsHomeData});
    return home;
}

fs::path DefaultHomeFolder(const fs::path& programFolder) {
    // The probe file is made on each call, also when the home folder was filled long ago.
    return WindowsHomeFolder(programFolder, IsWritable(programFolder));
}

} // namespace pellisca
