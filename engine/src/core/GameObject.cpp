#include "engine/core/GameObject.h"

#include <algorithm>

#include "core/GameObjectAccess.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "core/World.h"
#include "engine/time/Due.h"
#include "engine/time/Routine.h"
#include "time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

// ---- GameObject -----------------------------------------------------------------------------------
GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (!g->activeSelf_ || g->parkedRoot_ || !g->IsAlive()) return false;
    }
    return true;
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

bool GameObject::IsParked() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject()->parkedRoot_) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now) CurrentWorld().ActivateTree(this);
    else CurrentWorld().DeactivateTree(this);
}

void GameObject::OnParentChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (wasActive == now) return;
    if (now) CurrentWorld().ActivateTree(this);
    else CurrentWorld().DeactivateTree(this);
}

Component* GameObject::AddComponent(std::string_view className) {
    auto c = ComponentRegistry::Create(className);
    if (!c) return nullptr;
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    if (const std::string* n = ComponentRegistry::NameOf(typeid(*c))) c->className_ = *n;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    noUpdates_ = noLateUpdates_ = false;
    CurrentWorld().ComponentAttached(raw);
}

bool GameObject::IsRemoved(const Component* c) { return c->removed_; }

// An object whose destroy is pending is still there until the end of the frame, as for every query.
static bool Findable(const GameObject* g) { return g->IsAlive() && g->activeInHierarchy(); }

GameObject* GameObject::Find(std::string_view n) {
    for (auto& o : CurrentWorld().objects())
        if (o && o->name == n && Findable(o.get())) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (auto& o : CurrentWorld().objects())
        if (o && o->tag == t && Findable(o.get())) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (auto& o : CurrentWorld().objects())
        if (o && o->tag == t && Findable(o.get())) out.push_back(o.get());
    return out;
}

std::vector<Component*> AllActiveComponents() {
    std::vector<Component*> out;
    for (auto& o : CurrentWorld().objects()) {
        if (!o || !o->IsAlive() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (c->IsAlive() && c->enabled()) out.push_back(c.get());
    }
    return out;
}

// ---- Component ------------------------------------------------------------------------------------
Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

const std::string& Component::ClassName() const { return className_; }

void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    CurrentWorld().ComponentEnabledChanged(this, e);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && IsAlive() && gameObject_ && gameObject_->activeInHierarchy();
}

// ---- free functions -------------------------------------------------------------------------------
void Destroy(Object* obj, float delaySeconds) {
    if (!obj || !obj->IsAlive()) return;
    CurrentWorld().ScheduleDestroy(obj, delaySeconds);
}

void DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    CurrentWorld().DestroyNow(obj);
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
    App& app = App::Instance();
    GameObject* go = app.world().Create(std::move(name), app.scenes().GetActiveScene());
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj->transform()->root()->gameObject();
    GameObjectAccess::SetRootScene(root, App::Instance().scenes().PersistentScene());
}

// ---- World --------------------------------------------------------------------------------------
World& CurrentWorld() { return App::Instance().world(); }

World::World() = default;
World::~World() { DestroyAll(); }

GameObject* World::Create(std::string name, Scene* scene) {
    auto go = std::make_unique<GameObject>(std::move(name));
    go->SetRootScene(scene);
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    return raw;
}

void World::CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* ch : go->transform()->children()) CollectTree(ch->gameObject(), out);
}

void World::ComponentAttached(Component* c) {
    if (buildDepth > 0) return;
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy()) return;
    c->awoken_ = true;
    startsPending_ = true;
    c->Awake();
    if (c->enabled_ && c->IsAlive() && go->activeInHierarchy() && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::ActivateTree(GameObject* go) {
    if (buildDepth > 0) return;
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    for (GameObject* g : tree) {
        // A hook may switch something off again; check each object as we reach it.
        if (!g->activeInHierarchy()) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->removed_) continue;
            // Shown again, a started component needs no Start: only new ones make the pass look.
            if (!c->started_) startsPending_ = true;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && g->activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
    }
}

