#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    std::string name_;
};

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
    std::function<void()> completed;
};

// Scenes come from content/Scenes/<name>.json, or from builders registered in code (tests, tools).
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    Scene* GetActiveScene() { return active_.get(); }
    Scene* PersistentScene() { return persistent_.get(); }  // objects kept across loads
    Scene* TemplateScene() { return templates_.get(); }      // parked templates

    // Unloads every object of the active scene (not those kept across loads) and builds the new one.
    bool LoadScene(std::string_view name);
    // Loads on a later frame; the check runs once per frame. The scene is activated when ready.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    void RegisterBuilder(std::string name, std::function<void()> build);
    bool HasScene(std::string_view name) const;

    void CheckAsyncLoads();  // called by the frame loop

private:
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    std::vector<std::unique_ptr<Scene>> retired_;
    std::vector<std::pair<std::string, std::function<void()>>> builders_;
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int framesWaited = 0;
    };
    std::vector<Pending> pending_;
};


}  // namespace engine
