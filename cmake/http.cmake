# The HTTP client tests run a tiny cpp-httplib server on loopback, and the end-to-end ones start
# the development server (devserver_lib's ChildServer). The test program is made after the parts
# are included, so the links are added once the directory is configured.
pkg_check_modules(HTTPLIB_TESTS REQUIRED IMPORTED_TARGET cpp-httplib)

function(pinyin_http_test_links)
  if(TARGET runtime_tests)
    target_link_libraries(runtime_tests PRIVATE PkgConfig::HTTPLIB_TESTS devserver_lib)
    add_dependencies(runtime_tests pinyin-devserver)
  endif()
endfunction()
cmake_language(DEFER CALL pinyin_http_test_links)