void World::DeactivateTree(GameObject* go) {
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    // Hidden objects' routines stop; a loop started again in OnEnable then runs once.
    App::Instance().scheduler().StopObjects({tree.begin(), tree.end()});
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void World::ComponentEnabledChanged(Component* c, bool enabled) {
    if (c->removed_) return;
    if (enabled) {
        if (buildDepth > 0 || !c->gameObject()->activeInHierarchy()) return;
        if (!c->started_) startsPending_ = true;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void World::RunStarts() {
    // Components made or switched on by a Start get theirs in the same call.
    while (startsPending_) {
        startsPending_ = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* g = objects_[i].get();
            if (!g || !g->IsAlive() || !g->activeInHierarchy()) continue;
            for (size_t k = 0; k < g->components_.size(); ++k) {
                Component* c = g->components_[k].get();
                if (c->started_ || !c->enabled_ || c->removed_ || !c->awoken_) continue;
                c->started_ = true;
                try {
                    c->Start();
                } catch (...) {
                    startsPending_ = true;  // the rest start in the next call
                    throw;
                }
                if (!g->IsAlive() || !g->activeInHierarchy()) break;
            }
        }
    }
}

void World::RunPhase(void (Component::*hook)(), bool Component::*skip, bool GameObject::*none) {
    size_t n = objects_.size();  // objects made during this phase wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        GameObject* g = objects_[i].get();
        if (!g || g->*none || !g->IsAlive()) continue;
        bool allSkip = true;
        for (size_t k = 0; k < g->components_.size(); ++k) {
            Component* c = g->components_[k].get();
            if (c->*skip) continue;
            allSkip = false;
            if (!c->started_ || !c->enabled_ || c->removed_) continue;
            // Asked before each call, as a hook may hide its own object; objects with nothing to
            // run never walk their parents.
            if (!g->activeInHierarchy()) break;
            (c->*hook)();
            if (!g->IsAlive()) break;
        }
        // Until a component is added, an object whose classes all lack the hook is passed over.
        if (allSkip && g->IsAlive()) g->*none = true;
    }
}

void World::RunUpdates() { RunPhase(&Component::Update, &Component::noUpdate_, &GameObject::noUpdates_); }

void World::RunLateUpdates() {
    RunPhase(&Component::LateUpdate, &Component::noLateUpdate_, &GameObject::noLateUpdates_);
}

void World::ScheduleDestroy(Object* obj, float delay) {
    obj->destroyPending_ = true;
    pending_.push_back({obj->Life(), obj, Time::timeAsDouble(), delay > 0 ? delay : 0, destroyOrder_++});
}

void World::RunDueDestroys() {
    if (pending_.empty()) return;
    double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> keep;
    for (auto& p : pending_) {
        if (!p.life->alive) continue;
        (WaitIsOver(now - p.start, p.delay) ? due : keep).push_back(p);
    }
    pending_ = std::move(keep);
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& p : due)
        if (p.life->alive) DestroyNow(p.obj);
}

void World::KillObject(Object* obj) {
    obj->life_->alive = false;
    hasDead_ = true;
    App& app = App::Instance();
    StopAllRoutines(obj);
    for (auto& s : app.systems()) s->OnObjectDestroyed(obj);
}

void World::DestroyNow(Object* obj) {
    if (!obj->IsAlive()) return;
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        c->removed_ = true;
        KillObject(c);
        return;
    }
    auto* go = dynamic_cast<GameObject*>(obj);
    if (!go) return;
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    if (go->activeInHierarchy()) DeactivateTree(go);
    for (GameObject* g : tree)
        for (auto& c : g->components_)
            if (!c->removed_ && c->awoken_) c->OnDestroy();
    if (Transform* p = go->transform()->parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform()), sib.end());
        go->transform()->parent_ = nullptr;
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_)
            if (c->IsAlive()) {
                c->removed_ = true;
                KillObject(c.get());
            }
        KillObject(g);
    }
}

void World::DestroyScene(Scene* scene) {
    // By index: hooks may create objects while we go.
    size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->IsAlive() && !o->transform()->parent() && o->scene_ == scene) DestroyNow(o);
    }
}

void World::FreeDead() {
    if (!hasDead_) return;
    hasDead_ = false;
    for (auto& o : objects_) {
        if (!o) continue;
        if (!o->IsAlive()) {
            o.reset();
            continue;
        }
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return !c->IsAlive(); }), cs.end());
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void World::DestroyAll() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->IsAlive() && !o->transform()->parent()) DestroyNow(o);
    }
    FreeDead();
    objects_.clear();
    pending_.clear();
}

}  // namespace engine
