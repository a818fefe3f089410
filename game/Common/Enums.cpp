/*
 * Holds the tables that pair enum values with their text, and turns values into names from them.
 * Each Get() hands out a view of one table, and the EnumName overloads pass that view to NameOf,
 * so a name is written in one place only. A new member of a named enum needs an entry in its table
 * here as well as its line in the header; without one, EnumName falls back on the number.
 */
#include "Common/Enums.h"

namespace {
// Searches the table from the front, so if two members shared a value the earlier entry would give
// the name. The scan is linear, which suits tables this short.
template <class E>
std::string NameOf(E value, std::span<const std::pair<E, const char*>> names) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    // No entry matched, as for a combination of flags: LittleMagician | Judge is 1 | 2 = 3, which
    // no player entry holds, so the result is "3".
    return std::to_string(static_cast<int>(value));
}
}  // namespace

std::span<const std::pair<ElementTypeEnum, const char*>> engine::EnumNames<ElementTypeEnum>::Get() {
    using E = ElementTypeEnum;
    // The returned span does not own the entries. Being static keeps them alive after the call; a
    // plain local array would leave the span dangling. The same holds for every table below.
    static const std::pair<E, const char*> names[] = {
        {E::None, "None"}, {E::Fire, "Fire"}, {E::Ice, "Ice"}, {E::Thunder, "Thunder"}, {E::Wood, "Wood"},
        {E::Physical, "Physical"}, {E::Dark, "Dark"}, {E::Light, "Light"}, {E::Mud, "Mud"},
        {E::Heart, "Heart"}, {E::Chaos, "Chaos"}, {E::Other, "Other"}};
    return names;
}

std::string EnumName(ElementTypeEnum v) { return NameOf(v, engine::EnumNames<ElementTypeEnum>::Get()); }

std::span<const std::pair<ItemQualityEnum, const char*>> engine::EnumNames<ItemQualityEnum>::Get() {
    using E = ItemQualityEnum;
    static const std::pair<E, const char*> names[] = {
        {E::None, "None"}, {E::Normal, "Normal"}, {E::Rare, "Rare"}, {E::Epic, "Epic"}, {E::Legendary, "Legendary"}};
    return names;
}

// Round types have a table but no EnumName overload, as do tag keys and bullet relations further
// down, so their names serve only code that reads EnumNames directly.
std::span<const std::pair<RoundTypeEnum, const char*>> engine::EnumNames<RoundTypeEnum>::Get() {
    using E = RoundTypeEnum;
    static const std::pair<E, const char*> names[] = {
        {E::BlankRound, "BlankRound"}, {E::EnemyRound, "EnemyRound"}, {E::EliminateRound, "EliminateRound"},
        {E::CustomeRound, "CustomeRound"}};
    return names;
}

std::string EnumName(ItemQualityEnum v) { return NameOf(v, engine::EnumNames<ItemQualityEnum>::Get()); }

std::span<const std::pair<PlayerEnum, const char*>> engine::EnumNames<PlayerEnum>::Get() {
    using E = PlayerEnum;
    // Everyone is 1024, a bit of its own, so a set of the five players (1 + 2 + 4 + 8 + 16 = 31)
    // does not come out as "Everyone" but as "31".
    static const std::pair<E, const char*> names[] = {
        {E::LittleMagician, "LittleMagician"}, {E::Judge, "Judge"}, {E::Mage, "Mage"},
        {E::DragonWarrior, "DragonWarrior"}, {E::Succubus, "Succubus"}, {E::Everyone, "Everyone"}};
    return names;
}

std::string EnumName(PlayerEnum v) { return NameOf(v, engine::EnumNames<PlayerEnum>::Get()); }

std::span<const std::pair<GameModeEnum, const char*>> engine::EnumNames<GameModeEnum>::Get() {
    using E = GameModeEnum;
    static const std::pair<E, const char*> names[] = {{E::NormalMode, "NormalMode"}, {E::EchoMode, "EchoMode"}};
    return names;
}

std::string EnumName(GameModeEnum v) { return NameOf(v, engine::EnumNames<GameModeEnum>::Get()); }

std::span<const std::pair<GameLanguage, const char*>> engine::EnumNames<GameLanguage>::Get() {
    using E = GameLanguage;
    // None has an entry too, so a language of 0 gives "None" and not "0".
    static const std::pair<E, const char*> names[] = {
        {E::None, "None"}, {E::SChinese, "SChinese"}, {E::TChinese, "TChinese"}, {E::English, "English"},
        {E::Spanish, "Spanish"}};
    return names;
}

std::string EnumName(GameLanguage v) { return NameOf(v, engine::EnumNames<GameLanguage>::Get()); }

std::span<const std::pair<TextEnum, const char*>> engine::EnumNames<TextEnum>::Get() {
    using E = TextEnum;
    static const std::pair<E, const char*> names[] = {
        {E::LifeText, "LifeText"}, {E::ItemText, "ItemText"}, {E::EnemyText, "EnemyText"},
        {E::BuffText, "BuffText"}, {E::UIText, "UIText"}, {E::KeywordText, "KeywordText"},
        {E::RemainsText, "RemainsText"}};
    return names;
}

