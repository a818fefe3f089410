/*
 * Reads the game's content and returns what is wrong with it as a list of lines, empty when no
 * check found anything. CheckContent runs the checks in order on one shared list: the resources'
 * own check comes first, then the scenes and the balance files, whose rows go on to the row check
 * and the family checks. Several checks borrow game-wide state, namely the language, the game
 * manager's balance rows and the log, and give it back when done. GameRules and GameFamilies hold
 * what the checks expect of the game's own content.
 */
#include "support/ContentCheck.h"

#include <map>
#include <regex>
#include <set>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/NumberText.h"
#include "Data/UserData.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/BattleContent.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Effect/EffectBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/services/Files.h"
#include "engine/services/Paths.h"

namespace {

// The errors logged while it lives.
class CaughtErrors {
public:
    // Listens from construction to destruction and keeps messages of level Error and above; lower
    // levels are ignored.
    CaughtErrors()
        : id_(engine::Log::AddListener([this](engine::LogLevel level, const std::string& msg) {
              if (level >= engine::LogLevel::Error) errors_.push_back(msg);
          })) {}
    // The listener holds this object's address, so it must not outlive it.
    ~CaughtErrors() { engine::Log::RemoveListener(id_); }
    // A copy would carry the same id and remove the listener a second time, while the listener
    // itself still wrote to the first object.
    CaughtErrors(const CaughtErrors&) = delete;
    CaughtErrors& operator=(const CaughtErrors&) = delete;
    // The errors so far, each as a problem of where; they are taken.
    void MoveTo(std::vector<std::string>& problems, const std::string& where) {
        // Nothing is put between the two parts, so where must end in its own separator, as
        // "Resources/x.json: " does.
        for (const std::string& e : errors_) problems.push_back(where + e);
        errors_.clear();
    }
    void Clear() { errors_.clear(); }

private:
    // Declared before id_ and so constructed first: the list is ready by the time the listener is
    // added.
    std::vector<std::string> errors_;
    int id_;
};

// Every battle content class on a template reads the table and balance rows it needs: a missing
// row is logged.
void CheckRowsRead(std::vector<std::string>& problems) {
    // ReadRows is called on the loaded template itself and returns nothing used here; the errors
    // it logs are the finding. The rows come from the game manager, so CheckContent must put the
    // freshly read ones there before this runs.
    CaughtErrors caught;
    for (const std::string& path : engine::Resources::PathsUnder("")) {
        engine::GameObject* go = engine::Resources::LoadObject(path);
        if (!go) continue;  // reported by CheckAll
        caught.Clear();  // what loading it logged, CheckAll reported
        for (BattleContent* c : go->GetComponentsInChildren<BattleContent>(true)) c->ReadRows();
        caught.MoveTo(problems, "Resources/" + path + ".json: ");
    }
}

// Adds one (table, key) pair for each row. The member pointer lets the same code serve rows whose
// key field differs, such as ItemParamModel::ItemKey and CoordinateUnitModel::TargetKey. The table
// name is what a later problem line starts with.
template <class Row>
void AddKeys(BalanceKeys& out, const std::string& table, const std::vector<Row>& rows,
             std::string Row::*key) {
    for (const Row& r : rows) out.emplace_back(table, r.*key);
}

// The languages that Texts and CheckFamily go through; one left out here has its texts unchecked.
// CheckTranslated names its two Chinese ones itself.
constexpr GameLanguage kLanguages[] = {GameLanguage::English, GameLanguage::SChinese, GameLanguage::TChinese};

// "Item/Bullet/Fire" gives "Fire"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CheckScenes(std::vector<std::string>& problems) {
    const auto folder = engine::Paths::ContentRoot() / "Scenes";
    for (const auto& file : engine::Files::ListFiles(folder, ".json", false)) {
        const std::string where = "Scenes/" + file.filename().string();
        auto text = engine::Files::ReadText(file);
        std::string error;
        if (!text) problems.push_back(where + ": unreadable");
        else if (!engine::Resources::BuildScene(*text, &error, where)) problems.push_back(error);
        // Clears the active scene after each file, also after a failed build that may have left
        // objects behind, so one scene's objects do not pile up on the next. Anything else at the
        // root of that scene goes too, so a caller must keep nothing there.
        for (engine::GameObject* go : engine::App::Instance().scenes().GetActiveScene()->GetRootGameObjects())
            engine::DestroyImmediate(go);
    }
}

