find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
find_package(tomlplusplus REQUIRED)
find_package(GTest REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(Gsf REQUIRED IMPORTED_TARGET libgsf-1)
# Only the tests use it, for a file server that fails; without it they skip what needs one.
pkg_check_modules(Fuse QUIET IMPORTED_TARGET fuse3)

# The system's own interpreter: it is the one that sees the distribution's Python packages.
find_program(PYTHON python3 HINTS /usr/bin REQUIRED)
