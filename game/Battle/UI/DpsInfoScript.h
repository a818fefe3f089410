#pragma once
// A title and content tooltip: the hover card of a pet or buff row in the damage ranking.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

class DpsInfoScript : public engine::Component {
public:
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> contentTxt;

    void Init(const std::string& title, const std::string& content);
    void Fields(engine::FieldVisitor& v) override;
};
