# The sample-course generator, pinyin-content, and the build step that runs it: it writes the
# app's own package to <build>/content/app.zip, which the tests and the demo load.
file(GLOB CONTENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/*.cpp)
if(CONTENT_SOURCES)
  add_executable(pinyin-content ${CONTENT_SOURCES})
  target_compile_options(pinyin-content PRIVATE ${PINYIN_WARNINGS})
  target_include_directories(pinyin-content PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/content)
  target_link_libraries(pinyin-content PRIVATE rt)

  set(PINYIN_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
  add_custom_command(
    OUTPUT ${PINYIN_CONTENT_DIR}/app.zip
    COMMAND pinyin-content --out ${PINYIN_CONTENT_DIR}
    DEPENDS pinyin-content
    COMMENT "Writing the app's own package")
  add_custom_target(app_package ALL DEPENDS ${PINYIN_CONTENT_DIR}/app.zip)
  if(TARGET shell_tests)
    add_dependencies(shell_tests app_package)
  endif()
endif()