std::string EnumName(TextEnum v) { return NameOf(v, engine::EnumNames<TextEnum>::Get()); }

std::span<const std::pair<GameChannelEnum, const char*>> engine::EnumNames<GameChannelEnum>::Get() {
    using E = GameChannelEnum;
    static const std::pair<E, const char*> names[] = {
        {E::Steam, "Steam"}, {E::TapTap, "TapTap"}, {E::iPhoneCN, "iPhoneCN"},
        {E::iPhoneGlobal, "iPhoneGlobal"}, {E::Google, "Google"}, {E::SteamCN, "SteamCN"}};
    return names;
}

std::string EnumName(GameChannelEnum v) { return NameOf(v, engine::EnumNames<GameChannelEnum>::Get()); }

std::span<const std::pair<AchievementEnum, const char*>> engine::EnumNames<AchievementEnum>::Get() {
    using E = AchievementEnum;
    // The entries follow the order of the enum, from Level1 (0) to SocialLess (52), but the lookup
    // compares values, so their order carries no meaning. Dropping an entry would turn that
    // achievement's name into its number, "52" for the last.
    static const std::pair<E, const char*> names[] = {
        {E::Level1, "Level1"}, {E::Level2, "Level2"}, {E::Level3, "Level3"}, {E::Level4, "Level4"},
        {E::Level5, "Level5"}, {E::Level6, "Level6"}, {E::Level7, "Level7"}, {E::Level8, "Level8"},
        {E::Level9, "Level9"}, {E::Level10, "Level10"}, {E::Level11, "Level11"}, {E::Level12, "Level12"},
        {E::Level13, "Level13"}, {E::Level14, "Level14"}, {E::Level15, "Level15"},
        {E::SealMaster, "SealMaster"}, {E::SealStudent, "SealStudent"}, {E::LostHome, "LostHome"},
        {E::FireLearn, "FireLearn"}, {E::IceLearn, "IceLearn"}, {E::WindLearn, "WindLearn"},
        {E::StoneLearn, "StoneLearn"}, {E::ThunderLearn, "ThunderLearn"}, {E::LightLearn, "LightLearn"},
        {E::FullPower, "FullPower"}, {E::FireBomb, "FireBomb"}, {E::FireAndIce, "FireAndIce"},
        {E::Domino, "Domino"}, {E::WildExplo, "WildExplo"}, {E::HuntingGiants, "HuntingGiants"},
        {E::BadHunter, "BadHunter"}, {E::HolyFire, "HolyFire"}, {E::MoonPower, "MoonPower"},
        {E::SunPower, "SunPower"}, {E::ChurchArm, "ChurchArm"}, {E::Interrogation, "Interrogation"},
        {E::BirdDroppings, "BirdDroppings"}, {E::GrassCutter, "GrassCutter"},
        {E::CosmicEnergy, "CosmicEnergy"}, {E::Explorer, "Explorer"}, {E::Rock, "Rock"},
        {E::Pyramid, "Pyramid"}, {E::Dungeon, "Dungeon"}, {E::IceDisaster, "IceDisaster"},
        {E::ArmorTime, "ArmorTime"}, {E::WeaponMaster, "WeaponMaster"}, {E::ImpactN, "ImpactN"},
        {E::ThunderStrike, "ThunderStrike"}, {E::AllChicken, "AllChicken"}, {E::Art, "Art"},
        {E::DragonFans, "DragonFans"}, {E::Diet, "Diet"}, {E::SocialLess, "SocialLess"}};
    return names;
}

std::string EnumName(AchievementEnum v) { return NameOf(v, engine::EnumNames<AchievementEnum>::Get()); }

std::span<const std::pair<TagKeyEnum, const char*>> engine::EnumNames<TagKeyEnum>::Get() {
    using E = TagKeyEnum;
    // The entries are the single bits, plus TagNone for 0. A combination such as TagRandom |
    // TagDelay (1 | 4 = 5) has no entry of its own.
    static const std::pair<E, const char*> names[] = {
        {E::TagNone, "TagNone"}, {E::TagRandom, "TagRandom"}, {E::TagRepeat, "TagRepeat"},
        {E::TagDelay, "TagDelay"}, {E::Test2, "Test2"}};
    return names;
}

std::span<const std::pair<BulletRelativeEnum, const char*>> engine::EnumNames<BulletRelativeEnum>::Get() {
    using E = BulletRelativeEnum;
    // All is the plain value 6, not a union of the others: this enum has no flag operators and is
    // declared with plain names, so its values are compared whole.
    static const std::pair<E, const char*> names[] = {
        {E::None, "None"},         {E::SingleLeft, "SingleLeft"}, {E::MultiLeft, "MultiLeft"},
        {E::SingleRight, "SingleRight"}, {E::MultiRight, "MultiRight"}, {E::SameRow, "SameRow"},
        {E::All, "All"},           {E::OnlySelf, "OnlySelf"},     {E::Around, "Around"}};
    return names;
}
