/*
 * Puts one timed line on screen for boss and record events. OnEnable offers it to the scene as the
 * IRunAnnouncer, the event methods choose text and colour, Show starts the clock and Update runs
 * it down to Hide. `_left` above zero means a line is up; a new line replaces the old one at once,
 * with no queue.
 */
#include "run/Announcer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/files/PlayerSettings.h"
#include "platform/format/NetFormat.h"
#include "platform/ui/Text.h"
#include "run/FirstRunHints.h"
#include "run/GameManager.h"

#include <algorithm>

namespace gm
{
void Announcer::Start()
{
    Hide();
}

void Announcer::OnEnable()
{
    GetScene().RegisterInterface<IRunAnnouncer>(this);
}

void Announcer::OnDisable()
{
    GetScene().UnregisterInterface<IRunAnnouncer>(this);
}

void Announcer::OnMiniBossEngaged()
{
    FirstRunHints* hints = Hints.Get();
    // With hints their saved memory decides, so a player briefed in an earlier game gets the short
    // line; the flag counts only without them.
    const bool briefed = hints ? hints->Memory().Learned(Hint::BossBriefing) : _briefedThisGame;
    if (briefed)
    {
        Show("Mini boss", ShortSeconds, BossColor);
        return;
    }
    Show("Mini boss! Destroy it before the infection takes over", BriefingSeconds, BossColor);
    _briefedThisGame = true;
    if (hints)
        hints->Remember(Hint::BossBriefing);
}

void Announcer::OnMiniBossDestroyed(float bonusSeconds)
{
    std::string line;
    NetFormat::FormatTo(line, "Mini boss destroyed +{0:0} s", bonusSeconds);
    Show(line, ShortSeconds, BossColor);
}

void Announcer::OnNewBest()
{
    Show("New best!", ShortSeconds, BestColor);
}

std::string_view Announcer::Showing() const
{
    // Hide leaves the old words in `_text`, so the time left decides, not the text.
    return _left > 0.0f ? std::string_view(_text) : std::string_view();
}

void Announcer::Show(std::string_view text, float seconds, const Color& color)
{
    _text = text;
    _left = seconds;
    _shownFor = 0.0f;
    _color = color;
    if (ui::Text* banner = BannerText.Get())
    {
        banner->SetText(_text);
        banner->Color = Color::White();
        banner->GetGameObject().SetActive(true);
    }
}

void Announcer::Hide()
{
    _left = 0.0f;
    if (ui::Text* banner = BannerText.Get())
        banner->GetGameObject().SetActive(false);
}

void Announcer::Update()
{
    if (_left <= 0.0f)
        return;
    const GameManager* game = GameManager::Registered();
    // The results have the screen to themselves.
    if (game && game->Status == GameManager::GameStatus::GameOver)
    {
        Hide();
        return;
    }
    const float dt = GetTime().DeltaTime();
    _shownFor += dt;
    _left -= dt;
    if (_left <= 0.0f)
    {
        Hide();
        return;
    }
    if (ui::Text* banner = BannerText.Get())
    {
        // Up in white, easing to its own colour; reduced flashes keep a quarter of the white.
        const float white =
            std::max(0.0f, 1.0f - _shownFor / FlashSeconds) * PlayerSettings::Current().FlashScale();
        // With a 0.4 s flash at full scale, white is 0.5 after 0.2 s and 0 from 0.4 s on.
        banner->Color = Color::Lerp(_color, Color::White(), white);
    }
}
} // namespace gm
