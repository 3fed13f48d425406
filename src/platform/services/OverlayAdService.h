#pragma once

#include "platform/core/Handle.h"
#include "platform/services/AdServiceBase.h"

#include <string>

namespace gm
{
class Engine;
class GameObject;
namespace ui
{
class Button;
class Text;
} // namespace ui

// The desktop advert service: a full-screen card in the window naming the placement, with a
// countdown (kRewardedSeconds for rewarded placements, kInterstitialSeconds for the default
// one) of real time. "Skip" ends it Skipped at any moment; "Close" appears when the countdown
// is over and ends it Finished. In Fail mode the card gives up after a second with an error.
class OverlayAdService final : public AdServiceBase
{
public:
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kFailAfterSeconds = 1.0f;

    // `engine` must outlive the service.
    OverlayAdService(Engine& engine, AdSandboxMode mode);

    void Show(std::string_view placementId = {}) override;
    void Update(float unscaledDeltaTime) override;

    // What the card's buttons do; true when an advert was showing and took the answer.
    bool Skip();
    bool Close();
    bool IsShowing() const { return _showing; }
    bool ShowsCard() const override { return _showing; }
    float SecondsLeft() const { return _left; }

private:
    void End();

    Engine& _engine;
    bool _showing = false;
    std::string _placement;
    float _left = 0.0f;
    float _elapsed = 0.0f;
    int _shownSecond = -1;
    Handle<GameObject> _layer;
    Handle<ui::Text> _countdown;
    Handle<ui::Button> _close;
};
} // namespace gm
