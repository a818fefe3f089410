#pragma once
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
    void RunPhase(void (Component::*hook)(), bool Component::*skip, bool GameObject::*none);
    void CollectTree(GameObject* go, std::vector<GameObject*>& out);
    void KillObject(Object* obj);
    std::vector<std::unique_ptr<GameObject>> objects_;
    struct PendingDestroy {
        std::shared_ptr<ObjectLife> life;
        Object* obj;
        double start, delay;  // scaled time
        uint64_t order;
    };
    std::vector<PendingDestroy> pending_;
    uint64_t destroyOrder_ = 0;
    bool hasDead_ = false;
    bool startsPending_ = false;  // some component may be waiting for its Start
};

World& CurrentWorld();

}  // namespace engine