// The texts of one table in every language, read the way the game reads them.
std::map<GameLanguage, std::map<std::string, std::string>> Texts(TextEnum table) {
    std::map<GameLanguage, std::map<std::string, std::string>> out;
    // A reference into the live config: assigning it switches the language for the whole game,
    // which is why the old value is put back below. The config is not saved, so the change stays
    // in memory.
    GameLanguage& current = GameManager::Instance().Config.Language;
    const GameLanguage before = current;
    for (GameLanguage lang : kLanguages) {
        current = lang;
        out[lang] = Local::GetV1LocalContent(table);
    }
    current = before;
    return out;
}

// Checks one family in both directions. Going through the templates, it checks each member's key,
// class, texts and info, and collects the keys; afterwards it goes through the balance rows and
// reports those whose key no template had. The second half needs the complete key map, so it comes
// after all the folders.
void CheckFamily(const ContentFamily& f, const BalanceRows& rows, std::vector<std::string>& problems) {
    // Matches a number in braces, such as {0} or {12}, but not {} or {x}. Static, so the pattern
    // is compiled once and not for each family.
    static const std::regex placeholder(R"(\{\d+\})");
    std::map<GameLanguage, std::map<std::string, std::string>> texts;
    if (f.texts) texts = Texts(*f.texts);
    std::map<std::string, std::string> keys;  // key -> template path
    GameLanguage& language = GameManager::Instance().Config.Language;
    const GameLanguage before = language;
    CaughtErrors caught;
    for (const std::string& folder : f.folders) {
        for (const std::string& path : engine::Resources::PathsUnder(folder)) {
            engine::GameObject* go = engine::Resources::LoadObject(path);
            engine::Component* c = go ? f.member(go) : nullptr;
            if (!c) continue;  // not loaded (reported already) or not of the family
            // Drops what loading logged, so that MoveTo at the end of this round reports only what
            // the checks on this member caused.
            caught.Clear();
            const std::string where = "Resources/" + path + ".json: " + f.name + " ";
            // Without a key function the template's name is the key, and the comparison below then
            // holds by itself, as for effects.
            const std::string key = f.key ? f.key(c) : LastPart(path);
            if (key != LastPart(path)) problems.push_back(where + "key \"" + key + "\" is not its template's name");
            // emplace leaves an existing entry as it is, so the message names the first template
            // with the key. The map spans all folders of the family: the same key under
            // Item/Bullet and Item/PlayerBullet is a duplicate.
            if (auto [it, fresh] = keys.emplace(key, path); !fresh)
                problems.push_back(where + "key \"" + key + "\" is taken by " + it->second);
            // Below, rfind with position 0 tests only the start of the name: for key "Fire", class
            // "FireBullet" passes and "BigFire" is reported, unless the family lists the key in
            // classNamedOtherwise.
            const std::string& cls = c->ClassName();
            if (cls.empty()) problems.push_back(where + "class is not registered");
            else if (cls.rfind(key, 0) != 0 && !f.classNamedOtherwise.count(key))
                problems.push_back(where + "class " + cls + " does not begin with key \"" + key + "\"");
            for (GameLanguage lang : kLanguages) {
                // Leaves the whole language loop, so a family without a text table has its info
                // left unchecked as well.
                if (!f.texts) break;
                const std::string textKey = f.textKey ? f.textKey(c) : key;
                // Each member needs two texts in each language, its name and its description: key
                // "Fire" needs "Fire" and "Fire_Info".
                for (const std::string& text : {textKey, textKey + "_Info"})
                    if (!texts[lang].count(text))
                        problems.push_back(where + "has no " + EnumName(*f.texts) + " \"" + text + "\" in " + EnumName(lang));
                if (!f.info) continue;
                language = lang;
                // Cleared after each switch, so that texts kept from the previous language do not
                // answer for this one.
                Local::ClearCatch();
                const std::string info = f.info(c);
                std::smatch m;
                // Stops at the first match, so a description with both {0} and {1} unfilled gives
                // one problem naming the first of them.
                if (std::regex_search(info, m, placeholder))
                    problems.push_back(where + "GetInfo leaves " + m.str() + " of its " + EnumName(lang) + " _Info unfilled");
            }
            caught.MoveTo(problems, where);
        }
    }
    // The language goes back first and the kept texts are cleared after it, so nothing read during
    // the check stays behind.
    language = before;
    Local::ClearCatch();
    if (!f.balance) return;
    // Finds rows that have no effect because of their key: a row for "Fier" is reported when the
    // family only has "Fire".
    for (const auto& [table, key] : f.balance(rows))
        if (!keys.count(key)) problems.push_back(table + ": a row for \"" + key + "\" names no " + f.name);
}

