/*
 * Loads the bullet templates once at construction and serves them in two ways: random draws per
 * quality from the run pools, and searches by key or shown name across all the lists.
 * InitBattleData has to run before a draw can yield anything, since draws read only the pools it
 * fills, while the searches also work without it. The lists hold plain pointers, so one template
 * can sit in an origin list and a run pool at once.
 */
#include "Model/Item/BulletDataModel.h"

#include <algorithm>

#include "Common/Global.h"
#include "Common/SystemHelper.h"
#include "Core/GameManager.h"
#include "Core/MainBackManager.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {
// The position here is the slot used by the constructor, runPools_ and QualityIndex. They have to
// stay in step, or a quality would draw from another one's pool.
constexpr ItemQualityEnum kQualities[] = {ItemQualityEnum::Normal, ItemQualityEnum::Rare, ItemQualityEnum::Epic,
                                          ItemQualityEnum::Legendary};
// Entry c here picks row c of the table in CharacterList, so a new character needs a row there at
// the same position.
constexpr PlayerEnum kCharacters[] = {PlayerEnum::LittleMagician, PlayerEnum::Judge, PlayerEnum::Mage,
                                      PlayerEnum::DragonWarrior, PlayerEnum::Succubus};

// A value outside the three listed, such as None, lands on slot 0 with Normal, so it reads the
// normal pool instead of indexing out of range.
int QualityIndex(ItemQualityEnum q) {
    switch (q) {
        case ItemQualityEnum::Rare: return 1;
        case ItemQualityEnum::Epic: return 2;
        case ItemQualityEnum::Legendary: return 3;
        default: return 0;
    }
}

// Every template directly in a folder, prepared for cards.
BulletDataModel::List LoadFolder(const std::string& folder) {
    BulletDataModel::List out;
    for (BulletBase* b : engine::Resources::LoadAll<BulletBase>(folder)) {
        // This runs on the shared template itself, not on a copy, so whoever holds the pointer
        // sees its effect.
        b->InfoInit(0);
        out.push_back(b);
    }
    return out;
}
}  // namespace

// The game manager, a layer down, loads the catalogue and asks it for bullet keys through these.
CHAMBERS_INSTALL_HOOK(GameManager::LoadBulletData, [] { return std::make_shared<BulletDataModel>(); });
CHAMBERS_INSTALL_HOOK(GameManager::HasBullet, [](BulletDataModel& bullets, const std::string& itemKey) {
    return bullets.GetBullet(itemKey) != nullptr;
});
// The back object opens the card of a bullet that a text names through this.
CHAMBERS_INSTALL_HOOK(MainBackManager::BulletCardByName, [](const std::string& shownName) -> std::optional<BulletCard> {
    // The optional stays empty both when no catalogue is loaded and when no bullet has that name.
    BulletDataModel* bullets = GameManager::Instance().BulletData.get();
    BulletBase* named = bullets ? bullets->GetBulletByName(shownName) : nullptr;
    return named ? std::optional(named->Card()) : std::nullopt;
});

BulletDataModel::BulletDataModel() {
    List* origins[] = {&OriginNormalBullet, &OriginRareBullet, &OriginEpicBullet, &OriginLegendaryBullet};
    // Slot q ties list and folder together: q = 2 fills OriginEpicBullet from the folder named
    // after kQualities[2], Epic.
    for (int q = 0; q < 4; ++q) *origins[q] = LoadFolder(Global::Path_Bullet + EnumName(kQualities[q]));
    for (PlayerEnum p : kCharacters)
        for (ItemQualityEnum q : kQualities)
            *CharacterList(p, q) = LoadFolder(Global::Path_PlayerBullet + EnumName(p) + "/" + EnumName(q));
}

BulletDataModel::List* BulletDataModel::CharacterList(PlayerEnum player, ItemQualityEnum quality) {
    // The table holds addresses of this object's own members, so it is built on each call. Mage
    // with Epic gives c = 2 and QualityIndex 2, thus MageEpicBullet.
    List* rows[5][4] = {
        {&LittleMagicianNormalBullet, &LittleMagicianRareBullet, &LittleMagicianEpicBullet, &LittleMagicianLegendaryBullet},
        {&JudgeNormalBullet, &JudgeRareBullet, &JudgeEpicBullet, &JudgeLegendaryBullet},
        {&MageNormalBullet, &MageRareBullet, &MageEpicBullet, &MageLegendaryBullet},
        {&DragonWarriorNormalBullet, &DragonWarriorRareBullet, &DragonWarriorEpicBullet, &DragonWarriorLegendaryBullet},
        {&SuccubusNormalBullet, &SuccubusRareBullet, &SuccubusEpicBullet, &SuccubusLegendaryBullet},
    };
    for (int c = 0; c < 5; ++c)
        if (kCharacters[c] == player) return rows[c][QualityIndex(quality)];
    return nullptr;
}

