# Builds the Windows host and its tests with the mingw-w64 cross compiler, as a separate CMake
# project under <build>/win32, whenever the cross compiler is installed.
find_program(CORVANE_MINGW_CXX x86_64-w64-mingw32-g++)
# The toolchain file uses the POSIX thread model variant, from the same Debian package.
find_program(CORVANE_MINGW_POSIX_CXX x86_64-w64-mingw32-g++-posix)
if(CMAKE_CROSSCOMPILING OR NOT CORVANE_MINGW_CXX OR NOT CORVANE_MINGW_POSIX_CXX)
  message(STATUS "Windows host: no mingw-w64 cross compiler, not built")
  return()
endif()

set(CORVANE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources, built again for Windows")

# Qt and the other libraries built for Windows, which scripts/install-windows-deps installs; a
# Linux build set up without them (make run) builds no Windows host.
execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install-windows-deps --prefix
                OUTPUT_VARIABLE CORVANE_WINDOWS_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# The script marks the cache folder complete once the whole prefix is in place.
cmake_path(GET CORVANE_WINDOWS_PREFIX PARENT_PATH windows_prefix_slot)
if(NOT EXISTS ${windows_prefix_slot}/complete)
  message(STATUS "Windows host: no Windows libraries in ${CORVANE_WINDOWS_PREFIX}, not built "
                 "(scripts/install-windows-deps installs them)")
  return()
endif()

include(ExternalProject)
ExternalProject_Add(corvane_win32
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/win32
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCORVANE_VERSION=${PROJECT_VERSION}
    -DCORVANE_COMPANY_NAME=${CORVANE_COMPANY_NAME}
    -DCORVANE_LEGAL_COPYRIGHT=${CORVANE_LEGAL_COPYRIGHT}
    -DCORVANE_GTEST_SOURCE_DIR=${CORVANE_GTEST_SOURCE_DIR}
    -DCORVANE_WINDOWS_PREFIX=${CORVANE_WINDOWS_PREFIX}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
