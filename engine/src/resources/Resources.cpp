#include "engine/resources/Resources.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/services/Files.h"
#include "engine/services/Paths.h"

namespace engine {

using nlohmann::json;

namespace {

struct Cache {
    bool indexed = false;
    std::map<std::string, std::filesystem::path, std::less<>> index;  // resource path -> file
    std::map<std::string, Ref<GameObject>, std::less<>> loaded;
    std::set<std::string, std::less<>> loading;
    std::set<std::string, std::less<>> failed;  // templates that did not load: asked again, still null
    std::vector<std::string> problems;  // collected while loading, for CheckAll
    int fatal = 0;                      // problems that make a template unusable
    std::string file;                   // the file being read, for messages
};
Cache& C() {
    static Cache c;
    return c;
}

void BuildIndex() {
    Cache& c = C();
    if (c.indexed) return;
    c.indexed = true;
    std::filesystem::path root = Paths::ContentRoot() / "Resources";
    for (auto& file : Files::ListFiles(root, ".json", true)) {
        std::string rel = std::filesystem::relative(file, root).generic_string();
        rel.resize(rel.size() - 5);
        c.index.emplace(rel, file);
    }
}

void Problem(std::string msg, bool fatal = false) {
    Log::Warn(msg);
    C().problems.push_back(std::move(msg));
    if (fatal) C().fatal++;
}

FieldValue ToField(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return FieldValue();
        case json::value_t::boolean: return FieldValue(j.get<bool>());
        case json::value_t::number_integer: return FieldValue(j.get<int64_t>());
        case json::value_t::number_unsigned: return FieldValue(static_cast<int64_t>(j.get<uint64_t>()));
        case json::value_t::number_float: return FieldValue(j.get<double>());
        case json::value_t::string: return FieldValue(j.get<std::string>());
        case json::value_t::array: {
            FieldList l;
            for (auto& e : j) l.push_back(ToField(e));
            return FieldValue(std::move(l));
        }
        case json::value_t::object: {
            if (j.contains("$ref")) {
                FieldObject o;
                o.isPath = true;
                o.path = j["$ref"].is_string() ? j["$ref"].get<std::string>() : "";
                if (j.contains("component") && j["component"].is_string()) o.component = j["component"];
                return FieldValue(o);
            }
            if (j.contains("$template")) {
                FieldObject o;
                if (j["$template"].is_string()) {
                    o.object = Resources::LoadObject(j["$template"].get<std::string>());
                    if (!o.object) Problem(C().file + ": template not found: " + j["$template"].get<std::string>());
                }
                return FieldValue(o);
            }
            FieldRecord r;
            for (auto& [k, v] : j.items()) r.emplace_back(k, ToField(v));
            return FieldValue(std::move(r));
        }
        default: return FieldValue();
    }
}

// Resolves "$ref" paths inside the object being built; other references pass through.
class PathResolver final : public FieldObjectResolver {
public:
    GameObject* root = nullptr;
    Object* Resolve(const FieldObject& ref, const std::type_info&) override {
        if (!ref.isPath) return ref.object;
        Transform* t = ref.path.empty() ? root->transform() : root->transform()->Find(ref.path);
        if (!t) return nullptr;
        GameObject* go = t->gameObject();
        if (!ref.component.empty())
            for (auto& c : go->components())
                if (c->ClassName() == ref.component) return c.get();
        return go;
    }
};

class JsonFieldWriter final : public FieldVisitor {
public:
    JsonFieldWriter(const json& f, std::string w) : fields(f), where(std::move(w)) {}
    const json& fields;
    std::string where;
    std::set<std::string> seen;
    void Visit(const char* name, FieldIO& io) override {
        auto it = fields.find(name);
        if (it == fields.end()) return;
        seen.insert(name);
        if (!io.Write(ToField(*it))) Problem(where + ": bad value for field " + name);
    }
};

struct PendingFields {
    Component* component;
    const json* fields;
    std::string where;
};

Vector3 ToVec(const json& j, Vector3 def) {
    if (!j.is_array() || j.size() < 2) return def;
    for (auto& e : j)
        if (!e.is_number()) return def;
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.f};
}

