/*
 * Converts records to and from JSON by recursion over their types: ToJson and FromJson pick a
 * branch at compile time, and a type that fits no simpler branch is taken as a record whose Fields
 * accepts a visitor. One field list thus drives writing, reading and the search for known keys,
 * each through its own visitor. The bad pointer selects the reading mode: null lets the first
 * unreadable value throw, otherwise its path is listed and reading goes on. ReadRecord checks the
 * text before it fills a record.
 */
#pragma once
// Implementation of JsonRecord.h; include only from .cpp files (it pulls in nlohmann/json).
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "Data/JsonRecord.h"

namespace json_record {

using Json = nlohmann::ordered_json;

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

template <class T> Json ToJson(const T& value);
// bad: when set, a field that cannot be read keeps its default and its path is listed there.
template <class T> void FromJson(const Json& j, T& value, std::vector<std::string>* bad = nullptr,
                                 const std::string& path = "");

// Records without such a member still read, but their unknown keys are dropped.
template <class T>
concept KeepsUnknownKeys = requires(T t) { t.UnknownKeys.json; };

// Collects the names a record's field list visits.
struct NameCollector {
    std::vector<std::string> names;
    template <class T> void operator()(const char* name, T&) { names.emplace_back(name); }
};

// A JSON number as a field of type T. A number the field cannot hold makes the text unreadable,
// as a cast would wrap it or be undefined; a fraction in an integer field is truncated.
template <class T> T NumberAs(const Json& j) {
    if constexpr (std::is_floating_point_v<T>) {
        const double d = j.get<double>();
        // For a float field 1e39 is above the maximum of about 3.4e38 and throws here.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw std::runtime_error("number out of range");
        return static_cast<T>(d);
    } else {
        static_assert(std::is_signed_v<T>, "save records hold signed integers");
        using Limits = std::numeric_limits<T>;
        // The parser stores non-negative integers as unsigned, and is_number_integer is true for
        // them too. This test must come first, or a value above the int64 maximum would wrap in
        // the signed branch.
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(Limits::max())) throw std::runtime_error("number out of range");
            return static_cast<T>(u);
        }
        if (j.is_number_integer()) {
            const auto i = j.get<std::int64_t>();
            if (i < static_cast<std::int64_t>(Limits::min()) || i > static_cast<std::int64_t>(Limits::max()))
                throw std::runtime_error("number out of range");
            return static_cast<T>(i);
        }
        const double d = j.get<double>();
        const double bound = -static_cast<double>(Limits::min());  // 2^(bits-1), exact
        // For a 32-bit field bound is 2147483648: 2147483647.9 passes and truncates to 2147483647,
        // while 2147483648.0 throws. The negated form also rejects NaN.
        if (!(d > -bound - 1 && d < bound)) throw std::runtime_error("number out of range");
        return static_cast<T>(d);
    }
}

struct Writer {
    Json* out;
    template <class T> void operator()(const char* name, const T& value) { (*out)[name] = ToJson(value); }
};

struct Reader {
    const Json* in;
    std::vector<std::string>* bad;
    const std::string* path;
    template <class T> void operator()(const char* name, T& value) {
        auto it = in->find(name);
        // An absent key or a null keeps the constructor's value.
        if (it == in->end() || it->is_null()) return;
        // Inside an element the path grows from "PlayerRecords[0]" to "PlayerRecords[0].Level"; at
        // the top level it is the bare name.
        const std::string here = path->empty() ? std::string(name) : *path + "." + name;
        if (!bad) return FromJson(*it, value, nullptr, here);
        // Lenient reading fills a copy and moves it over only on success, so a failed field keeps
        // the value it had.
        T read = value;
        try {
            // Nested readers catch their own failures, so a bad Level lists only its own path and
            // the record around it is kept.
            FromJson(*it, read, bad, here);
            value = std::move(read);
        } catch (const std::exception&) {
            bad->push_back(here);
        }
    }
};

// Whether the object holds any key of the record's own (null values included).
struct KeyFinder {
    const Json* in;
    bool found = false;
    template <class T> void operator()(const char* name, T&) { found = found || in->contains(name); }
};

template <class T> bool HoldsAnyField(const Json& j) {
    // Fields needs an instance to visit, so the record type must be default constructible.
    T probe{};
    KeyFinder finder{&j};
    probe.Fields(finder);
    return finder.found;
}

