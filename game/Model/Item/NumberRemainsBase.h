#pragma once
// Relics active while the run's bullet pool holds enough weight of each required element.
#include <vector>

#include "Model/Item/RemainsBase.h"

class NumberRemainsBase : public RemainsBase {
public:
    struct NumberRemainModel {
        ElementTypeEnum ElementType = ElementTypeEnum::None;
        int ElementNumber = 0;  // pool weight of the element the relic needs
        void Fields(engine::FieldVisitor& v);
    };

    std::vector<NumberRemainModel> activeGroups;         // as the template sets them
    std::vector<NumberRemainModel> runningActiveGroups;  // in use, with the balance overrides

    void Fields(engine::FieldVisitor& v) override;
    const std::vector<NumberRemainModel>& ActiveGroups();

    std::string GetName() override;
    ElementTypeEnum getMainElementType() const override;
    bool CheckElementGroup(const std::vector<ElementTypeEnum>& list) override;
    bool CheckElement(ElementTypeEnum element) override;
    void OnInit() override;
    SealActiveTypeEnum CheckActiveByBullet(ElementTypeEnum element) override;
    bool OnCheckActive() override;
    virtual void OnNumberInit() = 0;

private:
    void initActiveGroup();
    bool checkOtherActive(ElementTypeEnum element) const;
};
