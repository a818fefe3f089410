// The fifteen talents of the meta game. None acts in a battle: each is a template the talent tree
// sells, and the code a talent changes asks GameManager::CheckPlayerTalent with the talent's id.
// Which class carries which id, its price and its prerequisite are the template's.
#include "Model/Effect/TalentBase.h"
#include "engine/core/Registry.h"

#define CHAMBERS_TALENT(Class)              \
    class Class : public TalentBase {};     \
    ENGINE_REGISTER_COMPONENT(Class)

CHAMBERS_TALENT(DivinationTalentScript);
CHAMBERS_TALENT(EnchantTalentScript);
CHAMBERS_TALENT(EnterpriseTalentScript);
CHAMBERS_TALENT(ExtraShiftTalentScript);
CHAMBERS_TALENT(FirestGoldenTalentScript);
CHAMBERS_TALENT(ForgeCycleTalentScript);
CHAMBERS_TALENT(ForgeIncreaseTalentScript);
CHAMBERS_TALENT(FutureBulletTalentScript);
CHAMBERS_TALENT(GoldTalentScript);
CHAMBERS_TALENT(IdentifiTalentScript);
CHAMBERS_TALENT(MinerTalentScript);
CHAMBERS_TALENT(RedTeaTalentScript);
CHAMBERS_TALENT(SpindleTalentScript);
CHAMBERS_TALENT(TreasureHuntTalentScript);
CHAMBERS_TALENT(WildTalentScript);
