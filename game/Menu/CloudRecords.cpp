/*
 * Turns a JSON text into a save record, or refuses it with a reason. The functions that read keyed
 * records go through the same steps: ReadWhole parses the text and refuses it if a field is
 * unreadable, a KeyCheck walks the keys in the record, and Checked hands the record on only if the
 * walk found nothing wrong. ReadConfig has no keys to walk and adjusts ranges instead. The key
 * checks ask the game's loaded data, so that data must be in place before a record is read.
 */
#include "Menu/CloudRecords.h"

#include <functional>
#include <vector>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/JsonRecord.h"
#include "Data/UserData.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/ItemDataModel.h"
#include "engine/resources/Resources.h"

namespace {

// Collects the first key that names nothing loaded.
class KeyCheck {
public:
    // Empty as long as no key has failed. It is not reset, so each read uses a KeyCheck of its
    // own.
    std::string why;

    // A template below the folder.
    void In(const std::string& folder, const std::string& key, const char* what) {
        Check(key, what, [&] { return engine::Resources::LoadKey<engine::GameObject>(folder, key) != nullptr; });
    }
    // Without loaded bullet data no bullet is known, so any key that is set is refused; relics and
    // items behave the same way.
    void Bullet(const std::string& key) {
        Check(key, "bullet", [&] { return Bullets() && Bullets()->GetBullet(key); });
    }
    void Relic(const std::string& key) {
        Check(key, "relic", [&] { return Items() && Items()->GetRemainsPrefab(key); });
    }
    void Usable(const std::string& key) {
        Check(key, "item", [&] { return Items() && Items()->GetUsableItemPrefab(key); });
    }
    void Skin(const std::string& key) {
        Check(key, "skin", [&] { return GameManager::Instance().GetSkinBySkinName(key) != nullptr; });
    }
    // Anything the collection book shows: a bullet, a relic or an item.
    void Collected(const std::string& key) {
        // The name passes if one of the three tables knows it, as the list does not say which kind
        // it is.
        Check(key, "collected item", [&] {
            return (Bullets() && Bullets()->GetBullet(key)) || (Items() && (Items()->GetRemainsPrefab(key) || Items()->GetUsableItemPrefab(key)));
        });
    }
    // A key that is kept as it stands (battle events used, bans): a plain key is all it must be.
    void Plain(const std::string& key, const char* what) {
        // The lookup accepts everything, which leaves only the plain-key test in Check.
        Check(key, what, [] { return true; });
    }

    // Walks the keys of one run, including the enchants inside each bullet. Kinds with a folder or
    // table are looked up there; weapons, weapon parts, bans and battle events are only tested for
    // being plain keys. A new key field in the model needs a line here to be checked.
    void Record(const PlayingRecordModel& r) {
        In(Global::Path_PlayerPth, r.CurrentPlayerKey, "character");
        In(Global::Path_GameMode, r.CurrentModeKey, "game mode");
        Skin(r.PlayerSkinName);
        Plain(r.CurrentWeaponKey, "weapon");
        Plain(r.ActiveWeaponPart, "weapon part");
        for (const auto& b : r.PlayerStatus.Buffs) In(Global::Path_Buff, b.BuffKey, "buff");
        for (const auto& i : r.UsableItems) Usable(i.ItemKey);
        for (const auto& relic : r.RemainsList) Relic(relic.RemainsKey);
        for (const auto& bullet : r.Bullets) {
            Bullet(bullet.BulletKey);
            for (const auto& e : bullet.EnchantList) In(Global::Path_Enchant, e.EnchantKey, "enchant");
        }
        for (const auto& key : r.BanBools) Plain(key, "ban");
        for (const auto& u : r.HugeUnitList) In(Global::Path_HugeUnit, u.UnitKey, "huge unit");
        for (const auto& b : r.SlotBuffs) In(Global::Path_SlotBuff, b.BuffKey, "slot buff");
        In(Global::Path_Carpet, r.CurrentCarpet.CarpetKey, "carpet");
        for (const auto& b : r.EventBuffs) In(Global::Path_TalentBuff, b.BuffKey, "event buff");
        for (const auto& p : r.Pets) In(Global::Path_Pet, p.PetKey, "pet");
        for (const auto& b : r.UnlimitBuffs) In(Global::Path_UnlimitBuff, b.BuffKey, "unlimited buff");
        for (const auto& key : r.BEUsedList) Plain(key, "battle event");
    }

