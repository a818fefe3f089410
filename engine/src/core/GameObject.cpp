/*
 * Drives objects and their components through their lives: naming and finding them, switching them
 * on and off, and running their hooks. GameObject, Component and the free functions record a
 * change and hand it to the current World. The World calls Awake and OnEnable at once, queues
 * Start, and keeps components that have started and are enabled in ordered lists for Update and
 * LateUpdate. Destroying marks objects dead but leaves their memory in place until FreeDead, so
 * loops and raw pointers survive hooks that destroy things. Per-component flags such as awoken_,
 * started_ and enabledCalled_ keep hooks from running twice.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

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

// ---- type look-ups ---------------------------------------------------------------------------------
namespace detail {
// Numbers types densely in the order they are first asked for: the first gets 0, the next 1. The
// size is read before the insert, and a type already known keeps its number because try_emplace
// then changes nothing.
int ClassIndexOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> ids;
    auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<int>(ids.size()));
    return it->second;
}

// Stores one cast result, growing the table to fit. With an empty table, class 3 and target 5 make
// four rows, and row 3 gets six entries of which 0 to 4 hold kCastUnknown.
void LearnCast(int cls, int target, int32_t offset) {
    auto& table = CastTable();
    if (table.size() <= static_cast<size_t>(cls)) table.resize(static_cast<size_t>(cls) + 1);
    auto& row = table[static_cast<size_t>(cls)];
    if (row.size() <= static_cast<size_t>(target)) row.resize(static_cast<size_t>(target) + 1, kCastUnknown);
    row[static_cast<size_t>(target)] = offset;
}
}  // namespace detail

// ---- GameObject -----------------------------------------------------------------------------------
GameObject::GameObject(std::string n) : Object(ObjectKind::GameObject), name(std::move(n)), transform_(this) {}

GameObject::~GameObject() = default;

// One inactive, parked or dead object anywhere on the way up to the root hides the whole branch
// below it. Nothing is cached, so the answer follows a change of parent or flag at once, at the
// cost of a walk.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (!g->activeSelf_ || g->parkedRoot_ || !g->IsAlive()) return false;
    }
    return true;
}

// The root's scene_ decides for its whole tree; a value held by a child is not consulted.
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
    // Must be read before activeSelf_ changes, as the comparison below decides whether hooks run.
    // Switching an object on under a hidden parent gives false both times, so the flag is kept and
    // no hook is called.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (transform_.rect_ && transform_.parent_) Transform::RectChildrenChanged(transform_.parent_);
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now) CurrentWorld().ActivateTree(this);
    else CurrentWorld().DeactivateTree(this);
}

// The caller passes the state from before the move, since it can no longer be worked out here once
// the parent has changed.
void GameObject::OnParentChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (wasActive == now) return;
    if (now) CurrentWorld().ActivateTree(this);
    else CurrentWorld().DeactivateTree(this);
}

// Returns null for a class name the registry can't create. On an active object outside a build,
// Awake and OnEnable may already have run by the time the pointer comes back.
Component* GameObject::AddComponent(std::string_view className) {
    auto c = ComponentRegistry::Create(className);
    if (!c) return nullptr;
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

namespace {
// A class's index and registered name, found by its type's address first: hashing a type hashes
// its name, which an object made every frame should not pay for.
struct ClassOf {
    int index;
    const std::string* name;
};
// If the same type turns up at a second address it gets a second entry here, but ClassIndexOf
// compares the types themselves and so gives both the same index.
const ClassOf& ClassOfType(const std::type_info& type) {
    static std::unordered_map<const std::type_info*, ClassOf> known;
    auto it = known.find(&type);
    if (it == known.end()) it = known.emplace(&type, ClassOf{detail::ClassIndexOf(type), ComponentRegistry::NameOf(type)}).first;
    return it->second;
}
}  // namespace

// Takes ownership. The owner, class name and index are set first because Attached and the Awake
// that ComponentAttached may call can already use them.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    const ClassOf& cls = ClassOfType(typeid(*c));
    if (cls.name) c->className_ = cls.name;
    c->classIndex_ = cls.index;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    raw->Attached();
    CurrentWorld().ComponentAttached(raw);
}

bool GameObject::IsRemoved(const Component* c) { return c->removed_; }

// An object whose destroy is pending is still there until the end of the frame, as for every query.
static bool Findable(const GameObject* g) { return g->IsAlive() && g->activeInHierarchy(); }

// Returns the first match in creation order, skipping objects that are dead or hidden; null if
// there is none.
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

// A snapshot of plain pointers: it doesn't follow later changes, and its entries dangle once
// FreeDead has released a component.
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
Component::Component() : Object(ObjectKind::Component) {}
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

const std::string& Component::ClassName() const {
    static const std::string none;
    return className_ ? *className_ : none;
}

// Setting the same value again does nothing, so the World hears of real changes and no others.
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

// Runs the destroy hooks before returning, though the memory still waits for FreeDead.
void DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    CurrentWorld().DestroyNow(obj);
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
    App& app = App::Instance();
    GameObject* go = app.world().Create(std::move(name), app.scenes().GetActiveScene());
    // False keeps the local values, so the new object sits at its local place under the parent.
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Scene membership is read from the root, so the root is what moves, and the rest of its tree
    // goes with it.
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
    // Rising numbers make creation order the first key for Start, Update and LateUpdate.
    go->seq_ = ++objectOrder_;
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    return raw;
}

// Borrows a vector from a pool so that walking a tree reuses earlier capacity. Hooks can start
// another walk inside this one; it takes a different vector, as this one has left the pool.
World::TreeList::TreeList(World& world) : w(world) {
    if (!w.treeLists_.empty()) {
        objects = std::move(w.treeLists_.back());
        w.treeLists_.pop_back();
    }
}

World::TreeList::~TreeList() {
    objects.clear();
    w.treeLists_.push_back(std::move(objects));
}

// Lists parents before their children, which sets the order in which hooks run across a tree.
void World::CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* ch : go->transform()->children()) CollectTree(ch->gameObject(), out);
}

// Gives the component its place in the order, then wakes it if its object is active. During a
// build it stops after the number, and ActivateTree does the rest once the build is over.
void World::ComponentAttached(Component* c) {
    c->seq_ = ++componentOrder_;
    if (buildDepth > 0) return;
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy()) return;
    c->awoken_ = true;
    QueueStart(c);
    c->Awake();
    // Awake may have disabled, destroyed or hidden the component, or already caused its OnEnable,
    // so all of that is checked again.
    if (c->enabled_ && c->IsAlive() && go->activeInHierarchy() && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

// Brings both update lists in line with the component's flags. Call it after changing started_,
// enabledCalled_ or removed_; calling it with nothing changed does nothing.
void World::Relist(Component* c) {
    const bool runs = c->started_ && c->enabledCalled_ && !c->removed_ && c->IsAlive();
    if ((runs && !c->noUpdate_) != c->inUpdates_) {
        c->inUpdates_ = !c->inUpdates_;
        if (c->inUpdates_) updates_.Insert(c);
        else updates_.Remove(c);
    }
    if ((runs && !c->noLateUpdate_) != c->inLateUpdates_) {
        c->inLateUpdates_ = !c->inLateUpdates_;
        if (c->inLateUpdates_) lateUpdates_.Insert(c);
        else lateUpdates_.Remove(c);
    }
}

namespace {
// Orders by object first, then by component: (2, 9) comes before (3, 1), and (2, 4) before (2, 9).
bool Before(uint64_t object, uint64_t order, uint64_t otherObject, uint64_t otherOrder) {
    return object != otherObject ? object < otherObject : order < otherOrder;
}
}  // namespace

void World::Phase::Insert(Component* c) {
    const uint64_t o = c->gameObject()->seq_, k = c->seq_;
    auto at = std::lower_bound(items.begin(), items.end(), std::pair{o, k}, [](const Entry& e, std::pair<uint64_t, uint64_t> key) {
        return Before(e.object, e.order, key.first, key.second);
    });
    // A component that left and comes back within one phase takes its old place.
    if (at != items.end() && at->object == o && at->order == k) at->c = c;
    else items.insert(at, {o, k, c});
    // Tells a running phase that positions may have shifted and its index must be found again.
    ++version;
}

void World::Phase::Remove(Component* c) {
    const uint64_t o = c->gameObject()->seq_, k = c->seq_;
    auto at = std::lower_bound(items.begin(), items.end(), std::pair{o, k}, [](const Entry& e, std::pair<uint64_t, uint64_t> key) {
        return Before(e.object, e.order, key.first, key.second);
    });
    if (at != items.end() && at->c == c) {
        // Emptied rather than erased, so indices held by a running phase stay right; Compact
        // closes the gaps later.
        at->c = nullptr;
        holes = true;
    }
}

void World::Phase::Compact() {
    if (!holes) return;
    std::erase_if(items, [](const Entry& e) { return e.c == nullptr; });
    holes = false;
}

void World::ActivateTree(GameObject* go) {
    if (buildDepth > 0) return;
    TreeList list(*this);
    std::vector<GameObject*>& tree = list.objects;
    CollectTree(go, tree);
    for (GameObject* g : tree) {
        // A hook may switch something off again; check each object as we reach it.
        if (!g->activeInHierarchy()) continue;
        // By index, and with the size read afresh, because a hook may add components and make the
        // vector move its storage.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->removed_) continue;
            // Shown again, a started component needs no Start: only new ones make the pass look.
            if (!c->started_) QueueStart(c);
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have hidden the object or disabled the component, or a nested call may
            // have enabled it already.
            if (c->enabled_ && !c->enabledCalled_ && g->activeInHierarchy()) {
                c->enabledCalled_ = true;
                Relist(c);
                c->OnEnable();
            }
        }
    }
}

// The opposite of ActivateTree. It runs OnDisable just where OnEnable was due or done, so a
// component that was disabled beforehand gets no second call.
void World::DeactivateTree(GameObject* go) {
    TreeList list(*this);
    std::vector<GameObject*>& tree = list.objects;
    CollectTree(go, tree);
    // Hidden objects' routines stop; a loop started again in OnEnable then runs once.
    App::Instance().scheduler().StopObjects(tree);
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enabledCalled_) {
                // Cleared before the hook, so a hook that hides the object again finds nothing
                // left to disable.
                c->enabledCalled_ = false;
                Relist(c);
                c->OnDisable();
            }
        }
    }
}

void World::ComponentEnabledChanged(Component* c, bool enabled) {
    if (c->removed_) return;
    if (enabled) {
        // The enabled flag is already stored, so ActivateTree picks the component up when the
        // build ends or the object is shown.
        if (buildDepth > 0 || !c->gameObject()->activeInHierarchy()) return;
        if (!c->started_) QueueStart(c);
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!c->enabledCalled_) {
            c->enabledCalled_ = true;
            Relist(c);
            c->OnEnable();
        }
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Relist(c);
        c->OnDisable();
    }
}

// Drops the World's raw pointers to a dying component. The caller must have marked it removed or
// dead first, otherwise Relist could leave it in the update lists.
void World::Forget(Component* c) {
    Relist(c);
    if (c->startQueued_) {
        pendingStarts_.erase(std::pair{c->gameObject()->seq_, c->seq_});
        c->startQueued_ = false;
    }
}

void World::QueueStart(Component* c) {
    if (c->startQueued_) return;
    c->startQueued_ = true;
    pendingStarts_.emplace(std::pair{c->gameObject()->seq_, c->seq_}, c);
}

void World::RunStarts() {
    // One pass in the frame's order; what a Start makes or switches on further along starts in the
    // same pass, what lies behind it in the next.
    while (!pendingStarts_.empty()) {
        std::pair<uint64_t, uint64_t> last{};
        // The step searches from the last key instead of advancing an iterator, since the entry is
        // erased and Start may change the map. If (3, 7) is starting, a new (5, 9) is still met in
        // this pass, while (2, 10) waits for the next round of the outer loop.
        for (auto it = pendingStarts_.begin(); it != pendingStarts_.end(); it = pendingStarts_.upper_bound(last)) {
            last = it->first;
            Component* c = it->second;
            pendingStarts_.erase(it);
            c->startQueued_ = false;
            GameObject* g = c->gameObject();
            // A skipped component has left the queue; enabling or showing it again queues it anew.
            if (c->started_ || !c->enabled_ || c->removed_ || !c->awoken_ || !c->IsAlive()) continue;
            if (!g->IsAlive() || !g->activeInHierarchy()) continue;
            c->started_ = true;
            try {
                c->Start();
            } catch (...) {
                // started_ is already set, so a component whose Start threw still joins the update
                // lists and isn't started again.
                Relist(c);
                throw;  // the rest start in the next call
            }
            Relist(c);
        }
    }
}

// Calls one hook on the listed components in order, while hooks may add, remove or destroy
// components. The two member pointers name the flags that belong to this phase.
void World::RunPhase(Phase& phase, void (Component::*hook)(), bool Component::*skip, bool Component::*listed) {
    // Components that join while the phase runs are reached when their place comes later.
    phaseDepth_++;
    struct Done {
        World& w;
        Phase& p;
        ~Done() {
            // Runs on an exception too. Gaps are closed when no phase is running any more, as
            // closing them earlier would shift entries under an outer loop.
            if (--w.phaseDepth_ == 0) p.Compact();
        }
    } done{*this, phase};
    uint64_t seen = phase.version;
    for (size_t i = 0; i < phase.items.size();) {
        // A copy, because an insert during the hook may move the vector's storage; its key is
        // needed below to find the place again.
        const Phase::Entry e = phase.items[i];
        if (Component* c = e.c; c && c->started_ && c->enabledCalled_ && !c->removed_ && c->IsAlive()) {
            (c->*hook)();
            // A class without the hook of its own leaves the list at its first call.
            if (c->*skip && c->*listed) {
                // Cleared together with the removal so that Relist, which compares this flag with
                // the wanted state, doesn't try to remove it again.
                c->*listed = false;
                phase.Remove(c);
            }
        }
        if (phase.version != seen) {
            seen = phase.version;
            // Continues with the first entry after the one just run. If that was at index 4 and an
            // insert ahead of it pushed it to 5, this gives 6, so nothing runs twice.
            i = static_cast<size_t>(std::upper_bound(phase.items.begin(), phase.items.end(), e,
                                                     [](const Phase::Entry& a, const Phase::Entry& b) {
                                                         return Before(a.object, a.order, b.object, b.order);
                                                     }) -
                                    phase.items.begin());
        } else {
            ++i;
        }
    }
}

void World::RunUpdates() { RunPhase(updates_, &Component::Update, &Component::noUpdate_, &Component::inUpdates_); }

void World::RunLateUpdates() {
    RunPhase(lateUpdates_, &Component::LateUpdate, &Component::noLateUpdate_, &Component::inLateUpdates_);
}

void World::ScheduleDestroy(Object* obj, float delay) {
    obj->destroyPending_ = true;
    // Holds on to the life record, so a later pass can tell that the object is gone without
    // touching obj. A negative delay counts as 0.
    pending_.push_back({obj->Life(), obj, Time::timeAsDouble(), delay > 0 ? delay : 0, destroyOrder_++});
}

void World::RunDueDestroys() {
    if (pending_.empty()) return;
    double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    due.swap(due_);  // hooks below may destroy more: those wait in pending_ for the next pass
    // Waiting entries slide down over those that are dead or due. With entry 0 dead, 1 due, and 2
    // and 3 waiting, the last two move to 0 and 1 and kept ends at 2.
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        PendingDestroy& p = pending_[i];
        if (!p.life->alive) continue;
        if (WaitIsOver(now - p.start, p.delay)) due.push_back(std::move(p));
        else if (kept++ != i) pending_[kept - 1] = std::move(p);
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
    // Those due in the same pass go in the order they were asked for, whatever their delays. Each
    // is checked again below, as destroying a parent may have killed a child that is also listed.
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& p : due)
        if (p.life->alive) DestroyNow(p.obj);
    due.clear();
    due_.swap(due);
}

// Marks the object dead, stops its routines and tells the systems, which can still read it because
// its memory is not freed here.
void World::KillObject(Object* obj) {
    obj->life_->alive = false;
    hasDead_ = true;
    App& app = App::Instance();
    StopAllRoutines(obj);
    for (auto& s : app.systems()) s->OnObjectDestroyed(obj);
}

// A component goes alone; an object takes its whole tree. OnDisable and OnDestroy run while the
// target still counts as alive, and it is marked dead afterwards.
void World::DestroyNow(Object* obj) {
    if (!obj->IsAlive()) return;
    if (auto* c = AsComponent(obj)) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        // A component that never woke gets no OnDestroy.
        if (c->awoken_) c->OnDestroy();
        c->removed_ = true;
        KillObject(c);
        Forget(c);
        // The flag keeps an object that loses several components from being listed more than once.
        if (GameObject* g = c->gameObject(); !g->lostComponent_) {
            g->lostComponent_ = true;
            lostComponents_.push_back(g);
        }
        return;
    }
    auto* go = AsGameObject(obj);
    if (!go) return;
    TreeList list(*this);
    std::vector<GameObject*>& tree = list.objects;
    // Collected before the hooks run and before the root is cut from its parent; the later loops
    // all work on this list.
    CollectTree(go, tree);
    if (go->activeInHierarchy()) DeactivateTree(go);
    for (GameObject* g : tree)
        for (auto& c : g->components_)
            if (!c->removed_ && c->awoken_) c->OnDestroy();
    if (Transform* p = go->transform()->parent()) {
        auto& sib = p->children_;
        // Cut loose before the tree is marked dead, so the parent no longer lists it as a child.
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform()), sib.end());
        go->transform()->parent_ = nullptr;
        Transform::RectTopologyChanged();
        if (go->transform()->rect_) Transform::RectChildrenChanged(p);
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_)
            if (c->IsAlive()) {
                // Set before Forget, whose Relist then takes the component out of the update
                // lists.
                c->removed_ = true;
                KillObject(c.get());
                Forget(c.get());
            }
        KillObject(g);
        deadObjects_ = true;
    }
}

void World::DestroyScene(Scene* scene) {
    // By index: hooks may create objects while we go.
    size_t n = objects_.size();
    // The count is fixed beforehand, so objects that hooks append are not visited. Roots are
    // enough, as DestroyNow takes their children along.
    for (size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->IsAlive() && !o->transform()->parent() && o->scene_ == scene) DestroyNow(o);
    }
}

// Releases the memory of what has died. It must run when no loop or hook still holds pointers to
// dead objects or components.
void World::FreeDead() {
    if (!hasDead_) return;
    hasDead_ = false;
    // Only the objects that lost a component, or died, are looked at.
    std::vector<GameObject*> touched;
    // Handled before objects_ is trimmed, because these plain pointers may lead to objects that
    // are freed there.
    touched.swap(lostComponents_);
    for (GameObject* g : touched) {
        g->lostComponent_ = false;
        // A dead object is freed whole below, together with its components.
        if (!g->IsAlive()) continue;
        auto& cs = g->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return !c->IsAlive(); }), cs.end());
    }
    if (!deadObjects_) return;
    deadObjects_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o || !o->IsAlive(); });
}

void World::DestroyAll() {
    // The size is read each time round, so objects that hooks create during the teardown are
    // destroyed as well.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->IsAlive() && !o->transform()->parent()) DestroyNow(o);
    }
    FreeDead();
    objects_.clear();
    pending_.clear();
    // These containers hold plain pointers to components, which are gone once objects_ is cleared.
    pendingStarts_.clear();
    lostComponents_.clear();
    updates_.items.clear();
    lateUpdates_.items.clear();
}

}  // namespace engine
