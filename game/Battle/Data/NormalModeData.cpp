/*
 * Turns a level's authored waves into concrete enemies, rates, events, mines and a scene. OnInit
 * numbers the waves and copies rows of the balance table into them; the later getters read those
 * same records, so it has to run first. Enemy lists also depend on WaveTag1, which selects the
 * enemy pool, and on the stream behind Rng(): each draw advances it, so adding or reordering draws
 * changes later results. The scene is instead picked by arithmetic on Seed among the level's
 * boss-making buffs.
 */
#include "Battle/Data/NormalModeData.h"

#include <algorithm>
#include <typeinfo>

#include "Battle/Manager/BattleManager.h"
#include "Common/CodeNames.h"
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Common/SystemHelper.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

namespace {
// A template's declared text field by name ("" when the class declares none): the boss's scene key.
std::string DeclaredText(engine::Component* c, const char* name) {
    // Fields offers each declared member to Visit in turn; this visitor calls only Read, so the
    // template is left as it was. A field with the wanted name that holds something other than
    // text leaves found untouched.
    struct Reader : engine::FieldVisitor {
        const char* want;
        std::string found;
        void Visit(const char* n, engine::FieldIO& io) override {
            if (std::string_view(n) != want) return;
            engine::FieldValue value = io.Read();
            if (auto* s = std::get_if<std::string>(&value.v)) found = *s;
        }
    } reader;
    reader.want = name;
    if (c) c->Fields(reader);
    return reader.found;
}
}  // namespace

std::span<const std::pair<NormalModeData::PosTypeEnum, const char*>> engine::EnumNames<NormalModeData::PosTypeEnum>::Get() {
    using P = NormalModeData::PosTypeEnum;
    static const std::pair<P, const char*> names[] = {{P::A, "A"}, {P::B, "B"}, {P::C, "C"}, {P::D, "D"}};
    return names;
}

// ---- records -----------------------------------------------------------------------------------------

void NormalModeData::LevelModel::Fields(engine::FieldVisitor& v) {
    v("LegendaryRate", LegendaryRate);
    v("EpicRate", EpicRate);
    v("RareRate", RareRate);
}

void NormalModeData::PosOption::Fields(engine::FieldVisitor& v) {
    v("PosList", PosList);
    v("PosNum", PosNum);
}

void NormalModeData::NormalRoundData::Fields(engine::FieldVisitor& v) {
    BaseFields(v);
    v("EnemyOptions", EnemyOptions);
    v("EliteNum", EliteNum);
    v("BossPool", BossPool);
}

// The pointers aim into RoundDatas, so they are valid only while this wave exists and its round
// list is not resized.
std::vector<const SingleRoundDataBase*> NormalModeData::NormalWaveDataBase::GetRoundDatas() const {
    std::vector<const SingleRoundDataBase*> out;
    out.reserve(RoundDatas.size());
    for (const auto& r : RoundDatas) out.push_back(&r);
    return out;
}

bool NormalModeData::NormalWaveDataBase::IsBossWave() const {
    return std::any_of(RoundDatas.begin(), RoundDatas.end(), [](const NormalRoundData& r) { return r.HasBoss; });
}

void NormalModeData::NormalWaveDataBase::Fields(engine::FieldVisitor& v) {
    BaseFields(v);
    v("BulletLevel", BulletLevel);
    v("RoundDatas", RoundDatas);
    v("EnemyNumRate", EnemyNumRate);
    v("EnemyExtraRate", EnemyExtraRate);
    v("BasicHp", BasicHp);
    v("BasicDamage", BasicDamage);
}

EnemyBase* NormalModeData::NormalEnemyPool::Of(PosTypeEnum pos) const {
    switch (pos) {
        case PosTypeEnum::A: return PosA.get();
        case PosTypeEnum::B: return PosB.get();
        case PosTypeEnum::C: return PosC.get();
        case PosTypeEnum::D: return PosD.get();
    }
    return nullptr;
}

void NormalModeData::NormalEnemyPool::Fields(engine::FieldVisitor& v) {
    v("PosA", PosA);
    v("PosB", PosB);
    v("PosC", PosC);
    v("PosD", PosD);
}

