#pragma once
// A bullet instance's view on the HUD, its magazine slot, as the bullet drives it. The HUD makes
// the view (Battle/UI/BulletShowScript implements it) and the battle hands it to the bullet, so
// the bullet never includes the HUD.
#include <functional>
#include <string>

#include "Common/Enums.h"
#include "engine/core/GameObject.h"

namespace engine {
class Random;
}

class BulletView : public engine::Component {
public:
    // Told when the pointer enters (true) or leaves (false) the view.
    std::function<void(bool)> PointAction;

    // Slides the icon in after a start drawn from random when needDelay; the seconds it takes.
    virtual float Show(bool needDelay, engine::Random& random) = 0;
    virtual void SetIndex(int index) = 0;
    virtual void SetCountDown(int number) = 0;
    virtual void Fired(ElementTypeEnum element) = 0;
    virtual void Unload() = 0;
    virtual void Delete() = 0;
    virtual void ShowCountdownActive() = 0;
    virtual void ShowCustomCDActive(const std::string& picture, ElementTypeEnum element, bool isMine,
                                    ItemQualityEnum quality) = 0;
    virtual void ShowPowerChange(int change) = 0;
};
