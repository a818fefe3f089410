// The Legendary bullets that act when their countdown reaches zero, not through their hit: they
// summon pets, stack buffs and shield on the player, or give enchants and power to their left
// neighbour; the potions, the earth ring and the clockworks act once and leave.
#include "Item/Bullet/Legendary/LegendaryCountdownBullets.h"

#include <string>

#include "Buff/StatusBuffs.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Life/Pet/AreaPets.h"
#include "Life/Pet/HuntingPets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& LegendaryCountdownBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"DarkCrown", {}},     {"DemonCrown", {}},    {"DerivePotion", {}}, {"EarthRing", {}},
        {"FastClockwork", {}}, {"IceBlock", {}},      {"PiercePotion", {}}, {"RabbitFoot", {}},
        {"SilverArmor", {}},   {"SlowClockwork", {}}, {"Topaz", {}},
    };
    return rows;
}

void LegendaryCountdownBullet::onInitData(int& damage, int& hp, int& countdown) {
    RowBullet::onInitData(damage, hp, countdown);
    countdown = ParamTag1();
}

PlayerBase* LegendaryCountdownBullet::Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }

engine::Vector3 LegendaryCountdownBullet::AtPlayerFeet() const {
    PlayerBase* player = Player();
    return player ? engine::Vector3{player->transform()->position().x, 0, 0} : engine::Vector3{};
}

void DarkCrownBulletScript::Fields(engine::FieldVisitor& v) {
    LegendaryCountdownBullet::Fields(v);
    v.Required("pet", pet);
}

float DarkCrownBulletScript::OnRunCountDown(const std::vector<BulletBase*>&) {
    if (BATTLE_MANAGER)
        for (int i = 0; i < ParamTag2(); ++i) BATTLE_MANAGER->AddPet(pet.get(), 0);
    return 0.5f;
}

namespace {
using BulletActs::DeleteItself;
using CountdownBullet = LegendaryCountdownBullet;

BulletBase* LeftNeighbour(const std::vector<BulletBase*>& targets) { return targets.empty() ? nullptr : targets.front(); }

// P2 demon blade stacks, then P3 % of the stack the player then holds, rounded down.
class DemonCrownBulletScript : public CountdownBullet {
public:
    engine::Ref<DemonBladeBuffScript> buff;
    engine::Ref<engine::GameObject> effectPrefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("buff", buff);
        v("effectPrefab", effectPrefab);
        v("clip", clip);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = Player();
        if (!player) return 0.1f;
        ShowVisual(effectPrefab, player->CenterPos(), 2.f);
        if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip);
        BATTLE_MANAGER->AddBuff(player, buff.get(), ParamTag2());
        const int stack = player->CheckBuffStack(buff->BuffKey());
        const int more = static_cast<int>(static_cast<float>(stack * ParamTag3()) / 100.f);
        BATTLE_MANAGER->AddBuff(player, buff.get(), more);
        return 0.1f;
    }
};

// P2 stacks of its enchant for the left neighbour's template, then the potion leaves; the pierce
// potion shows the enchant flying over.
template <class E, bool ShowTransfer>
class EnchantPotionBullet : public CountdownBullet {
public:
    engine::Ref<E> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("enchantPrefab", enchantPrefab);
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        if (BulletBase* left = LeftNeighbour(targets)) {
            left->AddTemplateEnchant(enchantPrefab.get(), ParamTag2());
            if (ShowTransfer && BATTLE_MANAGER) BATTLE_MANAGER->ShowEnchantTransfer(gameObject(), left, ElementTypeEnum::Ice);
        }
        DeleteItself(this);
        return 0.1f;
    }
};

class DerivePotionBulletScript : public EnchantPotionBullet<DeriveEnchantScript, false> {};
class PiercePotionBulletScript : public EnchantPotionBullet<PierceEnchantScript, true> {};

// Its damage times P2 as power for good for the left neighbour, then it leaves.
class EarthRingBulletScript : public CountdownBullet {
public:
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        WaitRemove = BulletRemoveType::All;
        if (BulletBase* left = LeftNeighbour(targets)) {
            const int power = CurrentDamage * ParamTag2();
            left->AddTemplatePower(power);
            left->AddPower(power);
        }
        DeleteItself(this);
        return 0.1f;
    }
};

