/*
 * Runs one sandbox advert at a time as a card in the window. Show builds the card and starts the
 * countdown, Update moves it on, and Skip, Close or Fail mode takes it down through End. Outcomes
 * are queued rather than told to the listeners directly, and the next Update hands them out. The
 * _showing flag guards the cycle: without it Skip and Close return false, and with it a second
 * Show only queues an error.
 */
#include "platform/services/OverlayAdService.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/DialogKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace gm
{
OverlayAdService::OverlayAdService(Engine& engine, AdSandboxMode mode) : AdServiceBase(mode), _engine(engine)
{
}

void OverlayAdService::Show(std::string_view placementId)
{
    std::string placement = PlacementOrDefault(placementId);
    // A refused Show still answers, with a queued error, and leaves an advert already on screen as
    // it is.
    if (!IsReady(placement) || _showing)
    {
        QueueError(_showing ? "another advert is already showing"
                            : "the advert for \"" + placement + "\" is not ready");
        return;
    }
    _showing = true;
    _placement = placement;
    const bool interstitial = placement == kDefaultPlacement;
    _left = interstitial ? kInterstitialSeconds : kRewardedSeconds;
    _elapsed = 0.0f;
    _shownSecond = -1;

    GameObject& shade = dialog::OpenLayer(_engine, "AdvertOverlay", 1100);
    // The handle keeps the root of the layer rather than the shade, so End removes the whole tree.
    _layer = &shade.GetTransform().Root().GetGameObject();
    GameObject& card = dialog::Card(shade, {1100.0f, 620.0f});
    dialog::Label(card, interstitial ? "Advert" : "Rewarded advert", {0.0f, 230.0f}, {1000.0f, 70.0f}, 44.0f,
                  ui::Text::Alignment::MiddleCenter, dialog::kMuted);
    // What the player gets for watching, never the placement's id.
    dialog::Label(card, interstitial ? "The game goes on after this advert" : "Watch to the end for your reward",
                  {0.0f, 130.0f}, {1000.0f, 100.0f}, 52.0f)
        .Bold = true;
    dialog::Label(card, "A sandbox advert: nothing is shown or tracked.", {0.0f, 40.0f}, {1000.0f, 60.0f},
                  34.0f, ui::Text::Alignment::MiddleCenter, dialog::kMuted);
    _countdown = &dialog::Label(card, "", {0.0f, -60.0f}, {1000.0f, 90.0f}, 56.0f);
    dialog::Button(card, "Skip", {-220.0f, -210.0f}, {360.0f, 110.0f}, [this] { Skip(); });
    _close = &dialog::Button(
        card, "Close", {220.0f, -210.0f}, {360.0f, 110.0f}, [this] { Close(); }, dialog::kAccent);
    _close->GetGameObject().SetActive(false);
    // A zero step fills in the countdown text at once. The started report is queued after it
    // because Update begins by delivering the queue and would otherwise send that report from
    // inside Show.
    Update(0.0f);
    QueueStarted(placement);
}

void OverlayAdService::Update(float unscaledDeltaTime)
{
    // Delivered before the countdown moves, so an error queued further down waits for the next
    // Update.
    DeliverQueued();
    if (!_showing)
        return;
    _elapsed += unscaledDeltaTime;
    _left = std::max(0.0f, _left - unscaledDeltaTime);
    // Checked before the Close button is enabled, so even one long frame that uses up the whole
    // countdown ends in the error.
    if (Mode() == AdSandboxMode::Fail && _elapsed >= kFailAfterSeconds)
    {
        const std::string placement = _placement;
        End();
        QueueError("the sandbox advert for \"" + placement + "\" stopped playing (--ads=fail)");
        return;
    }
    // The text changes once a second; formatting it only then keeps the frames free of allocation.
    const int second = static_cast<int>(std::ceil(_left));
    // The seconds are rounded up, so 0 appears only when the time is over: 3.0 s left less a 0.4 s
    // frame is 2.6, which still reads 3. The -1 set by Show matches no second and forces the first
    // write.
    if (_countdown && second != _shownSecond)
    {
        _shownSecond = second;
        _countdown->SetText(
            second > 0
                ? fmt::format("{} in {} s", _placement == kDefaultPlacement ? "Close" : "Reward", second)
                : std::string("You can close the advert"));
    }
    if (_close && _left <= 0.0f && !_close->GetGameObject().ActiveSelf())
        _close->GetGameObject().SetActive(true);
}

bool OverlayAdService::Skip()
{
    if (!_showing)
        return false;
    const std::string placement = _placement;
    End();
    QueueFinished(placement, ShowResult::Skipped);
    return true;
}

bool OverlayAdService::Close()
{
    // Close is public, so the time is checked here too and not left to the hidden button.
    if (!_showing || _left > 0.0f)
        return false;
    const std::string placement = _placement;
    End();
    QueueFinished(placement, ShowResult::Finished);
    return true;
}

void OverlayAdService::End()
{
    _showing = false;
    if (_layer)
        _layer->GetScene().Destroy(*_layer);
    _layer.Reset();
}
} // namespace gm
