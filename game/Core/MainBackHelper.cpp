/*
 * Finds the live back object through a kept reference or by its tag, and makes one from the
 * template only when GetMainBack finds none, so callers share one object.
 */
#include "Core/MainBackHelper.h"

#include "Common/Global.h"
#include "Core/MainBackManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

MainBackManager* MainBackHelper::FindMainBack() {
    // Every sound asks for it: keep the one found while it lives, is active and keeps its tag,
    // rather than walk every object again.
    static engine::Ref<MainBackManager> known;
    if (MainBackManager* back = known.get();
        back && back->gameObject()->activeInHierarchy() && back->gameObject()->tag == Global::Param_MainBackTag)
        return back;
    auto* found = engine::GameObject::FindWithTag(Global::Param_MainBackTag);
    // A tagged object without the component stores null, so the next call searches the objects
    // again.
    known = engine::Ref<MainBackManager>(found ? found->GetComponent<MainBackManager>() : nullptr);
    return known.get();
}

MainBackManager* MainBackHelper::GetMainBack(const engine::Component*) {
    if (MainBackManager* found = FindMainBack()) return found;
    auto* prefab = engine::Resources::Load<MainBackManager>(Global::Path_MainBack);
    if (!prefab) {
        engine::Log::Error("main back template missing");
        return nullptr;
    }
    MainBackManager* back = engine::Instantiate(prefab);
    if (!back) return nullptr;
    // Init hides the bars and hooks up the save notice before any caller gets the new object.
    back->Init();
    back->transform()->setPosition({0, 0, 0});
    back->transform()->setLocalScale({1, 1, 1});
    engine::DontDestroyOnLoad(back->gameObject());
    return back;
}
