# corvane_test_suite(<target> <gtest_discover_tests options>...): registers a GoogleTest program
# with CTest. On Linux each test case becomes a CTest test, as gtest_discover_tests makes them.
# In the Windows build the program runs once under Wine as one CTest test `windows.<target>`,
# labelled `windows`: a Wine start costs seconds, so one per test case would cost minutes.
include(GoogleTest)

if(WIN32)
  # One Wine session (a prefix under this build tree, a running wineserver, an Xvfb display)
  # serves every Windows test of a CTest run; CTest starts each program through it.
  set(CORVANE_WINE_SESSION ${PROJECT_SOURCE_DIR}/tests/win32/wine-session)
  set(CORVANE_WINE_STATE ${CMAKE_BINARY_DIR}/wine-session.env)
  set(CORVANE_WINE_FOLDER ${CMAKE_BINARY_DIR}/wine)
  file(MAKE_DIRECTORY ${CORVANE_WINE_FOLDER})
  # Qt's offscreen platform on Windows reads its fonts from one folder: the tests get there the
  # faces they find on Linux, DejaVu Sans (fontconfig's face for Helvetica and sans-serif), Inter
  # and Material Icons.
  set(CORVANE_TEST_FONTS ${CMAKE_BINARY_DIR}/test-fonts)
  file(GLOB test_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf
       /usr/share/fonts/opentype/inter/*.otf
       /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
  file(REMOVE_RECURSE ${CORVANE_TEST_FONTS})
  file(COPY ${test_fonts} DESTINATION ${CORVANE_TEST_FONTS})
  # Wine hands no Unix variable named QT_* to a Windows program: WINEQT_X reaches it as QT_X.
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env
      WINEPATH=Z:${CORVANE_WINDOWS_PREFIX}/bin
      WINEQT_PLUGIN_PATH=Z:${CORVANE_WINDOWS_PREFIX}/plugins
      WINEQT_QPA_PLATFORM=offscreen
      WINEQT_QPA_FONTDIR=Z:${CORVANE_TEST_FONTS}
      CORVANE_WINE_TIMEOUT=600
    bash ${CORVANE_WINE_SESSION} run ${CORVANE_WINE_STATE})

  add_test(NAME windows.session.start
           COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${CORVANE_WINE_FOLDER}
                   bash ${CORVANE_WINE_SESSION} start ${CORVANE_WINE_STATE})
  set_tests_properties(windows.session.start PROPERTIES
    FIXTURES_SETUP windows_wine LABELS windows TIMEOUT 240)
  # A program that crashes ends with its failure instead of waiting in Wine's debugger: the
  # debugger named (a program that does not exist) cannot start. Wine's first programs after
  # the start may still find the prefix busy, so the change is tried a few times.
  add_test(NAME windows.session.no_debugger
           COMMAND bash -c [[for try in 1 2 3 4 5; do
                               bash "$0" run "$1" reg add "$2" /v Debugger /d none /f && exit 0
                               sleep 2
                             done; exit 1]]
                   ${CORVANE_WINE_SESSION} ${CORVANE_WINE_STATE}
                   [[HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]])
  set_tests_properties(windows.session.no_debugger PROPERTIES
    FIXTURES_REQUIRED windows_wine FIXTURES_SETUP windows_session LABELS windows TIMEOUT 60)
  add_test(NAME windows.session.stop COMMAND bash ${CORVANE_WINE_SESSION} stop ${CORVANE_WINE_STATE})
  set_tests_properties(windows.session.stop PROPERTIES
    FIXTURES_CLEANUP "windows_wine;windows_session" LABELS windows TIMEOUT 60)
endif()

function(corvane_test_suite target)
  if(NOT WIN32)
    gtest_discover_tests(${target} ${ARGN})
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 SUITE "" "TEST_PREFIX;DISCOVERY_MODE;DISCOVERY_TIMEOUT"
                        "PROPERTIES")
  set(name windows.${target})
  add_test(NAME ${name} COMMAND ${target}
    "--gtest_filter=-$<JOIN:$<TARGET_PROPERTY:${target},CORVANE_WINDOWS_EXCLUDED>,:>")
  if(SUITE_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${SUITE_PROPERTIES})
  endif()
  # The whole program in one go, so its time limit is the sum of its cases'.
  set_tests_properties(${name} PROPERTIES
    LABELS windows FIXTURES_REQUIRED windows_session TIMEOUT 900)
endfunction()

# corvane_windows_exclude(<target> <Suite.Case> <reason>): keeps a test case that cannot apply on
# Windows out of the program's run under Wine; the reason says why.
function(corvane_windows_exclude target test reason)
  if(WIN32)
    set_property(TARGET ${target} APPEND PROPERTY CORVANE_WINDOWS_EXCLUDED ${test})
  endif()
endfunction()