// With the tea rest as the only card, a player with talent 4 may take the blacksmith instead.
std::vector<BattleEventBase*> NormalModeData::NormalWaveEvent::GetEvents() const {
    auto events = BattleWaveDataBase::GetEvents();
    // Both sizes are checked because the base method drops unset entries: a pool of the tea rest
    // plus one unset entry yields one event but has size 2, and is returned unchanged.
    if (EventPool.size() != 1 || events.size() != 1) return events;
    // The card is recognised by its exact runtime class, so a class derived from the tea rest
    // would not match.
    const std::string* name = engine::ComponentRegistry::NameOf(typeid(*events.front()));
    if (!name || *name != CodeName("TeaRestBattleEventScript").name || !GameManager::Instance().CheckPlayerTalent(4)) return events;
    engine::GameObject* smith = Global::Pre_BlacksmithBattleEvent();
    // The blacksmith is added beside the tea rest rather than replacing it; if the prefab or its
    // event component is missing, the single card stands.
    if (auto* card = smith ? smith->GetComponent<BattleEventBase>() : nullptr) events.push_back(card);
    return events;
}

void NormalModeData::NormalExtraEnemy::Fields(engine::FieldVisitor& v) {
    v("Enemy", Enemy);
    v("MinWave", MinWave);
    v("MinLv", MinLv);
}

// ---- the mode ----------------------------------------------------------------------------------------

void NormalModeData::OnInit(BattleManager*, int level) {
    // Numbering follows the position in the list and overwrites any WaveIndex from the template.
    // Unset entries still use up a number, so the index stays equal to the position that wave()
    // looks up.
    for (size_t i = 0; i < waveDatas.size(); ++i)
        if (waveDatas[i]) waveDatas[i]->WaveIndex = static_cast<int>(i);
    const std::vector<NormalDatabaseModel>& rows = GameManager::Instance().GetNormalDatabase(level);
    const int rowCount = static_cast<int>(rows.size());
    for (auto& w : waveDatas) {
        if (!w) continue;
        int index = w->WaveIndex;
        // Waves beyond the table reuse its last row: with 20 rows, wave 25 looks for index 19.
        // This relies on the rows being numbered from 0 without gaps. With no rows the index
        // becomes -1 and the search finds nothing.
        if (index >= rowCount) index = rowCount - 1;
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const NormalDatabaseModel& r) { return r.WaveIndex == index && r.Level == level; });
        // A wave without a matching row keeps the values it already has, either from the template
        // or from an earlier OnInit on the same object.
        if (row == rows.end()) continue;
        w->EnemyNumRate = static_cast<float>(row->XRate);
        w->EnemyExtraRate = static_cast<float>(row->ExtraRate);
        w->BasicHp = row->BasicHp;
        w->BasicDamage = row->BasicDamage;
        // The template may leave the rates unset, so the record is created before it is written
        // to.
        if (!w->BulletLevel) w->BulletLevel = std::make_shared<LevelModel>();
        w->BulletLevel->RareRate = row->Rare;
        w->BulletLevel->LegendaryRate = row->Legendary;
        w->BulletLevel->EpicRate = row->Epic;
    }
}

// The tag is an index into normalEnemyPools and stays in force for each later GetEnemyList call
// until it is set again.
void NormalModeData::InitWave(int, int) { WaveTag1 = Rng().Range(0, static_cast<int>(normalEnemyPools.size())); }

std::string NormalModeData::GetModeName() const { return Local::GetUILocal("NormalMode"); }

std::string NormalModeData::GetBigIcon(int level) const {
    if (bigIcons.empty()) return "";
    // Icons are counted from level 1, with level 0 sharing the first: given 5 icons, levels 0 and
    // 1 use entry 0, level 4 uses entry 3, and levels 5 and up use the last. GetLevelIcon differs,
    // as it takes the level directly as the index.
    if (level <= 0) return bigIcons.front();
    if (level < static_cast<int>(bigIcons.size())) return bigIcons[static_cast<size_t>(level - 1)];
    return bigIcons.back();
}

