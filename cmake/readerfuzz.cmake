# libFuzzer targets for the readers of server answers: the content request (course list and
# content lookups), the login's readers of WeChat's result and web API, and the shell's readers
# of the registration answer (the landing) and of the profile.
# Only with -DPINYIN_FUZZ=ON and clang; never part of the default build or test run:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DPINYIN_FUZZ=ON -DPINYIN_SANITIZE=ON
#   cmake --build build-fuzz --target content_answer_fuzz wechat_answer_fuzz shell_answer_fuzz
#   build-fuzz/content_answer_fuzz -dict=tests/fuzz/answer.dict -max_len=4096 CORPUS_DIR
# (likewise the other two; the first byte of an input of wechat_answer_fuzz and shell_answer_fuzz
# picks the reader, see their sources). Findings are kept as cases of the normal tests.
if(PINYIN_FUZZ)
  # Coverage of the app's readers for the fuzzer's guidance (the runtime gets it in pkgfuzz).
  foreach(lib shell player)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link -Wno-unknown-warning-option)
  endforeach()
  foreach(name content_answer_fuzz wechat_answer_fuzz shell_answer_fuzz)
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/${name}.cpp)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE player)
  endforeach()
endif()
