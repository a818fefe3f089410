/*
 * Turns text keys into texts of the current language, using seven tables kept in memory. The
 * getters go through LookUp, which reads a table's file when the table is empty; on mobile,
 * LoadLocal fills the tables ahead of use with one routine per packaged file. Each routine hands
 * its entries to a setter and then calls LoadNext, which counts down and runs the finish callback
 * when no table is left. Loaded tables do not follow a change of language until ClearCatch empties
 * them. The Name functions convert enumerators to their texts.
 */
#include "Data/Local.h"

#include <stdexcept>

#include "Common/Global.h"
#include "Data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/services/Files.h"
#include "engine/services/Text.h"
#include "engine/time/Routine.h"

namespace {

// Searches from the most specific key to the most general and falls back to the key itself, so a
// missing translation shows up as its key instead of failing. The table is passed by reference
// because an empty one is filled here for later calls.
std::string LookUp(LocalDataModel& table, TextEnum file, const std::string& key, bool isInfo) {
    // An empty table is read again at every look-up: a missing file may appear later.
    if (table.Contents.empty()) table.Contents = Local::GetV1LocalContent(file);
    // For "Sword" with isInfo, the Chinese version tries "Sword" plus both suffixes first, then
    // "Sword" plus Param_InfoExt. If neither exists, the text returned is the second form, suffix
    // included; the plain "Sword" entry is not tried.
    std::string k = isInfo ? key + Global::Param_InfoExt : key;
    if (Local::ChineseVersion()) {
        // The Chinese variant is optional: a key without one falls through to the ordinary entry
        // below.
        auto cn = table.Contents.find(k + Global::Param_InfoCNExt);
        if (cn != table.Contents.end()) return cn->second;
    }
    auto it = table.Contents.find(k);
    return it != table.Contents.end() ? it->second : k;
}

}  // namespace

std::string Local::GetLifeLocal(const std::string& key, bool isInfo) {
    return LookUp(V1LifeTextData, TextEnum::LifeText, key, isInfo);
}
std::string Local::GetItemLocal(const std::string& key, bool isInfo) {
    return LookUp(V1ItemTextData, TextEnum::ItemText, key, isInfo);
}
std::string Local::GetRemainsLocal(const std::string& key, bool isInfo) {
    return LookUp(V1RemainsTextData, TextEnum::RemainsText, key, isInfo);
}
// Names its table through EnemyTextTable, as the mobile loader does, so both ways of loading agree
// on the file. Change the constant, not one of its uses.
std::string Local::GetEnemyLocal(const std::string& key, bool isInfo) {
    return LookUp(V1EnemyTextData, EnemyTextTable, key, isInfo);
}
std::string Local::GetBuffLocal(const std::string& key, bool isInfo) {
    return LookUp(V1BuffTextData, TextEnum::BuffText, key, isInfo);
}
std::string Local::GetKeywordLocal(const std::string& key, bool isInfo) {
    return LookUp(V1KeywordTextData, TextEnum::KeywordText, key, isInfo);
}
// UI keys have no info form here: the flag is fixed to false, so the info suffix is not added.
std::string Local::GetUILocal(const std::string& key) { return LookUp(V1UITextData, TextEnum::UIText, key, false); }

// This setter and those below replace the whole table and do not merge. An empty map brings the
// table back to the state in which the next look-up reads the file.
void Local::SetLifeLocal(std::map<std::string, std::string> c) { V1LifeTextData.Contents = std::move(c); }
void Local::SetItemLocal(std::map<std::string, std::string> c) { V1ItemTextData.Contents = std::move(c); }
void Local::SetRemainsLocal(std::map<std::string, std::string> c) { V1RemainsTextData.Contents = std::move(c); }
void Local::SetEnemyLocal(std::map<std::string, std::string> c) { V1EnemyTextData.Contents = std::move(c); }
void Local::SetBuffLocal(std::map<std::string, std::string> c) { V1BuffTextData.Contents = std::move(c); }
void Local::SetUILocal(std::map<std::string, std::string> c) { V1UITextData.Contents = std::move(c); }
void Local::SetKeywordLocal(std::map<std::string, std::string> c) { V1KeywordTextData.Contents = std::move(c); }