template <class T> Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are saved as numbers, so renumbering an enumerator changes the meaning of existing
        // files.
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& item : value) arr.push_back(ToJson(item));
        return arr;
    } else {
        Json obj = Json::object();
        Writer w{&obj};
        const_cast<T&>(value).Fields(w);  // the writer only reads the fields
        if constexpr (KeepsUnknownKeys<T>) {
            if (!value.UnknownKeys.json.empty()) {
                // With false as the last argument a parse error gives a discarded value instead of
                // an exception; the is_object test then skips it and the record is still written.
                const Json extra = Json::parse(value.UnknownKeys.json, nullptr, false);
                if (extra.is_object())
                    for (auto it = extra.begin(); it != extra.end(); ++it)
                        if (!obj.contains(it.key())) obj[it.key()] = it.value();
            }
        }
        return obj;
    }
}

template <class T> void FromJson(const Json& j, T& value, std::vector<std::string>* bad, const std::string& path) {
    // bool also counts as arithmetic, so it has to be tested before the number branch, which would
    // refuse true and false.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw std::runtime_error("expected a boolean");
        value = j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw std::runtime_error("expected a text");
        value = j.get<std::string>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!j.is_number()) throw std::runtime_error("expected a number");
        value = NumberAs<T>(j);
    } else if constexpr (std::is_enum_v<T>) {
        // Unlike an integer field, an enum refuses 2.0. A whole number that matches no enumerator
        // is accepted as it is.
        if (!j.is_number_integer()) throw std::runtime_error("expected an integer");
        value = static_cast<T>(NumberAs<std::underlying_type_t<T>>(j));
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) throw std::runtime_error("expected an array");
        value.clear();
        value.reserve(j.size());
        for (const auto& item : j) {
            // A null item, or a failed one in lenient mode, becomes a default element, so later
            // items keep their index and value.size() is the index of the current item.
            typename T::value_type element{};
            const std::string here = path + "[" + std::to_string(value.size()) + "]";
            if (!item.is_null()) {
                if (!bad) {
                    FromJson(item, element, nullptr, here);
                } else {
                    try {
                        FromJson(item, element, bad, here);
                    } catch (const std::exception&) {
                        bad->push_back(here);
                        element = typename T::value_type{};
                    }
                }
            }
            value.push_back(std::move(element));
        }
    } else {
        if (!j.is_object()) throw std::runtime_error("expected an object");
        // A nested record that is present starts from its own constructor's values, even where the
        // enclosing record had set others.
        value = T{};
        Reader r{&j, bad, &path};
        value.Fields(r);
        if constexpr (KeepsUnknownKeys<T>) {
            NameCollector known;
            value.Fields(known);
            Json extra = Json::object();
            for (auto it = j.begin(); it != j.end(); ++it)
                if (std::find(known.names.begin(), known.names.end(), it.key()) == known.names.end())
                    extra[it.key()] = it.value();
            // No extra keys are stored as an empty text, not as "{}", since empty means none.
            value.UnknownKeys.json = extra.empty() ? std::string() : extra.dump();
        }
    }
}

}  // namespace json_record

// dump throws when a text field is not valid UTF-8.
template <class T> std::string WriteRecordJson(const T& record) { return json_record::ToJson(record).dump(); }

namespace json_record {
template <class T> std::optional<T> ReadRecord(const std::string& text, std::vector<std::string>* bad) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    json_record::Json j;
    try {
        j = json_record::Json::parse(text);
    } catch (const std::exception& e) {
        // The library's exceptions do not derive from std::runtime_error, so they are converted to
        // the type that callers are promised.
        throw std::runtime_error(e.what());
    }
    if (j.is_null()) return std::nullopt;
    // Keys that all miss (a misspelling, a file of another record) must not read as the defaults,
    // which the next save would write over the player's data.
    if (j.is_object() && !j.empty() && !json_record::HoldsAnyField<T>(j))
        throw std::runtime_error("none of the record's keys");
    T record{};
    try {
        json_record::FromJson(j, record, bad);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(e.what());
    }
    return record;
}
}  // namespace json_record

template <class T> std::optional<T> ReadRecordJson(const std::string& text) { return json_record::ReadRecord<T>(text, nullptr); }

template <class T> std::optional<T> ReadRecordJsonLenient(const std::string& text, std::vector<std::string>& badFields) {
    return json_record::ReadRecord<T>(text, &badFields);
}

// Explicit instantiation lets other sources include only JsonRecord.h. Use it at global scope, in
// one .cpp per record type.
#define CHAMBERS_JSON_RECORD(T)                                              \
    template std::string WriteRecordJson<T>(const T&);                     \
    template std::optional<T> ReadRecordJson<T>(const std::string&);     \
    template std::optional<T> ReadRecordJsonLenient<T>(const std::string&, std::vector<std::string>&);
