/*
 * Chooses and installs the sandbox implementations of the engine's services. The advert mode is
 * settled first, from the command line or else the settings file in the data folder. Headless and
 * autoplay runs then get scripted adverts and purchases, while other runs get the overlay and the
 * dialog. Analytics and game services are the same either way.
 */
#include "app/ServiceSetup.h"

#include "app/Options.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/files/SettingsFile.h"
#include "platform/services/AdSettings.h"
#include "platform/services/DialogPurchaseService.h"
#include "platform/services/FolderGameServices.h"
#include "platform/services/JsonlAnalyticsService.h"
#include "platform/services/OverlayAdService.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ScriptedAdService.h"
#include "platform/services/ScriptedPurchaseService.h"
#include "scenes/StoreCatalogue.h"
#include "services/AdManager.h"

#include <nlohmann/json.hpp>

namespace gm::app
{
namespace
{
// A non-empty --ads value wins outright: the settings file is not read, and a value that does not
// parse gives Ok instead of falling through to the file.
AdSandboxMode AdMode(const Engine& engine, const Options& options)
{
    if (!options.ads.empty())
        return ParseAdSandboxMode(options.ads).value_or(AdSandboxMode::Ok);
    const SettingsFile file(engine.GetPaths().dataDir, AdManager::kSettingsFolder,
                            AdManager::kSettingsFileName);
    nlohmann::json value;
    if (file.Read(value) == SettingsFile::ReadResult::Read)
    {
        const AdSettings settings = ParseAdSettings(value);
        if (settings.mode)
            return *settings.mode;
        // An unknown mode is only warned about; like a file that was not read, it ends at Ok
        // below.
        if (settings.unknownMode)
            log::Warn("{}: \"mode\" must be ok, not-ready, fail or off; adverts work normally",
                      file.Path().string());
    }
    return AdSandboxMode::Ok;
}
} // namespace

void InstallServices(Engine& engine, const Options& options)
{
    PlatformServices& services = engine.Services();
    const auto& dataDir = engine.GetPaths().dataDir;
    const AdSandboxMode ads = AdMode(engine, options);
    // Both purchase services take this same path, so scripted and dialog runs on one data folder
    // share their pending purchases file.
    const auto pending = dataDir / "purchases.pending.json";
    services.SetAnalytics(std::make_unique<JsonlAnalyticsService>(dataDir, engine.Clock()));
    // The built-in player taps no dialogs, so an advert card in its window would hold it for
    // good: it gets the answering services of a headless run.
    if (options.headless || options.autoplay)
    {
        services.SetAds(std::make_unique<ScriptedAdService>(ads));
        services.SetPurchases(std::make_unique<ScriptedPurchaseService>(pending, StoreCatalogue::SandboxPrices()));
    }
    else
    {
        services.SetAds(std::make_unique<OverlayAdService>(engine, ads));
        services.SetPurchases(
            std::make_unique<DialogPurchaseService>(engine, engine.Clock(), pending, StoreCatalogue::SandboxPrices()));
    }
    services.SetGameServices(std::make_unique<FolderGameServices>(engine, engine.Clock(), dataDir / "cloud"));
    if (ads != AdSandboxMode::Ok)
        log::Info("Sandbox adverts: {}", AdSandboxModeName(ads));
}
} // namespace gm::app
