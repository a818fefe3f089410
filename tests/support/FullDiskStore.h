/*
 * Wraps a real disk store: opening, lookups and reads pass through to it, while writes, renames
 * and removals return no_space_on_device before reaching it, so files present beforehand stay
 * readable and unchanged.
 */
#pragma once
// The save folder on disk, but every change fails as on a full disk; reads go on.
#include <memory>
#include <string>

#include "Data/SaveStore.h"

class FullDiskStore final : public SaveStore {
public:
    explicit FullDiskStore(const std::string& folder) : disk_(MakeDiskSaveStore(folder)) {}
    std::string Where(const std::string& name) const override { return disk_->Where(name); }
    std::error_code Open() override { return disk_->Open(); }
    std::optional<std::string> Read(const std::string& name) override { return disk_->Read(name); }
    bool Exists(const std::string& name) override { return disk_->Exists(name); }
    std::error_code Write(const std::string&, const std::string&) override { return Full(); }
    std::error_code Stage(const std::string&, const std::string&) override { return Full(); }
    std::error_code Rename(const std::string&, const std::string&) override { return Full(); }
    std::error_code Remove(const std::string&) override { return Full(); }
    std::vector<std::string> List() override { return disk_->List(); }
    // There is no error code to return here, so false is the refusal; the wrapped store is not
    // asked and the file keeps its place.
    bool MoveAside(const std::string&) override { return false; }

private:
    static std::error_code Full() { return std::make_error_code(std::errc::no_space_on_device); }
    std::unique_ptr<SaveStore> disk_;
};
