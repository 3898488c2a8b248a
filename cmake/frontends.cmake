# The front ends: the headless runner and the desktop program share everything but main().
file(GLOB FRONTEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/*.cpp)
list(FILTER FRONTEND_SOURCES EXCLUDE REGEX "_main\\.cpp$")
add_library(frontend_lib STATIC ${FRONTEND_SOURCES})
target_compile_options(frontend_lib PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(frontend_lib PUBLIC rt)
if(TARGET player)
  target_link_libraries(frontend_lib PUBLIC player)
endif()
target_link_libraries(pinyin_bench_deps INTERFACE frontend_lib)
# The app's own package as the build generates it; --package or PINYIN_APP_PACKAGE name another.
target_compile_definitions(frontend_lib PRIVATE PINYIN_DEFAULT_APP_PACKAGE="${CMAKE_BINARY_DIR}/content/app.zip")

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/headless_main.cpp)
  add_executable(pinyin-headless src/app/headless_main.cpp)
  target_compile_options(pinyin-headless PRIVATE ${PINYIN_WARNINGS})
  target_link_libraries(pinyin-headless PRIVATE frontend_lib)
endif()

# The desktop program adds the SDL window, input and audio of src/app/desktop/ (desktop_lib, which
# its tests and the frame benchmark use too).
if(SDL2_FOUND AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/desktop_main.cpp)
  file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/desktop/*.cpp)
  add_library(desktop_lib STATIC ${DESKTOP_SOURCES})
  target_compile_options(desktop_lib PRIVATE ${PINYIN_WARNINGS})
  target_link_libraries(desktop_lib PUBLIC frontend_lib PkgConfig::SDL2)
  target_compile_definitions(desktop_lib INTERFACE PINYIN_HAVE_DESKTOP=1)
  target_link_libraries(pinyin_bench_deps INTERFACE desktop_lib)
  add_executable(pinyin src/app/desktop_main.cpp)
  target_compile_options(pinyin PRIVATE ${PINYIN_WARNINGS})
  target_link_libraries(pinyin PRIVATE desktop_lib)
endif()

pinyin_test_suite(app_tests tests/app frontend_lib)

# The headless runs against the development server and the scripted child, without GoogleTest:
# the scenario tests, the desktop tests and the course benchmark share them.
if(TARGET devserver_lib)
  set(SCENARIO_SUPPORT_SOURCES ScenarioSupport.cpp CourseSession.cpp ChildSenses.cpp ChildActivities.cpp
                               ScriptedChild.cpp ScreenFit.cpp)
  list(TRANSFORM SCENARIO_SUPPORT_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/tests/scenarios/)
  add_library(scenario_support STATIC ${SCENARIO_SUPPORT_SOURCES})
  target_compile_options(scenario_support PRIVATE ${PINYIN_WARNINGS})
  target_include_directories(scenario_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(scenario_support PUBLIC devserver_lib frontend_lib)
  # The scripted child's ear: what each voice of the generated course says.
  if(TARGET content_lib)
    target_link_libraries(scenario_support PUBLIC content_lib)
  endif()
endif()

# Scenario tests drive the headless runner against the development server.
if(TARGET pinyin-headless AND TARGET scenario_support)
  pinyin_test_suite(scenario_tests tests/scenarios scenario_support EXCLUDE ${SCENARIO_SUPPORT_SOURCES})
  if(TARGET scenario_tests)
    add_dependencies(scenario_tests pinyin-headless pinyin-devserver)
    if(TARGET app_package)
      add_dependencies(scenario_tests app_package)
    endif()
  endif()
endif()

# The desktop tests run the desktop program under Xvfb against the development server, next to
# the headless runner on the same session.
if(TARGET pinyin AND TARGET scenario_support)
  # The headless runs and the server of the scenario tests serve these too.
  pinyin_test_suite(desktop_tests tests/desktop scenario_support desktop_lib)
  if(TARGET desktop_tests)
    add_dependencies(desktop_tests pinyin pinyin-headless pinyin-devserver)
    # The pointer test reads the X server's cursor.
    pkg_check_modules(DESKTOP_TEST_X11 REQUIRED IMPORTED_TARGET x11 xfixes)
    target_link_libraries(desktop_tests PRIVATE PkgConfig::DESKTOP_TEST_X11)
    if(TARGET app_package)
      add_dependencies(desktop_tests app_package)
    endif()
  endif()
endif()

# The desktop benchmarks start the development server and need the app's package (whose target
# writes the sample course too).
function(desktop_bench_needs)
  foreach(bench desktop_frame_bench desktop_rest_bench)
    if(TARGET ${bench})
      add_dependencies(${bench} pinyin-devserver)
      if(TARGET app_package)
        add_dependencies(${bench} app_package)
      endif()
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL desktop_bench_needs)

# The course benchmark plays the scenario tests' scripted child once, then its script in the
# headless runner against the development server.
function(course_bench_needs)
  if(TARGET course_memory_bench AND TARGET scenario_support)
    target_link_libraries(course_memory_bench PRIVATE scenario_support)
    add_dependencies(course_memory_bench pinyin-headless pinyin-devserver)
    if(TARGET app_package)
      add_dependencies(course_memory_bench app_package)
    endif()
  endif()
endfunction()
cmake_language(DEFER CALL course_bench_needs)
