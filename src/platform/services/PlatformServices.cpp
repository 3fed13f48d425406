/*
 * Creates the engine's set of outside services on first use and forwards the frame tick to them.
 * Each slot starts with a scripted service and can be replaced through its setter. No slot is ever
 * set to null, which is why the accessors, Update and CardUp use the pointers without checks.
 */
#include "platform/services/PlatformServices.h"

#include "platform/core/Engine.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/services/ScriptedAdService.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ScriptedPurchaseService.h"

namespace gm
{
// The services live in the engine's extension slot, made on the first request, and pump
// themselves through a frame-start hook: the engine's root knows no service.
PlatformServices& Engine::Services()
{
    if (PlatformServices* services = FindExtension<PlatformServices>())
        return *services;
    PlatformServices& services = AddExtension(std::make_unique<PlatformServices>());
    // Reached only when no extension was found, so the hook is added once. It captures the
    // PlatformServices object and not the single services, so a service installed later is pumped
    // as well.
    AddFrameStartHook([&services](float unscaledDeltaTime) { services.Update(unscaledDeltaTime); });
    return services;
}

PlatformServices::PlatformServices()
    : _analytics(std::make_unique<RecordingAnalyticsService>()), _ads(std::make_unique<ScriptedAdService>()),
      _purchases(std::make_unique<ScriptedPurchaseService>()),
      _gameServices(std::make_unique<ScriptedGameServices>())
{
}

PlatformServices::~PlatformServices() = default;

// A null argument keeps the current service. A real one destroys its predecessor, so references
// taken earlier from the accessor must not be used afterwards; the other three setters work the
// same way.
void PlatformServices::SetAnalytics(std::unique_ptr<IAnalyticsService> service)
{
    if (service)
        _analytics = std::move(service);
}
void PlatformServices::SetAds(std::unique_ptr<IAdService> service)
{
    if (service)
        _ads = std::move(service);
}
void PlatformServices::SetPurchases(std::unique_ptr<IPurchaseService> service)
{
    if (service)
        _purchases = std::move(service);
}
void PlatformServices::SetGameServices(std::unique_ptr<IGameServices> service)
{
    if (service)
        _gameServices = std::move(service);
}

void PlatformServices::Update(float unscaledDeltaTime)
{
    // Analytics is absent here because its interface has no Update.
    _ads->Update(unscaledDeltaTime);
    _purchases->Update(unscaledDeltaTime);
    _gameServices->Update(unscaledDeltaTime);
}

bool PlatformServices::CardUp() const
{
    return _ads->ShowsCard() || _purchases->ShowsCard() || _gameServices->ShowsCard();
}
} // namespace gm
