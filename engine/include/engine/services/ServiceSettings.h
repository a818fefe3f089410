#pragma once
// The settings of the outside services, read from Paths::ServiceSettingsFile(): a JSON object whose
// nested objects name the services ({"cloud": {"server": "https://..."}} is "cloud.server").
// Values are secrets as often as not: nothing here logs or shows one, only the names.
#include <optional>
#include <string>
#include <string_view>

namespace engine::ServiceSettings {

// The text at a dotted name; nothing when the file, the name or a text value there is missing.
// The file is read on first use and again after Reload().
std::optional<std::string> Get(std::string_view name);
// The text, or an empty one.
std::string Text(std::string_view name);
// Forgets what was read (another file, or the file changed).
void Reload();

} // namespace engine::ServiceSettings
