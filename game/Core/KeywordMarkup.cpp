/*
 * Builds the keyword table and turns bracketed words into rich text by it. Build walks the buffs,
 * the keywords, the tags and then the accepted item texts, and since Add keeps the first entry of
 * a shown text, that order decides which one wins a shared name. A caller runs FindMatches on a
 * text, resolves each keyword with Find or FindDirect, and puts the result of Format in place of
 * the token with ReplaceAll. Entries are handed out as pointers into the table, so the table must
 * outlive their use.
 */
#include "Core/KeywordMarkup.h"

#include <algorithm>
#include <stdexcept>

#include "Common/Global.h"
#include "Data/Local.h"

namespace {

using BuffText = Local::BuffText;
using KeywordText = Local::KeywordText;

// The enumeration values in the order the table takes them: ascending, negative values last.
template <class E>
std::vector<E> InTableOrder(std::vector<E> values) {
    // Casting to unsigned moves negative values behind the others: -1 becomes the largest unsigned
    // value, so 7, -1, 3 sorts to 3, 7, -1.
    std::sort(values.begin(), values.end(), [](E a, E b) {
        return static_cast<unsigned>(static_cast<int>(a)) < static_cast<unsigned>(static_cast<int>(b));
    });
    return values;
}

// Build makes buff entries only for the values listed here, so a new buff text needs a place in
// this list. Where it stands doesn't matter, as the list is sorted once on first use.
const std::vector<BuffText>& AllBuffTexts() {
    using E = BuffText;
    static const auto values = InTableOrder<E>(
        {E::BoosterEnchant, E::BurnBuff, E::FrozenBuff, E::PierceEnchant, E::WeakBuff, E::TwinEnchant,
         E::LuckEnchant, E::ProtectBuff, E::LaterFireEnchant, E::FasterFireEnchant, E::StableBuff, E::CutBuff,
         E::TripUpgradeEnchant, E::SpatterEnchant, E::NewLuckEnchant, E::SlashEnchant, E::InjectionEnchant,
         E::SpikeEnchant, E::HardBuff, E::FuryBuff, E::HeavyBuff, E::ChaosChargeBuff, E::ImpactEnchant, E::ElecBuff,
         E::HighEnergyBuff, E::CriticalEnchant, E::DeriveEnchant, E::DemonBladeBuff});
    return values;
}

}  // namespace

// Feeds both the table and the keyword names templates can use (EnumNames), so a value left out is
// unknown to both.
const std::vector<KeywordText>& KeywordMarkup::KeywordTexts() {
    using E = KeywordText;
    static const auto values = InTableOrder<E>(
        {E::None, E::RefreshSkill, E::DeleteSkill, E::Deflagration, E::Shield, E::BulletPower, E::Hit,
         E::FireTypeAttack, E::FurnacePower, E::IceTypeAttack, E::WindTypeAttack, E::ThunderTypeAttack,
         E::MudTypeAttack, E::ExchangePower, E::UpgradeBlacksmithSkill, E::WoodTypeAttack, E::LightTypeAttack,
         E::DarkTypeAttack, E::DoubleUpgrade, E::TripUpgrade, E::SwordSlash, E::Pet_IceBow, E::Pet_FrozenGuard,
         E::Pet_FrozenCore, E::Pet_HangingRock, E::Pet_StoneThorn, E::Pet_ArmorDwarf, E::Pet_IcePrincess,
         E::Pet_Chain, E::Pet_SawBlade, E::Pet_DeathStar, E::Pet_Falcon, E::Pet_StoneAudio, E::Pet_GuardianDragon,
         E::Pet_ZhenBing, E::Pet_ManaCannon, E::Pet_LurkingDemon, E::Pet_SpellBookDark, E::Pet_SpellBookLight,
         E::Pet_SpellBookThunder, E::Pet_SpellBookWind, E::Num_Countdown, E::Heal, E::NoTrip, E::TakeInBag,
         E::TagDelay, E::TagRepeat, E::TagRandomTarget, E::SealSelect2, E::SealSelect3, E::TargetUnit});
    return values;
}

