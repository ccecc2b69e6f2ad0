# What the Windows cross builds that a Linux build starts have in common (the program's tree,
# cmake/WindowsCrossBuild.cmake, and the Windows host's test project, host/win32/CrossBuild.cmake):
# the Windows libraries that scripts/install-windows-deps installs, the mingw-w64 toolchain and
# this build's compiler cache.
include_guard(GLOBAL)
include(ExternalProject)

find_program(CORVANE_MINGW_POSIX_CXX x86_64-w64-mingw32-g++-posix)
set(CORVANE_WINDOWS_BUILD_JOBS "" CACHE STRING
    "Compile jobs of each Windows build (empty: Ninja's default)")

# Sets `variable` to the Windows libraries' prefix when the whole prefix is installed and the
# cross compiler (its POSIX thread model variant, which the toolchain file uses) is there;
# otherwise to empty, after saying that `what` is not built.
function(corvane_windows_prefix variable what)
  set(${variable} "" PARENT_SCOPE)
  if(CMAKE_CROSSCOMPILING OR NOT CORVANE_MINGW_POSIX_CXX)
    message(STATUS "${what}: no mingw-w64 cross compiler, not built")
    return()
  endif()
  corvane_installed_prefix(prefix install-windows-deps "the Windows libraries" "${what}")
  set(${variable} ${prefix} PARENT_SCOPE)
endfunction()

# Sets `variable` to the prefix that scripts/`script` installs (`libraries`) when the script has
# put it all in place; otherwise to empty, after saying that `what` is not built.
function(corvane_installed_prefix variable script libraries what)
  set(${variable} "" PARENT_SCOPE)
  execute_process(
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/${script} --prefix
    OUTPUT_VARIABLE prefix
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE prefix_asked)
  # The script marks the cache folder complete once the whole prefix is in place.
  cmake_path(GET prefix PARENT_PATH prefix_slot)
  if(NOT prefix_asked EQUAL 0 OR NOT EXISTS ${prefix_slot}/complete)
    message(STATUS "${what}: ${libraries} are not installed (bash scripts/${script}), not built")
    return()
  endif()
  set(${variable} ${prefix} PARENT_SCOPE)
endfunction()

# The ExternalProject `name`: the CMake project in SOURCE_DIR cross-built for Windows against
# the libraries in PREFIX into BINARY_DIR, at every build of this one. CMAKE_ARGS and
# CMAKE_CACHE_ARGS add the project's own settings.
function(corvane_add_windows_project name)
  cmake_parse_arguments(PARSE_ARGV 1 project "" "SOURCE_DIR;BINARY_DIR;PREFIX"
                        "CMAKE_ARGS;CMAKE_CACHE_ARGS")
  set(jobs)
  if(CORVANE_WINDOWS_BUILD_JOBS)
    set(jobs -j ${CORVANE_WINDOWS_BUILD_JOBS})
  endif()
  ExternalProject_Add(${name}
    SOURCE_DIR ${project_SOURCE_DIR}
    BINARY_DIR ${project_BINARY_DIR}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
      -DCORVANE_WINDOWS_PREFIX=${project_PREFIX}
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
      -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
      ${project_CMAKE_ARGS}
    CMAKE_CACHE_ARGS ${project_CMAKE_CACHE_ARGS}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> ${jobs}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
endfunction()