// Every name written in code resolves: a registered class, a buff or relic template of that key.
void CheckNamedInCode(std::span<const NamedInCode> names, std::vector<std::string>& problems) {
    // The same three folders as the relic family in GameFamilies; a folder added there must be
    // added here too, or names of relics in it are reported as missing.
    static const char* const kRelicFolders[] = {"Item/Remains", "Item/PlayerRemains", "LevelItem/Remains"};
    for (const NamedInCode& n : names) {
        if (n.toCome) continue;
        const std::string name(n.name);
        const std::string where = "Common/CodeNames.h: \"" + name + "\" ";
        // There is no default, so a new CodeNameKind passes without a problem until it has a case
        // here.
        switch (n.kind) {
            case CodeNameKind::Class:
                if (!engine::ComponentRegistry::Has(name)) problems.push_back(where + "names no registered class");
                break;
            case CodeNameKind::Buff:
                if (!engine::Resources::LoadKey<BuffBase>("Buff", name)) problems.push_back(where + "names no buff template under Buff/");
                break;
            case CodeNameKind::Relic: {
                bool found = false;
                // The || stops the look-up once a folder has the key, so later folders are not
                // asked.
                for (const char* folder : kRelicFolders) found = found || engine::Resources::LoadKey<RemainsBase>(folder, name);
                if (!found) problems.push_back(where + "names no relic template");
                break;
            }
        }
    }
}

// What the game passes over in the balance files: rows it cannot read, rows of a kind or type it
// has no use for, values its look-ups refuse, and rows that a first one of the same key hides.
BalanceRows CheckBalance(std::vector<std::string>& problems) {
    auto dropped = [&problems](const char* file, const std::vector<std::string>& bad) {
        for (const std::string& line : bad) problems.push_back(std::string("CoreData/") + file + ": the game drops the row " + line);
    };
    std::vector<std::string> bad;
    BalanceRows rows;
    rows.coordinates = UserData::GetCoordinateData(true, &bad);
    dropped("Coordinate.dat", bad);
    // The same list goes to the next reader, so it is emptied first; otherwise lines of one file
    // could be reported under the next file's name.
    bad.clear();
    rows.params = UserData::GetItemParamData(true, &bad);
    dropped("Param.dat", bad);
    bad.clear();
    // Used only for the duplicate check at the end; the wave rows are not part of the returned
    // BalanceRows.
    const std::vector<NormalDatabaseModel> waves = UserData::GetNormalDatabase(true, &bad);
    dropped("Data1.dat", bad);

    const std::string coordinate = "CoreData/Coordinate.dat: ";
    // A value the look-up refuses: no number, below 0, or 0 where 0 means nothing.
    auto refused = [](const CoordinateUnitModel& row, bool decimal, bool allowZero) {
        // An unreadable number leaves v empty, which counts as refused. With "0", an Attack row
        // passes and an Hp row does not; "-1" is refused for every type.
        const std::optional<double> v = decimal ? ParseDecimalText(row.CoordinateValue)
                                                : std::optional<double>(ParseIntText(row.CoordinateValue));
        return !v || *v < 0 || (!allowZero && *v == 0);
    };
    // Holds the key with a second number that tells apart rows which may share a key: the type for
    // enemies, a constant 0 for bullets, the element for relics.
    std::set<std::pair<std::string, int>> seen;
    for (const CoordinateUnitModel& row : rows.coordinates.MonsterList) {
        const int type = static_cast<int>(row.CoordinateType);
        const std::string what = "the enemy row \"" + row.TargetKey + "\" of type " + std::to_string(type);
        bool decimal = false, allowZero = false;
        // Sets how the value is read: Attack and Hp may have decimals, the two ranges are whole
        // numbers, and only Attack may be 0.
        switch (row.CoordinateType) {
            case CoordinateTypeEnum::Attack: decimal = allowZero = true; break;
            case CoordinateTypeEnum::Hp: decimal = true; break;
            case CoordinateTypeEnum::Range:
            case CoordinateTypeEnum::AttackRange: break;
            default:
                problems.push_back(coordinate + what + ": the type is unknown (1001 to 1004)");
                // Skips the value and duplicate checks, since without a known type there is no
                // rule to hold the value to.
                continue;
        }
        if (refused(row, decimal, allowZero)) problems.push_back(coordinate + what + ": the game does not read the value " + row.CoordinateValue);
        // One enemy may have an Hp row and an Attack row, but a second Hp row for the same key is
        // reported, as the first one is the row in use.
        if (!seen.emplace(row.TargetKey, type).second) problems.push_back(coordinate + what + ": a first row of that key and type hides it");
    }
    seen.clear();
    for (const CoordinateUnitModel& row : rows.coordinates.BulletList) {
        const std::string what = "the bullet row \"" + row.TargetKey + "\"";
        if (refused(row, false, true)) problems.push_back(coordinate + what + ": the game does not read the value " + row.CoordinateValue);
        if (!seen.emplace(row.TargetKey, 0).second) problems.push_back(coordinate + what + ": a first row of that key hides it");
    }
    // The second number changes its meaning from list to list, so the set starts empty each time;
    // otherwise a bullet's entry with 0 would clash with a relic of the same key whose element is
    // 0.
    seen.clear();
    for (const CoordinateUnitModel& row : rows.coordinates.SealList) {
        const std::string what = "the relic row \"" + row.TargetKey + "\" of element " + std::to_string(static_cast<int>(row.ElementType));
        if (refused(row, false, false)) problems.push_back(coordinate + what + ": the game does not read the value " + row.CoordinateValue);
        if (!seen.emplace(row.TargetKey, static_cast<int>(row.ElementType)).second)
            problems.push_back(coordinate + what + ": a first row of that key and element hides it");
    }
    // Pointers, so the lists are not copied. Each kind gets its own set, and one key may therefore
    // appear once in every kind, as a bullet with an upgrade row does.
    for (auto [kind, list] : {std::pair{2, &rows.params.BulletParams}, std::pair{3, &rows.params.SealParams},
                              std::pair{4, &rows.params.UpgradeBulletParams}}) {
        std::set<std::string> keys;
        for (const ItemParamModel& row : *list)
            if (!keys.insert(row.ItemKey).second)
                problems.push_back("CoreData/Param.dat: the kind " + std::to_string(kind) + " row \"" + row.ItemKey +
                                   "\": a first row of that kind and key hides it");
    }
    std::set<std::pair<int, int>> waveRows;
    for (const NormalDatabaseModel& row : waves)
        if (!waveRows.emplace(row.Level, row.WaveIndex).second)
            problems.push_back("CoreData/Data1.dat: the row of level " + std::to_string(row.Level) + " wave " +
                               std::to_string(row.WaveIndex) + ": a first row of that level and wave hides it");
    // Rows reported as refused or hidden are still in here; only those the readers dropped are
    // absent. A family check can therefore report the same row again for its key.
    return rows;
}

