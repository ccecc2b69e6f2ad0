# The Windows program: this same project cross-built with mingw-w64 against the Windows libraries
# (scripts/install-windows-deps) into <build>/windows/build, as part of this build whenever those
# libraries are installed. Its test programs run under Wine with this build's tests (`windows`).
find_program(CORVANE_MINGW_POSIX_CXX x86_64-w64-mingw32-g++-posix)
execute_process(
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install-windows-deps --prefix
  OUTPUT_VARIABLE CORVANE_WINDOWS_PREFIX
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE prefix_asked)
execute_process(
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install-windows-grpc --prefix
  OUTPUT_VARIABLE CORVANE_WINDOWS_GRPC_PREFIX
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE grpc_prefix_asked)
# The scripts mark their cache folders complete once the whole prefix is in place.
cmake_path(GET CORVANE_WINDOWS_PREFIX PARENT_PATH prefix_slot)
cmake_path(GET CORVANE_WINDOWS_GRPC_PREFIX PARENT_PATH grpc_prefix_slot)
if(NOT prefix_asked EQUAL 0 OR NOT EXISTS ${prefix_slot}/complete OR NOT grpc_prefix_asked EQUAL 0
   OR NOT EXISTS ${grpc_prefix_slot}/complete OR NOT CORVANE_MINGW_POSIX_CXX)
  message(STATUS "Windows program: its libraries are not installed "
                 "(bash scripts/install-windows-deps), not built")
  return()
endif()

set(CORVANE_WINDOWS_BUILD_JOBS "" CACHE STRING
    "Compile jobs of the Windows build (empty: Ninja's default)")
set(jobs)
if(CORVANE_WINDOWS_BUILD_JOBS)
  set(jobs -j ${CORVANE_WINDOWS_BUILD_JOBS})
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
include(ExternalProject)
ExternalProject_Add(corvane_windows
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CORVANE_WINDOWS_BUILD_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCORVANE_WINDOWS_PREFIX=${CORVANE_WINDOWS_PREFIX}
    -DCORVANE_WINDOWS_GRPC_PREFIX=${CORVANE_WINDOWS_GRPC_PREFIX}
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
  CMAKE_CACHE_ARGS ${settings}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> ${jobs}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

# CTest reads the Windows build's tests from its own folder, so this build's `ctest` runs them.
set(windows_tests ${CMAKE_BINARY_DIR}/windows/WindowsTests.cmake)
file(WRITE ${windows_tests} "subdirs(\"${CORVANE_WINDOWS_BUILD_DIR}\")\n")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${windows_tests})
