// The Normal bullets that act when their countdown reaches zero, not through their hit: the
// scrolls and the bubble act once on their neighbours and leave, the fool's gold sends blacksmith
// energy every round and the frozen guard calls a guard pet.
#include "Common/GameNumbers.h"
#include "Data/Local.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/RowBullet.h"
#include "Item/Remains/MarkerSeals.h"
#include "Life/Pet/HuntingPets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& NormalCountdownBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"CriticalScroll", {}},
        {"DeriveScroll", {}},
        {"GrowScroll", {}},
        {"PowerScroll", {}},
        {"MagicBubble", {}},
        {"FoolishGold", {}},
        {"FrozenGuard", {}},
    };
    return rows;
}

namespace {
using BulletActs::DeleteItself;

// What the family shares: its row, no hit effect, and a countdown of P1 rounds in the magazine.
class CountdownBullet : public RowBullet<NormalCountdownBulletRows> {
public:
    float ActiveEffect(ILife*) override { return 0; }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override {
        RowBullet::onInitData(damage, hp, countdown);
        countdown = ParamTag1();
    }
};

// P2 stacks of its enchant for the left neighbour's template, then the scroll leaves.
template <class E>
class EnchantScrollBullet : public CountdownBullet {
public:
    engine::Ref<E> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("enchantPrefab", enchantPrefab);
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        if (!targets.empty() && targets.front()) targets.front()->AddTemplateEnchant(enchantPrefab.get(), ParamTag2());
        DeleteItself(this);
        return 0.1f;
    }
};

class CriticalScrollBulletScript : public EnchantScrollBullet<CriticalEnchantScript> {};
class DeriveScrollBulletScript : public EnchantScrollBullet<DeriveEnchantScript> {};

// Booster stacks for the left neighbour, two more with an active scroll scriber.
class GrowScrollBulletScript : public CountdownBullet {
public:
    engine::Ref<BoosterEnchantScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        WaitRemove = BulletRemoveType::All;
        const int stack = ParamTag2() + (MarkedSeal<ScrollScriberSealScript>(BATTLE_MANAGER.get()) ? 2 : 0);
        if (!targets.empty() && targets.front()) targets.front()->RunStateHolder()->AddTemplateEnchant(prefab.get(), stack);
        DeleteItself(this);
        return 0.1f;
    }
};

// Lasting power for every bullet of its row, itself included (its own gain leaves with it).
class PowerScrollBulletScript : public CountdownBullet {
public:
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SameRow; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        WaitRemove = BulletRemoveType::All;
        if (!targets.empty()) {
            int power = ParamTag2();
            if (MarkedSeal<ScrollScriberSealScript>(BATTLE_MANAGER.get())) power += 3;
            if (auto* messy = MarkedSeal<MessyWriteSealScript>(BATTLE_MANAGER.get())) power += messy->DmgExt();
            for (BulletBase* b : targets) {
                if (!b) continue;
                b->AddTemplatePower(power);
                b->AddPower(power);
            }
        }
        DeleteItself(this);
        return 0.1f;
    }
};

// In its second round it takes reduceDmg power for good from every bullet around it, then leaves.
class MagicBubbleBulletScript : public CountdownBullet {
public:
    int reduceDmg = 1;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v("reduceDmg", reduceDmg);
    }
    std::string GetInfo(bool) override {
        return FillInfo(Local::GetItemLocal(itemKey, true), {std::to_string(CountDown), std::to_string(reduceDmg)});
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::Around; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        for (BulletBase* b : targets) {
            if (!b) continue;
            b->AddPower(-reduceDmg);
            if (b->Template) b->Template->AddPower(-reduceDmg);
        }
        DeleteItself(this);
        return 0.1f;
    }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override {
        RowBullet::onInitData(damage, hp, countdown);
        countdown = 2;
    }
};

// P2 blacksmith energy orbs fly from beside the player every P1 rounds.
class FoolishGoldBulletScript : public CountdownBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!player) return 0.1f;
        // Where the orbs start is only a look.
        engine::Random& looks = BATTLE_MANAGER->Streams.Cosmetic;
        engine::Vector3 at = player->transform()->position();
        at.x += looks.Range(-0.5f, 0.5f);
        at.y += looks.Range(-0.5f, 0.5f) + 1.f;
        at.z = 0;
        ShowVisual(effectPrefab, at, 2.f);
        BATTLE_MANAGER->AddBlacksmithEnergy(ParamTag2(), at);
        return 0.1f;
    }
};

// A frozen guard pet every P1 rounds; the roster keeps no more guards than the pet allows.
class FrozenGuardBulletScript : public CountdownBullet {
public:
    engine::Ref<FrozenGuardScript> petPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("petPrefab", petPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        return BATTLE_MANAGER ? BATTLE_MANAGER->AddPet(petPrefab.get(), 0) : 0;
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(CriticalScrollBulletScript);
ENGINE_REGISTER_COMPONENT(DeriveScrollBulletScript);
ENGINE_REGISTER_COMPONENT(GrowScrollBulletScript);
ENGINE_REGISTER_COMPONENT(PowerScrollBulletScript);
ENGINE_REGISTER_COMPONENT(MagicBubbleBulletScript);
ENGINE_REGISTER_COMPONENT(FoolishGoldBulletScript);
ENGINE_REGISTER_COMPONENT(FrozenGuardBulletScript);