std::string NormalModeData::GetLevelIcon(int level) const {
    if (level < 0 || level >= static_cast<int>(levelIcons.size())) return "";
    return levelIcons[static_cast<size_t>(level)];
}

NormalModeData::NormalWaveDataBase* NormalModeData::wave(int waveIndex) const {
    if (waveIndex < 0 || waveIndex >= static_cast<int>(waveDatas.size())) return nullptr;
    return waveDatas[static_cast<size_t>(waveIndex)].get();
}

// The caller shares ownership of the very record OnInit filled, so changes made through the
// pointer are seen by the other getters here.
WaveDataPtr NormalModeData::GetSingleWaveData(int, int waveIndex) {
    if (waveIndex < 0 || waveIndex >= static_cast<int>(waveDatas.size())) return nullptr;
    return waveDatas[static_cast<size_t>(waveIndex)];
}

std::vector<EnemyBase*> NormalModeData::GetEnemyList(int level, int waveIndex, int round) {
    std::vector<EnemyBase*> out;
    NormalWaveDataBase* w = wave(waveIndex);
    if (!w || round < 0 || round >= static_cast<int>(w->RoundDatas.size())) return out;
    const NormalRoundData& r = w->RoundDatas[static_cast<size_t>(round)];
    // These two round types give no regular enemies whatever their options say, and the return
    // comes before any draw, so the stream does not move.
    if (r.RoundType == RoundTypeEnum::BlankRound || r.RoundType == RoundTypeEnum::CustomeRound) return out;
    engine::Random& rng = Rng();
    // A tag outside the list leaves no pool. That costs the round only its position-based enemies;
    // elites and the boss are still added below.
    const NormalEnemyPool* pool = WaveTag1 >= 0 && WaveTag1 < static_cast<int>(normalEnemyPools.size())
                                      ? &normalEnemyPools[static_cast<size_t>(WaveTag1)]
                                      : nullptr;
    for (const PosOption& option : r.EnemyOptions) {
        // The authored count is scaled by the wave's rate before it becomes whole: PosNum 2 at a
        // rate of 1.5 gives 3 enemies.
        int n = GameNumbers::ToInt(option.PosNum * w->EnemyNumRate);
        if (n <= 0) continue;
        if (!pool || option.PosList.empty()) {
            LogNoCandidate("an enemy position", level, waveIndex);
            continue;
        }
        for (int i = 0; i < n; ++i) {
            // Each enemy draws its own position, so one option can mix positions. The draw is
            // spent even when the pool has no enemy for that position, in which case the list ends
            // up shorter than n.
            PosTypeEnum pos = option.PosList[static_cast<size_t>(rng.Range(0, static_cast<int>(option.PosList.size())))];
            if (EnemyBase* e = pool->Of(pos)) out.push_back(e);
        }
    }
    if (r.HasElite) {
        // Elites are taken from the front of a reordered copy, so one pool entry is not used twice
        // in a round, unlike the position draws above.
        auto elites = SystemHelper::RandomOrder(eliteEnemyPool);
        // The limit stays fractional and the loop runs while i is below it, which rounds up:
        // EliteNum 1 at a rate of 1.5 gives 1.5, so entries 0 and 1 are both added. The pool size
        // caps it.
        float limit = std::min(r.EliteNum * w->EnemyNumRate, static_cast<float>(elites.size()));
        for (size_t i = 0; static_cast<float>(i) < limit && i < elites.size(); ++i) out.push_back(elites[i].get());
    }
    if (r.HasBoss && !r.BossPool.empty()) {
        const auto& boss = r.BossPool[static_cast<size_t>(rng.Range(0, static_cast<int>(r.BossPool.size())))];
        if (boss) out.push_back(boss.get());
    }
    return out;
}

std::vector<const NormalModeData::NormalExtraEnemy*> NormalModeData::extraCandidates(int level, int waveIndex) const {
    std::vector<const NormalExtraEnemy*> out;
    // Both minimums are inclusive, and waveIndex counts from 0, so MinWave 3 admits the fourth
    // wave. Entries without an enemy are dropped here, which lets callers use Enemy without
    // checking it.
    for (const auto& e : ExtraEnemies)
        if (e.MinLv <= level && e.MinWave <= waveIndex && e.Enemy) out.push_back(&e);
    return out;
}

