#pragma once
// Relics active while one magazine row holds the required elements side by side, in order.
#include <vector>

#include "Model/Item/RemainsBase.h"

class OrderRemainsBase : public RemainsBase {
public:
    std::vector<ElementTypeEnum> activeGroups;  // 1 to 3 elements, in the required order

    void Fields(engine::FieldVisitor& v) override;
    const std::vector<ElementTypeEnum>& ActiveGroups() const { return activeGroups; }

    ElementTypeEnum getMainElementType() const override;
    bool CheckElementGroup(const std::vector<ElementTypeEnum>& list) override;
    bool CheckElement(ElementTypeEnum element) override;
    void OnInit() override { OnOrderInit(); }
    SealActiveTypeEnum CheckActiveByBullet(ElementTypeEnum) override { return SealActiveTypeEnum::None; }
    bool OnCheckActive() override;
    virtual void OnOrderInit() = 0;
};