// Each class on a template visits the fields of the bases it derives from: those of the given
// bases and of every registered class it is one of.
void CheckFieldsVisitBases(const std::vector<FieldsBase>& bases, std::vector<std::string>& problems) {
    engine::GameObject* host = engine::CreateGameObject("fields check");
    host->SetActive(false);  // no Awake: only the fields are asked
    std::map<std::string, std::set<std::string>> registered;  // the fields of a registered class, made once
    // Makes one component of the named class on the inactive host and remembers its fields. The
    // returned reference stays valid while more classes are added, because std::map does not move
    // its entries. A class that cannot be made gets an empty set, so nothing counts as lost from
    // it.
    auto fieldsOfRegistered = [&](const std::string& name) -> const std::set<std::string>& {
        auto it = registered.find(name);
        if (it != registered.end()) return it->second;
        engine::Component* made = host->AddComponent(name);
        return registered[name] = made ? FieldNames([made](engine::FieldVisitor& v) { made->Fields(v); })
                                       : std::set<std::string>{};
    };
    // The names in base that own lacks, joined by commas: base a, b, c against own b gives "a, c".
    // Empty means that nothing was lost.
    auto missing = [](const std::set<std::string>& base, const std::set<std::string>& own) {
        std::string out;
        for (const std::string& f : base)
            if (!own.count(f)) out += (out.empty() ? "" : ", ") + f;
        return out;
    };
    const std::vector<std::string> names = engine::ComponentRegistry::Names();
    std::set<std::string> done;
    for (const std::string& path : engine::Resources::PathsUnder("")) {
        engine::GameObject* go = engine::Resources::LoadObject(path);
        if (!go) continue;
        for (engine::Component* c : go->GetComponentsInChildren<engine::Component>(true)) {
            const std::string& name = c->ClassName();
            // A class is checked once, on the first template that carries it, and the problem
            // names that template. Components without a registered name are passed over.
            if (name.empty() || !done.insert(name).second) continue;
            const std::set<std::string> own = FieldNames([c](engine::FieldVisitor& v) { c->Fields(v); });
            const std::string where = "Resources/" + path + ".json: " + name + ": its Fields does not visit ";
            // The listed bases are asked through their own functions on the same component, so
            // they need not be in the registry; the loop after this one covers the bases that are.
            for (const FieldsBase& base : bases)
                if (base.derives(c))
                    if (std::string lost = missing(base.baseFields(c), own); !lost.empty())
                        problems.push_back(where + base.name + "'s (" + lost + "); an override skips its base's");
            for (const std::string& other : names)
                if (other != name && engine::ComponentRegistry::IsA(c, other))
                    if (std::string lost = missing(fieldsOfRegistered(other), own); !lost.empty())
                        problems.push_back(where + other + "'s (" + lost + "); an override skips its base's");
        }
    }
    // Takes along every component that fieldsOfRegistered added to the host.
    engine::DestroyImmediate(host);
}

