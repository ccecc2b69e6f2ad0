# The Windows host's targets, for the project that includes this file: host/win32's own (the host
# over the test engine and over the Qt engine, with their tests) or the Windows build of the whole
# program. Needs the targets engine_api and host_common.
enable_language(RC)
set(CORVANE_HOST_WIN32_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(host_win32 STATIC)
target_sources(host_win32 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommandLineUtf8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugConsole.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Win32Window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowClassRegistry.cpp)
target_include_directories(host_win32 PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(host_win32 PUBLIC
  UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
target_link_libraries(host_win32 PUBLIC host_common engine_api dwmapi ole32)

# The version resource from the one project version: 1.0.8.1 is shown as "1.0.8+1".
set(CORVANE_VERSION_COMMAS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},${PROJECT_VERSION_TWEAK}")
set(CORVANE_VERSION_TEXT
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}+${PROJECT_VERSION_TWEAK}")
set(CORVANE_ICON_PNG ${CMAKE_CURRENT_LIST_DIR}/resources/app_icon.png)
file(SIZE ${CORVANE_ICON_PNG} CORVANE_ICON_PNG_SIZE)
set(CORVANE_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/resources/corvane_desk.manifest)
set(CORVANE_RESOURCES ${CMAKE_BINARY_DIR}/generated/corvane_desk.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/resources/corvane_desk.rc.in ${CORVANE_RESOURCES} @ONLY)
set_property(SOURCE ${CORVANE_RESOURCES} APPEND PROPERTY OBJECT_DEPENDS
             ${CORVANE_ICON_PNG} ${CORVANE_MANIFEST})

# corvane_desk.exe over `engine`, in `folder`. host_common calls the plug-ins' registration
# functions, so it comes before them on the link line.
function(corvane_desk_executable target folder engine plugins)
  add_executable(${target} WIN32 ${CORVANE_HOST_WIN32_DIR}/main.cpp ${CORVANE_RESOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME corvane_desk
    RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_link_options(${target} PRIVATE -municode)
  target_link_libraries(${target} PRIVATE host_win32 host_common ${plugins} ${engine})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/PluginLibraries.cmake)

# The plug-in library `target` for the plug-in `name` of CORVANE_PLUGIN_LIBRARIES, made of the
# sources that follow, into `folder` (beside the executable).
function(corvane_plugin_library target name folder)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${CORVANE_PLUGIN_FILE_${name}}
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_include_directories(${target} PRIVATE
    $<TARGET_PROPERTY:host_common,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${target} PRIVATE engine_api)
  # The library exports what its own sources define, not the static libraries it is made with:
  # the executable links some of those too, and must keep its own copy rather than import one.
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
endfunction()
