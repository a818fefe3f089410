# The layers of game/, lowest first (docs/layers.md explains them). Each layer is one library; a
# layer uses the layers it names and, through them, everything below those. A source belongs to
# the layer of the longest folder or file prefix that names it; a new folder joins a layer here.
# cmake/CheckLayers.cmake refuses an include that runs up before the build compiles game code.
set(CHAMBERS_LAYERS common core model battle content battle_ui menus headless)

set(CHAMBERS_LAYER_common_PATHS Common/ Data/)
set(CHAMBERS_LAYER_common_USES "")

set(CHAMBERS_LAYER_core_PATHS Core/)
set(CHAMBERS_LAYER_core_USES common)

set(CHAMBERS_LAYER_model_PATHS Model/)
set(CHAMBERS_LAYER_model_USES core)

set(CHAMBERS_LAYER_battle_PATHS Battle/Manager/ Battle/Data/ Battle/CoreDataSeam. Battle/NewRunRecord. Background/)
set(CHAMBERS_LAYER_battle_USES model)

set(CHAMBERS_LAYER_content_PATHS Life/ Item/ Buff/ Enchant/ Effect/ Talent/ Battle/Component/BattleEvent/)
set(CHAMBERS_LAYER_content_USES model)

set(CHAMBERS_LAYER_battle_ui_PATHS Battle/UI/ Battle/Component/)
set(CHAMBERS_LAYER_battle_ui_USES battle content)

set(CHAMBERS_LAYER_menus_PATHS Menu/)
set(CHAMBERS_LAYER_menus_USES battle_ui)

set(CHAMBERS_LAYER_headless_PATHS Battle/Headless/)
set(CHAMBERS_LAYER_headless_USES battle_ui)

# CHAMBERS_LAYER_<layer>_BELOW: every layer the layer may include, itself and the engine aside.
foreach(layer ${CHAMBERS_LAYERS})
  set(below "")
  set(todo ${CHAMBERS_LAYER_${layer}_USES})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST below)
      list(APPEND below ${next})
      list(APPEND todo ${CHAMBERS_LAYER_${next}_USES})
    endif()
  endwhile()
  set(CHAMBERS_LAYER_${layer}_BELOW ${below})
endforeach()

# The layer of a path under game/ (as an include writes it), or "" when no layer names it.
function(chambers_layer_of path out)
  set(best "")
  set(bestLength 0)
  foreach(layer ${CHAMBERS_LAYERS})
    foreach(prefix ${CHAMBERS_LAYER_${layer}_PATHS})
      string(LENGTH "${prefix}" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if(head STREQUAL prefix AND length GREATER bestLength)
        set(best ${layer})
        set(bestLength ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()