// Builds "<folder>/<table>_<language>.txt". The language is asked for at every call, so the path
// follows a change at once, while tables already in memory keep the old texts.
std::string Local::FileName(const std::string& folder, TextEnum name) {
    return folder + "/" + EnumName(name) + "_" + EnumName(Language()) + ".txt";
}

// Reads from the Path_LocalV1 folder, whereas the mobile loader builds its paths from
// Path_MobileLocalV1; both use FileName, so the files are named alike in both folders.
std::map<std::string, std::string> Local::GetV1LocalContent(TextEnum name) {
    return UserData::GetLocal(FileName(Global::Path_LocalV1(), name));
}

// Empties the tables so that the next look-up reads them again in the language current by then. A
// new table has to be added to this list, or it would keep its old texts after a change of
// language.
void Local::ClearCatch() {
    for (LocalDataModel* t : {&V1LifeTextData, &V1ItemTextData, &V1RemainsTextData, &V1EnemyTextData,
                              &V1BuffTextData, &V1UITextData, &V1KeywordTextData})
        t->Contents.clear();
}

// Loads the item texts before the first look-up needs them. It makes the same emptiness test as
// LookUp, so a table that is already filled is not read twice.
void Local::InitItemLocal() {
    if (V1ItemTextData.Contents.empty()) V1ItemTextData.Contents = GetV1LocalContent(TextEnum::ItemText);
}

// ---- mobile loader ---------------------------------------------------------------------------------

namespace {

// One packaged table: read, split into entries and handed to its setter. Errors carry the
// trace so that a stalled start-up shows how far loading came; they end this sequence only.
engine::Routine LoadSingleLocal(TextEnum file, void (*setter)(std::map<std::string, std::string>)) {
    // All routines append to the same trace text, so markers of different tables can alternate in
    // it.
    MobileLocal::test += "loadSingleLocal1\xEF\xBC\x8C";
    // Declared outside the try block because the part after the suspension needs it; a coroutine
    // keeps its locals across co_await.
    std::string path;
    try {
        path = Local::FileName(Global::Path_MobileLocalV1(), file);
        MobileLocal::test += "path:+" + path + ",";
    } catch (const std::exception& e) {
        // The separator tells which half failed: "error|||" stands for building the path,
        // "error,,," for reading, parsing or handing over the table.
        throw std::runtime_error(std::string(e.what()) + "error|||" + MobileLocal::test);
    }
    co_await engine::NextFrame();  // the request completes in a later frame
    try {
        auto read = engine::Files::ReadText(path);
        // An empty text still reaches the setter and LoadNext, so a file that cannot be read does
        // not hold up the countdown. The table stays empty, and LookUp will try to fill it later.
        const std::string text = read ? *read : std::string();  // a failed read gives an empty table
        std::map<std::string, std::string> contents;
        MobileLocal::test += "loadSingleLocal2\xEF\xBC\x8C";
        for (const std::string& line : engine::Split(text, "\n")) {
            // Only a '#' in the first column marks a comment line; a '#' further on belongs to the
            // entry.
            if (!line.empty() && line[0] == '#') continue;
            auto parts = engine::Split(line, "|||");
            // An entry needs exactly two parts. "Sword|||Blade" is taken as key and value, while a
            // blank line or "a|||b|||c" with its three parts is skipped silently.
            if (parts.size() != 2) continue;
            std::string value;
            // Splitting at "\n" leaves the "\r" of a "\r\n" break at the end of the value, where
            // it would become part of the shown text. "Blade\r" is stored as "Blade".
            for (char c : parts[1])
                if (c != '\r' && c != '\n') value.push_back(c);
            // emplace does not overwrite, so a repeated key is detected here. The throw comes
            // before the setter and LoadNext: the table keeps its former content and the countdown
            // is not lowered for it.
            if (!contents.emplace(parts[0], value).second)
                throw std::runtime_error("An item with the same key has already been added.");
        }
        MobileLocal::test += "loadSingleLocal3\xEF\xBC\x8C";
        // The table must be in place before LoadNext, because the last call runs the finish
        // callback, which may already look up texts.
        setter(std::move(contents));
        // This runs inside the try block, so an exception from the finish callback also leaves
        // with the trace attached. The last marker is added only after the callback has returned.
        MobileLocal::LoadNext();
        MobileLocal::test += "loadSingleLocal4\xEF\xBC\x8C";
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + "error,,," + MobileLocal::test);
    }
}

}  // namespace

