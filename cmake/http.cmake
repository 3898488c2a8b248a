# The HTTP client tests (in the runtime's tests) run a tiny cpp-httplib server on loopback, and the
# end-to-end ones start the development server (devserver_lib's ChildServer).
pkg_check_modules(HTTPLIB_TESTS REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(runtime_tests PRIVATE PkgConfig::HTTPLIB_TESTS devserver_lib)
add_dependencies(runtime_tests pinyin-devserver)
