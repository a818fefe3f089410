#pragma once
// A skin: per character the looks that replace its default pictures and animations.
// Sprites are names; a sprite sequence is a list of names.
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

struct OtherSpriteModel {
    std::vector<std::string> OtherSprites1, OtherSprites2, OtherSprites3, OtherSprites4, OtherSprites5, OtherSprites6;

    void Fields(engine::FieldVisitor& v) {
        v("OtherSprites1", OtherSprites1); v("OtherSprites2", OtherSprites2); v("OtherSprites3", OtherSprites3);
        v("OtherSprites4", OtherSprites4); v("OtherSprites5", OtherSprites5); v("OtherSprites6", OtherSprites6);
    }
};

struct PlayerSkinModel {
    PlayerEnum Player = PlayerEnum::LittleMagician;
    std::string SmallAvatar;
    std::string BigAvatar;
    std::vector<std::string> IdleSprites, WalkSprites, ReadyFireSprites, FireSprites, FinishFireSprites,
        SkillSprites, ReloadSprites, DeleteSprites, DeleteEffect, ExchangeEffect;
    OtherSpriteModel OtherPlayerSprite;
    std::string MagazineSprite;
    std::vector<std::string> BlacksmithSprites, ShotSprites;

    void Fields(engine::FieldVisitor& v);
};

struct PetSkinModel {
    std::string PetKey;
    std::vector<std::string> Skin1, Skin2, Skin3, Skin4, Skin5, Skin6;

    void Fields(engine::FieldVisitor& v);
};

// A skin data asset: a template under the resource folder "Skin" carrying this component.
class SkinModel : public engine::Component {
public:
    std::string SkinName;
    std::vector<PlayerSkinModel> PlayerSkinModels;
    std::vector<PetSkinModel> PetSkinModels;

    void Fields(engine::FieldVisitor& v) override;
};

// One entry of a character's skin list.
struct OwnedSkinModel {
    PlayerEnum Player = PlayerEnum::LittleMagician;
    std::string SkinName;
    std::string SkinShowName;  // text key of the shown name
    int Index = 0;
    std::string SmallAvatar;
    std::string BigAvatar;
};