std::vector<EnemyBase*> NormalModeData::GetExtraEnemyList(int level, int waveIndex, int round) {
    std::vector<EnemyBase*> out;
    NormalWaveDataBase* w = wave(waveIndex);
    // The last round of a wave gets no extras: with 4 rounds, only rounds 0 to 2 can. The size is
    // cast to int before the subtraction, because an unsigned 0 - 1 would wrap to a huge number
    // and let a wave without rounds through.
    if (!w || round >= static_cast<int>(w->RoundDatas.size()) - 1) return out;
    int n = GameNumbers::ToInt(w->EnemyNumRate * w->EnemyExtraRate);
    if (n <= 0) return out;
    auto candidates = extraCandidates(level, waveIndex);
    if (candidates.empty()) {
        LogNoCandidate("an extra enemy", level, waveIndex);
        return out;
    }
    engine::Random& rng = Rng();
    // Candidates are drawn with repetition, so n may exceed their number and the same enemy can
    // appear several times.
    for (int i = 0; i < n; ++i)
        out.push_back(candidates[static_cast<size_t>(rng.Range(0, static_cast<int>(candidates.size())))]->Enemy.get());
    return out;
}

int NormalModeData::GetEnemyBasicHp(int, int waveIndex) {
    NormalWaveDataBase* w = wave(waveIndex);
    // The fallback of 10 is for an index without a wave; a wave that exists returns its own value,
    // even 0.
    return w ? w->BasicHp : 10;
}

int NormalModeData::GetEnemyBasicDamage(int, int waveIndex) {
    NormalWaveDataBase* w = wave(waveIndex);
    return w ? w->BasicDamage : 10;
}

float NormalModeData::GetBulletQualityRate(int, int waveIndex, ItemQualityEnum quality) {
    NormalWaveDataBase* w = wave(waveIndex);
    // Without a wave, Normal gets 1 and any other quality 0, so only Normal can be offered.
    if (!w) return quality == ItemQualityEnum::Normal ? 1.f : 0.f;
    // A wave that has no rate record counts as zero for the three named qualities, while the
    // default case below still gives 1.
    const LevelModel rates = w->BulletLevel ? *w->BulletLevel : LevelModel{};
    switch (quality) {
        case ItemQualityEnum::Rare: return rates.RareRate;
        case ItemQualityEnum::Epic: return rates.EpicRate;
        case ItemQualityEnum::Legendary: return rates.LegendaryRate;
        default: return 1;
    }
}

const BattleWaveDataBase* NormalModeData::GetWaveEvents(int level, int waveIndex) {
    // AfterWaveIndex counts from 1 and waveIndex from 0: an event with AfterWaveIndex 3 belongs to
    // waveIndex 2. The first match in list order wins, so of two events for the same wave, the one
    // with the higher MinLevel has to be listed first to be reached.
    for (const auto& e : waveEvents)
        if (level >= e.MinLevel && e.AfterWaveIndex == waveIndex + 1) return &e;
    return nullptr;
}

std::vector<LevelBuffData> NormalModeData::GetLevelBuffs(int level) {
    const std::vector<LevelBuffData>* pool = levelData.GetLevelBuffs(level);
    return pool ? *pool : std::vector<LevelBuffData>{};
}

int NormalModeData::FindNextBossWaveIndex(int, int currentWave) {
    std::vector<const NormalWaveDataBase*> sorted;
    for (const auto& w : waveDatas)
        if (w) sorted.push_back(w.get());
    // The sort works on a list of pointers, leaving waveDatas in its own order, which the index
    // lookups depend on.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->WaveIndex < b->WaveIndex; });
    for (const auto* w : sorted)
        if (w->WaveIndex > currentWave && w->IsBossWave()) return w->WaveIndex;
    // 0 stands for no boss wave ahead, since for a currentWave of 0 or more a found index is at
    // least 1.
    return 0;
}

