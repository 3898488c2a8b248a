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

# The desktop program adds the SDL window, input and audio of src/app/desktop/.
if(SDL2_FOUND AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/desktop_main.cpp)
  file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/app/desktop/*.cpp)
  add_executable(pinyin src/app/desktop_main.cpp ${DESKTOP_SOURCES})
  target_compile_options(pinyin PRIVATE ${PINYIN_WARNINGS})
  target_link_libraries(pinyin PRIVATE frontend_lib PkgConfig::SDL2)
endif()

pinyin_test_suite(app_tests tests/app frontend_lib)

# Scenario tests drive the headless runner against the development server.
if(TARGET pinyin-headless AND TARGET devserver_lib)
  pinyin_test_suite(scenario_tests tests/scenarios devserver_lib frontend_lib)
  if(TARGET scenario_tests)
    add_dependencies(scenario_tests pinyin-headless pinyin-devserver)
    if(TARGET app_package)
      add_dependencies(scenario_tests app_package)
    endif()
  endif()
endif()
