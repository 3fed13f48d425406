#pragma once

#include "platform/core/EngineExtension.h"

#include <memory>

namespace gm
{
class IAdService;
class IAnalyticsService;
class IGameServices;
class IPurchaseService;

// The outside services the game reaches (analytics, adverts, purchases, game services), held
// by the engine, which pumps them once a frame before the game's frame hooks so their answers
// arrive on a later frame than the call. Until something else is installed they are the
// scripted, in-memory ones (tests); the app installs the desktop sandboxes. Install before the
// first scene is built: managers register as listeners when they wake.
class PlatformServices : public EngineExtension
{
public:
    PlatformServices();
    ~PlatformServices();

    IAnalyticsService& Analytics() { return *_analytics; }
    IAdService& Ads() { return *_ads; }
    IPurchaseService& Purchases() { return *_purchases; }
    IGameServices& GameServices() { return *_gameServices; }

    void SetAnalytics(std::unique_ptr<IAnalyticsService> service);
    void SetAds(std::unique_ptr<IAdService> service);
    void SetPurchases(std::unique_ptr<IPurchaseService> service);
    void SetGameServices(std::unique_ptr<IGameServices> service);

    // With real (unscaled) seconds.
    void Update(float unscaledDeltaTime);
    // Whether any service has a card of its own up in the window.
    bool CardUp() const;

private:
    std::unique_ptr<IAnalyticsService> _analytics;
    std::unique_ptr<IAdService> _ads;
    std::unique_ptr<IPurchaseService> _purchases;
    std::unique_ptr<IGameServices> _gameServices;
};
} // namespace gm
