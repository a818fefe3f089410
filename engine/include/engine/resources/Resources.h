#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Object templates: JSON files under <content>/Resources/, named by resource path without ".json".
// A loaded template is a parked object (never active) that can be called and copied.
// A template may inherit: a root "$base" names a base file (a family's, named "_Something.json",
// which is no template of its own) whose objects, components and fields the template's own
// override, entry by entry. In a file template's texts "{key}" is its file name, "{folder}" the
// name of the folder holding it, and "{rule:arg:...}" the result of a rule set with SetTextRule.
class Resources {
public:
    // A rule a template's texts call by name: given the template's key and the arguments after the
    // name, its result replaces the braces.
    using TextRule = std::string (*)(std::string_view key, const std::vector<std::string>& args);
    // Set once at start-up; a second rule of a name replaces the first.
    static void SetTextRule(std::string name, TextRule rule);

    // The template's root object, or null when no template has that path. Cached after the first load.
    static GameObject* LoadObject(std::string_view path);
    template <class T>
    static T* Load(std::string_view path) {
        GameObject* go = LoadObject(path);
        if constexpr (std::is_same_v<T, GameObject>) return go;
        else return go ? go->GetComponent<T>() : nullptr;
    }
    // A template by a key from outside (a save, a download) inside one folder: a key with a path
    // separator, "..", or an absolute path is "not found", whatever the folder holds.
    template <class T>
    static T* LoadKey(std::string_view folder, std::string_view key) {
        if (!IsPlainKey(key)) return nullptr;
        std::string path(folder);
        if (!path.empty() && path.back() != '/') path += '/';
        path += key;
        return Load<T>(path);
    }
    static bool IsPlainKey(std::string_view key);
    // Every template directly or deeper below a folder, in sorted path order, that has a T.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (const std::string& p : PathsUnder(folder)) {
            if (T* t = Load<T>(p)) out.push_back(t);
        }
        return out;
    }
    // Resource paths known below a folder ("" for all), sorted.
    static std::vector<std::string> PathsUnder(std::string_view folder);
    static bool Exists(std::string_view path);
    // Builds an object from template JSON text (a scene object or a test fixture); not cached.
    // Null after a problem that would refuse a template; error gets the first problem.
    static GameObject* CreateFromJson(std::string_view jsonText, bool parked, std::string* error = nullptr);
    // Builds a scene's objects from its JSON file's text. An object with a problem that would
    // refuse a template is left out; false when anything was wrong, error naming the first problem.
    static bool BuildScene(std::string_view jsonText, std::string* error = nullptr, std::string_view file = "scene");
    // Forgets the index and the cache (content root changed, or a test reset).
    static void Reset();
    // Changes at every Reset: caches of what content holds compare it to know they are stale.
    static std::uint64_t Generation();
    // A new, empty parked template under a path, for templates made in code (tests, tools).
    static GameObject* NewTemplate(std::string path, std::string name);
    // Loads every template and reports problems (unknown classes, fields, bad values).
    static std::vector<std::string> CheckAll();
};

}  // namespace engine
