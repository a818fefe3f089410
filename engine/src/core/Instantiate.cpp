#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "core/World.h"

namespace engine {

namespace {

class CaptureVisitor final : public FieldVisitor {
public:
    std::vector<FieldValue> values;
    void Visit(const char*, FieldIO& io) override { values.push_back(io.Read()); }
};

class ApplyVisitor final : public FieldVisitor {
public:
    explicit ApplyVisitor(std::vector<FieldValue>& v) : values(v) {}
    std::vector<FieldValue>& values;
    size_t next = 0;
    void Visit(const char*, FieldIO& io) override {
        if (next < values.size()) io.Write(values[next++]);
    }
};

// Points references into the original hierarchy at the matching parts of the copy.
class RemapResolver final : public FieldObjectResolver {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Resolve(const FieldObject& ref, const std::type_info&) override {
        auto it = map.find(ref.object);
        return it != map.end() ? it->second : ref.object;
    }
};

void CloneTree(const GameObject* src, GameObject* dst, RemapResolver& remap,
               std::vector<std::pair<const Component*, Component*>>& pairs) {
    World& w = CurrentWorld();
    dst->tag = src->tag;
    dst->layer = src->layer;
    if (!src->activeSelf()) dst->SetActive(false);
    Transform* st = const_cast<GameObject*>(src)->transform();
    dst->transform()->setLocalPosition(st->localPosition());
    dst->transform()->setLocalScale(st->localScale());
    dst->transform()->setLocalRotation(st->localRotation());
    remap.map[src] = dst;
    for (auto& c : src->components()) {
        if (!c->IsAlive()) continue;
        const std::string& cls = c->ClassName();
        Component* copy = cls.empty() ? nullptr : dst->AddComponent(cls);
        if (!copy) {
            // Loud: a copy without it would be a different object that works almost alike.
            Log::Error("Instantiate: " + FieldTypeName(typeid(*c)) + " on " + src->name +
                       " has no registered class and is left out of the copy");
            continue;
        }
        if (!c->enabled()) copy->SetEnabled(false);
        remap.map[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* ch : st->children()) {
        const GameObject* sc = ch->gameObject();
        if (!sc->IsAlive()) continue;
        GameObject* dc = w.Create(sc->name, nullptr);
        dc->transform()->SetParent(dst->transform(), false);
        CloneTree(sc, dc, remap, pairs);
    }
}

// Holds Awake and OnEnable back while the copy is made, and lets them go on every exit.
struct BuildDepthHold {
    World& w;
    explicit BuildDepthHold(World& world) : w(world) { ++w.buildDepth; }
    ~BuildDepthHold() { --w.buildDepth; }
};

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) return nullptr;
    App& app = App::Instance();
    World& w = app.world();
    GameObject* root = nullptr;
    {
        BuildDepthHold hold(w);
        root = w.Create(original->name, app.scenes().GetActiveScene());
        RemapResolver remap;
        std::vector<std::pair<const Component*, Component*>> pairs;
        CloneTree(original, root, remap, pairs);
        FieldObjectResolver* prev = CurrentFieldResolver();
        CurrentFieldResolver() = &remap;
        // One list of values for every copy made: it keeps its room from copy to copy.
        static CaptureVisitor shared;
        static bool sharedInUse = false;
        CaptureVisitor own;
        CaptureVisitor& cap = sharedInUse ? own : shared;
        const bool mine = !sharedInUse;
        sharedInUse = true;
        struct Release {
            bool mine;
            CaptureVisitor& cap;
            ~Release() {
                cap.values.clear();  // nothing of this copy stays held
                if (mine) sharedInUse = false;
            }
        } release{mine, cap};
        for (auto& [src, dst] : pairs) {
            cap.values.clear();
            const_cast<Component*>(src)->Fields(cap);
            ApplyVisitor apply(cap.values);
            dst->Fields(apply);
        }
        CurrentFieldResolver() = prev;
        Transform* t = root->transform();
        if (worldPositionStays) {
            // The copy starts where the original stands in the world, not at its local place.
            Transform* ot = const_cast<GameObject*>(original)->transform();
            t->setPosition(ot->position());
            t->setRotation(ot->rotation());
            t->setLocalScale(ot->lossyScale());
        }
        if (parent) t->SetParent(parent, worldPositionStays);
    }
    if (root->activeInHierarchy()) w.ActivateTree(root);
    return root;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Transform* parent) {
    if (!original || !original->IsAlive()) return nullptr;
    App& app = App::Instance();
    World& w = app.world();
    // Place before the hooks run so Awake sees the final position.
    GameObject* go = nullptr;
    {
        BuildDepthHold hold(w);
        go = Instantiate(original, parent, false);
        if (go) go->transform()->setPosition(position);
    }
    if (go && go->activeInHierarchy() && w.buildDepth == 0) w.ActivateTree(go);
    return go;
}

}  // namespace engine