// A Chinese text that reads as the English one was left untranslated, unless it is listed.
void CheckTranslated(const std::set<std::pair<TextEnum, std::string>>& same, std::vector<std::string>& problems) {
    // Relies on RemainsText being the last table and on the values running from 0 without gaps; a
    // table placed after it would not be read.
    for (int t = 0; t <= static_cast<int>(TextEnum::RemainsText); ++t) {
        const TextEnum table = static_cast<TextEnum>(t);
        auto texts = Texts(table);
        const auto& english = texts[GameLanguage::English];
        for (GameLanguage lang : {GameLanguage::SChinese, GameLanguage::TChinese}) {
            for (const auto& [key, text] : texts[lang]) {
                auto it = english.find(key);
                const bool listed = same.count({table, key}) != 0;
                // A key that English lacks is not reported here, nor is an empty text, which has
                // nothing to translate.
                if (it != english.end() && it->second == text && !text.empty() && !listed)
                    problems.push_back("Local/" + EnumName(table) + "_" + EnumName(lang) + ".txt: \"" + key +
                                       "\" reads as in English; translate it, or list it as meant to read so");
            }
        }
    }
    // The list is checked as well, so old entries do not linger. An entry holds only if both
    // Chinese texts equal the English one: if the simplified text matches but the traditional one
    // differs, the first pass excuses the match and this pass reports the entry.
    for (const auto& [table, key] : same) {
        auto texts = Texts(table);
        const auto& english = texts[GameLanguage::English];
        auto it = english.find(key);
        // Starts false when English lacks the key, and the && below then never reads it->second.
        bool still = it != english.end();
        for (GameLanguage lang : {GameLanguage::SChinese, GameLanguage::TChinese})
            still = still && texts[lang].count(key) && texts[lang].at(key) == it->second;
        if (!still)
            problems.push_back("Local/" + EnumName(table) + ": \"" + key +
                               "\" is listed as reading as in English in every language, and does not");
    }
}

}  // namespace

// Runs visit with a visitor that records names and leaves the FieldIO alone, so asking a component
// for its fields reads and writes no values through it. A field visited twice counts once.
std::set<std::string> FieldNames(const std::function<void(engine::FieldVisitor&)>& visit) {
    class Names final : public engine::FieldVisitor {
    public:
        std::set<std::string> names;
        void Visit(const char* name, engine::FieldIO&) override { names.insert(name); }
        void VisitRequired(const char* name, engine::FieldIO&) override { names.insert(name); }
    } v;
    visit(v);
    return v.names;
}

