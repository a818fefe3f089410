#pragma once
// A label of the panels and screens: the UI text of its key in the language of the settings, put
// on the object's text when it is created and again when a screen changes the language.
#include <string>

#include "engine/core/GameObject.h"

class UITextLabel : public engine::Component {
public:
    std::string key;
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override { Refresh(); }
    void Refresh();
};
