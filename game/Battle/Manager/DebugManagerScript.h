#pragma once
// The developer's panel inside a running battle: relics and bullets (with enchants and the upgrade
// star) are added by typing their keys; each field's text is then replaced by a report per entry.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

class BattleManager;
namespace engine {
class Button;
class InputField;
}  // namespace engine

class DebugManagerScript : public engine::Component {
public:
    // Bullets: "key:upgrade#enchant:stack|enchant:stack", entries separated by ",".
    engine::Ref<engine::InputField> tbBullet;
    engine::Ref<engine::Button> btnBullet;
    // Relics: relic keys separated by ",".
    engine::Ref<engine::InputField> tbSeal;
    engine::Ref<engine::Button> btnSeal;
    engine::Ref<engine::Button> btnClose;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battleManager, std::function<void()> closeAction);
    void addSeal();
    void addBullet();
    // The close button: runs the close action and removes the panel.
    void Close();

    // The report of one relic field or bullet field, without touching any input.
    std::string AddSeals(const std::string& field);
    std::string AddBullets(const std::string& field);

private:
    engine::Ref<BattleManager> battle_;
    std::function<void()> closeAction_;
};
