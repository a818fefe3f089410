/*
 * Loads the older bullet templates and checks their starting values, and what they do when they
 * hit or when the magazine loads. Ready starts a battle without a pool, runs it to the operate
 * phase and records each attack that comes from a bullet. InSlot then puts an old bullet into the
 * magazine, the test calls its effect directly, and DamageOf reads the recorded hits back. Tests
 * that try several rows end the battle after each, so Ready has to be called again before the
 * next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Effect/OlderBulletEffects.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "support/BattleFixture.h"

namespace {
// Writes a whole number into a field of the component, as a template that carries it would.
void SetField(engine::Component* c, const char* name, int value) {
    // Fields passes the component's fields to the visitor by name, which reaches them without a
    // setter. A name that matches nothing writes nothing and raises no error, so a misspelt one
    // leaves the component as it was.
    struct Writer : engine::FieldVisitor {
        const char* name;
        int value;
        void Visit(const char* n, engine::FieldIO& io) override {
            // The comparison goes through std::string because comparing two const char* values
            // would compare addresses, not text.
            if (std::string(n) == name) io.Write(engine::FieldValue(static_cast<int64_t>(value)));
        }
    } writer;
    // The members are assigned one by one because a struct with virtual functions is not an
    // aggregate and cannot take them in braces.
    writer.name = name;
    writer.value = value;
    c->Fields(writer);
}

// The older bullet set, carried by the templates of the folder no offer reads: what their hits
// and their loading do.
class RetiredBulletFamilyTest : public ShippedBattleTest {
protected:
    TracingBattleManager& Ready() {
        auto& bm = StartBattle({.bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        // Cleared only once the battle has reached the operate phase, so neither an earlier battle
        // nor the start of this one leaves hits in the list.
        hits_.clear();
        bm.OnBeforeAttack.AddDetached([this](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
            // Attacks without a bullet behind them are left out, so the expected lists hold bullet
            // strikes only. The damage is the value the attack carries at the moment of this
            // event.
            if (attack->BulletSource) hits_.push_back({target, attack->AttackType, attack->Damage});
        });
        return bm;
    }
    static std::string Old(const char* path) { return std::string("Item/OldBullet/") + path; }
    // An instance of a retired template in the magazine slot, its pool template beside the others.
    BulletBase* InSlot(const char* path, int slot, std::vector<std::string> keys = std::vector<std::string>(12, "")) {
        auto* prefab = LoadTemplate<BulletBase>(Old(path));
        EXPECT_NE(prefab, nullptr);
        // The same bullet goes by two names: the template path starts with Item/, while the
        // magazine key begins at OldBullet/. The list is taken by value, so the caller's keys stay
        // unchanged, and it must be longer than slot.
        keys[static_cast<size_t>(slot)] = std::string("OldBullet/") + path;
        return LoadMagazine(keys)[static_cast<size_t>(slot)];
    }
    struct Struck {
        ILife* target;
        ElementTypeEnum element;
        int damage;
    };
    // Gives the damage of each matching hit in the order struck. Hits of another element are
    // passed over, so an empty result means no strike of this element, not that nothing hit the
    // target.
    std::vector<int> DamageOf(ILife* target, ElementTypeEnum element) const {
        std::vector<int> out;
        for (const auto& h : hits_)
            if (h.target == target && h.element == element) out.push_back(h.damage);
        return out;
    }
    std::vector<Struck> hits_;
};

TEST_F(RetiredBulletFamilyTest, EveryRetiredTemplateLoadsWithItsQualityDamageAndNoCountdown) {
    struct Row {
        const char* path;
        ItemQualityEnum quality;
        int damage;
    };
    const Row rows[] = {
        {"Epic/HellFire", ItemQualityEnum::Epic, 4},         {"Legendary/Blizzard", ItemQualityEnum::Legendary, 8},
        {"Legendary/DeathStar", ItemQualityEnum::Legendary, 8}, {"Legendary/IceBreaker", ItemQualityEnum::Legendary, 8},
        {"Legendary/Pyroblast", ItemQualityEnum::Legendary, 8}, {"Legendary/ShadowWave", ItemQualityEnum::Legendary, 8},
        {"Normal/DimensionCorrupt", ItemQualityEnum::Normal, 1}, {"Normal/FireImpact", ItemQualityEnum::Normal, 1},
        {"Normal/FlameBall", ItemQualityEnum::Normal, 2},      {"Normal/FrostBall", ItemQualityEnum::Normal, 2},
        {"Normal/FrostBolt", ItemQualityEnum::Normal, 1},      {"Normal/FrostFinger", ItemQualityEnum::Normal, 1},
        {"Normal/Heal", ItemQualityEnum::Normal, 1},           {"Normal/HolyLight", ItemQualityEnum::Normal, 1},
        {"Normal/LightBall", ItemQualityEnum::Normal, 1},      {"Normal/ShadowBall", ItemQualityEnum::Normal, 1},
        {"Normal/ShadowBullet", ItemQualityEnum::Normal, 1},   {"Rare/FrozenShield", ItemQualityEnum::Rare, 2},
        {"Rare/HolyTransfer", ItemQualityEnum::Rare, 2},       {"Rare/IceCone", ItemQualityEnum::Rare, 2},
        {"Rare/KnifeStorm", ItemQualityEnum::Rare, 4},         {"Rare/Piety", ItemQualityEnum::Rare, 2},
        {"Rare/Protect", ItemQualityEnum::Rare, 2},            {"Rare/ShadowExplo", ItemQualityEnum::Rare, 2},
        {"Rare/ShadowRain", ItemQualityEnum::Rare, 2},         {"Rare/StoveFire", ItemQualityEnum::Rare, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        auto* prefab = LoadTemplate<BulletBase>(Old(row.path));
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, row.quality);
        auto* bullet = engine::Instantiate(prefab);
        // The damage, health and countdown are read from a clone after InfoInit, whereas the
        // quality is read from the template itself.
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, -1);
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(RetiredBulletFamilyTest, NoOfferDealsARetiredBullet) {
    auto& bm = Ready();
    for (auto quality : {ItemQualityEnum::Normal, ItemQualityEnum::Rare, ItemQualityEnum::Epic, ItemQualityEnum::Legendary})
        for (auto element : {ElementTypeEnum::Fire, ElementTypeEnum::Ice, ElementTypeEnum::Dark, ElementTypeEnum::Light})
            for (const auto& b : bm.GetBulletPrefab(element, quality, 1000)) {
                ASSERT_TRUE(b);
                // LoadTemplate gives null when no template lies at the path, so null here means
                // that the dealt key is not found among the old normal bullets.
                EXPECT_EQ(LoadTemplate<BulletBase>(Old("Normal/") + b->itemKey), nullptr) << b->itemKey;
            }
}

TEST_F(RetiredBulletFamilyTest, TheStrikingBulletsDealTheirOwnAttacks) {
    struct Row {
        const char* path;
        int frozenBuffs;  // separate operable frozen buffs on the target
        ElementTypeEnum element;
        std::vector<int> damage;
        const char* buff;  // what the target gains, or none
        int stacks;
    };
    // The ice breaker adds 0.2 for each frozen buff to its damage of 8, and only whole points
    // count: one buff gives 0.2 and leaves 8, five give 1 and make 9. An empty damage list stands
    // for a bullet that deals no strike of that element and only leaves its buff.
    const Row rows[] = {
        {"Legendary/IceBreaker", 1, ElementTypeEnum::Physical, {8}, nullptr, 0},  // 1 x 0.2 adds nothing
        {"Legendary/IceBreaker", 5, ElementTypeEnum::Physical, {9}, nullptr, 0},
        {"Legendary/Pyroblast", 0, ElementTypeEnum::Physical, {25}, "Burn", 5},
        {"Normal/FireImpact", 0, ElementTypeEnum::Fire, {4}, nullptr, 0},
        {"Normal/FrostBolt", 0, ElementTypeEnum::Physical, {3}, "Frozen", 1},
        {"Normal/FrostFinger", 0, ElementTypeEnum::Physical, {}, "Frozen", 3},
        {"Normal/DimensionCorrupt", 0, ElementTypeEnum::Physical, {}, "Weak", 2},
        {"Rare/HolyTransfer", 0, ElementTypeEnum::Light, {2}, nullptr, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " x" + std::to_string(row.frozenBuffs));
        auto& bm = Ready();
        auto* enemy = SpawnEnemy(10000, 10);
        // Each clone goes straight into the list, so five rounds leave five separate buffs and not
        // one buff with a stack of five.
        for (int i = 0; i < row.frozenBuffs; ++i)
            enemy->Buffs.emplace_back(engine::Instantiate(bm.GetBuffPrefab("Frozen")));
        auto* bullet = InSlot(row.path, 0);
        bullet->ActiveEffect(enemy);
        // No frame runs between the effect and this check, so the strike has to be made within
        // ActiveEffect itself.
        EXPECT_EQ(DamageOf(enemy, row.element), row.damage);
        if (row.buff) {
            EXPECT_EQ(enemy->CheckBuffStack(row.buff), row.stacks);
        }
        EndBattle();
    }
}

TEST_F(RetiredBulletFamilyTest, TheShadowExplosionTakesEveryRemovableBuffWithAStrikeEachFromALiveTarget) {
    for (bool alive : {true, false}) {
        SCOPED_TRACE(alive ? "alive" : "dead");
        auto& bm = Ready();
        auto* enemy = SpawnEnemy(10000, 10);
        // Each buff gets a stack of 2, yet three strikes are expected and not six: the bullet
        // strikes once per buff, whatever its stack.
        for (const char* key : {"Burn", "Weak", "Frozen"}) bm.AddBuff(enemy, bm.GetBuffPrefab(key), 2);
        // Only the flag is set. The enemy keeps its health and its buffs, which is why the stack
        // of 2 can still be read from it at the end.
        if (!alive) enemy->IsDead = true;
        InSlot("Rare/ShadowExplo", 0)->ActiveEffect(enemy);
        EXPECT_EQ(DamageOf(enemy, ElementTypeEnum::Dark), (alive ? std::vector<int>{4, 4, 4} : std::vector<int>{}));
        // The strikes are recorded at once, but the stack is read after two more frames, so the
        // removal has that long to take effect.
        app().RunFrames(2);
        EXPECT_EQ(enemy->CheckBuffStack("Weak"), alive ? 0 : 2);
        EndBattle();
    }
}

TEST_F(RetiredBulletFamilyTest, TheStoveFireGrantsADeleteChargeOnARollAtMostItsRate) {
    struct Row {
        int rate;
        int granted;  // of 10 hits
    };
    for (const Row row : {Row{0, 0}, Row{99, 10}}) {
        SCOPED_TRACE(row.rate);
        auto& bm = Ready();
        auto* enemy = SpawnEnemy(10000, 10);
        auto* stove = InSlot("Rare/StoveFire", 0);
        // Written into the instance in the magazine, so the rate holds for this bullet and the
        // template keeps its own.
        SetField(stove, "rate", row.rate);
        const int before = bm.DeleteTimes();
        int granted = 0;
        // A return above zero marks a hit that granted a charge, and the comparison adds 1 or 0 to
        // the count.
        for (int i = 0; i < 10; ++i) granted += stove->ActiveEffect(enemy) > 0;
        EXPECT_EQ(granted, row.granted);
        // The charges are counted after 180 frames, three seconds at 60 a second, and must then
        // match the hits that reported one.
        app().RunFrames(180);
        EXPECT_EQ(bm.DeleteTimes(), before + row.granted);
        EndBattle();
    }
}

TEST_F(RetiredBulletFamilyTest, ABallEnchantsTheSlotBeforeItsOwnWhenItLoads) {
    struct Row {
        const char* path;
        int slot;
        const char* enchant;
        int stacks;  // on the bullet of the slot before
    };
    // Only the bullet one slot earlier gains the enchant. The rule follows the slot index alone,
    // so unlike the side by side rule of order relics it carries across the two rows: slot 6
    // reaches slot 5.
    const Row rows[] = {
        {"Normal/FlameBall", 3, "Booster", 2},
        {"Normal/FrostBall", 6, "Pierce", 2},  // the first slot of the second row follows the last of the first
        {"Normal/LightBall", 1, "Luck", 1},
        {"Normal/ShadowBall", 2, "Twin", 2},
        {"Normal/FlameBall", 0, "Booster", 0},  // the first slot has none before it
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " at " + std::to_string(row.slot));
        Ready();
        // the slot before holds a frozen wand, the slot after a knife stone
        std::vector<std::string> keys(12, "");
        if (row.slot > 0) keys[static_cast<size_t>(row.slot - 1)] = "Bullet/Epic/FrozenWand";
        // The neighbour after the ball is there to show that it gains nothing. The slot must stay
        // below 11 for this index to fit the twelve keys; the highest used is 6.
        keys[static_cast<size_t>(row.slot + 1)] = "Bullet/Epic/KnifeStone";
        auto* ball = InSlot(row.path, row.slot, keys);
        std::vector<BulletBase*> current;
        for (const auto& b : player().Magazine) current.push_back(b.get());
        // The call returns 1 for each row, even for the ball in slot 0 that finds nothing to
        // enchant.
        EXPECT_FLOAT_EQ(ball->OnReloadBulletInstance(current), 1.f);
        // Finds the bullet by its own MagazineIndex, not by its place in the list, and sums the
        // stacks of the enchant from its run state holder. For the ball in slot 0 it is asked
        // about slot -1 and has to come to 0.
        auto stackOn = [&](int slot) {
            int total = 0;
            for (const auto& b : player().Magazine)
                if (b && b->MagazineIndex == slot)
                    for (const auto& e : b->RunStateHolder()->Enchants)
                        if (e && e->enchantKey == row.enchant) total += e->StackNum;
            return total;
        };
        EXPECT_EQ(stackOn(row.slot - 1), row.stacks);
        EXPECT_EQ(stackOn(row.slot + 1), 0);
        EndBattle();
    }
}

TEST_F(RetiredBulletFamilyTest, TheBlizzardDropsOneMoreShardForATwinEnchantWhateverItsStack) {
    // A twin stack of 5 raises the shards from 6 to 7, not to 11: having the enchant counts, its
    // size does not.
    for (int twin : {0, 5}) {
        SCOPED_TRACE(twin);
        Ready();
        SpawnEnemy(10000, 10);
        auto* blizzard = InSlot("Legendary/Blizzard", 0);
        if (twin) blizzard->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Twin"), twin);
        // Counted before the hit so that only the difference is judged, and effects already in the
        // scene do not matter.
        const size_t before = engine::FindObjectsOfType<BlizzardEffectScript>().size();
        EXPECT_GT(blizzard->ActiveEffect(nullptr), 0.f);
        EXPECT_EQ(engine::FindObjectsOfType<BlizzardEffectScript>().size() - before, twin ? 7u : 6u);
        EndBattle();
    }
}

TEST_F(RetiredBulletFamilyTest, ThePlayerBulletsHealShieldAndStrikeByThePlayersBuffs) {
    auto& bm = Ready();
    auto* enemy = SpawnEnemy(10000, 10);
    player().HP = 50;
    player().Shield = 0;
    // One harmful and one helpful buff are on the player, so the heal has to tell them apart: it
    // raises health from 50 to 52, takes Weak and leaves Protect.
    bm.AddBuff(&player(), bm.GetBuffPrefab("Weak"), 1);
    bm.AddBuff(&player(), bm.GetBuffPrefab("Protect"), 1);
    InSlot("Normal/Heal", 0)->ActiveEffect(enemy);
    EXPECT_EQ(player().HP, 52);
    EXPECT_EQ(player().CheckBuffStack("Weak"), 0) << "the harmful one goes";
    EXPECT_EQ(player().CheckBuffStack("Protect"), 1);
    EndBattle();

    Ready();
    enemy = SpawnEnemy(10000, 10);
    player().Shield = 0;
    InSlot("Rare/Protect", 0)->ActiveEffect(enemy);
    EXPECT_EQ(player().Shield, 5);
    EXPECT_EQ(player().CheckBuffStack("Protect"), 1);
    // the protect buff now on the player is one buff that can act: one light strike
    InSlot("Rare/Piety", 1, std::vector<std::string>(12, ""))->ActiveEffect(enemy);
    EXPECT_EQ(DamageOf(enemy, ElementTypeEnum::Light).size(), player().Buffs.size());
    EndBattle();

    // The shield comes only with the Stable enchant and is 3 plus its stack: a stack of 2 gives 5,
    // and no enchant gives 0. The returned time is 0.1 either way, and no target is needed.
    for (int stable : {0, 2}) {
        SCOPED_TRACE(stable);
        Ready();
        player().Shield = 0;
        auto* shield = InSlot("Rare/FrozenShield", 0);
        if (stable) shield->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Stable"), stable);
        EXPECT_FLOAT_EQ(shield->ActiveEffect(nullptr), 0.1f);
        EXPECT_EQ(player().Shield, stable ? 3 + stable : 0);
        EndBattle();
    }
}

TEST_F(RetiredBulletFamilyTest, TheEffectBulletsSpawnTheirEffectsAndTheDeathStarItsPet) {
    struct Row {
        const char* path;
        size_t shadowBolts;  // shadow-bolt effects the hit sends, one per random enemy
    };
    const Row rows[] = {
        {"Epic/HellFire", 0},  {"Legendary/ShadowWave", 0}, {"Normal/HolyLight", 0},
        {"Rare/KnifeStorm", 0}, {"Normal/ShadowBullet", 2},  {"Rare/ShadowRain", 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        Ready();
        // This is the only enemy spawned, so each bolt that picks a random enemy has the same one
        // to pick.
        auto* enemy = SpawnEnemy(100000, 10);
        auto* bullet = InSlot(row.path, 0);
        const size_t before = engine::FindObjectsOfType<ShadowBulletEffectScript>().size();
        bullet->ActiveEffect(enemy);
        // The bolts are counted right after the hit, before any frame can end them. The 180 frames
        // that follow let the slower effects land, and then only some loss of health is asked for,
        // not an exact amount.
        EXPECT_EQ(engine::FindObjectsOfType<ShadowBulletEffectScript>().size() - before, row.shadowBolts);
        app().RunFrames(180);
        EXPECT_LT(enemy->HP, 100000) << "its effect struck";
        EndBattle();
    }
    auto& bm = Ready();
    SpawnEnemy(100000, 10);
    // The pet is judged by the change in the list, so pets already in the battle do not matter.
    // The bullet needs no target and the pet has ten frames to appear.
    const size_t pets = bm.ActivePetList().size();
    InSlot("Legendary/DeathStar", 0)->ActiveEffect(nullptr);
    app().RunFrames(10);
    EXPECT_EQ(bm.ActivePetList().size(), pets + 1);
}
}  // namespace
