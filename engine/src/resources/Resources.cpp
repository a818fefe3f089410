#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "core/GameObjectAccess.h"
#include "engine/core/App.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "core/World.h"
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
    std::vector<std::filesystem::path> roots;  // the content roots' Resources folders, first wins
    std::map<std::string, json, std::less<>> bases;  // base files read so far, by path
    std::vector<std::string> problems;  // collected while loading, for CheckAll
    int fatal = 0;                      // problems that make a template unusable
    std::uint64_t generation = 0;       // counts the resets
};
Cache& C() {
    static Cache c;
    return c;
}

// A file whose name begins with "_" is a family's base: only templates naming it in "$base" read it.
bool IsBaseFile(const std::filesystem::path& file) { return file.filename().string().starts_with('_'); }

void BuildIndex() {
    Cache& c = C();
    if (c.indexed) return;
    c.indexed = true;
    c.roots = {Paths::ContentRoot() / "Resources"};
    if (auto fallback = Paths::FallbackContentRoot()) c.roots.push_back(*fallback / "Resources");
    for (const auto& root : c.roots) {
        // The listing walks down from root, so each file's path starts with it: cut the text, as
        // asking the file system for the relative path costs a look-up per file.
        std::string prefix = root.generic_string();
        if (!prefix.empty() && prefix.back() != '/') prefix += '/';
        for (auto& file : Files::ListFiles(root, ".json", true)) {
            if (IsBaseFile(file)) continue;
            std::string path = file.generic_string();
            std::string rel = path.starts_with(prefix) ? path.substr(prefix.size())
                                                       : file.lexically_relative(root).generic_string();
            rel.resize(rel.size() - 5);
            c.index.emplace(std::move(rel), file);  // the first root that has a path keeps it
        }
    }
}

void Problem(std::string msg, bool fatal = false) {
    Log::Warn(msg);
    C().problems.push_back(std::move(msg));
    if (fatal) C().fatal++;
}

// Deeper than any real template or field value; beyond it a broken or hostile file would only
// run the builder out of stack.
constexpr int kMaxDepth = 64;

std::string DepthProblem(const std::string& where) {
    return where + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
}

// ---- inheritance: "$base" and the texts that follow from the key ------------------------------

std::map<std::string, Resources::TextRule, std::less<>>& Rules() {
    static std::map<std::string, Resources::TextRule, std::less<>> rules;
    return rules;
}

// A base path stays below Resources: no "..", no absolute path.
bool IsResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    for (size_t at = 0; at <= path.size();) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = end + 1;
    }
    return true;
}

// The parsed text of a base file, from the first root that has it (the game's own content last,
// so test and other content trees build on its families); null when none has it.
const json* ReadBase(const std::string& path) {
    Cache& c = C();
    if (auto it = c.bases.find(path); it != c.bases.end()) return &it->second;
    std::vector<std::filesystem::path> roots = c.roots;
    roots.push_back(Paths::GameContentRoot() / "Resources");
    for (const auto& root : roots) {
        const auto file = root / (path + ".json");
        if (!Files::Exists(file)) continue;
        auto text = Files::ReadText(file);
        json j = text ? json::parse(*text, nullptr, false) : json();
        if (j.is_discarded()) j = json();
        return &c.bases.emplace(path, std::move(j)).first->second;
    }
    return nullptr;
}

json MergeNode(json base, const json& item, bool root);

// The entry of a list whose key ("type", "name") has the entry's value; null for none.
json* SameEntry(json& list, const json& entry, const char* key) {
    if (!entry.is_object() || !entry.contains(key)) return nullptr;
    for (json& mine : list)
        if (mine.is_object() && mine.contains(key) && mine[key] == entry[key]) return &mine;
    return nullptr;
}

// The item's component entries over the base's: an entry of a class the base has sets that entry's
// fields one by one; an entry of another class is added after the base's.
json MergeComponents(json out, const json& item) {
    if (!out.is_array() || !item.is_array()) return item;  // the builder reports a list that is not one
    for (const json& e : item) {
        json* match = SameEntry(out, e, "type");
        if (!match) {
            out.push_back(e);
            continue;
        }
        for (const auto& [k, v] : e.items()) {
            json& mine = (*match)[k];
            if (k == "fields" && v.is_object() && mine.is_object())
                for (const auto& [field, value] : v.items()) mine[field] = value;
            else mine = v;
        }
    }
    return out;
}

