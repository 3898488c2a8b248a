# The HTTP client tests run a tiny cpp-httplib server on loopback. The test program is made
# after the parts are included, so the link is added once the directory is configured.
pkg_check_modules(HTTPLIB_TESTS REQUIRED IMPORTED_TARGET cpp-httplib)

function(pinyin_http_test_links)
  if(TARGET runtime_tests)
    target_link_libraries(runtime_tests PRIVATE PkgConfig::HTTPLIB_TESTS)
    # The end-to-end tests start the development server from the build folder.
    if(TARGET pinyin-devserver)
      add_dependencies(runtime_tests pinyin-devserver)
    endif()
  endif()
endfunction()
cmake_language(DEFER CALL pinyin_http_test_links)
