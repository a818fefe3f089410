// The Epic bullets that act when their countdown reaches zero, not through their hit: they shield
// and buff the player, enchant or cool their neighbours, summon pets, add dark crowns to the pool or
// strike the field; the altar and the magnet fluid act once and leave.
#include <algorithm>
#include <string>

#include "Buff/StatusBuffs.h"
#include "Common/GameNumbers.h"
#include "Core/GameObjectAudioHelper.h"
#include "Effect/WindBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/Legendary/LegendaryCountdownBullets.h"
#include "Item/Bullet/Normal/NormalHitBullets.h"
#include "Item/Bullet/RowBullet.h"
#include "Life/Pet/AreaPets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& EpicCountdownBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"Altar", {}},        {"Amber", {}},      {"ArcaneCube", {}},   {"DragonFossil", {}},
        {"FastCooling", {}},  {"FireShield", {}}, {"FurnaceHammer", {}}, {"GodSeal", {}},
        {"MagnetFluid", {}},  {"MeteorGem", {}},  {"RockCluster", {}},  {"WindCloud", {}},
        {"WindShield", {}},
    };
    return rows;
}

namespace {
using BulletActs::DealOwn;
using BulletActs::DeleteItself;
using GameNumbers::PercentOf;

// What the family shares: its row, no hit effect, and a countdown of P1 rounds in the magazine.
class CountdownBullet : public RowBullet<EpicCountdownBulletRows> {
public:
    float ActiveEffect(ILife*) override { return 0; }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override {
        RowBullet::onInitData(damage, hp, countdown);
        countdown = ParamTag1();
    }
    PlayerBase* Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }
    engine::Vector3 AtPlayerFeet() const {
        PlayerBase* player = Player();
        return player ? engine::Vector3{player->transform()->position().x, 0, 0} : engine::Vector3{};
    }
};

BulletBase* FirstOf(const std::vector<BulletBase*>& targets) { return targets.empty() ? nullptr : targets.front(); }

// Balance data could ask for any number of crowns; one countdown adds at most this many.
constexpr int kMaxAltarCopies = 12;

// P2 dark crowns join the pool, every enemy that can act takes P3 % of its maximum hit points as
// dark damage, then the altar leaves.
class AltarBulletScript : public CountdownBullet {
public:
    engine::Ref<DarkCrownBulletScript> bullet;
    engine::Ref<engine::GameObject> effectPrefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("bullet", bullet);
        v("effectPrefab", effectPrefab);
        v("clip", clip);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (!BATTLE_MANAGER) return 0.5f;
        int copies = ParamTag2();
        if (copies > kMaxAltarCopies) {
            engine::Log::Warn(itemKey + " asks for " + std::to_string(copies) + " dark crowns at once; it adds " +
                              std::to_string(kMaxAltarCopies));
            copies = kMaxAltarCopies;
        }
        for (int i = 0; i < copies; ++i) {
            BATTLE_MANAGER->AddBullet(bullet.get(), {}, false);
            BATTLE_MANAGER->ShowAddBullet(bullet.get());
        }
        for (EnemyBase* enemy : BATTLE_MANAGER->EnemyList()) {
            if (!enemy || !enemy->CanOperate()) continue;
            auto attack = GetAttackModel(enemy, false);
            attack->Damage = PercentOf(enemy->HPMax, ParamTag3());
            attack->AttackType = ElementTypeEnum::Dark;
            attack->HitBack = HitBackEnum::None;
            DealOwn(this, enemy, attack);
            ShowVisual(effectPrefab, enemy->GroundPos(), 3.f);
            if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip, true);
        }
        DeleteItself(this);
        return 0.5f;
    }
};

// P2 stacks of later fire for the right neighbour's template.
class AmberBulletScript : public CountdownBullet {
public:
    engine::Ref<LaterFireEnchantScript> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("enchantPrefab", enchantPrefab);
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleRight; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        if (BulletBase* right = FirstOf(targets)) right->AddTemplateEnchant(enchantPrefab.get(), ParamTag2());
        return 0.1f;
    }
};

// P2 high energy and P3 shield.
class ArcaneCubeBulletScript : public CountdownBullet {
public:
    engine::Ref<HighEnergyBuffScript> buff;
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("buff", buff);
        v("effectPrefab", effectPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = Player();
        if (!player) return 0.1f;
        ShowVisual(effectPrefab, player->GroundPos(), 2.f);
        BATTLE_MANAGER->AddBuff(player, buff.get(), ParamTag2());
        player->AddShield(ParamTag3());
        return 0.1f;
    }
};

// A stone thorn joins the player each countdown; the dragon rage counts these in the pool.
class DragonFossilBulletScript : public CountdownBullet {
public:
    engine::Ref<StoneThornScript> petPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("petPrefab", petPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        return BATTLE_MANAGER ? BATTLE_MANAGER->AddPet(petPrefab.get(), 0) : 0.f;
    }
};

// The right neighbour's countdown, where it has one, comes down to 1.
class FastCoolingBulletScript : public CountdownBullet {
public:
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleRight; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        if (BulletBase* right = FirstOf(targets)) right->ForceSetCountdown(1);
        return 0.1f;
    }
};

int FirstBurnStack(ILife& life) {
    for (const auto& b : life.Buffs)
        if (dynamic_cast<BurnBuffScript*>(b.get())) return b->Stack;
    return 0;
}