// Starts one routine per table and returns without waiting for them; completion is reported only
// through finish. The callback is stored before any routine starts, since the routines reach it
// through LoadNext.
void MobileLocal::LoadLocal(engine::Component* owner, std::function<void()> finish) {
    // Must equal the number of entries in loads. A smaller count would run finish before the last
    // tables are in, and a larger one would never reach zero.
    localCount = 7;
    loadFinish = std::move(finish);
    test += "LoadLocal1\xEF\xBC\x8C";
    // Pairs each table with the setter that receives it. A wrong pairing would still compile, as
    // all setters share one signature, and would put the texts into another table.
    const std::pair<TextEnum, void (*)(std::map<std::string, std::string>)> loads[] = {
        {TextEnum::LifeText, &Local::SetLifeLocal},   {TextEnum::ItemText, &Local::SetItemLocal},
        {TextEnum::RemainsText, &Local::SetRemainsLocal}, {TextEnum::UIText, &Local::SetUILocal},
        {TextEnum::BuffText, &Local::SetBuffLocal},   {Local::EnemyTextTable, &Local::SetEnemyLocal},
        {TextEnum::KeywordText, &Local::SetKeywordLocal}};
    // The table and setter are passed by value, so each routine owns its copies and does not
    // depend on this local array, which is gone when the routines resume in a later frame.
    for (const auto& [file, setter] : loads) {
        // A null owner is allowed: the routine is then started detached instead of on a component.
        if (owner) engine::StartRoutine(owner, LoadSingleLocal(file, setter));
        else engine::StartDetached(LoadSingleLocal(file, setter));
    }
    test += "LoadLocal2\xEF\xBC\x8C";
}

// Counts one finished table. From 7, the sixth call leaves 1 and the seventh reaches 0 and runs
// the callback.
void MobileLocal::LoadNext() {
    test += "loadNext\xEF\xBC\x8C";
    --localCount;
    // Calling an empty std::function throws, so a missing callback is tested for. The callback
    // stays stored after it has run, and the test is "at or below zero", so each table must report
    // only once.
    if (localCount <= 0 && loadFinish) loadFinish();
}