// Children of the same name merge; others are added after the base's.
json MergeChildren(json out, const json& item) {
    if (!out.is_array() || !item.is_array()) return item;
    for (const json& e : item) {
        if (json* match = SameEntry(out, e, "name")) *match = MergeNode(std::move(*match), e, false);
        else out.push_back(e);
    }
    return out;
}

json MergeNode(json base, const json& item, bool root) {
    if (!base.is_object() || !item.is_object()) return item;
    if (root) base.erase("name");  // a template's root is named after its own file, never its base's
    for (const auto& [k, v] : item.items()) {
        if (k == "$base") continue;
        if (k == "components" && base.contains(k)) base[k] = MergeComponents(std::move(base[k]), v);
        else if (k == "children" && base.contains(k)) base[k] = MergeChildren(std::move(base[k]), v);
        else base[k] = v;
    }
    return base;
}

struct TextContext;
bool ExpandTexts(json& j, const TextContext& ctx, int depth = 0);

// Folds the chain of "$base" files into the template, nearest base last, each file's texts
// expanded first so that a base's "{class:...}" entry meets the template's entry of that class.
// False after a problem.
bool FoldBases(json& j, const std::string& where, const TextContext& texts) {
    std::vector<std::string> chain;
    std::vector<json> bases;  // the nearest first
    const json* at = &j;
    while (at->is_object() && at->contains("$base")) {
        const json& ref = (*at)["$base"];
        if (!ref.is_string() || !IsResourcePath(ref.get<std::string>())) {
            Problem(where + ": $base is not a path below Resources", true);
            return false;
        }
        const std::string path = ref.get<std::string>();
        if (std::find(chain.begin(), chain.end(), path) != chain.end() || chain.size() >= static_cast<size_t>(kMaxDepth)) {
            Problem(where + ": base " + path + " is its own base", true);
            return false;
        }
        chain.push_back(path);
        const json* base = ReadBase(path);
        if (!base) {
            Problem(where + ": base not found: " + path, true);
            return false;
        }
        if (!base->is_object()) {
            Problem(where + ": base " + path + " is not a valid template", true);
            return false;
        }
        bases.push_back(*base);
        at = &bases.back();
    }
    if (!ExpandTexts(j, texts)) return false;
    for (json& base : bases)
        if (!ExpandTexts(base, texts)) return false;
    if (bases.empty()) return true;
    json folded = std::move(bases.back());
    for (size_t i = bases.size() - 1; i-- > 0;) folded = MergeNode(std::move(folded), bases[i], true);
    folded = MergeNode(std::move(folded), j, true);
    folded.erase("$base");
    j = std::move(folded);
    return true;
}

struct TextContext {
    std::string key;     // the template's file name
    std::string folder;  // the name of the folder that holds it
    std::string where;
};

// Expands "{name}" and "{name:arg:...}" in a text, the arguments first; what a rule returns is
// not read again. A brace that does not open a name followed by ':' or '}' ("{0}", "{ x") is kept.
class TextExpander {
public:
    TextExpander(const std::string& text, const TextContext& ctx) : s_(text), ctx_(ctx) {}
    // False after an unknown rule, which is then reported.
    bool Run(std::string& out) {
        size_t at = 0;
        expand(at, out, false);
        return ok_;
    }

private:
    const std::string& s_;
    const TextContext& ctx_;
    bool ok_ = true;

    void expand(size_t& at, std::string& out, bool inside) {
        while (ok_ && at < s_.size()) {
            const char ch = s_[at];
            if (inside && (ch == '}' || ch == ':')) return;
            if (ch == '{' && placeholder(at, out)) continue;
            out += ch;
            ++at;
        }
    }

