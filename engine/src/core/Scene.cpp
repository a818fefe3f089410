/*
 * Finds scenes by name and switches between them, filling each from a builder function registered
 * in code or from a JSON file under the content root. A load destroys the old scene's objects,
 * makes the new scene active and then fills it. Asynchronous requests wait in a queue and go
 * through the same load when CheckAsyncLoads finds them ready.
 */
#include "engine/core/Scene.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "core/World.h"
#include "engine/resources/Resources.h"
#include "engine/services/Files.h"
#include "engine/services/Paths.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // The world's list holds the objects of all scenes, so each root is also matched against this
    // one.
    for (auto& o : CurrentWorld().objects())
        if (o && o->IsAlive() && !o->transform()->parent() && o->scene() == this) out.push_back(o.get());
    return out;
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      templates_(std::make_unique<Scene>("Templates")) {}

SceneManager::~SceneManager() = default;

// A name registered again replaces the earlier builder in its place, so names stay unique in the
// list.
void SceneManager::RegisterBuilder(std::string name, std::function<void()> build) {
    for (auto& [n, b] : builders_)
        if (n == name) { b = std::move(build); return; }
    builders_.emplace_back(std::move(name), std::move(build));
}

static std::filesystem::path SceneFile(std::string_view name) {
    return Paths::ContentRoot() / "Scenes" / (std::string(name) + ".json");
}

// Scene names are looked up, never used as paths, unless they are plain names.
static bool PlainName(std::string_view n) {
    if (n.empty()) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool SceneManager::HasScene(std::string_view name) const {
    for (auto& [n, b] : builders_)
        if (n == name) return true;
    // A name such as "../x" fails the plain-name test, so the disk is not touched for it.
    return PlainName(name) && Files::Exists(SceneFile(name));
}

bool SceneManager::LoadScene(std::string_view name) {
    // Holds a copy, so a builder that registers others while it runs cannot replace or move the
    // function being called.
    std::function<void()> builder;
    for (auto& [n, b] : builders_)
        if (n == name) builder = b;
    std::optional<std::string> text;
    // The source is settled before anything is destroyed: an unknown name returns false and leaves
    // the current scene as it was.
    if (!builder) {
        if (PlainName(name)) text = Files::ReadText(SceneFile(name));
        if (!text) {
            Log::Error("scene not found: " + std::string(name));
            return false;
        }
    }
    World& w = CurrentWorld();
    Scene* old = active_.get();
    w.DestroyScene(old);
    auto fresh = std::make_unique<Scene>(std::string(name));
    // Objects of the old scene are dead by now; keep the old Scene alive until memory is freed.
    retired_.push_back(std::move(active_));
    // Made active before the build, so code that asks for the active scene while building gets the
    // new one.
    active_ = std::move(fresh);
    if (builder) {
        builder();
    } else {
        std::string err;
        if (!Resources::BuildScene(*text, &err, "Scenes/" + std::string(name) + ".json")) {
            Log::Error("scene " + std::string(name) + ": " + err);
            // A scene that cannot be built leaves nothing to play on.
            App::Instance().Fail("the scene file " + SceneFile(name).string() + " cannot be read: " + err);
        }
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({std::string(name), op, 0});
    return op;
}

void SceneManager::CheckAsyncLoads() {
    if (pending_.empty()) return;
    // The queue is emptied into a local first, because a load or its completed callback may
    // request another scene. That request lands in pending_ and is looked at on the next call.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        // Loading takes one frame; activation waits until it is allowed.
        if (p.framesWaited++ < 1 || !p.op->allowSceneActivation) {
            p.op->progress = 0.9f;
            pending_.push_back(std::move(p));
            continue;
        }
        LoadScene(p.name);
        p.op->progress = 1;
        p.op->isDone = true;
        if (p.op->completed) p.op->completed();
    }
}

}  // namespace engine
