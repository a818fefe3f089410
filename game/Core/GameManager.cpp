/*
 * Fills the game-wide object from UserData and the catalogue hooks, then answers look-ups from
 * memory. Init has to precede LoadSource, because it stores the developer flag that the table
 * loads pass on. On mobile the same content arrives in pieces: settings first, then the packaged
 * tables over several frames, then the catalogues and saves. Progress changes are made in memory
 * and the whole model is saved straight after. Balance look-ups share a few helpers that tell "no
 * usable row" apart from a real value.
 */
#include "Core/GameManager.h"

#include <algorithm>
#include <limits>

#include "Common/Global.h"
#include "Core/KeywordMarkup.h"
#include "Data/Local.h"
#include "Data/NumberText.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "engine/core/PhaseLog.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

// Made on the first Instance call. ResetForTests destroys the old object, so a reference taken
// before it must not be used afterwards.
std::unique_ptr<GameManager> GameManager::_instance;

namespace {

std::vector<engine::Ref<SkinModel>> LoadSkinAssets(const std::string& folder) {
    std::vector<engine::Ref<SkinModel>> skins;
    for (SkinModel* skin : engine::Resources::LoadAll<SkinModel>(folder)) skins.emplace_back(skin);
    return skins;
}

// Real seconds since the program started, unaffected by the game speed.
double RealTimeSinceStartup() { return engine::Time::realtimeSinceStartup(); }

// The first row matching both key and type wins. The pointer leads into MonsterList, so it is good
// only until the coordinates are loaded again.
const CoordinateUnitModel* FindMonsterRow(const CoordinatesModel& c, const std::string& key, CoordinateTypeEnum type) {
    for (const auto& row : c.MonsterList)
        if (row.TargetKey == key && row.CoordinateType == type) return &row;
    return nullptr;
}

// The first row with the key wins. A miss sets all three outputs to 0, so callers never read
// leftovers, and the result tells a miss from a row that really holds zeros.
bool FindParam(const std::vector<ItemParamModel>& list, const std::string& key, int& p1, int& p2, int& p3) {
    for (const auto& row : list) {
        if (row.ItemKey == key) {
            p1 = row.ParamTag1;
            p2 = row.ParamTag2;
            p3 = row.ParamTag3;
            return true;
        }
    }
    p1 = p2 = p3 = 0;
    return false;
}

// Turns a row's text, written in ten-thousandths, into a factor: "12500" gives 1.25. A missing
// row, unreadable text or a negative number gives nullopt, meaning no override; a zero counts as a
// value only where the caller allows it.
std::optional<float> DecimalOverride(const CoordinateUnitModel* row, bool allowZero) {
    if (!row) return std::nullopt;
    auto value = ParseDecimalText(row->CoordinateValue);
    if (!value || *value < 0 || (!allowZero && *value == 0)) return std::nullopt;
    // A value beyond a float's range would become an infinite multiplier.
    const double scaled = *value / 10000.0;
    if (scaled > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(scaled);
}

// Same rules as DecimalOverride, but for whole numbers: the integer division drops the fraction,
// so "35000" gives 3.
std::optional<int> IntOverride(const CoordinateUnitModel* row, bool allowZero) {
    if (!row) return std::nullopt;
    auto value = ParseIntText(row->CoordinateValue);
    if (!value || *value < 0 || (!allowZero && *value == 0)) return std::nullopt;
    return *value / 10000;
}

}  // namespace

// The text tables sit a layer below and read the settings through these.
CHAMBERS_INSTALL_HOOK(Local::Language, [] { return GameManager::Instance().Config.Language; });
// The lambda asks the current instance at each call, so the text tables follow a change of channel
// or a replaced game manager.
CHAMBERS_INSTALL_HOOK(Local::ChineseVersion, [] { return GameManager::Instance().ChineseVersion(); });

GameManager::GameManager() = default;

GameManager& GameManager::Instance() {
    if (!_instance) _instance.reset(new GameManager());
    return *_instance;
}

// The text tables were read in the old game's language, so they go with it.
void GameManager::ResetForTests() {
    _instance.reset(new GameManager());
    Local::ClearCatch();
}

bool GameManager::ChineseVersion() const {
    return GameChannel == GameChannelEnum::TapTap || GameChannel == GameChannelEnum::iPhoneCN ||
           GameChannel == GameChannelEnum::SteamCN;
}

// ---- start-up and loading ----------------------------------------------------------------------

void GameManager::Init(bool developMode) {
    engine::PhaseLog log("start-up, game manager");
    // Must be set before LoadSource, since the item parameters, coordinates and mode data are
    // requested with this flag.
    DevelopMode = developMode;
    WaitTransferEchoMode = false;
    GameProcess = UserData::GetProcess();
    log.Mark("progress");
    SkinList = LoadSkinAssets(Global::Path_Skin);
    log.Mark("skins");
}

// Bullets come before keywords because loadKeyword asks the bullet catalogue about item keys. Each
// mark follows the step it names, so a new step needs its own mark or its time is counted under
// the next one.
void GameManager::LoadSource() {
    engine::PhaseLog log("start-up, content");
    LoadItemParam();
    log.Mark("item parameters");
    LoadCoordinates();
    log.Mark("coordinates");
    LoadConfig();
    log.Mark("settings");
    LoadBullet();
    log.Mark("bullets");
    LoadItem();
    log.Mark("items");
    loadKeyword();
    log.Mark("keywords");
    LoadModeData();
    log.Mark("mode data");
    LoadCollection();
    log.Mark("collection");
    LoadBattleSave();
    log.Mark("battle save");
}

// Settings come first on mobile because the text tables ask Config for the language.
void GameManager::ConfigPreInit() { LoadConfig(); }

// Leaves out the settings and the three balance tables, which ConfigPreInit and MobileLoadParam
// bring in. Here too the bullets must be loaded before the keywords.
void GameManager::MobileLoadSource() {
    LoadBullet();
    LoadItem();
    LoadCollection();
    loadKeyword();
    LoadBattleSave();
}

void GameManager::LoadItemParam() { ItemParams = UserData::GetItemParamData(DevelopMode); }
void GameManager::LoadCoordinates() { Coordinates = UserData::GetCoordinateData(DevelopMode); }
void GameManager::LoadConfig() { Config = UserData::GetConfig(); }

void GameManager::LoadBullet() { BulletData = LoadBulletData(); }

void GameManager::LoadItem() { ItemData = LoadItemData(); }

// The shown names of the catalogue's bullets join the table.
void GameManager::loadKeyword() {
    // While BulletData is null the answer is no for every key, so a table built too early would
    // recognise no bullets.
    KeywordData = KeywordMarkup::Build([this](const std::string& itemKey) {
        return BulletData && HasBullet(*BulletData, itemKey);
    });
}

void GameManager::LoadModeData() { NormalDatabase = UserData::GetNormalDatabase(DevelopMode); }
void GameManager::LoadCollection() { Collection = UserData::GetCollection(); }
void GameManager::LoadBattleSave() { BattleSave = UserData::GetBattleSave(); }

namespace {
// The three packaged tables one after the other; each request completes in a later frame. A bad
// line throws, which ends the sequence: no later table is read and finish does not run.
engine::Routine LoadPackagedTables(std::function<void()> finish) {
    // This reference is kept across the waits, so the instance must not be replaced while the
    // sequence runs.
    GameManager& gm = GameManager::Instance();
    co_await engine::NextFrame();
    gm.NormalDatabase = UserData::ParseNormalDatabase(UserData::PackagedLines(UserData::NormalDatabasePath), true);
    co_await engine::NextFrame();
    gm.Coordinates = UserData::ParseCoordinates(UserData::PackagedLines(UserData::CoordinateDataPath), true);
    co_await engine::NextFrame();
    gm.ItemParams = UserData::ParseItemParams(UserData::PackagedLines(UserData::ParamDataPath), true);
    // Reached only after all three tables are stored, so finish can rely on them.
    if (finish) finish();
}
}  // namespace

void GameManager::MobileLoadParam(engine::Component* owner, bool, std::function<void()> finish) {
    // Only one branch runs, so finish is moved once.
    if (owner) engine::StartRoutine(owner, LoadPackagedTables(std::move(finish)));
    else engine::StartDetached(LoadPackagedTables(std::move(finish)));
}

// ---- reloads and reset -------------------------------------------------------------------------

void GameManager::ReloadMobileResource() {
    // Rereads the saved player state only; settings, catalogues and balance tables keep what they
    // hold.
    GameProcess = UserData::GetProcess();
    LoadCollection();
    LoadBattleSave();
}

// Rereads settings and progress; the collection and the battle save stay as they are in memory.
void GameManager::ReloadSource() {
    LoadConfig();
    GameProcess = UserData::GetProcess();
}

// Changes memory only. The saved progress stays until the next SaveProcess, and a reload before
// that brings it back.
void GameManager::ReinitGameProcess() { GameProcess = UserData::getDefaultGameProcess(); }

void GameManager::ReloadLanguage() {}

void GameManager::DeleteAccount() {
    // Lives until the function returns, so the four saves below all fall within one transaction.
    SaveFiles::Transaction change;
    PlayingRecordModel record;
    // The record is otherwise default and says that no run is in progress.
    record.GameRunning = false;
    UserData::SavePlayingRecord(record);
    GameProcess = UserData::getDefaultGameProcess();
    UserData::SaveProcess(GameProcess);
    Collection = CollectionModel{};
    UserData::SaveCollection(Collection);
    BattleSave = BattleSaveModel{};
    UserData::SaveBattleSave(BattleSave);
}

// ---- progress ------------------------------------------------------------------------------------

// A talent counts while its entry is switched on; an entry read without the flag is off.
bool GameManager::CheckPlayerTalent(int talentID) const {
    return std::any_of(GameProcess.PlayerTalents.begin(), GameProcess.PlayerTalents.end(),
                       [&](const PlayerTalent& t) { return t.TalentID == talentID && t.isOn; });
}

bool GameManager::CheckFirstTalent() const { return CheckPlayerTalent(1); }

// Needs every id from 1 to 15 switched on; a new talent id counts only once this bound is raised.
bool GameManager::CheckAllTalentFinish() const {
    for (int id = 1; id <= 15; ++id)
        if (!CheckPlayerTalent(id)) return false;
    return true;
}

// Subtracts without looking at the balance, so the caller has to check first that there is enough.
// The result is saved at once.
void GameManager::SpendCrystal(int crystal) {
    GameProcess.GameCrystal -= crystal;
    UserData::SaveProcess(GameProcess);
}

// A key already present is not added again, so names stay unique and in the order they were found.
// The save happens in either case.
void GameManager::AddCollection(const std::string& key) {
    auto& names = Collection.ItemNames;
    if (std::find(names.begin(), names.end(), key) == names.end()) names.push_back(key);
    UserData::SaveCollection(Collection);
}

void GameManager::SetAutoSave(bool isAuto) { AutoSave = isAuto; }

// ---- balance look-ups ------------------------------------------------------------------------------

const std::vector<NormalDatabaseModel>& GameManager::GetNormalDatabase(int) const { return NormalDatabase; }

// Zero is refused, so a row of "0" leaves the enemy's health without an override.
std::optional<float> GameManager::CoordinateEnemyHp(const std::string& enemyKey) const {
    return DecimalOverride(FindMonsterRow(Coordinates, enemyKey, CoordinateTypeEnum::Hp), false);
}

// Unlike health, zero is accepted here: a row of "0" yields a factor of 0, not nullopt.
std::optional<float> GameManager::CoordinateEnemyAttack(const std::string& enemyKey) const {
    return DecimalOverride(FindMonsterRow(Coordinates, enemyKey, CoordinateTypeEnum::Attack), true);
}

std::optional<int> GameManager::CoordinateEnemyRange(const std::string& enemyKey) const {
    return IntOverride(FindMonsterRow(Coordinates, enemyKey, CoordinateTypeEnum::Range), false);
}

std::optional<int> GameManager::CoordinateEnemyAttackRange(const std::string& enemyKey) const {
    return IntOverride(FindMonsterRow(Coordinates, enemyKey, CoordinateTypeEnum::AttackRange), false);
}

std::optional<int> GameManager::CoordinateBulletDamage(const std::string& bulletKey) const {
    // The first row with the key decides. If its text is unusable the result is nullopt, and later
    // rows with the same key are not tried. Zero is a valid damage.
    for (const auto& row : Coordinates.BulletList)
        if (row.TargetKey == bulletKey) return IntOverride(&row, true);
    return std::nullopt;
}

std::optional<int> GameManager::CoordinateSealElementNum(const std::string& elementKey,
                                                         ElementTypeEnum elementType) const {
    // One key can have a row for each element, so both must match.
    for (const auto& row : Coordinates.SealList)
        if (row.TargetKey == elementKey && row.ElementType == elementType) return IntOverride(&row, false);
    return std::nullopt;
}

bool GameManager::LoadBulletParam(const std::string& key, int& p1, int& p2, int& p3) const {
    return FindParam(ItemParams.BulletParams, key, p1, p2, p3);
}

bool GameManager::LoadUpgradeBulletParam(const std::string& key, int& p1, int& p2, int& p3) const {
    return FindParam(ItemParams.UpgradeBulletParams, key, p1, p2, p3);
}

bool GameManager::LoadSealParam(const std::string& key, int& p1, int& p2, int& p3) const {
    return FindParam(ItemParams.SealParams, key, p1, p2, p3);
}

// ---- skins -------------------------------------------------------------------------------------------

std::vector<OwnedSkinModel> GameManager::GetSkinList(PlayerEnum player, const std::string& small,
                                                     const std::string& big) const {
    const std::string playerName = EnumName(player);
    std::vector<OwnedSkinModel> list;
    // The default look comes first with index 0, built from the caller's pictures because it has
    // no SkinModel behind it.
    list.push_back({player, playerName, playerName, 0, small, big});
    int index = 1;
    for (const auto& skin : SkinList) {
        if (!skin) continue;
        const PlayerSkinModel* look = nullptr;
        for (const auto& candidate : skin->PlayerSkinModels) {
            if (candidate.Player == player) {
                look = &candidate;
                break;
            }
        }
        if (!look) continue;
        // The index grows only when an entry is added, so it equals the position in the list. With
        // three skins of which the second has no look for this player, the entries are numbered 0,
        // 1 and 2.
        list.push_back({player, skin->SkinName, playerName + "_Skin_" + skin->SkinName, index++, look->SmallAvatar,
                        look->BigAvatar});
    }
    return list;
}

// Returns null for an unknown name. The pointer does not pass ownership; the resource system keeps
// the template.
SkinModel* GameManager::GetSkinBySkinName(const std::string& skinName) const {
    for (const auto& skin : SkinList)
        if (skin && skin->SkinName == skinName) return skin.get();
    return nullptr;
}

// ---- sound damping -------------------------------------------------------------------------------------

float GameManager::GetClipVol(float vol) { return GetClipVolAt(vol, RealTimeSinceStartup()); }

// Each close follower lowers the rate by 0.1. Sounds at 10.00, 10.02 and 10.04 s after a pause get
// 1, 0.9 and 0.8 of their volume; from the eighth on it stays at 0.3. Every call changes this
// state, so ask once per sound actually started.
float GameManager::GetClipVolAt(float vol, double now) {
    if (now - lastClipTime > clipTimeSplit) {
        clipVolRate = 1;
        lastClipTime = now;
        return vol;
    }
    // The gap is measured from the latest sound, not from the start of the burst, so a steady
    // stream stays quiet until a pause longer than clipTimeSplit.
    lastClipTime = now;
    clipVolRate = std::max(clipVolRate - 0.1f, 0.3f);
    return clipVolRate * vol;
}
