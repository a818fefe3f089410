/*
 * Turns the first press of a language button into the saved game language, reloads the texts and
 * opens the intro scene. Awake ties the three buttons to selectLanguage, which does all the work
 * in one go.
 */
#include "Menu/Startup/languageManager.h"

#include "Battle/UI/MenuServices.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Selectable.h"

void languageManager::Fields(engine::FieldVisitor& v) {
    v("btnCS", btnCS);
    v("btnCT", btnCT);
    v("btnEN", btnEN);
}

void languageManager::Awake() {
    if (btnCS) btnCS->onClick.Add([this] { selectLanguage(GameLanguage::SChinese); }, this);
    if (btnCT) btnCT->onClick.Add([this] { selectLanguage(GameLanguage::TChinese); }, this);
    if (btnEN) btnEN->onClick.Add([this] { selectLanguage(GameLanguage::English); }, this);
}

void languageManager::selectLanguage(GameLanguage language) {
    // Set before the work starts and not reset here, so a second press can't save another language
    // or jump twice.
    if (hited) return;
    hited = true;
    GameManager& gm = GameManager::Instance();
    // The configuration has to hold the choice before it is saved and before the texts are
    // reloaded.
    gm.Config.Language = language;
    UserData::SaveConfig(gm.Config);
    gm.ReloadLanguage();
    // The logo scene built the keyword table before any language was known: its names were bare keys.
    Local::ClearCatch();
    gm.loadKeyword();
    MenuServices::Jump(Global::Scene_CG, true, false);
}

ENGINE_REGISTER_COMPONENT(languageManager);
