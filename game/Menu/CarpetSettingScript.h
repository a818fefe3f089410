#pragma once
// The carpet menu: the carpets in a carousel by price, each owned or with its price; a press buys
// the one in the middle when the crystals suffice, a further press makes it the carpet of the runs
// to come.
#include <functional>
#include <string>
#include <vector>

#include "Menu/MenuScreen.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine
class CarpetBase;

class CarpetShowPointScript : public engine::Component {
public:
    engine::Ref<engine::Image> render;
    std::string unlocked, locked;

    void Fields(engine::FieldVisitor& v) override;
    void Init(bool isUnlocked);
    void Unlock();
};

class CarpetShowScript : public engine::Component {
public:
    engine::Ref<engine::Image> render, lockRender, priceIcon;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<CarpetShowPointScript> pointPrefab;

    engine::Ref<CarpetBase> Carpet;
    bool Unlocked = false;
    engine::Ref<CarpetShowPointScript> point;

    void Fields(engine::FieldVisitor& v) override;
    CarpetShowPointScript* Init(CarpetBase* carpet);
    // Buys the carpet for its price; false when it is owned already or the crystals fall short.
    bool Unlock();

    // Owned: the default ones and the ones bought.
    static bool Owned(const CarpetBase& carpet);

private:
    void showOwned(bool owned);
};

class CarpetSettingScript : public MenuPanel {
public:
    static constexpr float kFade = 0.25f;
    static constexpr float kSlide = 0.25f;
    static constexpr float kDestroyDelay = 0.1f;

    // ---- template
    engine::Ref<engine::GameObject> showContainer;
    engine::Ref<CarpetShowScript> showPrefab;
    engine::Ref<engine::GameObject> leftPointContainer, rightPointContainer;
    engine::Ref<engine::Button> btnLeft, btnRight, btnSelect, btnBack;
    engine::Ref<engine::Text> btnSelectTxt, txtName, txtInfo, totalCrystal;
    engine::Ref<engine::Animator> anim;
    float split = 530;

    // ---- run state
    std::vector<engine::Ref<CarpetShowScript>> showList;
    int selectIndex = 0;
    bool canOperate = false;
    std::function<void()> FinishAction;
    engine::Vector3 originContainerPos;

    void Fields(engine::FieldVisitor& v) override;
    void Init(std::function<void()> finishAction) override;

    void left();
    void right();
    void selectCarpet();
    void back();

private:
    void setIndex();
    void slideTo(int index);
    engine::Routine showAnim();
};