// Two rounds in the magazine, then one stack of its reload enchant for the left neighbour's
// template, and it leaves.
template <class E>
class ClockworkBullet : public CountdownBullet {
public:
    engine::Ref<E> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("enchantPrefab", enchantPrefab);
    }
    std::string GetInfo(bool) override { return FillInfo(Local::GetItemLocal(itemKey, true), {std::to_string(CountDown)}); }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        WaitRemove = BulletRemoveType::All;
        if (BulletBase* left = LeftNeighbour(targets)) left->AddTemplateEnchant(enchantPrefab.get(), 1);
        DeleteItself(this);
        return 0.1f;
    }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override {
        RowBullet::onInitData(damage, hp, countdown);
        countdown = 2;
    }
};

class FastClockworkBulletScript : public ClockworkBullet<FasterFireEnchantScript> {};
class SlowClockworkBulletScript : public ClockworkBullet<LaterFireEnchantScript> {};

// A frozen core joins the player each countdown.
class IceBlockBulletScript : public CountdownBullet {
public:
    engine::Ref<FrozenCoreScript> petPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("petPrefab", petPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        return BATTLE_MANAGER ? BATTLE_MANAGER->AddPet(petPrefab.get(), 0) : 0.f;
    }
};

// P2 stacks of both luck enchants on its own template, for the rest of the battle.
class RabbitFootBulletScript : public CountdownBullet {
public:
    engine::Ref<LuckEnchantScript> luckEnchant;
    engine::Ref<NewLuckEnchantScript> newLuckEnchant;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("_luckEnchant", luckEnchant);
        v.Required("_newLuckEnchant", newLuckEnchant);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        AddTemplateEnchant(luckEnchant.get(), ParamTag2());
        AddTemplateEnchant(newLuckEnchant.get(), ParamTag2());
        return 0.1f;
    }
};

// One removable harmful buff of the life, drawn from the battle's game stream, taken off.
void TakeOffRandomDebuff(BattleServices& battle, ILife& life) {
    std::vector<BuffBase*> debuffs;
    for (const auto& b : life.Buffs)
        if (b && b->CanRemove() && b->IsDebuff()) debuffs.push_back(b.get());
    if (debuffs.empty()) return;
    life.RemoveBuff(debuffs[static_cast<size_t>(battle.Streams.Game.Range(0, static_cast<int>(debuffs.size())))]);
}

// P2 shield, P3 protect stacks, and one harmful buff of the player taken off.
class SilverArmorBulletScript : public CountdownBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    engine::Ref<ProtectBuffScript> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v("effectPrefab", effectPrefab);
        v.Required("buffPrefab", buffPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = Player();
        if (!player) return 0.1f;
        ShowVisual(effectPrefab, AtPlayerFeet(), 3.f);
        player->AddShield(ParamTag2());
        BATTLE_MANAGER->AddBuff(player, buffPrefab.get(), ParamTag3());
        TakeOffRandomDebuff(*BATTLE_MANAGER, *player);
        return 0.1f;
    }
};

// P3 stable stacks, which keep part of the shield past the round, then P2 shield.
class TopazBulletScript : public CountdownBullet {
public:
    engine::Ref<StableBuffScript> buffPrefab;
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("buffPrefab", buffPrefab);
        v("effectPrefab", effectPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = Player();
        if (!player) return 0.1f;
        BATTLE_MANAGER->AddBuff(player, buffPrefab.get(), ParamTag3());
        ShowVisual(effectPrefab, AtPlayerFeet(), 2.f);
        player->AddShield(ParamTag2());
        return 0.1f;
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(DarkCrownBulletScript);
ENGINE_REGISTER_COMPONENT(DemonCrownBulletScript);
ENGINE_REGISTER_COMPONENT(DerivePotionBulletScript);
ENGINE_REGISTER_COMPONENT(EarthRingBulletScript);
ENGINE_REGISTER_COMPONENT(FastClockworkBulletScript);
ENGINE_REGISTER_COMPONENT(IceBlockBulletScript);
ENGINE_REGISTER_COMPONENT(PiercePotionBulletScript);
ENGINE_REGISTER_COMPONENT(RabbitFootBulletScript);
ENGINE_REGISTER_COMPONENT(SilverArmorBulletScript);
ENGINE_REGISTER_COMPONENT(SlowClockworkBulletScript);
ENGINE_REGISTER_COMPONENT(TopazBulletScript);
