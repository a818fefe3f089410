/*
 * Hands the members of a skin asset and its entries to a field visitor, each under a fixed name.
 * SkinModel passes its two lists, whose element types bring their own Fields for characters and
 * pets.
 */
#include "Core/SkinModel.h"

#include "engine/core/Registry.h"

void PlayerSkinModel::Fields(engine::FieldVisitor& v) {
    v("Player", Player); v("SmallAvatar", SmallAvatar); v("BigAvatar", BigAvatar);
    v("IdleSprites", IdleSprites); v("WalkSprites", WalkSprites); v("ReadyFireSprites", ReadyFireSprites);
    v("FireSprites", FireSprites); v("FinishFireSprites", FinishFireSprites); v("SkillSprites", SkillSprites);
    v("ReloadSprites", ReloadSprites); v("DeleteSprites", DeleteSprites); v("DeleteEffect", DeleteEffect);
    v("ExchangeEffect", ExchangeEffect); v("OtherPlayerSprite", OtherPlayerSprite);
    v("MagazineSprite", MagazineSprite); v("BlacksmithSprites", BlacksmithSprites); v("ShotSprites", ShotSprites);
}

// The visitor sees the quoted key, so renaming a member leaves its key as it was.
void PetSkinModel::Fields(engine::FieldVisitor& v) {
    v("PetKey", PetKey); v("Skin1", Skin1); v("Skin2", Skin2); v("Skin3", Skin3); v("Skin4", Skin4);
    v("Skin5", Skin5); v("Skin6", Skin6);
}

void SkinModel::Fields(engine::FieldVisitor& v) {
    v("SkinName", SkinName); v("PlayerSkinModels", PlayerSkinModels); v("PetSkinModels", PetSkinModels);
}

ENGINE_REGISTER_COMPONENT(SkinModel);