    bool placeholder(size_t& at, std::string& out) {
        size_t p = at + 1;
        while (p < s_.size() && (std::isalpha(static_cast<unsigned char>(s_[p])) ||
                                 (p > at + 1 && std::isdigit(static_cast<unsigned char>(s_[p])))))
            ++p;
        if (p == at + 1 || p >= s_.size() || (s_[p] != ':' && s_[p] != '}')) return false;
        const std::string name = s_.substr(at + 1, p - at - 1);
        std::vector<std::string> args;
        while (ok_ && p < s_.size() && s_[p] == ':') {
            ++p;
            expand(p, args.emplace_back(), true);
        }
        if (!ok_ || p >= s_.size() || s_[p] != '}') return false;
        at = p + 1;
        if (name == "key" && args.empty()) out += ctx_.key;
        else if (name == "folder" && args.empty()) out += ctx_.folder;
        else if (auto rule = Rules().find(name); rule != Rules().end()) out += rule->second(ctx_.key, args);
        else {
            Problem(ctx_.where + ": unknown rule {" + name + (args.empty() ? "" : ":...") + "}", true);
            ok_ = false;
        }
        return true;
    }
};

bool ExpandText(std::string& s, const TextContext& ctx) {
    if (s.find('{') == std::string::npos) return true;
    std::string out;
    if (!TextExpander(s, ctx).Run(out)) return false;
    s = std::move(out);
    return true;
}

bool ExpandTexts(json& j, const TextContext& ctx, int depth) {
    if (depth > kMaxDepth) return true;  // the builder refuses what is this deep
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!ExpandText(s, ctx)) return false;
        j = std::move(s);
    } else if (j.is_array() || j.is_object()) {
        for (auto& e : j)
            if (!ExpandTexts(e, ctx, depth + 1)) return false;
    }
    return true;
}

FieldValue ToField(const json& j, const std::string& where, int depth = 0) {
    if (depth > kMaxDepth) {
        Problem(DepthProblem(where), true);
        return FieldValue();
    }
    switch (j.type()) {
        case json::value_t::null: return FieldValue();
        case json::value_t::boolean: return FieldValue(j.get<bool>());
        case json::value_t::number_integer: return FieldValue(j.get<int64_t>());
        case json::value_t::number_unsigned: {
            // Beyond int64 it stays a number too big for any whole-number field, not a wrapped one.
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) return FieldValue(static_cast<double>(u));
            return FieldValue(static_cast<int64_t>(u));
        }
        case json::value_t::number_float: return FieldValue(j.get<double>());
        case json::value_t::string: return FieldValue(j.get<std::string>());
        case json::value_t::array: {
            FieldList l;
            for (auto& e : j) l.push_back(ToField(e, where, depth + 1));
            return FieldValue(std::move(l));
        }
        case json::value_t::object: {
            if (auto ref = j.find("$ref"); ref != j.end()) {
                if (!ref->is_string()) {
                    Problem(where + ": $ref is not a path", true);
                    return FieldValue();
                }
                FieldObject o;
                o.isPath = true;
                o.path = ref->get<std::string>();
                if (j.contains("component") && j["component"].is_string()) o.component = j["component"];
                return FieldValue(o);
            }
            if (auto tpl = j.find("$template"); tpl != j.end()) {
                FieldObject o;
                if (!tpl->is_string()) {
                    Problem(where + ": $template is not a path", true);
                } else {
                    o.object = Resources::LoadObject(tpl->get<std::string>());
                    if (!o.object) Problem(where + ": template not found: " + tpl->get<std::string>());
                }
                return FieldValue(o);
            }
            FieldRecord r;
            for (auto& [k, v] : j.items()) r.emplace_back(k, ToField(v, where, depth + 1));
            return FieldValue(std::move(r));
        }
        default: return FieldValue();
    }
}

// Resolves "$ref" paths inside the object being built; other references pass through. A path or
// component that names nothing is a problem that refuses the template.
class PathResolver final : public FieldObjectResolver {
public:
    GameObject* root = nullptr;
    std::string where;  // the field being written, for messages
    Object* Resolve(const FieldObject& ref, const std::type_info&) override {
        if (!ref.isPath) return ref.object;
        Transform* t = ref.path.empty() ? root->transform() : root->transform()->Find(ref.path);
        if (!t) {
            Problem(where + ": $ref names nothing: \"" + ref.path + "\"", true);
            return nullptr;
        }
        GameObject* go = t->gameObject();
        if (ref.component.empty()) return go;
        for (auto& c : go->components())
            if (c->ClassName() == ref.component) return c.get();
        Problem(where + ": $ref \"" + ref.path + "\" has no component " + ref.component, true);
        return nullptr;
    }
};

