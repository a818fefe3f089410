/*
 * Turns text typed into the battle's debug panel into relics and bullets of the running battle.
 * Init stores the battle and the close action and wires the buttons; an add button hands its
 * field's text to AddSeals or AddBullets and writes the returned report back over it. Both split
 * on commas, look keys up in the data models held by GameManager and ask the battle to add what
 * they find. Init has to come first: without a battle, relics are reported as failed and bullet
 * input gives an empty report.
 */
#include "Battle/Manager/DebugManagerScript.h"

#include <charconv>
#include <optional>
#include <vector>

#include "Battle/Manager/BattleManager.h"
#include "Core/GameManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace {
// Every piece between separators, empty ones included.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    // The rest after the last separator is a piece too, so "a,,b" gives "a", "" and "b", and an
    // empty text gives one empty piece.
    parts.push_back(text.substr(from));
    return parts;
}

// A whole decimal number, spaces around it allowed; none for anything else.
std::optional<int> ParseInt(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(' ');
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over by hand.
    if (*begin == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Stopping short of the end rejects "12a"; a number too large for an int comes back as an
    // error and also gives none.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::string Report(const std::string& entry, const char* outcome) { return "[添加" + entry + outcome + "]"; }
}  // namespace

void DebugManagerScript::Fields(engine::FieldVisitor& v) {
    v("tbBullet", tbBullet);
    v("btnBullet", btnBullet);
    v("tbSeal", tbSeal);
    v("btnSeal", btnSeal);
    v("btnClose", btnClose);
}

void DebugManagerScript::Init(BattleManager* battleManager, std::function<void()> closeAction) {
    battle_ = battleManager;
    closeAction_ = std::move(closeAction);
    if (btnBullet) btnBullet->onClick.Add([this] { addBullet(); }, this);
    if (btnSeal) btnSeal->onClick.Add([this] { addSeal(); }, this);
    if (btnClose) btnClose->onClick.Add([this] { Close(); }, this);
}

void DebugManagerScript::Close() {
    // The action runs before the panel is destroyed, so it can still reach the panel.
    if (closeAction_) closeAction_();
    engine::Destroy(gameObject());
}

void DebugManagerScript::addSeal() {
    if (!tbSeal || tbSeal->text().empty()) return;
    tbSeal->setText(AddSeals(tbSeal->text()));
}

void DebugManagerScript::addBullet() {
    if (!tbBullet || tbBullet->text().empty()) return;
    tbBullet->setText(AddBullets(tbBullet->text()));
}

std::string DebugManagerScript::AddSeals(const std::string& field) {
    std::string report;
    if (field.empty()) return report;
    ItemDataModel* items = GameManager::Instance().ItemData.get();
    for (const std::string& entry : Split(field, ',')) {
        RemainsBase* prefab = items ? items->GetRemainsPrefab(entry) : nullptr;
        // A missing data model, an unknown key, no battle and a refusal by the battle all end in a
        // null relic and the same failure report.
        RemainsBase* relic = prefab && battle_ ? battle_->AddRemains(prefab) : nullptr;
        if (relic) relic->Show();
        report += Report(entry, relic ? "成功" : "失败");
    }
    return report;
}

std::string DebugManagerScript::AddBullets(const std::string& field) {
    std::string report;
    if (field.empty() || !battle_) return report;
    BulletDataModel* bullets = GameManager::Instance().BulletData.get();
    for (const std::string& entry : Split(field, ',')) {
        // An entry needs its "#" even with no enchants: "key:1#" has two halves, the second empty,
        // and adds a plain bullet, while "key:1" has one half and is passed over. Entries of the
        // wrong shape or with an unknown key leave no trace in the report.
        const auto halves = Split(entry, '#');
        if (halves.size() != 2) continue;
        const auto head = Split(halves[0], ':');
        if (head.size() != 2) continue;
        BulletBase* prefab = bullets ? bullets->GetBullet(head[0]) : nullptr;
        if (!prefab) continue;

        EnchantDataList enchants;
        bool malformed = false;
        for (const std::string& piece : Split(halves[1], '|')) {
            const auto pair = Split(piece, ':');
            // A piece without exactly one colon, or with an empty or "0" stack, is dropped alone;
            // the bullet still goes in with its other enchants.
            if (pair.size() != 2 || pair[1].empty() || pair[1] == "0") continue;
            const std::optional<int> stack = ParseInt(pair[1]);
            if (!stack) {
                // An unreadable stack rejects the whole entry, including enchants already gathered
                // for it, so no half-enchanted bullet is added.
                malformed = true;
                break;
            }
            if (EnchantBase* enchant = battle_->GetEnchantPrefab(pair[0])) enchants.push_back({enchant, *stack});
        }
        BulletBase* added = malformed ? nullptr : battle_->AddBullet(prefab, enchants, false);
        if (!added) {
            report += Report(entry, "出错");
            continue;
        }
        // The flag is read once the bullet is in: a bad flag leaves it plain, and it was still added.
        if (ParseInt(head[1]) == 1) added->SetTemplateUpgradeLevel(1);
        report += Report(entry, "成功");
    }
    return report;
}

ENGINE_REGISTER_COMPONENT(DebugManagerScript);
