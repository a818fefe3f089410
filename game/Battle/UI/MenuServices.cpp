/*
 * Forwards scene changes and collection book requests from battle screens to whichever menu
 * service is available, with a logged refusal or an immediate finish when there is none.
 */
#include "Battle/UI/MenuServices.h"

#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace MenuServices {
namespace {
CollectionOpener& collectionOpener() {
    // A function-local static is built on first use, so an opener can be set even from another
    // static initialiser.
    static CollectionOpener opener;
    return opener;
}
}  // namespace

bool Jump(const std::string& sceneName, bool needSound, bool stayMask) {
    engine::SceneManager& scenes = engine::App::Instance().scenes();
    if (!scenes.HasScene(sceneName)) {
        engine::Log::Warn("scene not built yet: " + sceneName);
        return false;
    }
    if (MainBackManager* back = MainBackHelper::GetMainBack()) back->Jump(sceneName, needSound, stayMask);
    else scenes.LoadSceneAsync(sceneName);
    return true;
}

void OpenCollection(std::function<void()> finish) {
    // An empty std::function tests false, so without a set opener control passes on to
    // CollectionBook.
    if (const CollectionOpener& open = collectionOpener()) {
        open(std::move(finish));
        return;
    }
    if (CollectionBook.Installed()) {
        CollectionBook(std::move(finish));
        return;
    }
    engine::Log::Warn("no collection book");
    if (finish) finish();
}

void SetCollectionOpener(CollectionOpener opener) { collectionOpener() = std::move(opener); }
}  // namespace MenuServices
