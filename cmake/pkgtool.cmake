# pkgtool: builds a package from a readable source folder, lists a package, draws its root.
file(GLOB PKGTOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/pkgtool/*.cpp)
add_executable(pkgtool ${PKGTOOL_SOURCES})
target_compile_options(pkgtool PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(pkgtool PRIVATE runtime)