// Finds the enumerator's text by a linear search in a fixed table. The table is kept by hand: a
// new enumerator needs an entry here to be given its name.
std::string Local::Name(UIText key) {
    using E = Local::UIText;
    // Static, so the list is set up once and not at every call. It holds pointers to literals, and
    // the returned string is a copy that the caller owns.
    static const std::pair<E, const char*> names[] = {
        {E::Forge, "Forge"},
        {E::Skip, "Skip"},
        {E::Refresh, "Refresh"},
        {E::BulletBag, "BulletBag"},
        {E::Overflow, "Overflow"},
        {E::SelectSeal, "SelectSeal"},
        {E::RemainsCollection, "RemainsCollection"},
        {E::SelectDelete, "SelectDelete"},
        {E::Cancel, "Cancel"},
        {E::SelectBullet, "SelectBullet"},
        {E::NormalMode, "NormalMode"},
        {E::StartBattle, "StartBattle"},
        {E::Main_Start, "Main_Start"},
        {E::Main_Continue, "Main_Continue"},
        {E::Main_Collection, "Main_Collection"},
        {E::Main_Config, "Main_Config"},
        {E::Main_Quit, "Main_Quit"},
        {E::FinishGame, "FinishGame"},
        {E::SelectExchangeBullet, "SelectExchangeBullet"},
        {E::ShowSelectBulletSeal, "ShowSelectBulletSeal"},
        {E::Main_Carpet, "Main_Carpet"},
        {E::Main_Talent, "Main_Talent"},
        {E::Quality_Normal, "Quality_Normal"},
        {E::Quality_Rare, "Quality_Rare"},
        {E::Quality_Epic, "Quality_Epic"},
        {E::Quality_Legendary, "Quality_Legendary"},
        {E::NormalGameLv, "NormalGameLv"},
        {E::Config_Audio, "Config_Audio"},
        {E::Config_Music, "Config_Music"},
        {E::Config_GameSpeed, "Config_GameSpeed"},
        {E::Config_ScreenMode, "Config_ScreenMode"},
        {E::Config_ScreenSizeMode, "Config_ScreenSizeMode"},
        {E::Config_SpeedNormal, "Config_SpeedNormal"},
        {E::Config_SpeedHigh, "Config_SpeedHigh"},
        {E::Config_SpeedExtreme, "Config_SpeedExtreme"},
        {E::Config_FullScreen, "Config_FullScreen"},
        {E::Config_Windowed, "Config_Windowed"},
        {E::BattleMenu_Continue, "BattleMenu_Continue"},
        {E::BattleMenu_Quit, "BattleMenu_Quit"},
        {E::BattleMenu_Abandon, "BattleMenu_Abandon"},
        {E::BattleMenu_Collection, "BattleMenu_Collection"},
        {E::BattleMenu_Sound, "BattleMenu_Sound"},
        {E::BattleMenu_Music, "BattleMenu_Music"},
        {E::Denied, "Denied"},
        {E::FastUnlockKey, "FastUnlockKey"},
        {E::FastUnlockKeyInfo, "FastUnlockKeyInfo"},
        {E::FastUnlockInfo, "FastUnlockInfo"},
        {E::Ban, "Ban"},
        {E::BattleSave_Title, "BattleSave_Title"},
        {E::BattleSave_CancelCollection, "BattleSave_CancelCollection"},
        {E::BattleSave_Collection, "BattleSave_Collection"},
        {E::BattleSave_Replace, "BattleSave_Replace"},
        {E::BattleSave_Last, "BattleSave_Last"},
        {E::BattleSave_Collected, "BattleSave_Collected"},
        {E::BattleSave_Full, "BattleSave_Full"},
        {E::EchoMode, "EchoMode"},
        {E::EchoModeInfo, "EchoModeInfo"},
        {E::NormalModeInfo, "NormalModeInfo"},
        {E::EchoModeRecord, "EchoModeRecord"},
        {E::StartEchoAfterNormal, "StartEchoAfterNormal"},
        {E::EchoModeLockInfo, "EchoModeLockInfo"},
        {E::ServiceTitle, "ServiceTitle"},
        {E::ServiceInfo, "ServiceInfo"},
        {E::ServiceClose, "ServiceClose"},
        {E::ServicePage, "ServicePage"},
        {E::DeleteAccount, "DeleteAccount"},
        {E::ShowDmg, "ShowDmg"},
        {E::ShowDmgOn, "ShowDmgOn"},
        {E::ShowDmgOff, "ShowDmgOff"},
        {E::Test_PlayerName, "Test_PlayerName"},
        {E::Test_PlayerDesc, "Test_PlayerDesc"},
        {E::Test_DifficultName, "Test_DifficultName"},
        {E::Test_ModeName, "Test_ModeName"},
        {E::Test_V1Preview, "Test_V1Preview"},
        {E::Setting_QuitInfo, "Setting_QuitInfo"},
        {E::Setting_Confirm, "Setting_Confirm"},
        {E::Setting_Cancel, "Setting_Cancel"},
        {E::CarpetSetting_Unlock, "CarpetSetting_Unlock"},
        {E::CarpetSetting_Equip, "CarpetSetting_Equip"},
        {E::CarpetSetting_Equiped, "CarpetSetting_Equiped"},
        {E::TalentMenu_UnlockInfo, "TalentMenu_UnlockInfo"},
        {E::TalentMenu_Unlock, "TalentMenu_Unlock"},
        {E::Collection_TripVersion, "Collection_TripVersion"},
        {E::SelectPlayer2_AvatorLockInfo, "SelectPlayer2_AvatorLockInfo"},
        {E::SelectPlayer3_AvatorLockInfo, "SelectPlayer3_AvatorLockInfo"},
        {E::SelectPlayer4_AvatorLockInfo, "SelectPlayer4_AvatorLockInfo"},
        {E::Learn1, "Learn1"},
        {E::Learn2, "Learn2"},
        {E::Learn3, "Learn3"},
        {E::Learn4, "Learn4"},
        {E::Learn5, "Learn5"},
        {E::Learn6, "Learn6"},
        {E::Learn25, "Learn25"},
        {E::LearnSub1, "LearnSub1"},
        {E::LearnSub2, "LearnSub2"},
        {E::LearnSub3, "LearnSub3"},
        {E::LearnSub4, "LearnSub4"},
        {E::LearnSub5, "LearnSub5"},
        {E::GetAtWave, "GetAtWave"},
        {E::EnemyAtWave, "EnemyAtWave"},
        {E::BE_TeaRest, "BE_TeaRest"},
        {E::BE_Omen, "BE_Omen"},
        {E::BE_Event, "BE_Event"},
        {E::BE_Chest, "BE_Chest"}};
    // The search compares values, not positions, so entries may stand in any order. If two
    // enumerators shared a value, the first entry would win.
    for (const auto& [value, name] : names)
        if (value == key) return name;
    // A value without an entry comes back as its decimal number: an unlisted enumerator with the
    // value 500 would give "500". Callers therefore get a non-empty text in every case.
    return std::to_string(static_cast<int>(key));
}