// P3 shield for every P2 burn stacks on the field, the player's own included.
class FireShieldBulletScript : public CountdownBullet {
public:
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = Player();
        if (!player) return 0.1f;
        int sum = FirstBurnStack(*player);
        for (EnemyBase* enemy : BATTLE_MANAGER->EnemyList())
            if (enemy && !enemy->IsDead) sum += FirstBurnStack(*enemy);
        const int shield = ParamTag2() == 0 ? 0 : sum / ParamTag2() * ParamTag3();
        if (shield > 0) player->AddShield(shield);
        return 0.1f;
    }
};

// P2 blacksmith energy orbs fly from above the player.
class FurnaceHammerBulletScript : public CountdownBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = Player();
        if (!player) return 0.3f;
        // where the orbs start is a look, so it is drawn off the game stream
        auto& looks = BATTLE_MANAGER->Streams.Cosmetic;
        engine::Vector3 point = player->transform()->position();
        point.x += looks.Range(-0.5f, 0.5f);
        point.y += looks.Range(-0.5f, 0.5f) + 1;
        point.z = 0;
        ShowVisual(effectPrefab, point, 2.f);
        BATTLE_MANAGER->AddBlacksmithEnergy(ParamTag2(), point);
        return 0.3f;
    }
};

// P2 protect stacks.
class GodSealBulletScript : public CountdownBullet {
public:
    engine::Ref<ProtectBuffScript> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("buffPrefab", buffPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (PlayerBase* player = Player()) BATTLE_MANAGER->AddBuff(player, buffPrefab.get(), ParamTag2());
        return 0.3f;
    }
};

// P2 critical stacks for every template of the magazine around it, its own included, then it leaves.
class MagnetFluidBulletScript : public CountdownBullet {
public:
    engine::Ref<CriticalEnchantScript> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("enchantPrefab", enchantPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (PlayerBase* player = Player())
            for (const auto& held : player->Magazine) {
                BulletBase* b = held.get();
                if (b && std::abs(b->GetMagazineRow() - GetMagazineRow()) <= 1 &&
                    std::abs(b->GetMagazineCol() - GetMagazineCol()) <= 1)
                    b->AddTemplateEnchant(enchantPrefab.get(), ParamTag2());
            }
        DeleteItself(this);
        return 0.1f;
    }
};

// P2 hit points for this round for every debris bullet of the magazine.
class MeteorGemBulletScript : public CountdownBullet {
public:
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = Player();
        if (!player || player->Magazine.empty()) return 0;
        for (const auto& held : player->Magazine)
            if (auto* debris = dynamic_cast<MeteDebrisBulletScript*>(held.get()); debris && !debris->WaitRemoveAtInstance())
                debris->InstanceHpChange(ParamTag2());
        return 0.1f;
    }
};

// P2 hanging rocks, or as many as the repeat count becomes.
class RockClusterBulletScript : public CountdownBullet {
public:
    engine::Ref<HangingRockScript> petPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("petPrefab", petPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (!BATTLE_MANAGER) return 0;
        float longest = 0;
        for (int i = 0, n = GetRepeatTimes(); i < n; ++i)
            longest = std::max(longest, BATTLE_MANAGER->AddPet(petPrefab.get(), 0));
        return longest;
    }

protected:
    int OnGetRepeatTimes() override { return ParamTag2(); }
};

// A wind cloud over the enemy with the most hit points, striking P2 % of the cut stacks on the field.
class WindCloudBulletScript : public CountdownBullet {
public:
    engine::Ref<WindCloudEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("effectPrefab", effectPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        ILife* target = BATTLE_MANAGER ? BATTLE_MANAGER->GetHighestHpEnemy() : nullptr;
        if (!target) return 0.1f;
        auto* cloud = SpawnEffect(effectPrefab, target);
        cloud->SetRate(ParamTag2());
        cloud->Run(BATTLE_MANAGER->Streams.Game.Range(0.f, 0.25f));
        return 2.f;
    }
};

// Every buff of the player goes, good and bad, then P2 shield.
class WindShieldBulletScript : public CountdownBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = Player();
        if (!player) return 0.1f;
        ShowVisual(effectPrefab, AtPlayerFeet(), 2.f);
        player->RemoveAllBuff();
        player->AddShield(ParamTag2());
        return 0.1f;
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(AltarBulletScript);
ENGINE_REGISTER_COMPONENT(AmberBulletScript);
ENGINE_REGISTER_COMPONENT(ArcaneCubeBulletScript);
ENGINE_REGISTER_COMPONENT(DragonFossilBulletScript);
ENGINE_REGISTER_COMPONENT(FastCoolingBulletScript);
ENGINE_REGISTER_COMPONENT(FireShieldBulletScript);
ENGINE_REGISTER_COMPONENT(FurnaceHammerBulletScript);
ENGINE_REGISTER_COMPONENT(GodSealBulletScript);
ENGINE_REGISTER_COMPONENT(MagnetFluidBulletScript);
ENGINE_REGISTER_COMPONENT(MeteorGemBulletScript);
ENGINE_REGISTER_COMPONENT(RockClusterBulletScript);
ENGINE_REGISTER_COMPONENT(WindCloudBulletScript);
ENGINE_REGISTER_COMPONENT(WindShieldBulletScript);
