# The benchmarks: one program per file of bench/, each linking what the parts put in
# pinyin_bench_deps. Some start the development server or read the generated course.
if(PINYIN_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${BENCH_SOURCES})
    get_filename_component(bname ${src} NAME_WE)
    add_executable(${bname} ${src})
    target_compile_options(${bname} PRIVATE ${PINYIN_WARNINGS})
    target_link_libraries(${bname} PRIVATE pinyin_bench_deps benchmark::benchmark benchmark::benchmark_main)
  endforeach()

  # The load benchmark starts the server program.
  add_dependencies(devserver_load pinyin-devserver)
  # The desktop benchmarks start the server and need the app's package (whose target writes the
  # sample course too).
  add_dependencies(desktop_frame_bench pinyin-devserver app_package)
  add_dependencies(desktop_rest_bench pinyin-devserver app_package)
  # The course benchmark plays the scenario tests' scripted child once, then its script in the
  # headless runner against the development server.
  target_link_libraries(course_memory_bench PRIVATE scenario_support)
  add_dependencies(course_memory_bench pinyin-headless pinyin-devserver app_package)
endif()
