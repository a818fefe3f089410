#pragma once
#include <filesystem>
#include <optional>

// Where saves and content live. Queries never create folders.
namespace engine::Paths {

// SetSaveFolder's override (--data-dir), else $XDG_DATA_HOME/chambers (when absolute),
// else $HOME/.local/share/chambers.
std::filesystem::path SaveFolder();
void SetSaveFolder(std::filesystem::path folder);

// SetContentRoot's override (--content), else $CHAMBERS_CONTENT, else the build's content folder.
std::filesystem::path ContentRoot();
void SetContentRoot(std::filesystem::path folder);

// Templates the content root lacks are looked up here; texts and balance data come from the
// content root alone. Tests use it to play shipped content beside their own battle templates.
std::optional<std::filesystem::path> FallbackContentRoot();
void SetFallbackContentRoot(std::optional<std::filesystem::path> folder);

// The settings of the outside services (addresses, application ids, keys): SetServiceSettingsFile's
// override (--services), else $XDG_CONFIG_HOME/chambers/services.json (when absolute), else
// $HOME/.config/chambers/services.json. Kept outside the game's folders so no key ships with it.
std::filesystem::path ServiceSettingsFile();
void SetServiceSettingsFile(std::filesystem::path file);

// Clears every override.
void ResetForTests();

} // namespace engine::Paths