    // The same walk for the overall progress: the characters with their unlocked modes, and the
    // current selections, which may be empty.
    void Process(const GameProcessModel& p) {
        for (const auto& player : p.PlayerRecords) {
            In(Global::Path_PlayerPth, player.PlayerKey, "character");
            Skin(player.SelectedSkin);
            Plain(player.SelectPartKey, "weapon part");
            for (const auto& unlock : player.UnlockRecords) In(Global::Path_GameMode, unlock.ModeKey, "game mode");
        }
        for (const auto& key : p.UnlockedModeKey) In(Global::Path_GameMode, key, "game mode");
        In(Global::Path_PlayerPth, p.SelectPlayerKey, "character");
        In(Global::Path_GameMode, p.SelectModeKey, "game mode");
        for (const auto& c : p.UnlockedCarpets) In(Global::Path_Carpet, c.CarpetKey, "carpet");
        In(Global::Path_Carpet, p.SelectedCarpet, "carpet");
    }

private:
    static BulletDataModel* Bullets() { return GameManager::Instance().BulletData.get(); }
    static ItemDataModel* Items() { return GameManager::Instance().ItemData.get(); }

    // Empty keys are unset ones.
    void Check(const std::string& key, const char* what, const std::function<bool()>& known) {
        // After the first failure the later checks return at once, so the reason names the first
        // bad key and no further lookups are made.
        if (!why.empty() || key.empty()) return;
        // The form of the key is tested before known runs, so a key that is a path does not reach
        // the resource loader.
        if (!engine::Resources::IsPlainKey(key)) why = std::string("a ") + what + " key that is a path";
        else if (!known()) why = std::string("no ") + what + " \"" + key + "\"";
    }
};

// Stricter than the reader it uses: the lenient reader lists unreadable fields in bad and carries
// on, while here a single one refuses the whole record. Text that makes the reader throw and text
// that yields no record get reasons of their own.
template <class T>
std::optional<T> ReadWhole(const std::string& text, std::string& why) {
    std::vector<std::string> bad;
    std::optional<T> record;
    try {
        record = ReadRecordJsonLenient<T>(text, bad);
    } catch (const std::exception&) {
        why = "not a record of this kind";
        return std::nullopt;
    }
    if (!record) {
        why = "empty";
        return std::nullopt;
    }
    if (!bad.empty()) {
        // Only the first field is named; an ellipsis stands for the others.
        why = "fields that cannot be read: " + bad.front() + (bad.size() > 1 ? ", ..." : "");
        return std::nullopt;
    }
    return record;
}

// Takes the record by value so that it can be moved through without a copy. On failure the record
// is dropped and the reason is passed to the caller.
template <class T>
std::optional<T> Checked(std::optional<T> record, KeyCheck& check, std::string& why) {
    if (check.why.empty()) return record;
    why = check.why;
    return std::nullopt;
}

}  // namespace

namespace CloudRecords {

std::optional<PlayingRecordModel> ReadPlayingRecord(const std::string& text, std::string& why) {
    auto record = ReadWhole<PlayingRecordModel>(text, why);
    if (!record) return std::nullopt;
    KeyCheck check;
    check.Record(*record);
    return Checked(std::move(record), check, why);
}

std::optional<GameProcessModel> ReadProcess(const std::string& text, std::string& why) {
    auto process = ReadWhole<GameProcessModel>(text, why);
    if (!process) return std::nullopt;
    KeyCheck check;
    check.Process(*process);
    return Checked(std::move(process), check, why);
}

std::optional<CollectionModel> ReadCollection(const std::string& text, std::string& why) {
    auto collection = ReadWhole<CollectionModel>(text, why);
    if (!collection) return std::nullopt;
    KeyCheck check;
    for (const auto& key : collection->ItemNames) check.Collected(key);
    return Checked(std::move(collection), check, why);
}

// One KeyCheck covers the kept runs and the last one, so a bad key in one of them refuses the
// whole save. Keys that LastRecord leaves empty pass as unset.
std::optional<BattleSaveModel> ReadBattleSave(const std::string& text, std::string& why) {
    auto save = ReadWhole<BattleSaveModel>(text, why);
    if (!save) return std::nullopt;
    KeyCheck check;
    for (const auto& kept : save->Records) check.Record(kept.playingRecord);
    check.Record(save->LastRecord.playingRecord);
    return Checked(std::move(save), check, why);
}

std::optional<ConfigModel> ReadConfig(const std::string& text, std::string& why) {
    auto config = ReadWhole<ConfigModel>(text, why);
    // Only reached with content when every field could be read: a value out of range is corrected,
    // but an unreadable one still refuses the settings.
    if (config) UserData::KeepInRange(*config);
    return config;
}

}  // namespace CloudRecords