namespace {

// The element whose colour a buff entry takes: its icon number modulo 15, counted from 0.
ElementTypeEnum BuffElement(int iconIndex) {
    // The second modulo brings negative numbers into 0 to 14, as % keeps the sign in C++: 17 gives
    // 2, Thunder, and -1 gives 14, no element.
    switch (((iconIndex % 15) + 15) % 15) {
        case 0: return ElementTypeEnum::Fire;
        case 1: return ElementTypeEnum::Ice;
        case 2: return ElementTypeEnum::Thunder;
        case 3: return ElementTypeEnum::Physical;
        case 4: return ElementTypeEnum::Mud;
        case 5: return ElementTypeEnum::Wood;
        case 6: return ElementTypeEnum::Dark;
        case 7: return ElementTypeEnum::Light;
        default: return ElementTypeEnum::None;
    }
}

// The element keywords and the target word: coloured words that open no card.
bool ColouredOnly(KeywordText key, std::string& colour) {
    // The colour is written only when the result is true; Build passes in a field that already
    // holds the default and relies on it staying.
    switch (key) {
        case KeywordText::FireTypeAttack: colour = Global::GetElementColorStr(ElementTypeEnum::Fire); return true;
        case KeywordText::IceTypeAttack: colour = Global::GetElementColorStr(ElementTypeEnum::Ice); return true;
        case KeywordText::ThunderTypeAttack: colour = Global::GetElementColorStr(ElementTypeEnum::Thunder); return true;
        case KeywordText::WindTypeAttack: colour = Global::GetElementColorStr(ElementTypeEnum::Physical); return true;
        case KeywordText::MudTypeAttack: colour = Global::GetElementColorStr(ElementTypeEnum::Mud); return true;
        case KeywordText::WoodTypeAttack: colour = Global::GetElementColorStr(ElementTypeEnum::Wood); return true;
        case KeywordText::DarkTypeAttack: colour = Global::GetElementColorStr(ElementTypeEnum::Dark); return true;
        case KeywordText::LightTypeAttack: colour = Global::GetElementColorStr(ElementTypeEnum::Light); return true;
        case KeywordText::TargetUnit: colour = "#FF002A"; return true;
        default: return false;
    }
}

// Only the mark itself goes, so "Burns {0} turns" keeps both spaces around it.
std::string WithoutPlaceholders(std::string text) {
    for (const char* placeholder : {"{0}", "{1}", "{2}"}) text = KeywordMarkup::ReplaceAll(text, placeholder, "");
    return text;
}

void Add(KeywordTable& table, const std::string& shown, KeywordValueDataModel entry) {
    table.emplace(shown, std::move(entry));  // the first entry of a shown text stays
}

}  // namespace

