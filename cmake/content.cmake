# The sample-course generator, pinyin-content, and the build step that runs it: it writes the
# app's own package, every lesson package and course.json into <build>/content, which the tests,
# the development server and the demo use.
file(GLOB CONTENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/*.cpp)
list(FILTER CONTENT_SOURCES EXCLUDE REGEX "/content/main\\.cpp$")
# content_lib: the package builders, for the generator and for the benchmarks.
add_library(content_lib STATIC ${CONTENT_SOURCES})
target_compile_options(content_lib PRIVATE ${PINYIN_WARNINGS})
target_include_directories(content_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/content)
target_link_libraries(content_lib PUBLIC runtime Threads::Threads)
target_link_libraries(pinyin_bench_deps INTERFACE content_lib)

add_executable(pinyin-content ${CMAKE_CURRENT_SOURCE_DIR}/content/main.cpp)
target_compile_options(pinyin-content PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(pinyin-content PRIVATE content_lib)

set(PINYIN_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
add_custom_command(
  OUTPUT ${PINYIN_CONTENT_DIR}/app.zip ${PINYIN_CONTENT_DIR}/course.json
  COMMAND pinyin-content --out ${PINYIN_CONTENT_DIR}
  DEPENDS pinyin-content
  COMMENT "Writing the app's own package and the sample course")
add_custom_target(app_package ALL DEPENDS ${PINYIN_CONTENT_DIR}/app.zip ${PINYIN_CONTENT_DIR}/course.json)
add_dependencies(shell_tests app_package)

# The course's own tests read the generated folder, trace its boards with the app's tracers and
# start the development server on it.
pkg_check_modules(CONTENT_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# player: the boards are traced by the app's own tracers; content_lib: what the voices say.
pinyin_test_suite(content_tests tests/content runtime player devserver_lib content_lib PkgConfig::CONTENT_TEST_HTTPLIB)
add_dependencies(content_tests app_package pinyin-devserver pinyin-content)
