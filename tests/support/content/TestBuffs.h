#pragma once
// A small buff family of the test content, written the way every content family is: one table of
// numbers, one source file, about fifteen lines a class. Only the table is shared: no other code
// tests these classes by type.
#include "Model/ContentTable.h"

const ContentTable<ContentNumbers>& TestBuffRows();
