#pragma once
// A mark on one magazine slot that changes the bullet in it; stays for the run.
#include <string>

#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

class SlotBuffBase : public BattleContent {
public:
    std::string buffKey;
    engine::Ref<engine::Image> render;
    int SlotIndex = 0;  // 0 to 11
    std::string SlotBuffInstanceKey;
    int BuffTag1 = 0;
    int BuffTag2 = 0;
    int BuffTag3 = 0;

    const std::string& SlotBuffKey() const { return buffKey; }

    virtual void OnInit() {}
    virtual void OnRemove() {}
    virtual std::string GetName();
    virtual std::string GetInfo() { return ""; }

    // Moves the mark under the view of its magazine slot.
    void Init(BattleServices* battleManager, int index);
    void LoadData(int tag1, int tag2, int tag3);
    void Remove() { OnRemove(); }
    void Fields(engine::FieldVisitor& v) override;
};
