#pragma once
// What a life shows about itself on the field: the hit-point bar with its number and buff icons
// over an enemy or the portal, the buff row over the character, and the information pop-up that
// pointing at a life opens.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class ILife;
class BuffBase;
class PlayerBase;
namespace engine {
class Canvas;
class Image;
class Text;
}

class EnemyStatusScript : public engine::Component {
public:
    engine::Ref<ILife> Parent;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> hpContainer;
    engine::Ref<engine::Image> hpBar;
    std::vector<std::string> hpBarSprites;  // by fill: up to 20%, 40%, 60%, 80%, above
    engine::Ref<engine::Text> hpShow;
    engine::Ref<engine::GameObject> buffContainer;
    engine::Color normalHpColor = engine::Color::FromBytes(172, 30, 99, 255);
    engine::Color selectedHpColor = engine::Color::FromBytes(238, 11, 46, 255);
    engine::Color normalShieldColor = engine::Color::FromBytes(155, 169, 182, 255);
    engine::Color selectedShieldColor = engine::Color::FromBytes(251, 251, 251, 255);
    int currentHp = 0;
    int currentHpMax = 0;
    int currentShield = 0;
    bool Selected = false;
    bool Visible = false;  // shown and not faded out
    std::vector<engine::Ref<BuffBase>> ShownBuffs;

    void Init(ILife* parent);
    void Show();
    void InitHp(int hpMax, int hp, int shield);
    // A changed maximum with unchanged hit points is not shown.
    void SetHp(int hpMax, int hp, int shield);
    void Select(bool isSelect);
    void AddBuff(BuffBase* buff);
    // The portal's bar fades out while the portal is closed and back in when it opens.
    void FadeOut();
    void FadeIn();
    // The sprite of the bar for a fill of hp out of hpMax.
    static int SpriteBand(int hp, int hpMax);
    // Moves the bar sideways with its life's picture and sizes it with the picture (lives that share
    // a cell stand side by side, shrunk when many crowd in).
    void SetDrawOffset(float x, float scale = 1);
    // Where the bar stands, in the life's units: under its picture, which is one unit tall as drawn.
    static float BarY(float pictureCentreY, float pictureScaleY);
    // The number under the bar takes the bar's hue, lightened to read on the dark lane.
    static engine::Color NumberColor(engine::Color bar);
    void Fields(engine::FieldVisitor& v) override;

    // The bar from its template (built in code when the template is missing), under the life.
    static EnemyStatusScript* Create(ILife* parent);

private:
    void drawHp();
    void drawColor();
};

class PlayerStatusScript : public engine::Component {
public:
    engine::Ref<PlayerBase> Parent;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> buffContainer;

    void Init(PlayerBase* parent);
    void Show();
    void AddBuff(BuffBase* buff);
    void Fields(engine::FieldVisitor& v) override;

    static PlayerStatusScript* Create(PlayerBase* parent);
};

// One buff in a pop-up: its icon and its stack.
class EnemyInfoBuffShowScript : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> info;
    void Fields(engine::FieldVisitor& v) override;
};

// The pop-up of a life: name, marked-up description, hit points with shield, and its buffs.
class LifeInfoScript : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::Text> hpNum;
    engine::Ref<engine::GameObject> buffContainer;
    engine::Ref<EnemyInfoBuffShowScript> buffPrefab;
    std::string key;  // the group of keyword tooltips it opened
    std::vector<engine::Ref<EnemyInfoBuffShowScript>> BuffShows;

    void DestrySelf();
    // The hit-point line: the points, then a white "+shield" while there is one.
    static std::string HpText(int hp, int shield);
    void Fields(engine::FieldVisitor& v) override;

protected:
    void InitLife(ILife* life);
};

class EenemyInfoScript : public LifeInfoScript {
public:
    void Init(ILife* enemy) { InitLife(enemy); }
};

class PlayerInfoScript : public LifeInfoScript {
public:
    void Init(PlayerBase* player);
};
