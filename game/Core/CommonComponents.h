#pragma once
// Small components that templates carry for common behaviour without code of their own: a
// delayed sound, a button's hover look and click sound, the Chinese editions' picture, a trigger
// relay, pointer relays and translated labels.
#include <functional>
#include <string>

#include "Common/Enums.h"
#include "Data/Local.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Button;
class Collider2D;
class Image;
class Text;
}  // namespace engine

// Plays its clip once, playDelay seconds after it was created.
class AudioPlayer : public engine::Component {
public:
    engine::AudioClip* clip = nullptr;
    float playDelay = 0;
    float vol = 1;
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Routine PlayLater();
};

// The hover look and the click sound of the button on the same object.
class ButtonExt : public engine::Component, public engine::PointerHandler {
public:
    using EnterAction = std::function<void(engine::Button*, bool)>;

    engine::Ref<engine::Image> changeRender;
    std::string enterSprite;
    engine::Ref<engine::Text> changeText;  // texts take rich mark-up, so one class serves plain and rich labels
    engine::Color enterTextColor;
    bool clickResetShow = false;
    engine::AudioClip* clickClip = nullptr;
    engine::Ref<engine::Image> shortKey;

    engine::Ref<engine::Button> self;
    std::string originSprite;
    engine::Color originTextColor;
    EnterAction enterAction;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void SetAction(EnterAction action) { enterAction = std::move(action); }
    // Other pointer events go on to the button and further up.
    engine::PointerEvents HandledPointerEvents() const override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData&) override;
    void OnPointerDown(engine::PointerEventData&) override;

private:
    void RestoreLook();
};

// The picture of the Chinese editions, put on the object's sprite renderer and image.
class CNSprite : public engine::Component {
public:
    std::string sprite;
    const std::string& CNShow() const { return sprite; }
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
};

// Hands trigger contacts of its collider to whoever set the callback (only entering is raised).
class CollTrigger : public engine::Component {
public:
    enum class CollTypeEnum { Enter = 0, Stay = 1, Exit = 2 };
    using CollAction = std::function<void(CollTypeEnum, engine::Collider2D*)>;

    engine::Ref<engine::Collider2D> Coll;
    CollAction collAction;

    void Fields(engine::FieldVisitor& v) override;
    void Init(CollAction action) { collAction = std::move(action); }
    void SetEnable(bool enable);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// Tells its callback when the pointer enters (true) or leaves (false).
class PointerExt : public engine::Component, public engine::PointerHandler {
public:
    std::function<void(PointerExt*, bool)> Action;
    void Init(std::function<void(PointerExt*, bool)> callback) { Action = std::move(callback); }
    engine::PointerEvents HandledPointerEvents() const override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

class UIActionExt : public engine::Component, public engine::PointerHandler {
public:
    std::function<void()> PointEnter;
    std::function<void()> PointExit;
    void Init(std::function<void()> pointEnter, std::function<void()> pointExit);
    engine::PointerEvents HandledPointerEvents() const override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

// Puts the localised text of uiText on the object's label when it is created.
class TranslateText : public engine::Component {
public:
    TextEnum localtype = TextEnum::UIText;
    Local::UIText uiText = Local::UIText::Forge;
    TextEnum Localtype() const { return localtype; }
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
};

// Declared for the templates that carry it; it does nothing.
class ImageFontMaker : public engine::Component {};
