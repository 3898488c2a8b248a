# The runtime, in floors: each folder of src/runtime/ is its own library on the one below it, so
# a file that includes upward does not link (the include_floor test names it).
#   base     events, geometry, clock, random numbers, trace, secrets, JSON answers
#   scene    display tree, clips, graphics, input, the loop, timers, tweens, sound, device
#   render   renderer, damage, draw rules, caches, bitmaps, PNG and JPEG codecs
#   package  the package format, its archive and library, symbols, WAV, JSON fields
#   net      HTTP, its simulation, the WeChat bridge, package downloads
set(PINYIN_RUNTIME_FLOORS base scene render package net)
set(below)
foreach(floor ${PINYIN_RUNTIME_FLOORS})
  pinyin_sources(runtime_${floor}_SOURCES src/runtime/${floor})
  add_library(runtime_${floor} STATIC ${runtime_${floor}_SOURCES})
  target_compile_options(runtime_${floor} PRIVATE ${PINYIN_WARNINGS})
  target_link_libraries(runtime_${floor} PUBLIC ${below})
  set(below runtime_${floor})
endforeach()
target_include_directories(runtime_base PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(runtime_base PUBLIC nlohmann_json::nlohmann_json)
target_link_libraries(runtime_scene PUBLIC PkgConfig::CAIRO Threads::Threads)
target_link_libraries(runtime_render PUBLIC PkgConfig::CAIRO PkgConfig::JPEG)
target_link_libraries(runtime_package PUBLIC PkgConfig::LIBZIP)
target_link_libraries(runtime_net PUBLIC PkgConfig::CURL Threads::Threads)

# The whole runtime, for the app, the tools and the tests.
add_library(runtime INTERFACE)
target_link_libraries(runtime INTERFACE runtime_net)
target_link_libraries(pinyin_bench_deps INTERFACE runtime)

pinyin_test_suite(runtime_tests tests/runtime runtime)