void ApplyObjectProps(GameObject* go, const json& j) {
    if (auto it = j.find("name"); it != j.end() && it->is_string()) go->name = *it;
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) go->tag = *it;
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_string()) go->layer = std::max(0, Layers::NameToLayer(it->get<std::string>()));
        else if (it->is_number_integer()) go->layer = it->get<int>();
    }
    if (auto it = j.find("position"); it != j.end())
        go->transform()->setLocalPosition(ToVec(*it, go->transform()->localPosition()));
    if (auto it = j.find("scale"); it != j.end()) {
        if (it->is_number()) {
            float s = it->get<float>();
            go->transform()->setLocalScale({s, s, 1});
        } else {
            go->transform()->setLocalScale(ToVec(*it, go->transform()->localScale()));
        }
    }
    if (auto it = j.find("rotation"); it != j.end() && it->is_number())
        go->transform()->setLocalRotation(it->get<float>());
    if (auto it = j.find("active"); it != j.end() && it->is_boolean() && !it->get<bool>()) go->SetActive(false);
}

GameObject* BuildNode(const json& j, Transform* parent, Scene* scene, std::vector<PendingFields>& pending,
                      const std::string& where) {
    if (!j.is_object()) {
        Problem(where + ": object expected");
        return nullptr;
    }
    World& w = CurrentWorld();
    GameObject* go = nullptr;
    if (auto it = j.find("template"); it != j.end() && it->is_string()) {
        GameObject* tpl = Resources::LoadObject(it->get<std::string>());
        if (!tpl) {
            Problem(where + ": template not found: " + it->get<std::string>(), true);
            return nullptr;
        }
        go = Instantiate(tpl, parent, false);
        go->SetRootScene(scene);
    } else {
        go = w.Create("GameObject", scene);
        if (parent) go->transform()->SetParent(parent, false);
    }
    ApplyObjectProps(go, j);
    std::string here = where + "/" + go->name;
    if (auto it = j.find("components"); it != j.end() && it->is_array()) {
        for (const json& cj : *it) {
            std::string type = cj.value("type", "");
            Component* c = nullptr;
            // On a template instance an entry of an existing class overrides its fields.
            for (auto& existing : go->components())
                if (existing->ClassName() == type) c = existing.get();
            if (!c) c = go->AddComponent(type);
            if (!c) {
                Problem(here + ": unknown component class " + type, true);
                continue;
            }
            if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean()) c->SetEnabled(e->get<bool>());
            if (auto f = cj.find("fields"); f != cj.end() && f->is_object()) pending.push_back({c, &*f, here + ":" + type});
        }
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array())
        for (const json& ch : *it) BuildNode(ch, go->transform(), scene, pending, here);
    return go;
}

void ApplyFields(GameObject* root, std::vector<PendingFields>& pending) {
    PathResolver res;
    res.root = root;
    FieldObjectResolver* prev = CurrentFieldResolver();
    CurrentFieldResolver() = &res;
    for (auto& p : pending) {
        JsonFieldWriter wr(*p.fields, p.where);
        p.component->Fields(wr);
        for (auto& [k, v] : p.fields->items())
            if (!wr.seen.count(k)) Problem(p.where + ": unknown field " + k, true);
    }
    CurrentFieldResolver() = prev;
}

GameObject* BuildRoot(const json& j, bool parked, const std::string& where) {
    App& app = App::Instance();
    World& w = app.world();
    Scene* scene = parked ? app.scenes().TemplateScene() : app.scenes().GetActiveScene();
    w.buildDepth++;
    std::vector<PendingFields> pending;
    GameObject* root = BuildNode(j, nullptr, scene, pending, where);
    if (root) {
        if (parked) root->SetParkedRoot(true);
        ApplyFields(root, pending);
    }
    w.buildDepth--;
    if (root && !parked && root->activeInHierarchy() && w.buildDepth == 0) w.ActivateTree(root);
    return root;
}

}  // namespace

