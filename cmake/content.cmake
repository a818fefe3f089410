# Balance data: the key text of the encrypted twins and the build step that writes them.

# The project's key text, used when CHAMBERS_DATA_KEY is left empty. It is a build setting: only
# game/Data/FileHelper.cpp receives it, and the twins below are written with the same build.
set(CHAMBERS_DEFAULT_DATA_KEY "k3v9q2m7x4t8w1z6r5n0p8c2j7h4f9d1")
if(CHAMBERS_DATA_KEY STREQUAL "")
  set(_chambers_key "${CHAMBERS_DEFAULT_DATA_KEY}")
else()
  set(_chambers_key "${CHAMBERS_DATA_KEY}")
endif()
string(LENGTH "${_chambers_key}" _chambers_key_length)
if(NOT _chambers_key_length EQUAL 32 OR NOT _chambers_key MATCHES "^[0-9a-z]+$")
  message(FATAL_ERROR "CHAMBERS_DATA_KEY must be 32 characters of digits and lower-case letters")
endif()
set_source_files_properties(${CMAKE_SOURCE_DIR}/game/Data/FileHelper.cpp PROPERTIES
  COMPILE_DEFINITIONS "CHAMBERS_DATA_KEY_TEXT=\"${_chambers_key}\"")
unset(_chambers_key)

# The encrypted twins are made from the plain files at every build that changes either.
if(TARGET EncodeNormalDatabase)
  set(_core "${CHAMBERS_CONTENT_DIR}/CoreData")
  set(_plain ${_core}/Data1.dat ${_core}/Coordinate.dat ${_core}/Param.dat)
  set(_twins ${_core}/CoreData1.dat ${_core}/CoreCoordinate.dat ${_core}/CoreParam.dat)
  add_custom_command(
    OUTPUT ${_twins}
    COMMAND EncodeNormalDatabase "${CHAMBERS_CONTENT_DIR}"
    DEPENDS EncodeNormalDatabase ${_plain}
    COMMENT "Encrypting the balance data files"
    VERBATIM)
  add_custom_target(encrypted_data ALL DEPENDS ${_twins})
endif()
