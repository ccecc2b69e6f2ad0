# Builds the Windows host and its tests with the mingw-w64 cross compiler, as a separate CMake
# project under <build>/win32, whenever the cross compiler and the Windows libraries are
# installed (a Linux build set up without them, as make run does, builds no Windows host).
include(WindowsCrossProject)
corvane_windows_prefix(CORVANE_WINDOWS_PREFIX "Windows host")
if(NOT CORVANE_WINDOWS_PREFIX)
  return()
endif()

set(CORVANE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources, built again for Windows")

corvane_add_windows_project(corvane_win32
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/win32
  PREFIX ${CORVANE_WINDOWS_PREFIX}
  CMAKE_ARGS
    -DCORVANE_VERSION=${PROJECT_VERSION}
    -DCORVANE_COMPANY_NAME=${CORVANE_COMPANY_NAME}
    -DCORVANE_LEGAL_COPYRIGHT=${CORVANE_LEGAL_COPYRIGHT}
    -DCORVANE_GTEST_SOURCE_DIR=${CORVANE_GTEST_SOURCE_DIR})
