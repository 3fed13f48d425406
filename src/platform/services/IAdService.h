#pragma once

#include <string_view>

namespace gm
{
// How an advert ended.
enum class ShowResult
{
    Failed = 0,
    Skipped = 1,
    Finished = 2,
};
std::string_view ShowResultName(ShowResult result);

// What the advertising service reports. Reports arrive on the main thread, always on a frame
// after the call that caused them (never inside Show).
class IAdListener
{
public:
    virtual ~IAdListener() = default;
    virtual void OnAdReady(std::string_view placementId) = 0;
    virtual void OnAdStarted(std::string_view placementId) = 0;
    virtual void OnAdFinished(std::string_view placementId, ShowResult result) = 0;
    virtual void OnAdError(std::string_view message) = 0;
};

// The platform's advertising service: rewarded and interstitial video adverts by placement.
// An empty placement id names the default placement (interstitials).
class IAdService
{
public:
    static constexpr std::string_view kDefaultPlacement = "video";

    virtual ~IAdService() = default;
    virtual void AddListener(IAdListener& listener) = 0;
    virtual void RemoveListener(IAdListener& listener) = 0;
    // `gameId` is an account identifier of the service; nothing on the desktop checks it.
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(std::string_view placementId = {}) const = 0;
    // Starts the advert; what happens is reported to the listeners later.
    virtual void Show(std::string_view placementId = {}) = 0;
    // Once a frame, before the game's own frame hooks, with real (unscaled) seconds: a paused
    // game still watches its advert.
    virtual void Update(float unscaledDeltaTime) = 0;
    // A card of the service's own is up in the window (an advert, a store dialog, a prompt):
    // the game under it waits until it closes. Services that draw nothing never show one.
    virtual bool ShowsCard() const { return false; }
};
} // namespace gm