// Built on the first call and shared from then on. A family's balance function lists every row
// that must name one of its members; pets, buffs and enchants have none, so the row direction is
// not checked for them.
const std::vector<ContentFamily>& GameFamilies() {
    static const std::vector<ContentFamily> families = {
        Family<BulletBase>("bullet", {"Item/Bullet", "Item/PlayerBullet"}, TextEnum::ItemText, &BulletBase::itemKey,
                           [](const BalanceRows& r) {
                               BalanceKeys k;
                               // Three tables can name a bullet, and each gets its own label so
                               // that a problem line tells which one to correct.
                               AddKeys(k, "Param.dat bullet", r.params.BulletParams, &ItemParamModel::ItemKey);
                               AddKeys(k, "Param.dat upgraded bullet", r.params.UpgradeBulletParams, &ItemParamModel::ItemKey);
                               AddKeys(k, "Coordinate.dat bullet", r.coordinates.BulletList, &CoordinateUnitModel::TargetKey);
                               return k;
                           }),
        Family<RemainsBase>("relic", {"Item/Remains", "Item/PlayerRemains", "LevelItem/Remains"}, TextEnum::RemainsText,
                            &RemainsBase::itemKey,
                            [](const BalanceRows& r) {
                                BalanceKeys k;
                                AddKeys(k, "Param.dat relic", r.params.SealParams, &ItemParamModel::ItemKey);
                                AddKeys(k, "Coordinate.dat relic", r.coordinates.SealList, &CoordinateUnitModel::TargetKey);
                                return k;
                            }),
        Family<EnemyBase>("enemy", {"Life/Enemy"}, Local::EnemyTextTable, &ILife::LifeKey,
                          [](const BalanceRows& r) {
                              BalanceKeys k;
                              AddKeys(k, "Coordinate.dat enemy", r.coordinates.MonsterList, &CoordinateUnitModel::TargetKey);
                              return k;
                          }),
        Family<PetBase>("pet", {"Life/Pet"}, TextEnum::LifeText, &PetBase::itemKey),
        Family<BuffBase>("buff", {"Buff"}, TextEnum::BuffText, &BuffBase::buffKey),
        Family<EventBuffBase>("event buff", {"Buff/EventBuff"}, TextEnum::BuffText, &EventBuffBase::buffKey),
        [] {
            ContentFamily f = Family<EnchantBase>("enchant", {"Enchant"}, TextEnum::BuffText, &EnchantBase::enchantKey);
            // An enchant's texts are looked up under TextKey(), not under its key, while the key
            // still has to match the template's name.
            f.textKey = [](engine::Component* c) { return static_cast<EnchantBase*>(c)->TextKey(); };
            return f;
        }(),
        // Effects have no texts and no key of their own: the template's name is the key.
        ContentFamily{.name = "effect",
                      .folders = {"Effect"},
                      .texts = std::nullopt,
                      .member = [](engine::GameObject* go) -> engine::Component* { return go->GetComponent<EffectCommon>(); },
                      .classNamedOtherwise = {"IceCrystalNew"}},  // the class keeps its name: IceCrystalEffectNewScript
    };
    return families;
}

// The names given to FieldsOf are the ones shown in the problem lines. sameAsEnglish is empty, so
// every non-empty Chinese text that equals its English one is reported.
const ContentRules& GameRules() {
    static const ContentRules rules{
        .families = GameFamilies(),
        .namedInCode = kNamedInCode,
        .fieldsBases = {FieldsOf<BulletBase>("BulletBase"), FieldsOf<RemainsBase>("RemainsBase"),
                        FieldsOf<BuffBase>("BuffBase"), FieldsOf<EventBuffBase>("EventBuffBase"),
                        FieldsOf<SlotBuffBase>("SlotBuffBase"), FieldsOf<EnchantBase>("EnchantBase"),
                        FieldsOf<ILife>("ILife"), FieldsOf<EnemyBase>("EnemyBase"), FieldsOf<PetBase>("PetBase"),
                        FieldsOf<EffectCommon>("EffectCommon"), FieldsOf<BattleEventBase>("BattleEventBase")},
        .sameAsEnglish = {},
    };
    return rules;
}

std::vector<std::string> CheckContent(const ContentRules& rules) {
    // Comes first because it reports the objects that do not load; the later checks skip those
    // without a word.
    std::vector<std::string> problems = engine::Resources::CheckAll();
    CheckScenes(problems);
    const BalanceRows rows = CheckBalance(problems);
    {
        // The classes read their balance rows from the game manager, as in a battle.
        GameManager& gm = GameManager::Instance();
        // Copies of the manager's own rows, put back right after CheckRowsRead. The family checks
        // below run after that, so GetInfo works with the rows the manager had before, not with
        // the ones read here.
        const BalanceRows before{gm.Coordinates, gm.ItemParams};
        gm.Coordinates = rows.coordinates;
        gm.ItemParams = rows.params;
        CheckRowsRead(problems);
        gm.Coordinates = before.coordinates;
        gm.ItemParams = before.params;
    }
    CheckNamedInCode(rules.namedInCode, problems);
    CheckFieldsVisitBases(rules.fieldsBases, problems);
    CheckTranslated(rules.sameAsEnglish, problems);
    for (const ContentFamily& f : rules.families) CheckFamily(f, rows, problems);
    return problems;
}
