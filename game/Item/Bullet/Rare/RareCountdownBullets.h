#pragma once
// The Rare bullets that act when their countdown reaches zero. Declared here are the ones other
// content tests by type (a derived class counts too); the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"

class HarpEffectScript;
class PlayerBase;

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& RareCountdownBulletRows();

// What the family shares: its row, no hit effect, and a countdown of P1 rounds in the magazine.
class RareCountdownBullet : public RowBullet<RareCountdownBulletRows> {
public:
    float ActiveEffect(ILife*) override { return 0; }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override;
    PlayerBase* Player() const;
};

// A harmful stone: every round in the magazine it grows for good, then heals random enemies by
// its damage.
class BlackMagicStoneBulletScript : public RareCountdownBullet {
public:
    int num = 2;
    int dmgExtra = 1;
    void Fields(engine::FieldVisitor& v) override;
    std::string GetInfo(bool isTemplate) override;
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;

protected:
    void onInitData(int& damage, int& hp, int& countdown) override;
};

// P2 power for good.
class DartBulletScript : public RareCountdownBullet {
public:
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;
};

// Its column gains P2 power for good per fire bullet in the magazine.
class FireBladeBulletScript : public RareCountdownBullet {
public:
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;
};

// A harp of light on a random enemy, stronger for every harp the player owns.
class HarpBulletScript : public RareCountdownBullet {
public:
    engine::Ref<HarpEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override;
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;
};
