#include "support/ContentCheck.h"

#include <map>
#include <regex>
#include <set>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "Model/BattleContent.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/services/Files.h"
#include "engine/services/Paths.h"

namespace {

// The errors logged while it lives.
class CaughtErrors {
public:
    CaughtErrors()
        : id_(engine::Log::AddListener([this](engine::LogLevel level, const std::string& msg) {
              if (level >= engine::LogLevel::Error) errors_.push_back(msg);
          })) {}
    ~CaughtErrors() { engine::Log::RemoveListener(id_); }
    CaughtErrors(const CaughtErrors&) = delete;
    CaughtErrors& operator=(const CaughtErrors&) = delete;
    // The errors so far, each as a problem of where; they are taken.
    void MoveTo(std::vector<std::string>& problems, const std::string& where) {
        for (const std::string& e : errors_) problems.push_back(where + e);
        errors_.clear();
    }
    void Clear() { errors_.clear(); }

private:
    std::vector<std::string> errors_;
    int id_;
};

// Every battle content class on a template reads the table rows it needs: a missing row is logged.
void CheckRowsRead(std::vector<std::string>& problems) {
    CaughtErrors caught;
    for (const std::string& path : engine::Resources::PathsUnder("")) {
        engine::GameObject* go = engine::Resources::LoadObject(path);
        if (!go) continue;  // reported by CheckAll
        caught.Clear();  // what loading it logged, CheckAll reported
        for (BattleContent* c : go->GetComponentsInChildren<BattleContent>(true)) c->ReadRows();
        caught.MoveTo(problems, "Resources/" + path + ".json: ");
    }
}

template <class Row>
void AddKeys(BalanceKeys& out, const std::string& table, const std::vector<Row>& rows,
             std::string Row::*key) {
    for (const Row& r : rows) out.emplace_back(table, r.*key);
}

constexpr GameLanguage kLanguages[] = {GameLanguage::English, GameLanguage::SChinese, GameLanguage::TChinese};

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
        for (engine::GameObject* go : engine::App::Instance().scenes().GetActiveScene()->GetRootGameObjects())
            engine::DestroyImmediate(go);
    }
}

// The texts of one table in every language, read the way the game reads them.
std::map<GameLanguage, std::map<std::string, std::string>> Texts(TextEnum table) {
    std::map<GameLanguage, std::map<std::string, std::string>> out;
    GameLanguage& current = GameManager::Instance().Config.Language;
    const GameLanguage before = current;
    for (GameLanguage lang : kLanguages) {
        current = lang;
        out[lang] = Local::GetV1LocalContent(table);
    }
    current = before;
    return out;
}

void CheckFamily(const ContentFamily& f, const BalanceRows& rows, std::vector<std::string>& problems) {
    static const std::regex placeholder(R"(\{\d+\})");
    auto texts = Texts(f.texts);
    std::map<std::string, std::string> keys;  // key -> template path
    GameLanguage& language = GameManager::Instance().Config.Language;
    const GameLanguage before = language;
    for (const std::string& folder : f.folders) {
        for (const std::string& path : engine::Resources::PathsUnder(folder)) {
            engine::GameObject* go = engine::Resources::LoadObject(path);
            engine::Component* c = go ? f.member(go) : nullptr;
            if (!c) continue;  // not loaded (reported already) or not of the family
            const std::string where = "Resources/" + path + ".json: " + f.name + " ";
            const std::string key = f.key(c);
            if (key != LastPart(path)) problems.push_back(where + "key \"" + key + "\" is not its template's name");
            if (auto [it, fresh] = keys.emplace(key, path); !fresh)
                problems.push_back(where + "key \"" + key + "\" is taken by " + it->second);
            const std::string& cls = c->ClassName();
            if (cls.empty()) problems.push_back(where + "class is not registered");
            else if (cls.rfind(key, 0) != 0) problems.push_back(where + "class " + cls + " does not begin with key \"" + key + "\"");
            for (GameLanguage lang : kLanguages) {
                const std::string textKey = f.textKey ? f.textKey(c) : key;
                for (const std::string& text : {textKey, textKey + "_Info"})
                    if (!texts[lang].count(text))
                        problems.push_back(where + "has no " + EnumName(f.texts) + " \"" + text + "\" in " + EnumName(lang));
                if (!f.info) continue;
                language = lang;
                Local::ClearCatch();
                const std::string info = f.info(c);
                std::smatch m;
                if (std::regex_search(info, m, placeholder))
                    problems.push_back(where + "GetInfo leaves " + m.str() + " of its " + EnumName(lang) + " _Info unfilled");
            }
        }
    }
    language = before;
    Local::ClearCatch();
    if (!f.balance) return;
    for (const auto& [table, key] : f.balance(rows))
        if (!keys.count(key)) problems.push_back(table + ": a row for \"" + key + "\" names no " + f.name);
}

}  // namespace

const std::vector<ContentFamily>& GameFamilies() {
    // Effects join once their base carries a key.
    static const std::vector<ContentFamily> families = {
        Family<BulletBase>("bullet", {"Item/Bullet", "Item/PlayerBullet"}, TextEnum::ItemText, &BulletBase::itemKey,
                           [](const BalanceRows& r) {
                               BalanceKeys k;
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
        Family<EnemyBase>("enemy", {"Life/Enemy"}, TextEnum::EnemyText, &ILife::LifeKey,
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
            f.textKey = [](engine::Component* c) { return static_cast<EnchantBase*>(c)->TextKey(); };
            return f;
        }(),
    };
    return families;
}

std::vector<std::string> CheckContent(const std::vector<ContentFamily>& families) {
    std::vector<std::string> problems = engine::Resources::CheckAll();
    CheckScenes(problems);
    CheckRowsRead(problems);
    const BalanceRows rows{UserData::GetCoordinateData(true), UserData::GetItemParamData(true)};
    for (const ContentFamily& f : families) CheckFamily(f, rows, problems);
    return problems;
}
