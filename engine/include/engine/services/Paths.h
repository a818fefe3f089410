#pragma once
#include <filesystem>

// Where saves and content live. Queries never create folders.
namespace engine::Paths {

// SetSaveFolder's override (--data-dir), else $XDG_DATA_HOME/chambers (when absolute),
// else $HOME/.local/share/chambers.
std::filesystem::path SaveFolder();
void SetSaveFolder(std::filesystem::path folder);

// SetContentRoot's override (--content), else $CHAMBERS_CONTENT, else the build's content folder.
std::filesystem::path ContentRoot();
void SetContentRoot(std::filesystem::path folder);

// Clears both overrides.
void ResetForTests();

} // namespace engine::Paths
