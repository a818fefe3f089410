/*
 * Answers type tests against registered class names; a null component matches nothing.
 */
#include "Common/CodeNames.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

bool IsOfClass(const engine::Component* c, const NamedInCode& cls) {
    if (cls.toCome && !engine::ComponentRegistry::Has(cls.name)) return false;  // nothing of it exists yet
    return c && engine::ComponentRegistry::IsA(c, cls.name);
}

// A component of a derived class fails here, though it passes IsOfClass.
bool IsExactly(const engine::Component* c, const NamedInCode& cls) { return c && c->ClassName() == cls.name; }
