/*
 * Generates endless waves and answers the battle's questions about them. Enemy lists and mines
 * both go through GetSingleWaveData, which builds a wave on first request and keeps just the
 * latest one. A round holds only pools and counts; the enemies themselves are drawn at random on
 * each GetEnemyList call, so asking twice for the same round can give different lists. Health and
 * damage come from formulas on the wave index and do not depend on the cached wave.
 */
#include "Battle/Data/EchoModeData.h"

#include <cstdint>

#include "Common/GameNumbers.h"
#include "Data/Local.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Registry.h"

// ---- wave generator ----------------------------------------------------------------------------------

void EchoModeData::EchoWaveDataBase::Init(int waveIndex) {
    WaveIndex = waveIndex;
    if (RoundDatas.empty()) RoundDatas.resize(static_cast<size_t>(roundMax));
    // Indices up to 4 use the first count, 5 to 9 the second, and 10 and above the third.
    const int band = waveIndex <= 4 ? 0 : waveIndex <= 9 ? 1 : 2;
    auto by = [band](float a, float b, float c) { return band == 0 ? a : band == 1 ? b : c; };
    using P = PosTypeEnum;
    // One row for each round. In the first round of wave 7 pool A gives 8 and B, C and D give 5
    // each, so 23 enemies come before the boss.
    const std::vector<PosOption> options[7] = {
        {{P::A, by(5, 8, 10)}, {P::B, 5}, {P::C, 5}, {P::D, 5}},
        {{P::S, by(4, 6, 8)}},
        {{P::B, 8}, {P::C, 4}, {P::D, 4}},
        {{P::S, by(4, 6, 8)}},
        {{P::B, 8}, {P::C, 4}, {P::D, 4}},
        {{P::S, by(6, 8, 10)}},
        {{P::C, 1}, {P::D, 1}},
    };
    // Bounded by both sizes: with a longer round list, the rounds past the seventh keep their
    // default values.
    for (size_t i = 0; i < RoundDatas.size() && i < 7; ++i) {
        EchoRoundData& r = RoundDatas[i];
        r.RoundType = i == 6 ? RoundTypeEnum::EliminateRound : RoundTypeEnum::EnemyRound;
        r.HasElite = false;
        r.HasBoss = i == 0;
        r.BossNumber = i == 0 ? 1 : 0;
        r.EnemyOptions = options[i];
    }
}

// The pointers lead into RoundDatas, so they hold only while the wave lives and the list is not
// resized.
std::vector<const SingleRoundDataBase*> EchoModeData::EchoWaveDataBase::GetRoundDatas() const {
    std::vector<const SingleRoundDataBase*> out;
    out.reserve(RoundDatas.size());
    for (const auto& r : RoundDatas) out.push_back(&r);
    return out;
}

// ---- the mode ----------------------------------------------------------------------------------------

std::string EchoModeData::GetModeName() const { return Local::GetUILocal("EchoMode"); }

// Asking for another index replaces the cached wave; whoever still holds the old one keeps it
// alive through the shared pointer. The level plays no part.
WaveDataPtr EchoModeData::GetSingleWaveData(int, int waveIndex) {
    if (currentWaveData && currentWaveData->WaveIndex == waveIndex) return currentWaveData;
    auto made = std::make_shared<EchoWaveDataBase>();
    made->Init(waveIndex);
    currentWaveData = made;
    return made;
}

const std::vector<engine::Ref<EnemyBase>>* EchoModeData::poolOf(PosTypeEnum pos) const {
    switch (pos) {
        case PosTypeEnum::A: return &PoolA;
        case PosTypeEnum::B: return &PoolB;
        case PosTypeEnum::C: return &PoolC;
        case PosTypeEnum::D: return &PoolD;
        case PosTypeEnum::S: return &PoolS;
    }
    return nullptr;
}

