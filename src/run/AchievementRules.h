#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventBus.h"

namespace gm
{
// Turns game events into achievement unlocks: first the store's own generic rules, then
// the game's table ("GameStart", "LifeLost", "Pause", "Jump").
class AchievementRules : public Component, public IGameEventListener
{
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnGameEvent(std::string_view eventName) override;
};
} // namespace gm
