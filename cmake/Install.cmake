# The installed program and its Debian package.
#
# cmake --install <build> [--prefix /usr] puts the programs in bin/, the
# sample model, mesh package and sample project in share/pellisca (where an
# installed program finds them: ../share/pellisca beside its bin/), the
# manual in share/doc/pellisca and the desktop files under share/ (the rules
# sit beside what they install: src/cli, src/app, samples, docs, packaging).
# cmake --build <build> --target package makes pellisca_<version>_<arch>.deb.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellisca)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pellisca")
set(CPACK_PACKAGE_CONTACT "Pellisca developers <pellisca@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skin maker for Unreal Tournament player models")
set(CPACK_PACKAGE_DESCRIPTION
    "Pellisca turns your images into player skins for Unreal Tournament: a .utx package and \
its .int file, installed into the game folder or wrapped into a .umod installer. It checks the \
naming before the game does and shows the skin on a 3D preview. pellisca is the desktop \
program, pellisca-cli the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform
# plugins (X11, Wayland) are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libzip, libepoxy and libEGL are opened at run time, so the library scan
# does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libzip4, libepoxy0, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