EnemyBase* NormalModeData::GetMine(int level, int waveIndex, int roundIndex) {
    NormalWaveDataBase* w = wave(waveIndex);
    // The final wave of the level has no mine.
    if (!w || waveIndex + 1 == GetWaveCount(level)) return nullptr;
    // Mines belong to the second-to-last round: in a wave of 4 rounds that is index 2.
    if (roundIndex != static_cast<int>(w->RoundDatas.size()) - 2) return nullptr;
    // With talent 14 the mine is fixed by wave and uses no draw: indices 0 to 4 give the normal
    // one, 5 to 9 the rare one, 10 and up the epic one. Otherwise it is drawn from the same
    // candidates as the extra enemies.
    if (GameManager::Instance().CheckPlayerTalent(14)) {
        if (waveIndex <= 4) return normalMinePrefab.get();
        if (waveIndex <= 9) return rareMinePrefab.get();
        return epicMinePrefab.get();
    }
    auto candidates = extraCandidates(level, waveIndex);
    if (candidates.empty()) {
        LogNoCandidate("a mine", level, waveIndex);
        return nullptr;
    }
    return candidates[static_cast<size_t>(Rng().Range(0, static_cast<int>(candidates.size())))]->Enemy.get();
}

SceneData* NormalModeData::GetScene(int level) {
    // The generators list below points into this local copy, so the copy has to live until the
    // choice has been used.
    std::vector<LevelBuffData> pool = GetLevelBuffs(level);
    std::vector<const LevelBuffData*> generators;
    for (const auto& entry : pool)
        if (entry.Buff && dynamic_cast<IBossGenerator*>(entry.Buff.get())) generators.push_back(&entry);
    if (generators.empty()) return defaultScene.get();
    // Sorting by key makes the choice independent of the order in which the pool lists its buffs;
    // entries with equal keys keep their pool order.
    std::stable_sort(generators.begin(), generators.end(),
                     [](auto* a, auto* b) { return a->Buff->buffKey < b->Buff->buffKey; });
    const int count = static_cast<int>(generators.size());
    // Adding count before the second remainder keeps the index in range for negative seeds: with 3
    // generators, Seed -1 gives -1, then 2, while Seed 7 gives 1.
    const int at = count == 1 ? 0 : ((Seed % count) + count) % count;
    const LevelBuffData* chosen = generators[static_cast<size_t>(at)];
    // The seed is handed over before the boss is requested, so that a generator which depends on
    // it works from this run's seed.
    chosen->Buff->SetSeed(Seed);
    EnemyBase* boss = dynamic_cast<IBossGenerator*>(chosen->Buff.get())->GenerateEnemyPrefab(chosen->BuffLevel);
    if (!boss) return defaultScene.get();
    return getScene(DeclaredText(boss, "relativeSceneKey"));
}

SceneData* NormalModeData::getScene(const std::string& sceneKey) {
    if (sceneKey.empty()) return defaultScene.get();
    // A key that loads nothing falls back to the default scene, just as a missing key does.
    SceneData* found = engine::Resources::LoadKey<SceneData>("Background", sceneKey);
    return found ? found : defaultScene.get();
}

void NormalModeData::Fields(engine::FieldVisitor& v) {
    GameModeBase::Fields(v);
    v("modeKey", modeKey);
    v("normalEnemyPools", normalEnemyPools);
    v("waveDatas", waveDatas);
    v("eliteEnemyPool", eliteEnemyPool);
    v("waveEvents", waveEvents);
    v("levelData", levelData);
    v("maxLevel", maxLevel);
    v("normalMinePrefab", normalMinePrefab);
    v("rareMinePrefab", rareMinePrefab);
    v("epicMinePrefab", epicMinePrefab);
    v("legendaryMinePrefab", legendaryMinePrefab);
    v("ExtraEnemies", ExtraEnemies);
    v("sceneData", sceneData);
    v("bigIcons", bigIcons);
    v("levelIcons", levelIcons);
    v("defaultScene", defaultScene);
}

ENGINE_REGISTER_COMPONENT(NormalModeData);
