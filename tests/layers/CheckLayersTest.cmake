# The layer check on a small tree (tests/layers/game): every include that runs up and the file in
# no layer are refused, each named with its include; includes down, sideways within a layer, of
# the engine and of system headers pass.
#   cmake -DSOURCE_DIR=<repository> -P tests/layers/CheckLayersTest.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${SOURCE_DIR}/tests/layers/game -P ${SOURCE_DIR}/cmake/CheckLayers.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with includes that run up:\n${out}")
endif()
set(expected
  "game/Battle/Component/BattleEvent/Card.h (content) includes \"Battle/Manager/Battle.h\" (battle)"
  "game/Battle/Component/Hud.cpp (battle_ui) includes \"Menu/Screen.h\" (menus)"
  "game/Core/Thing.h (core) includes \"../Menu/Screen.h\" (menus)"
  "game/Item/Bullet/Bullet.cpp (content) includes \"Battle/Manager/Battle.h\" (battle)"
  "game/Model/Base.h (model) includes \"Battle/Manager/Battle.h\" (battle)"
  "model may include core, common\n"
  "game/Stray/Odd.cpp is in no layer")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not refused: ${line}\n--- the check said:\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "\n[ ]+game/" refused "${out}")
list(LENGTH refused count)
if(NOT count EQUAL 6)
  message(FATAL_ERROR "refused ${count} files, 6 expected:\n${out}")
endif()
