# The front ends: the headless runner and the desktop program share everything but main().
file(GLOB FRONTEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/*.cpp)
list(FILTER FRONTEND_SOURCES EXCLUDE REGEX "_main\\.cpp$")
add_library(frontend_lib STATIC ${FRONTEND_SOURCES})
target_compile_options(frontend_lib PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(frontend_lib PUBLIC rt)
if(TARGET app_lib)
  target_link_libraries(frontend_lib PUBLIC app_lib)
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

# Scenario tests drive the headless runner against the development server.
if(TARGET pinyin-headless AND TARGET devserver_lib)
  pinyin_test_suite(scenario_tests tests/scenarios devserver_lib frontend_lib)
  if(TARGET scenario_tests)
    # The scripted child's ear: what each voice of the generated course says.
    if(TARGET content_lib)
      target_link_libraries(scenario_tests PRIVATE content_lib)
    endif()
    add_dependencies(scenario_tests pinyin-headless pinyin-devserver)
    if(TARGET app_package)
      add_dependencies(scenario_tests app_package)
    endif()
  endif()
endif()

# The desktop tests run the desktop program under Xvfb against the development server, next to
# the headless runner on the same session.
if(TARGET pinyin AND TARGET devserver_lib)
  pinyin_test_suite(desktop_tests tests/desktop devserver_lib desktop_lib)
  if(TARGET desktop_tests)
    # The headless runs and the server of the scenario tests serve these too.
    target_sources(desktop_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/scenarios/ScenarioSupport.cpp)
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
  if(TARGET course_memory_bench)
    target_sources(course_memory_bench PRIVATE
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/scenarios/ScenarioSupport.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/scenarios/CourseSession.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/scenarios/ChildSenses.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/scenarios/ChildActivities.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/scenarios/ScriptedChild.cpp)
    target_include_directories(course_memory_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
                               ${CMAKE_CURRENT_SOURCE_DIR}/tests/scenarios)
    add_dependencies(course_memory_bench pinyin-headless pinyin-devserver)
    if(TARGET app_package)
      add_dependencies(course_memory_bench app_package)
    endif()
  endif()
endfunction()
cmake_language(DEFER CALL course_bench_needs)