std::vector<EnemyBase*> EchoModeData::GetEnemyList(int level, int waveIndex, int roundIndex) {
    std::vector<EnemyBase*> out;
    WaveDataPtr data = GetSingleWaveData(level, waveIndex);
    auto* w = dynamic_cast<EchoWaveDataBase*>(data.get());
    if (!w || roundIndex < 0 || roundIndex >= static_cast<int>(w->RoundDatas.size())) return out;
    const EchoRoundData& r = w->RoundDatas[static_cast<size_t>(roundIndex)];
    engine::Random& rng = Rng();
    // Count draws from one pool; an empty pool logs once and adds nothing.
    auto drawFrom = [&](const std::vector<engine::Ref<EnemyBase>>& pool, int count, const char* what) {
        if (count <= 0) return;
        if (pool.empty()) {
            LogNoCandidate(what, level, waveIndex);
            return;
        }
        for (int i = 0; i < count; ++i) {
            // Draws are made with replacement, so one enemy can appear several times. An empty
            // entry uses up its draw, which makes the list shorter than the count.
            const auto& e = pool[static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size())))];
            if (e) out.push_back(e.get());
        }
    };
    for (const PosOption& option : r.EnemyOptions) {
        const auto* pool = poolOf(option.Pos);
        if (!pool) continue;
        int draws = 0;
        // Rounds a fractional count up: 5 gives 5 draws, 2.5 gives 3, and zero or less gives none.
        for (int j = 1; option.PosNum > static_cast<float>(j - 1); ++j) ++draws;
        drawFrom(*pool, draws, "an enemy of a pool");
    }
    // Drawn after the pools, so a boss stands at the end of the list.
    if (r.HasBoss) drawFrom(PoolBoss, r.BossNumber, "a boss");
    return out;
}

// Grows with the square of the wave index and doubles its step every ten waves.
// 32-bit arithmetic that wraps rather than overflows, for wave indices far beyond play.
int EchoModeData::GetEnemyBasicHp(int, int n) {
    const auto u = [](int x) { return static_cast<std::uint32_t>(x); };
    // Index 1 gives 5652. Index 10 gives 52 * 9 * 11 + 5652 = 10800, times 2 = 21600. The factor n
    // / 10 + 1 is a whole number: 1 up to index 9, 2 from 10, 3 from 20.
    std::uint32_t base = u(52) * u(n - 1) * u(n + 1) + u(5652);
    return static_cast<int>(base * u(n / 10 + 1));
}

int EchoModeData::GetEnemyBasicDamage(int, int n) {
    const int m = n + 1;
    // The square is computed in float and only then widened. Index 9 gives 20 - 4 + 8.2 = 24.2
    // before the conversion to a whole number.
    const float square = 0.2f * static_cast<float>(m) * static_cast<float>(m);
    const double value = static_cast<double>(square) + -0.4 * m + 8.2;
    return GameNumbers::ToInt(value);
}

float EchoModeData::GetBulletQualityRate(int, int, ItemQualityEnum quality) {
    switch (quality) {
        case ItemQualityEnum::Rare: return 0.35f;
        case ItemQualityEnum::Epic: return 0.1575f;
        case ItemQualityEnum::Legendary: return 0.105f;
        default: return 1;
    }
}

// Odd wave indices have the event, even ones have none. The pointer leads to this object's own
// member, so it must not outlive the mode.
const BattleWaveDataBase* EchoModeData::GetWaveEvents(int, int waveIndex) {
    return waveIndex % 2 != 0 ? &waveEvent : nullptr;
}

EnemyBase* EchoModeData::GetMine(int level, int waveIndex, int roundIndex) {
    WaveDataPtr data = GetSingleWaveData(level, waveIndex);
    auto* w = dynamic_cast<EchoWaveDataBase*>(data.get());
    if (!w || roundIndex < 0 || roundIndex >= static_cast<int>(w->RoundDatas.size())) return nullptr;
    if (w->RoundDatas[static_cast<size_t>(roundIndex)].EnemyOptions.empty()) return nullptr;
    // Only the last round but one has a mine: with seven rounds, that is index 5.
    if (roundIndex != static_cast<int>(w->RoundDatas.size()) - 2) return nullptr;
    return epicMinePrefab.get();
}

void EchoModeData::Fields(engine::FieldVisitor& v) {
    GameModeBase::Fields(v);
    v("modeKey", modeKey);
    v("PoolA", PoolA);
    v("PoolB", PoolB);
    v("PoolC", PoolC);
    v("PoolD", PoolD);
    v("PoolS", PoolS);
    v("PoolBoss", PoolBoss);
    v("normalMinePrefab", normalMinePrefab);
    v("rareMinePrefab", rareMinePrefab);
    v("epicMinePrefab", epicMinePrefab);
    v("legendaryMinePrefab", legendaryMinePrefab);
    v("sceneData", sceneData);
    v("waveEvent", waveEvent);
}

ENGINE_REGISTER_COMPONENT(EchoModeData);
