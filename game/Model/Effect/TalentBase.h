#pragma once
// A talent of the meta game as the talent menu shows and sells it; battle code asks
// GameManager::CheckPlayerTalent where a talent changes a rule.
#include <string>

#include "Model/BattleContent.h"

class TalentBase : public BattleContent {
public:
    int talentID = 0;
    std::string talentKey;
    std::string TalentInstanceKey;
    bool isBattleInstance = false;
    int unlockConditionKey = 0;
    int unlockPrice = 0;
    std::string icon;
    std::string lockedIcon;

    int TalentID() const { return talentID; }
    const std::string& TalentKey() const { return talentKey; }
    int UnlockConditionKey() const { return unlockConditionKey; }
    int UnlockPrice() const { return unlockPrice; }

    void Init(BattleServices* battleManager);
    virtual std::string GetName();
    virtual std::string GetInfo(bool isTemplate);
    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual void OnInit() {}
};