GameObject* Resources::LoadObject(std::string_view path) {
    Cache& c = C();
    if (auto it = c.loaded.find(path); it != c.loaded.end()) {
        if (it->second) return it->second.get();
        c.loaded.erase(it);
    }
    if (c.failed.count(path)) return nullptr;
    BuildIndex();
    auto it = c.index.find(path);
    if (it == c.index.end()) return nullptr;
    std::string key(path);
    std::string file = "Resources/" + key + ".json";
    if (c.loading.count(key)) {
        Problem(file + ": refers to itself");
        return nullptr;
    }
    auto text = Files::ReadText(it->second);
    json j = text ? json::parse(*text, nullptr, false) : json();
    if (!text || j.is_discarded()) {
        Problem(file + (text ? ": not valid JSON" : ": unreadable"));
        c.failed.insert(key);
        return nullptr;
    }
    c.loading.insert(key);
    std::string outerFile = std::exchange(c.file, file);
    int fatalBefore = c.fatal;
    GameObject* root = nullptr;
    try {
        root = BuildRoot(j, true, file);
    } catch (const std::exception& e) {
        Problem(file + ": " + e.what(), true);
    }
    c.loading.erase(key);
    c.file = outerFile;
    if (root && c.fatal > fatalBefore) {
        // A template with an unknown class or field is not used at all; the problems say why.
        DestroyImmediate(root);
        root = nullptr;
    }
    if (!root) {
        c.failed.insert(key);
        return nullptr;
    }
    if (!j.contains("name")) {
        // A template's object is named after its file, as the game's keys are template names.
        size_t slash = key.rfind('/');
        root->name = slash == std::string::npos ? key : key.substr(slash + 1);
    }
    c.loaded[key] = Ref<GameObject>(root);
    return root;
}

std::vector<std::string> Resources::PathsUnder(std::string_view folder) {
    BuildIndex();
    Cache& c = C();
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty()) prefix += '/';
    std::set<std::string> out;
    for (auto& [k, f] : c.index)
        if (k.compare(0, prefix.size(), prefix) == 0) out.insert(k);
    for (auto& [k, r] : c.loaded)
        if (r && k.compare(0, prefix.size(), prefix) == 0) out.insert(k);
    return {out.begin(), out.end()};
}

bool Resources::IsPlainKey(std::string_view key) {
    if (key.empty() || key == "." || key == "..") return false;
    return key.find('/') == std::string_view::npos && key.find('\\') == std::string_view::npos &&
           key.find("..") == std::string_view::npos && key.find('\0') == std::string_view::npos;
}

bool Resources::Exists(std::string_view path) {
    BuildIndex();
    return C().index.count(path) || C().loaded.count(path);
}

GameObject* Resources::CreateFromJson(std::string_view jsonText, bool parked, std::string* error) {
    json j = json::parse(jsonText, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    size_t before = C().problems.size();
    GameObject* go = nullptr;
    try {
        go = BuildRoot(j, parked, "json");
    } catch (const std::exception& e) {
        Problem(std::string("json: ") + e.what());
    }
    if (error && C().problems.size() > before) *error = C().problems.back();
    return go;
}

bool Resources::BuildScene(std::string_view jsonText, std::string* error) {
    json j = json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    auto it = j.find("objects");
    if (it == j.end() || !it->is_array()) return true;
    for (const json& node : *it) {
        try {
            BuildRoot(node, false, "scene");
        } catch (const std::exception& e) {
            Problem(std::string("scene: ") + e.what());
        }
    }
    return true;
}

void Resources::Reset() {
    Cache& c = C();
    c.indexed = false;
    c.index.clear();
    c.loaded.clear();
    c.loading.clear();
    c.failed.clear();
    c.problems.clear();
    c.fatal = 0;
}

GameObject* Resources::NewTemplate(std::string path, std::string name) {
    GameObject* root = CurrentWorld().Create(std::move(name), App::Instance().scenes().TemplateScene());
    root->SetParkedRoot(true);
    C().loaded[std::move(path)] = Ref<GameObject>(root);
    return root;
}

std::vector<std::string> Resources::CheckAll() {
    C().problems.clear();
    C().failed.clear();
    for (const std::string& p : PathsUnder("")) LoadObject(p);
    return C().problems;
}

}  // namespace engine
