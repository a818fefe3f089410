/*
 * Gives RemainsBase a field visit that covers the item key alone.
 */
#include "Model/Item/RemainsBase.h"
#include "engine/core/Fields.h"

void RemainsBase::Fields(engine::FieldVisitor& v) { v("itemKey", itemKey); }
