#pragma once
// The first scene's controller: sets the game's pacing and opens the logo scene of the build's
// sales channel, where that channel's start-up road begins.
#include <string>

#include "Common/Enums.h"
#include "engine/core/GameObject.h"

class StarterManager : public engine::Component {
public:
    GameChannelEnum channel = GameChannelEnum::Steam;

    // The scene the game opens first.
    static inline const std::string SceneName = "Starter";

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // The logo scene a channel's road begins with; values outside the enumeration take "ChinaLogo".
    static const std::string& LogoSceneOf(GameChannelEnum channel);
    // The scene the start-up actually opens: the channel's logo scene, or the desktop logo while
    // that channel's road is not in the build.
    static std::string FirstLogoScene(GameChannelEnum channel);
};
