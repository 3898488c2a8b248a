# The app itself: the shell (src/shell/) and the lesson player (src/player/), each its own library.
# The player stands on the shell, the tracers and the games; the shell on the activity protocol and
# the runtime. The front ends and the tests link the player, which brings the rest.

# Settings of the build. Each is a compiled-in default that a settings file or an environment
# variable can override at run time (see README, "Settings"). The WeChat app secret has no default:
# it is given at configure time or at run time, never kept in the sources.
set(PINYIN_SERVER_URL "http://127.0.0.1:84" CACHE STRING "Base address of the content and account server")
set(PINYIN_WECHAT_API_URL "https://api.weixin.qq.com" CACHE STRING "Base address of WeChat's web API")
set(PINYIN_WECHAT_APPID "wx0000000000000000" CACHE STRING "WeChat app id (18 characters)")
set(PINYIN_WECHAT_SECRET "" CACHE STRING "WeChat app secret (32 lowercase hex digits); empty in the sources")
set(PINYIN_GUEST_OPENID "10000001" CACHE STRING "openId of the guest registration (8 digits)")
set(PINYIN_GUEST_UNIONID "10000000001" CACHE STRING "unionid of the guest registration (11 digits)")
set(PINYIN_GUEST_HEAD "http://127.0.0.1:84/static/guest.png" CACHE STRING "Avatar address of the guest")
set(PINYIN_GUEST_AREA "北京-北京" CACHE STRING "Place text of the guest (two words joined by -)")
set(PINYIN_NETWORK_TIMEOUT "30" CACHE STRING "Seconds a transfer may wait for its connection, then for any byte (1 to 3600)")
if(NOT PINYIN_NETWORK_TIMEOUT MATCHES "^[1-9][0-9]*$" OR PINYIN_NETWORK_TIMEOUT GREATER 3600)
  message(FATAL_ERROR "PINYIN_NETWORK_TIMEOUT must be whole seconds from 1 to 3600")
endif()

# The activity protocol (src/activity/, headers only) is the floor the activities stand on: the
# tracers and the games see only it and the runtime, and the lesson player sees them. Each is its
# own library, so a tracer or a game that calls up into the player or the shell does not link.
add_library(activity INTERFACE)
target_link_libraries(activity INTERFACE runtime)
foreach(part tracing games)
  pinyin_sources(${part}_SOURCES src/${part})
  add_library(${part} STATIC ${${part}_SOURCES})
  target_compile_options(${part} PRIVATE ${PINYIN_WARNINGS})
  target_link_libraries(${part} PUBLIC activity)
endforeach()

pinyin_sources(SHELL_SOURCES src/shell)
add_library(shell STATIC ${SHELL_SOURCES})
target_compile_options(shell PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(shell PUBLIC activity)
# The defaults reach the code through a generated header rather than compile definitions, so
# that the secret does not appear in compile commands (compile_commands.json, verbose logs).
configure_file(${CMAKE_CURRENT_LIST_DIR}/AppSettingsDefaults.h.in
               ${CMAKE_BINARY_DIR}/generated/shell/AppSettingsDefaults.h @ONLY)
target_include_directories(shell PRIVATE ${CMAKE_BINARY_DIR}/generated)

# The lesson player stands on the shell; making Main, which builds the player, is the player's.
pinyin_sources(PLAYER_SOURCES src/player)
add_library(player STATIC ${PLAYER_SOURCES})
target_compile_options(player PRIVATE ${PINYIN_WARNINGS})
target_link_libraries(player PUBLIC shell tracing games)
target_link_libraries(pinyin_bench_deps INTERFACE player)

# The shell and player tests answer the app's calls from a tiny cpp-httplib server on loopback.
pkg_check_modules(APP_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pinyin_test_suite(shell_tests tests/shell player PkgConfig::APP_TEST_HTTPLIB)
pinyin_test_suite(player_tests tests/player player PkgConfig::APP_TEST_HTTPLIB)
pinyin_test_suite(router_tests tests/router player)
pinyin_test_suite(games5_tests tests/games5 player)
pinyin_test_suite(tracing_tests tests/tracing player)
pinyin_test_suite(games_tests tests/games player)

# The end-to-end account tests start the development server.
target_link_libraries(shell_tests PRIVATE devserver_lib)
add_dependencies(shell_tests pinyin-devserver)
