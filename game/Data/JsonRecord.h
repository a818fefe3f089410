#pragma once
// JSON text of a record that lists its fields with Fields(visitor): keys are the field names in
// field order, every field is written, unknown keys are ignored and absent keys keep the
// constructor's value. Instantiated per record type in a .cpp with CHAMBERS_JSON_RECORD.
#include <optional>
#include <string>

// Compact JSON text of the record.
template <class T> std::string WriteRecordJson(const T& record);

// The record read from the text; nothing for an empty text (or JSON null). Throws
// std::runtime_error when the text is not JSON, a value has the wrong type, or a non-empty object
// holds none of the record's keys.
template <class T> std::optional<T> ReadRecordJson(const std::string& text);