// The enum type of the argument selects this overload and its table, so equal numbers in two enums
// do not get mixed up.
std::string Local::Name(BuffText key) {
    using E = Local::BuffText;
    static const std::pair<E, const char*> names[] = {
        {E::BoosterEnchant, "BoosterEnchant"},
        {E::BurnBuff, "BurnBuff"},
        {E::FrozenBuff, "FrozenBuff"},
        {E::PierceEnchant, "PierceEnchant"},
        {E::WeakBuff, "WeakBuff"},
        {E::TwinEnchant, "TwinEnchant"},
        {E::LuckEnchant, "LuckEnchant"},
        {E::ProtectBuff, "ProtectBuff"},
        {E::LaterFireEnchant, "LaterFireEnchant"},
        {E::FasterFireEnchant, "FasterFireEnchant"},
        {E::StableBuff, "StableBuff"},
        {E::CutBuff, "CutBuff"},
        {E::TripUpgradeEnchant, "TripUpgradeEnchant"},
        {E::SpatterEnchant, "SpatterEnchant"},
        {E::NewLuckEnchant, "NewLuckEnchant"},
        {E::SlashEnchant, "SlashEnchant"},
        {E::InjectionEnchant, "InjectionEnchant"},
        {E::SpikeEnchant, "SpikeEnchant"},
        {E::HardBuff, "HardBuff"},
        {E::FuryBuff, "FuryBuff"},
        {E::HeavyBuff, "HeavyBuff"},
        {E::ChaosChargeBuff, "ChaosChargeBuff"},
        {E::ImpactEnchant, "ImpactEnchant"},
        {E::ElecBuff, "ElecBuff"},
        {E::HighEnergyBuff, "HighEnergyBuff"},
        {E::CriticalEnchant, "CriticalEnchant"},
        {E::DeriveEnchant, "DeriveEnchant"},
        {E::DemonBladeBuff, "DemonBladeBuff"}};
    for (const auto& [value, name] : names)
        if (value == key) return name;
    // As for UI texts, an unlisted value gives its number instead of an error, which makes a
    // forgotten entry visible in the result.
    return std::to_string(static_cast<int>(key));
}

