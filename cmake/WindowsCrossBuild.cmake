# The Windows program: this same project cross-built with mingw-w64 against the Windows libraries
# (scripts/install-windows-deps) into <build>/windows/build, as part of this build whenever those
# libraries are installed. Its test programs run under Wine with this build's tests (`windows`).
include(WindowsCrossProject)
corvane_windows_prefix(CORVANE_WINDOWS_PREFIX "Windows program")
if(NOT CORVANE_WINDOWS_PREFIX)
  return()
endif()
# The listen stream's gRPC, which scripts/install-windows-grpc puts on top of those libraries.
corvane_installed_prefix(CORVANE_WINDOWS_GRPC_PREFIX install-windows-grpc
                         "the gRPC libraries for Windows" "Windows program")
if(NOT CORVANE_WINDOWS_GRPC_PREFIX)
  return()
endif()

# The deployment's settings are the Linux build's: both programs speak to the same services.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/DeploymentSettings.cmake setting_lines
     REGEX "^set\\(CORVANE_[A-Z_]+ .* CACHE ")
set(settings)
foreach(line IN LISTS setting_lines)
  string(REGEX REPLACE "^set\\((CORVANE_[A-Z_]+) .*" "\\1" name "${line}")
  list(APPEND settings "-D${name}:STRING=${${name}}")
endforeach()

set(CORVANE_WINDOWS_BUILD_DIR ${CMAKE_BINARY_DIR}/windows/build)
corvane_add_windows_project(corvane_windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CORVANE_WINDOWS_BUILD_DIR}
  PREFIX ${CORVANE_WINDOWS_PREFIX}
  CMAKE_ARGS -DCORVANE_WINDOWS_GRPC_PREFIX=${CORVANE_WINDOWS_GRPC_PREFIX}
  CMAKE_CACHE_ARGS ${settings})

# CTest reads the Windows build's tests from its own folder, so this build's `ctest` runs them.
set(windows_tests ${CMAKE_BINARY_DIR}/windows/WindowsTests.cmake)
file(WRITE ${windows_tests} "subdirs(\"${CORVANE_WINDOWS_BUILD_DIR}\")\n")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${windows_tests})
