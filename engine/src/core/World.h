#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene;

// Owns every GameObject and runs their life hooks in creation order.
class World {
public:
    World();
    ~World();

    GameObject* Create(std::string name, Scene* scene);
    void ScheduleDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);  // runs hooks now; memory is freed at the end of the frame
    void DestroyScene(Scene* scene);
    void DestroyAll();

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDueDestroys();
    void FreeDead();

    // Called when a component is attached to an object or an object changes state.
    void ActivateTree(GameObject* go);    // Awake/OnEnable for everything now active below go
    void DeactivateTree(GameObject* go);  // OnDisable for everything enabled below go
    void ComponentAttached(Component* c);
    void ComponentEnabledChanged(Component* c, bool enabled);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Suppresses Awake/OnEnable while a hierarchy is being assembled.
    int buildDepth = 0;

private:
    // The started, enabled components of active objects whose class has the phase's hook, in the
    // order the frame calls them (object creation, then attach order). Parked templates and classes
    // without the hook are never listed, so they cost a frame nothing.
    struct Phase {
        struct Entry {
            uint64_t object, order;
            Component* c;  // null once it left; the list closes up after the phase
        };
        std::vector<Entry> items;
        uint64_t version = 0;  // counts insertions, so a running phase finds its place again
        bool holes = false;
        void Insert(Component* c);
        void Remove(Component* c);
        void Compact();
    };
    void RunPhase(Phase& phase, void (Component::*hook)(), bool Component::*skip, bool Component::*listed);
    // Brings a component's entries in line with its state; called wherever that state changes.
    void Relist(Component* c);
    void CollectTree(GameObject* go, std::vector<GameObject*>& out);
    // A list of a tree's objects taken from a few kept ones, so hiding or destroying an object
    // allocates nothing; hooks that hide more while one is held take another.
    struct TreeList {
        World& w;
        std::vector<GameObject*> objects;
        explicit TreeList(World& world);
        ~TreeList();
    };
    std::vector<std::vector<GameObject*>> treeLists_;

    void KillObject(Object* obj);
    std::vector<std::unique_ptr<GameObject>> objects_;
    struct PendingDestroy {
        std::shared_ptr<ObjectLife> life;
        Object* obj;
        double start, delay;  // scaled time
        uint64_t order;
    };
    std::vector<PendingDestroy> pending_;
    std::vector<PendingDestroy> due_;  // scratch of RunDueDestroys
    uint64_t destroyOrder_ = 0;
    uint64_t objectOrder_ = 0, componentOrder_ = 0;
    Phase updates_, lateUpdates_;
    int phaseDepth_ = 0;
    bool hasDead_ = false;
    bool deadObjects_ = false;                  // some object died: the list closes up
    std::vector<GameObject*> lostComponents_;  // live objects with a destroyed component to free
    // Components that may be due their Start, by the frame's order.
    std::map<std::pair<uint64_t, uint64_t>, Component*> pendingStarts_;
    void QueueStart(Component* c);
    void Forget(Component* c);  // a destroyed component leaves the phases and the start queue
};

World& CurrentWorld();

}  // namespace engine
