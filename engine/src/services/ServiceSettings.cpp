/*
 * Looks up text settings by dotted name in a JSON file. The first Get reads and flattens the file
 * under the mutex, and later calls use the cached map until Reload drops it. A missing or
 * malformed file is cached as an empty map, so a file added later is seen only after Reload.
 */
#include "engine/services/ServiceSettings.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Paths.h"

namespace engine::ServiceSettings {
namespace {

std::mutex g_mutex;
std::optional<std::map<std::string, std::string, std::less<>>> g_values;

// Nested keys are joined with dots: {"a":{"b":"x"}} stores "a.b" = "x". A value of another type is
// skipped, and the warning names its key, not its content.
void Flatten(const nlohmann::json& object, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out) {
    for (const auto& [key, value] : object.items()) {
        const std::string name = prefix.empty() ? key : prefix + "." + key;
        if (value.is_object()) Flatten(value, name, out);
        else if (value.is_string()) out[name] = value.get<std::string>();
        else Log::Warn("service settings: " + name + " is not a text and is left out");
    }
}

std::map<std::string, std::string, std::less<>> ReadFile() {
    std::map<std::string, std::string, std::less<>> values;
    const auto file = Paths::ServiceSettingsFile();
    const auto text = Files::ReadText(file);
    if (!text) {
        Log::Info("service settings: no file at " + file.string() + "; the outside services are not set up");
        return values;
    }
    // The parser's own message could quote the file, so only the place is named.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warn("service settings: " + file.string() + " is not a JSON object; the outside services are not set up");
        return values;
    }
    Flatten(doc, "", values);
    return values;
}

} // namespace

std::optional<std::string> Get(std::string_view name) {
    std::lock_guard lock(g_mutex);
    if (!g_values) g_values = ReadFile();
    // The map's std::less<> allows a search by string_view without building a string.
    auto it = g_values->find(name);
    if (it == g_values->end()) return std::nullopt;
    return it->second;
}

// A missing setting and an empty one look the same here; use Get to tell them apart.
std::string Text(std::string_view name) { return Get(name).value_or(std::string()); }

void Reload() {
    std::lock_guard lock(g_mutex);
    g_values.reset();
}

} // namespace engine::ServiceSettings