// Rebuilds the four run pools for one character: the origin bullets whose element it can use, then
// its own bullets without that filter. A value that names no character gets the full origin lists.
// Each call replaces the former pools.
void BulletDataModel::InitBattleData(PlayerEnum player) {
    const List* origins[] = {&OriginNormalBullet, &OriginRareBullet, &OriginEpicBullet, &OriginLegendaryBullet};
    const bool character = CharacterList(player, ItemQualityEnum::Normal) != nullptr;
    // Stays empty when the player template can't be loaded; the pools then hold just the
    // character's own bullets.
    std::vector<ElementTypeEnum> filter;
    if (character)
        if (auto* t = engine::Resources::Load<PlayerBase>(Global::Path_PlayerPth + EnumName(player)))
            filter = t->usableElementTypes;
    for (int q = 0; q < 4; ++q) {
        List built;
        for (BulletBase* b : *origins[q])
            if (!character || std::find(filter.begin(), filter.end(), b->ElementType) != filter.end()) built.push_back(b);
        if (character) {
            const List& own = *CharacterList(player, kQualities[q]);
            built.insert(built.end(), own.begin(), own.end());
        }
        runPools_[q] = std::move(built);
    }
    built_ = true;
    // These point at the array slots, not at the vectors' contents, so they stay valid when a
    // later call moves new lists in.
    NormalBullet = &runPools_[0];
    RareBullet = &runPools_[1];
    EpicBullet = &runPools_[2];
    LegendaryBullet = &runPools_[3];
}

BulletDataModel::List& BulletDataModel::pool(ItemQualityEnum quality) { return runPools_[QualityIndex(quality)]; }

// Tests candidates in random order and stops at the first that passes, so keep need not be cheap
// for the whole pool. Null when none passes or the pool is empty.
BulletBase* BulletDataModel::firstRandom(ItemQualityEnum quality, const std::function<bool(BulletBase*)>& keep) {
    for (BulletBase* b : SystemHelper::RandomOrder(pool(quality)))
        if (keep(b)) return b;
    return nullptr;
}

BulletBase* BulletDataModel::GetBullet(ItemQualityEnum quality) {
    return firstRandom(quality, [](BulletBase* b) { return !b->disablePool && !b->gemBullet; });
}

// Walks one random order of the pool, so no entry is taken twice, and returns fewer than num when
// the filters leave less. With num = 2 and five entries passing, the loop stops once out holds 2;
// a num of 0 or less gives an empty list.
BulletDataModel::List BulletDataModel::GetBullet(ItemQualityEnum quality, int num,
                                                 const std::vector<std::string>* excludes, bool isGem,
                                                 ElementTypeEnum elementType) {
    List out;
    for (BulletBase* b : SystemHelper::RandomOrder(pool(quality))) {
        if (static_cast<int>(out.size()) >= num) break;
        if (b->disablePool || b->gemBullet != isGem) continue;
        if (elementType != ElementTypeEnum::None && b->ElementType != elementType) continue;
        // A null excludes rules out nothing. Templates are compared by itemKey, not by pointer.
        if (excludes && std::find(excludes->begin(), excludes->end(), b->itemKey) != excludes->end()) continue;
        out.push_back(b);
    }
    return out;
}

// No shuffle here: the whole matching set comes back in pool order, origin bullets before the
// character's own.
BulletDataModel::List BulletDataModel::GetBullet(ItemQualityEnum quality, ElementTypeEnum element) {
    List out;
    for (BulletBase* b : pool(quality))
        if (b && !b->disablePool && !b->gemBullet && b->ElementType == element) out.push_back(b);
    return out;
}

BulletBase* BulletDataModel::GetGemBullet(ItemQualityEnum quality) {
    return firstRandom(quality, [](BulletBase* b) { return b->gemBullet; });
}

// An empty elements list matches no bullet, so the result is null.
BulletBase* BulletDataModel::GetGemBullet(ItemQualityEnum quality, const std::vector<ElementTypeEnum>& elements) {
    return firstRandom(quality, [&elements](BulletBase* b) {
        return b->gemBullet && std::find(elements.begin(), elements.end(), b->ElementType) != elements.end();
    });
}

BulletDataModel::List BulletDataModel::GetGemBullets(ItemQualityEnum quality) {
    List out;
    for (BulletBase* b : SystemHelper::RandomOrder(pool(quality)))
        if (b->gemBullet) out.push_back(b);
    return out;
}

// The search order decides between equal matches: run pools, then origin lists, then character
// lists. Going past the pools also finds bullets the current character can't draw, and bullets
// asked for before the first InitBattleData.
BulletBase* BulletDataModel::find(const std::function<bool(BulletBase*)>& match) {
    std::vector<const List*> order;
    if (built_)
        for (const List& p : runPools_) order.push_back(&p);
    for (const List* o : {&OriginNormalBullet, &OriginRareBullet, &OriginEpicBullet, &OriginLegendaryBullet})
        order.push_back(o);
    for (PlayerEnum p : kCharacters)
        for (ItemQualityEnum q : kQualities) order.push_back(CharacterList(p, q));
    for (const List* list : order)
        for (BulletBase* b : *list)
            if (b && match(b)) return b;
    return nullptr;
}

BulletBase* BulletDataModel::GetBullet(const std::string& bulletKey) {
    return find([&bulletKey](BulletBase* b) { return b->itemKey == bulletKey; });
}

// Two bullets that share a name give the first one in the search order of find.
BulletBase* BulletDataModel::GetBulletByName(const std::string& bulletName) {
    return find([&bulletName](BulletBase* b) { return b->GetName() == bulletName; });
}

BulletBase* BulletDataModel::RequireBullet(const std::string& bulletKey) {
    BulletBase* found = GetBullet(bulletKey);
    // The reported keys are kept as long as this object, so a key missing in one run is not logged
    // again in the next.
    if (!found && std::find(reportedMissing_.begin(), reportedMissing_.end(), bulletKey) == reportedMissing_.end()) {
        reportedMissing_.push_back(bulletKey);
        engine::Log::Warn("bullet catalogue: no bullet \"" + bulletKey + "\"; left out of the pool");
    }
    return found;
}
