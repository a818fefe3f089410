#include <algorithm>
#include <deque>
#include <typeinfo>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "core/GameObjectAccess.h"
#include "core/World.h"

namespace engine {

namespace {

// Points references into the original hierarchy at the matching parts of the copy.
class RemapResolver final : public FieldObjectResolver {
public:
    std::vector<std::pair<const Object*, Object*>> map;  // sorted by the original before any look-up
    Object* Resolve(const FieldObject& ref, const std::type_info&) override {
        auto it = std::lower_bound(map.begin(), map.end(), ref.object,
                                   [](const std::pair<const Object*, Object*>& e, const Object* o) { return e.first < o; });
        return it != map.end() && it->first == ref.object ? it->second : ref.object;
    }
};

// How a class's copies are made, learnt from its first copy: its factory, and, when every field
// it lists is a member of the object, where each lies and how it copies, so a copy runs no
// visitor and builds no field values.
struct ClassPlan {
    bool learnt = false;
    bool byOffset = false;
    ComponentRegistry::Factory factory = nullptr;
    std::vector<std::pair<std::ptrdiff_t, FieldCopyFn>> fields;
};

class SlotCollector final : public FieldVisitor {
public:
    std::vector<FieldSlot> slots;
    bool ok = true;
    void Visit(const char*, FieldIO& io) override {
        FieldSlot s;
        if (ok && io.Locate(s)) slots.push_back(s);
        else ok = false;
    }
};

const ClassPlan& PlanOf(const Component* c) {
    static std::deque<ClassPlan> plans;  // growing at its end keeps the plans already handed out in place
    static const ClassPlan none;
    const int index = c->classIndex();
    if (index < 0) return none;
    if (plans.size() <= static_cast<size_t>(index)) plans.resize(static_cast<size_t>(index) + 1);
    ClassPlan& plan = plans[static_cast<size_t>(index)];
    if (plan.learnt) return plan;
    plan.learnt = true;
    const std::type_info& type = typeid(*c);
    plan.factory = ComponentRegistry::FactoryOf(type);
    const size_t size = ComponentRegistry::SizeOf(type);
    SlotCollector collect;
    const_cast<Component*>(c)->Fields(collect);
    plan.byOffset = collect.ok && size > 0;
    for (const FieldSlot& slot : collect.slots) {
        const std::ptrdiff_t at = static_cast<const char*>(slot.address) - static_cast<const char*>(dynamic_cast<const void*>(c));
        if (at < 0 || static_cast<size_t>(at) >= size) plan.byOffset = false;  // not a member of the object itself
        plan.fields.emplace_back(at, slot.copy);
    }
    if (!plan.byOffset) plan.fields.clear();
    return plan;
}

struct CopyPair {
    const Component* src;
    Component* dst;
    const ClassPlan* plan;
};

void CloneTree(const GameObject* src, GameObject* dst, RemapResolver& remap, std::vector<CopyPair>& pairs) {
    World& w = CurrentWorld();
    dst->tag = src->tag;
    dst->layer = src->layer;
    if (!src->activeSelf()) dst->SetActive(false);
    Transform* st = const_cast<GameObject*>(src)->transform();
    dst->transform()->setLocalPosition(st->localPosition());
    dst->transform()->setLocalScale(st->localScale());
    dst->transform()->setLocalRotation(st->localRotation());
    remap.map.emplace_back(src, dst);
    for (auto& c : src->components()) {
        if (!c->IsAlive()) continue;
        const ClassPlan& plan = PlanOf(c.get());
        Component* copy = nullptr;
        if (plan.factory) {
            auto made = plan.factory();
            copy = made.get();
            GameObjectAccess::Attach(dst, std::move(made));
        }
        if (!copy) {
            // Loud: a copy without it would be a different object that works almost alike.
            Log::Error("Instantiate: " + FieldTypeName(typeid(*c)) + " on " + src->name +
                       " has no registered class and is left out of the copy");
            continue;
        }
        if (!c->enabled()) copy->SetEnabled(false);
        remap.map.emplace_back(c.get(), copy);
        pairs.push_back({c.get(), copy, &plan});
    }
    for (Transform* ch : st->children()) {
        const GameObject* sc = ch->gameObject();
        if (!sc->IsAlive()) continue;
        GameObject* dc = w.Create(sc->name, nullptr);
        dc->transform()->SetParent(dst->transform(), false);
        CloneTree(sc, dc, remap, pairs);
    }
}

// The generic copy: every field read into a value and written back, in the order both list them.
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

// Scratch kept from copy to copy so a copy allocates nothing of its own; a copy made while
// another is being made (none should be) takes fresh scratch.
struct Scratch {
    RemapResolver remap;
    std::vector<CopyPair> pairs;
    CaptureVisitor capture;
    bool inUse = false;
};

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
        static Scratch shared;
        Scratch own;
        Scratch& scratch = shared.inUse ? own : shared;
        scratch.inUse = true;
        struct Release {
            Scratch& s;
            ~Release() {  // nothing of this copy stays held
                s.remap.map.clear();
                s.pairs.clear();
                s.capture.values.clear();
                s.inUse = false;
            }
        } release{scratch};
        RemapResolver& remap = scratch.remap;
        CloneTree(original, root, remap, scratch.pairs);
        std::sort(remap.map.begin(), remap.map.end());
        FieldObjectResolver* prev = CurrentFieldResolver();
        CurrentFieldResolver() = &remap;
        for (const CopyPair& p : scratch.pairs) {
            if (p.plan->byOffset && typeid(*p.src) == typeid(*p.dst)) {
                // From the start of the whole object: a class may have other bases before Component.
                const char* from = static_cast<const char*>(dynamic_cast<const void*>(p.src));
                char* to = static_cast<char*>(dynamic_cast<void*>(p.dst));
                for (const auto& [at, copy] : p.plan->fields) copy(from + at, to + at);
                continue;
            }
            CaptureVisitor& cap = scratch.capture;
            cap.values.clear();
            const_cast<Component*>(p.src)->Fields(cap);
            ApplyVisitor apply(cap.values);
            p.dst->Fields(apply);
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
