# libFuzzer target for the package loader. Only with -DPINYIN_FUZZ=ON and clang; never part of
# the default build or test run:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DPINYIN_FUZZ=ON -DPINYIN_SANITIZE=ON
#   cmake --build build-fuzz --target package_loader_fuzz
if(PINYIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PINYIN_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # Coverage of the runtime for the fuzzer's guidance.
  foreach(floor ${PINYIN_RUNTIME_FLOORS})
    target_compile_options(runtime_${floor} PRIVATE -fsanitize=fuzzer-no-link -Wno-unknown-warning-option)
  endforeach()
  add_executable(package_loader_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/package_loader_fuzz.cpp)
  target_compile_options(package_loader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(package_loader_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(package_loader_fuzz PRIVATE runtime)
endif()