// Keeps the loader's resolver in place for one pass, whatever leaves it.
class ResolverScope {
public:
    explicit ResolverScope(FieldObjectResolver* r) : prev_(std::exchange(CurrentFieldResolver(), r)) {}
    ~ResolverScope() { CurrentFieldResolver() = prev_; }
    ResolverScope(const ResolverScope&) = delete;
    ResolverScope& operator=(const ResolverScope&) = delete;

private:
    FieldObjectResolver* prev_;
};

// Holds Awake and OnEnable back while a tree is built, and lets them go on every exit.
class BuildDepth {
public:
    explicit BuildDepth(World& w) : w_(w) { ++w_.buildDepth; }
    ~BuildDepth() { --w_.buildDepth; }
    BuildDepth(const BuildDepth&) = delete;
    BuildDepth& operator=(const BuildDepth&) = delete;

private:
    World& w_;
};

class JsonFieldWriter final : public FieldVisitor {
public:
    JsonFieldWriter(const json* f, std::string w, PathResolver& r, bool checkRequired)
        : fields(f), where(std::move(w)), resolver(r), required(checkRequired) {}
    const json* fields;  // null: the entry set no fields
    std::string where;
    PathResolver& resolver;
    bool required;
    std::set<std::string> seen;
    void Visit(const char* name, FieldIO& io) override { Write(name, io, false); }
    void VisitRequired(const char* name, FieldIO& io) override { Write(name, io, required); }
    void Write(const char* name, FieldIO& io, bool mustBeSet) {
        auto it = fields ? fields->find(name) : json::const_iterator();
        if (!fields || it == fields->end()) {
            if (mustBeSet) Problem(where + ": missing required field " + name, true);
            return;
        }
        seen.insert(name);
        resolver.where = where + ": field " + name;
        if (!io.Write(ToField(*it, resolver.where))) Problem(where + ": bad value for field " + name);
    }
};

struct PendingFields {
    Component* component;
    const json* fields;
    std::string where;
    bool fresh;  // made by this entry, not a template instance's component it overrides
};

// One build: the objects made so far, so that a failed build can take all of them away.
struct Build {
    Scene* scene;
    std::vector<PendingFields> pending;
    GameObject* root = nullptr;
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

void AddComponents(GameObject* go, const json& list, Build& b, const std::string& here) {
    if (!list.is_array()) {
        Problem(here + ": components is not a list", true);
        return;
    }
    for (const json& cj : list) {
        if (!cj.is_object()) {
            Problem(here + ": a component entry is not an object", true);
            continue;
        }
        auto typeIt = cj.find("type");
        if (typeIt == cj.end() || !typeIt->is_string()) {
            Problem(here + ": a component's type is not a text", true);
            continue;
        }
        const std::string type = typeIt->get<std::string>();
        Component* c = nullptr;
        // On a template instance an entry of an existing class overrides its fields.
        for (auto& existing : go->components())
            if (existing->ClassName() == type) c = existing.get();
        const bool fresh = !c;
        if (!c) c = go->AddComponent(type);
        if (!c) {
            Problem(here + ": unknown component class " + type, true);
            continue;
        }
        if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean()) c->SetEnabled(e->get<bool>());
        const json* fields = nullptr;
        if (auto f = cj.find("fields"); f != cj.end()) {
            if (f->is_object()) fields = &*f;
            else Problem(here + ":" + type + ": fields is not an object", true);
        }
        b.pending.push_back({c, fields, here + ":" + type, fresh});
    }
}

