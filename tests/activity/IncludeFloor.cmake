cmake_minimum_required(VERSION 3.25)
# Every include runs downward. Each part of src/ below names the folders its files may include
# (headers outside the tree, in <>, are free). The runtime counts by floor, base the lowest: a
# floor sees only itself and the floors below. The activity protocol sees only the runtime, the
# tracers and the games only the protocol, the runtime and their own folder. The shell stands
# below the lesson player: the player sees the shell, the shell never the player (making Main,
# which builds the player, is the player's). The front ends see everything.
# Run with -DSRC=<the src folder>.
set(runtime runtime/base runtime/scene runtime/render runtime/package runtime/net)
set(allowed_runtime/base    runtime/base)
set(allowed_runtime/scene   runtime/base runtime/scene)
set(allowed_runtime/render  runtime/base runtime/scene runtime/render)
set(allowed_runtime/package runtime/base runtime/scene runtime/render runtime/package)
set(allowed_runtime/net     ${runtime})
set(allowed_activity ${runtime} activity)
set(allowed_tracing  ${runtime} activity tracing)
set(allowed_games    ${runtime} activity games)
set(allowed_shell    ${runtime} activity shell)
set(allowed_player   ${runtime} activity tracing games shell player)
set(allowed_app      ${runtime} activity tracing games shell player app)

# The parts are the rows above.
get_cmake_property(names VARIABLES)
list(FILTER names INCLUDE REGEX "^allowed_")
list(TRANSFORM names REPLACE "^allowed_" "")
set(bad)
foreach(part ${names})
  file(GLOB_RECURSE files ${SRC}/${part}/*.h ${SRC}/${part}/*.cpp)
  if(NOT files)
    message(FATAL_ERROR "no sources in ${part}: a row for a folder that is gone?")
  endif()
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^#include \"")
    foreach(line ${includes})
      if(NOT line MATCHES "^#include \"([^/\"]+)/")
        continue()
      endif()
      # An include into the runtime names its floor; one straight into runtime/ names none.
      set(folder ${CMAKE_MATCH_1})
      if(folder STREQUAL "runtime" AND line MATCHES "^#include \"runtime/([^/\"]+)/")
        set(folder runtime/${CMAKE_MATCH_1})
      endif()
      if(NOT folder IN_LIST allowed_${part})
        file(RELATIVE_PATH rel ${SRC} ${f})
        list(APPEND bad "${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "includes that run upward:\n  ${text}")
endif()
