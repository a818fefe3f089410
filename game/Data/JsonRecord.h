#pragma once
// JSON text of a record that lists its fields with Fields(visitor): keys are the field names in
// field order, every field is written, unknown keys are ignored and absent keys keep the
// constructor's value. Instantiated per record type in a .cpp with CHAMBERS_JSON_RECORD.
#include <optional>
#include <string>
#include <vector>

// The keys of a record's object that this version does not know (a newer version's fields), kept
// as the compact JSON text of an object so the next save writes them again. A record holds one
// as its member UnknownKeys.
struct UnknownKeyText {
    std::string json;  // empty: none
    bool operator==(const UnknownKeyText&) const = default;
};

// Compact JSON text of the record.
template <class T> std::string WriteRecordJson(const T& record);

// The record read from the text; nothing for an empty text (or JSON null). Throws
// std::runtime_error when the text is not JSON, a value has the wrong type, or a non-empty object
// holds none of the record's keys.
template <class T> std::optional<T> ReadRecordJson(const std::string& text);
// The same, but a field whose value this version cannot read keeps its default and its path
// ("PlayerRecords[0].Level") is listed in badFields; only text that is not a JSON object of the
// record throws.
template <class T> std::optional<T> ReadRecordJsonLenient(const std::string& text, std::vector<std::string>& badFields);