GameObject* BuildNode(const json& j, Transform* parent, Build& b, const std::string& where, int depth) {
    if (depth > kMaxDepth) {
        Problem(DepthProblem(where), true);
        return nullptr;
    }
    if (!j.is_object()) {
        Problem(where + ": object expected", true);
        return nullptr;
    }
    GameObject* go = nullptr;
    if (auto it = j.find("template"); it != j.end() && it->is_string()) {
        GameObject* tpl = Resources::LoadObject(it->get<std::string>());
        if (!tpl) {
            Problem(where + ": template not found: " + it->get<std::string>(), true);
            return nullptr;
        }
        go = Instantiate(tpl, parent, false);
        GameObjectAccess::SetRootScene(go, b.scene);
    } else {
        go = CurrentWorld().Create("GameObject", b.scene);
        if (parent) go->transform()->SetParent(parent, false);
    }
    if (!b.root) b.root = go;
    ApplyObjectProps(go, j);
    // A template's root is named after its file, so the file alone says where it is.
    std::string here = depth == 0 && !j.contains("name") ? where : where + "/" + go->name;
    if (auto it = j.find("components"); it != j.end()) AddComponents(go, *it, b, here);
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) Problem(here + ": children is not a list", true);
        else
            for (const json& ch : *it) BuildNode(ch, go->transform(), b, here, depth + 1);
    }
    return go;
}

void ApplyFields(GameObject* root, std::vector<PendingFields>& pending) {
    PathResolver res;
    res.root = root;
    ResolverScope scope(&res);
    for (auto& p : pending) {
        JsonFieldWriter wr(p.fields, p.where, res, p.fresh);
        p.component->Fields(wr);
        if (p.fields)
            for (auto& [k, v] : p.fields->items())
                if (!wr.seen.count(k)) Problem(p.where + ": unknown field " + k, true);
    }
}

// Builds one tree. A build with a fatal problem, or one that throws, leaves nothing behind.
GameObject* BuildRoot(const json& j, bool parked, const std::string& where) {
    App& app = App::Instance();
    World& w = app.world();
    Build b{parked ? app.scenes().TemplateScene() : app.scenes().GetActiveScene(), {}, nullptr};
    const int fatalBefore = C().fatal;
    {
        BuildDepth depth(w);
        try {
            if (GameObject* root = BuildNode(j, nullptr, b, where, 0)) {
                if (parked) GameObjectAccess::SetParkedRoot(root, true);
                ApplyFields(root, b.pending);
            }
        } catch (const std::exception& e) {
            Problem(where + ": " + e.what(), true);
        } catch (...) {
            Problem(where + ": unknown error", true);
        }
        if (b.root && C().fatal > fatalBefore) {
            DestroyImmediate(b.root);
            b.root = nullptr;
        }
    }
    if (b.root && !parked && b.root->activeInHierarchy() && w.buildDepth == 0) w.ActivateTree(b.root);
    return b.root;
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
    const std::filesystem::path asPath(key);
    const TextContext texts{asPath.filename().string(), asPath.parent_path().filename().string(), file};
    // A template with an unknown class or field is not used at all; the problems say why.
    GameObject* root = FoldBases(j, file, texts) ? BuildRoot(j, true, file) : nullptr;
    c.loading.erase(key);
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
    GameObject* go = BuildRoot(j, parked, "json");
    if (error && C().problems.size() > before) *error = C().problems[before];
    return go;
}

bool Resources::BuildScene(std::string_view jsonText, std::string* error, std::string_view file) {
    const std::string where(file);
    json j = json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = where + ": not valid JSON";
        return false;
    }
    const size_t before = C().problems.size();
    if (auto it = j.find("objects"); it != j.end()) {
        if (!it->is_array()) Problem(where + ": objects is not a list");
        else
            for (const json& node : *it) BuildRoot(node, false, where);
    }
    if (C().problems.size() == before) return true;
    if (error) *error = C().problems[before];
    return false;
}

void Resources::Reset() {
    Cache& c = C();
    c.indexed = false;
    c.index.clear();
    c.loaded.clear();
    c.loading.clear();
    c.failed.clear();
    c.bases.clear();
    c.problems.clear();
    c.fatal = 0;
    ++c.generation;
}

std::uint64_t Resources::Generation() { return C().generation; }

void Resources::SetTextRule(std::string name, TextRule rule) { Rules()[std::move(name)] = rule; }

GameObject* Resources::NewTemplate(std::string path, std::string name) {
    GameObject* root = CurrentWorld().Create(std::move(name), App::Instance().scenes().TemplateScene());
    GameObjectAccess::SetParkedRoot(root, true);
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
