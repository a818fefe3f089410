/*
 * Registers the saw blade pet, whose plain rules are all inherited.
 */
#include "Life/NamedPets.h"

#include "engine/core/Registry.h"

ENGINE_REGISTER_COMPONENT(SawBladeScript);
