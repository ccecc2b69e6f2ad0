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
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
