# The development server: devserver_lib holds everything but main(), so the tests, the
# benchmarks and the scenario runs can use its parts (ChildServer starts the program itself).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

pinyin_sources(DEVSERVER_SOURCES tools/devserver)
list(FILTER DEVSERVER_SOURCES EXCLUDE REGEX "/tools/devserver/main\\.cpp$")
add_library(devserver_lib STATIC ${DEVSERVER_SOURCES})
target_include_directories(devserver_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/tools)
target_compile_options(devserver_lib PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(devserver_lib PUBLIC nlohmann_json::nlohmann_json PkgConfig::HTTPLIB PkgConfig::SQLITE
                      Threads::Threads)

add_executable(pinyin-devserver tools/devserver/main.cpp)
target_compile_options(pinyin-devserver PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(pinyin-devserver PRIVATE devserver_lib)

target_link_libraries(pinyin_bench_deps INTERFACE devserver_lib)

pinyin_test_suite(devserver_tests tests/devserver devserver_lib WITHOUT_RUNTIME)
add_dependencies(devserver_tests pinyin-devserver)