namespace KeywordMarkup {

KeywordTable Build(const std::function<bool(const std::string&)>& isBulletKey) {
    KeywordTable table;
    std::string itemKey;
    try {
        for (BuffText buff : AllBuffTexts()) {
            // The enum value doubles as the number of the icon sprite and, through BuffElement,
            // picks the colour.
            const int icon = static_cast<int>(buff);
            const ElementTypeEnum element = BuffElement(icon);
            KeywordValueDataModel entry;
            entry.NeedBold = true;
            entry.NeedShowInfo = true;
            entry.ShowInfo = WithoutPlaceholders(Local::GetBuffLocal(buff, true));
            entry.IconIndex = icon;
            entry.ShowColor = Global::GetElementColor(element);
            entry.ShowColorStr = Global::GetElementColorStr(element);
            Add(table, Local::GetBuffLocal(buff, false), std::move(entry));
        }
        for (KeywordText key : KeywordTexts()) {
            KeywordValueDataModel entry;
            entry.NeedBold = true;
            entry.NeedShowInfo = true;
            entry.ShowInfo = Local::GetKeywordLocal(key, true);
            entry.ShowColor = engine::Color{1, 1, 1, 1};
            entry.ShowColorStr = Global::GetElementColorStr(ElementTypeEnum::None);
            entry.IconIndex = static_cast<int>(key);
            entry.IsNumberKeyword = Local::Name(key).rfind(Global::Param_NumKeywordStart, 0) == 0;
            entry.HideInfo = ColouredOnly(key, entry.ShowColorStr);
            Add(table, Local::GetKeywordLocal(key, false), std::move(entry));
        }
        for (const auto& [tag, name] : engine::EnumNames<TagKeyEnum>::Get()) {
            KeywordValueDataModel entry;
            entry.NeedBold = true;
            entry.NeedShowInfo = false;
            entry.ShowInfo = Local::GetKeywordLocal(name, true);
            // The same colour as the string below: 0.8901961 is 227/255, hex e3. Change both
            // together, as cards take this one and the inline text the other.
            entry.ShowColor = engine::Color{0.8901961f, 0.8039216f, 0.8745098f, 1};
            entry.ShowColorStr = "#e3cddf";
            entry.IconIndex = -1;
            Add(table, Local::GetKeywordLocal(name, false), std::move(entry));
        }
        if (isBulletKey) {
            Local::InitItemLocal();
            for (const auto& [key, text] : Local::V1ItemTextData.Contents) {
                // Set before the key is tested, so an exception from isBulletKey or a later step
                // names the item being read; failures in the earlier loops leave it empty.
                itemKey = key;
                if (!isBulletKey(key)) continue;
                KeywordValueDataModel entry;
                // For a bullet this holds the item key. On an exact match the manager opens a
                // bullet card, looked up by name, and doesn't read it.
                entry.ShowInfo = key;
                entry.NeedBold = true;
                entry.ShowColor = engine::Color{1, 1, 1, 1};
                entry.ShowColorStr = "#FFFFFF";
                entry.IconIndex = -1;
                entry.IsBullet = true;
                Add(table, text, std::move(entry));
            }
        }
    } catch (const std::exception& e) {
        throw std::runtime_error("LoadKeyword Error:" + std::string(e.what()) + "###" + itemKey);
    }
    return table;
}

std::vector<Match> FindMatches(const std::string& text) {
    std::vector<Match> matches;
    size_t from = 0;
    while ((from = text.find('[', from)) != std::string::npos) {
        // The match starts at the first open bracket, so "[a [b]" is one match with the keyword "a
        // [b", and "[]" gives an empty keyword.
        const size_t close = text.find_first_of("]\n", from + 1);
        if (close == std::string::npos) break;
        if (text[close] == '\n') {
            // No bracket before this line break closes on this line: go on after it, or a run of
            // brackets would scan to the break once per bracket.
            from = close + 1;
            continue;
        }
        std::string token = text.substr(from, close - from + 1);
        matches.push_back({token, token.substr(1, token.size() - 2)});
        from = close + 1;
    }
    return matches;
}

const KeywordValueDataModel* FindDirect(const KeywordTable& table, const std::string& keyword) {
    auto it = table.find(keyword);
    return it == table.end() ? nullptr : &it->second;
}

Found Find(const KeywordTable& table, const std::string& keyword) {
    // The exact text goes first, so an entry whose own name holds digits is found before digits
    // are dropped. Otherwise "Burn2" is looked up as "Burn" and reported as a number case.
    if (auto* entry = FindDirect(table, keyword)) return {entry, false};
    std::string noDigits;
    for (char c : keyword)
        if (c < '0' || c > '9') noDigits += c;
    if (auto* entry = FindDirect(table, noDigits)) return {entry, true};
    const std::string countdown = Local::GetKeywordLocal(KeywordText::Num_Countdown, false);
    // Catches what dropping digits misses: if the countdown text is "Countdown", then "Countdown
    // 3" turned into "Countdown " with a trailing space above, but it still starts with the word.
    // The entry can be null here with numberCase set, so callers must test entry.
    if (!countdown.empty() && keyword.size() > countdown.size() && keyword.compare(0, countdown.size(), countdown) == 0)
        return {FindDirect(table, countdown), true};
    return {};
}

std::string IconTag(int iconIndex) { return "<sprite name=\"keywordIcon_" + std::to_string(iconIndex) + "\">"; }

std::string Format(const KeywordValueDataModel& entry, const std::string& keyword) {
    std::string out = "<color=" + entry.ShowColorStr + ">" + keyword + "</color>";
    // The text is wrapped from the inside out: colour, then bold, then the icon in front of both.
    // A negative icon number leaves the icon off.
    if (entry.NeedBold) out = "<b>" + out + "</b>";
    if (entry.IconIndex >= 0) out = IconTag(entry.IconIndex) + out;
    return out;
}

std::string ReplaceAll(std::string text, const std::string& token, const std::string& with) {
    // An empty token would match at every position and the loop would never end.
    if (token.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains the token isn't
    // replaced again.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
    return text;
}

}  // namespace KeywordMarkup