std::string Local::Name(KeywordText key) {
    using E = Local::KeywordText;
    // None has an entry of its own, so it gives the text "None", not an empty string. A caller
    // that wants to show nothing for it has to test the enumerator first.
    static const std::pair<E, const char*> names[] = {
        {E::None, "None"},
        {E::RefreshSkill, "RefreshSkill"},
        {E::DeleteSkill, "DeleteSkill"},
        {E::Deflagration, "Deflagration"},
        {E::Shield, "Shield"},
        {E::BulletPower, "BulletPower"},
        {E::Hit, "Hit"},
        {E::FireTypeAttack, "FireTypeAttack"},
        {E::FurnacePower, "FurnacePower"},
        {E::IceTypeAttack, "IceTypeAttack"},
        {E::WindTypeAttack, "WindTypeAttack"},
        {E::ThunderTypeAttack, "ThunderTypeAttack"},
        {E::MudTypeAttack, "MudTypeAttack"},
        {E::ExchangePower, "ExchangePower"},
        {E::UpgradeBlacksmithSkill, "UpgradeBlacksmithSkill"},
        {E::WoodTypeAttack, "WoodTypeAttack"},
        {E::LightTypeAttack, "LightTypeAttack"},
        {E::DarkTypeAttack, "DarkTypeAttack"},
        {E::DoubleUpgrade, "DoubleUpgrade"},
        {E::TripUpgrade, "TripUpgrade"},
        {E::SwordSlash, "SwordSlash"},
        {E::Pet_IceBow, "Pet_IceBow"},
        {E::Pet_FrozenGuard, "Pet_FrozenGuard"},
        {E::Pet_FrozenCore, "Pet_FrozenCore"},
        {E::Pet_HangingRock, "Pet_HangingRock"},
        {E::Pet_StoneThorn, "Pet_StoneThorn"},
        {E::Pet_ArmorDwarf, "Pet_ArmorDwarf"},
        {E::Pet_IcePrincess, "Pet_IcePrincess"},
        {E::Pet_Chain, "Pet_Chain"},
        {E::Pet_SawBlade, "Pet_SawBlade"},
        {E::Pet_DeathStar, "Pet_DeathStar"},
        {E::Pet_Falcon, "Pet_Falcon"},
        {E::Pet_StoneAudio, "Pet_StoneAudio"},
        {E::Pet_GuardianDragon, "Pet_GuardianDragon"},
        {E::Pet_ZhenBing, "Pet_ZhenBing"},
        {E::Pet_ManaCannon, "Pet_ManaCannon"},
        {E::Pet_LurkingDemon, "Pet_LurkingDemon"},
        {E::Pet_SpellBookDark, "Pet_SpellBookDark"},
        {E::Pet_SpellBookLight, "Pet_SpellBookLight"},
        {E::Pet_SpellBookThunder, "Pet_SpellBookThunder"},
        {E::Pet_SpellBookWind, "Pet_SpellBookWind"},
        {E::Num_Countdown, "Num_Countdown"},
        {E::Heal, "Heal"},
        {E::NoTrip, "NoTrip"},
        {E::TakeInBag, "TakeInBag"},
        {E::TagDelay, "TagDelay"},
        {E::TagRepeat, "TagRepeat"},
        {E::TagRandomTarget, "TagRandomTarget"},
        {E::SealSelect2, "SealSelect2"},
        {E::SealSelect3, "SealSelect3"},
        {E::TargetUnit, "TargetUnit"}};
    for (const auto& [value, name] : names)
        if (value == key) return name;
    // The cast to int is needed because std::to_string takes numbers and a scoped enum does not
    // convert by itself.
    return std::to_string(static_cast<int>(key));
}
