# The front ends: the headless runner and the desktop program share everything but main() (app,
# which is src/app).
file(GLOB FRONTEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/*.cpp)
list(FILTER FRONTEND_SOURCES EXCLUDE REGEX "_main\\.cpp$")
add_library(app STATIC ${FRONTEND_SOURCES})
target_compile_options(app PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(app PUBLIC runtime player)
target_link_libraries(pinyin_bench_deps INTERFACE app)
# The app's own package as the build generates it; --package or PINYIN_APP_PACKAGE name another.
target_compile_definitions(app PRIVATE PINYIN_DEFAULT_APP_PACKAGE="${CMAKE_BINARY_DIR}/content/app.zip")

add_executable(pinyin-headless src/app/headless_main.cpp)
target_compile_options(pinyin-headless PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(pinyin-headless PRIVATE app)

# The desktop program adds the SDL window, input and audio of src/app/desktop/ (desktop, which
# its tests and the frame benchmark use too).
if(SDL2_FOUND)
  file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/desktop/*.cpp)
  add_library(desktop STATIC ${DESKTOP_SOURCES})
  target_compile_options(desktop PRIVATE ${PINYIN_WARNINGS})
  target_link_libraries(desktop PUBLIC app PkgConfig::SDL2)
  target_compile_definitions(desktop INTERFACE PINYIN_HAVE_DESKTOP=1)
  target_link_libraries(pinyin_bench_deps INTERFACE desktop)
  add_executable(pinyin src/app/desktop_main.cpp)
  target_compile_options(pinyin PRIVATE ${PINYIN_WARNINGS})
  target_link_libraries(pinyin PRIVATE desktop)
endif()

pinyin_test_suite(app_tests tests/app app)

# The headless runs against the development server and the scripted child, without GoogleTest:
# the scenario tests, the desktop tests and the course benchmark share them.
set(SCENARIO_SUPPORT_SOURCES ScenarioSupport.cpp CourseSession.cpp ChildSenses.cpp ChildActivities.cpp
                             ScriptedChild.cpp ScreenFit.cpp)
list(TRANSFORM SCENARIO_SUPPORT_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/tests/scenarios/)
add_library(scenario_support STATIC ${SCENARIO_SUPPORT_SOURCES})
target_compile_options(scenario_support PRIVATE ${PINYIN_WARNINGS})
target_include_directories(scenario_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tests)
# content_lib: the scripted child's ear, what each voice of the generated course says.
target_link_libraries(scenario_support PUBLIC devserver_lib app content_lib)

# Scenario tests drive the headless runner against the development server.
pinyin_test_suite(scenario_tests tests/scenarios scenario_support EXCLUDE ${SCENARIO_SUPPORT_SOURCES})
add_dependencies(scenario_tests pinyin-headless pinyin-devserver app_package)

# The desktop tests run the desktop program under Xvfb against the development server, next to
# the headless runner on the same session.
if(SDL2_FOUND)
  # The headless runs and the server of the scenario tests serve these too.
  pinyin_test_suite(desktop_tests tests/desktop scenario_support desktop)
  add_dependencies(desktop_tests pinyin pinyin-headless pinyin-devserver app_package)
  # The pointer test reads the X server's cursor.
  pkg_check_modules(DESKTOP_TEST_X11 REQUIRED IMPORTED_TARGET x11 xfixes)
  target_link_libraries(desktop_tests PRIVATE PkgConfig::DESKTOP_TEST_X11)
endif()
