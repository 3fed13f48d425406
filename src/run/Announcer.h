#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"
#include "run/IRunAnnouncer.h"

#include <string>
#include <string_view>

namespace gm
{
class FirstRunHints;
namespace ui
{
class Text;
}

// The HUD's banner: one line across the top of the screen for a few seconds, never stopping
// the run. The first mini boss a player meets is explained ("destroy it before the infection
// takes over"); later ones are only named. The briefing is remembered per player with the
// first-run hints, so "show hints again" brings it back; without hints it is told once a game.
// The banner flashes toward white as it comes up, less so with reduced flashes.
class Announcer : public Component, public IRunAnnouncer
{
public:
    Handle<ui::Text> BannerText;
    Handle<FirstRunHints> Hints;
    float BriefingSeconds = 5.0f;
    float ShortSeconds = 3.0f;
    float FlashSeconds = 0.4f;
    Color BossColor = Color::Hex(0xffc83d);
    Color BestColor = Color::Hex(0x6cff8e);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnMiniBossEngaged() override;
    void OnMiniBossDestroyed(float bonusSeconds) override;
    void OnNewBest() override;

    // What the banner says now; empty when it is down.
    std::string_view Showing() const;

private:
    void Show(std::string_view text, float seconds, const Color& color);
    void Hide();

    std::string _text;
    float _left = 0.0f;
    float _shownFor = 0.0f;
    Color _color = Color::White();
    bool _briefedThisGame = false;
};
} // namespace gm
