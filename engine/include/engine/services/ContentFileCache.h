#pragma once
// A small file under the content roots (the content root, then the fallback root), read into a T
// once per root and read again only when the file changes on disk.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Paths.h"

namespace engine {

template <class T>
class ContentFileCache {
public:
    ContentFileCache(std::string file, std::function<T(const std::filesystem::path&)> read)
        : file_(std::move(file)), read_(std::move(read)) {}

    // Hands each root's contents to found, the content root first, until one returns true.
    template <class F>
    bool Find(F&& found) {
        std::vector<std::filesystem::path> roots{Paths::ContentRoot()};
        if (auto fallback = Paths::FallbackContentRoot()) roots.push_back(*fallback);
        std::lock_guard lock(mutex_);
        for (const auto& root : roots) {
            const std::filesystem::path path = root / file_;
            const Stamp now = StampOf(path);
            auto it = byRoot_.find(root);
            if (it == byRoot_.end() || it->second.first != now)
                it = byRoot_.insert_or_assign(root, std::pair{now, read_(path)}).first;
            if (found(static_cast<const T&>(it->second.second))) return true;
        }
        return false;
    }

private:
    // When the file was written and how long it is: a file written anew is read anew.
    using Stamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
    static Stamp StampOf(const std::filesystem::path& file) {
        std::error_code ec;
        auto written = std::filesystem::last_write_time(file, ec);
        if (ec) return {};
        auto size = std::filesystem::file_size(file, ec);
        return {written, ec ? 0 : size};
    }

    std::string file_;
    std::function<T(const std::filesystem::path&)> read_;
    std::mutex mutex_;
    std::map<std::filesystem::path, std::pair<Stamp, T>> byRoot_;
};

}  // namespace engine
