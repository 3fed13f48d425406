/*
 * Creates the managers the app needs in the scene it is given, each as a component on a named
 * object of its own. Creation runs from top to bottom, so a manager that relies on another at
 * creation has to stand below it. Nothing here looks for managers that already exist: each call
 * adds a whole new set.
 */
#include "scenes/AppManagers.h"

#include "economy/IAPManager.h"
#include "economy/StoreItemManager.h"
#include "persistence/SaveManager.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/ControlSettingsLoader.h"
#include "presentation/LocalizationManager.h"
#include "presentation/RunDesignation.h"
#include "presentation/SoundManager.h"
#include "presentation/VolumeLoader.h"
#include "scenes/StoreCatalogue.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace gm
{
void AddAppManagers(Scene& scene)
{
    // The volume loader comes before the music so the first track starts at the saved volume.
    scene.CreateObject("ControlSettings").AddComponent<ControlSettingsLoader>();
    scene.CreateObject("SaveManager").AddComponent<SaveManager>();
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    scene.CreateObject("AdManager").AddComponent<AdManager>();
    // The store's items and the purchasable coin packs below both come from StoreCatalogue, so a
    // change to what is on offer belongs there and not here.
    scene.CreateObject("StoreItemManager")
        .AddConfigured<StoreItemManager>([](StoreItemManager& store)
                                         { store.StoreItems = StoreCatalogue::Items(); });
    scene.CreateObject("IAPManager")
        .AddConfigured<IAPManager>([](IAPManager& iap) { iap.Products = StoreCatalogue::CoinPacks(); });
    scene.CreateObject("LocalizationManager")
        .AddConfigured<LocalizationManager>(
            [](LocalizationManager& l) {
                // English is the one language listed, and its second member starts empty.
                l.Languages = {Language{"en", {}}};
            });
    scene.CreateObject("RunDesignation").AddComponent<RunDesignation>();
    scene.CreateObject("VolumeLoader").AddComponent<VolumeLoader>();
    // The clip is looked up by name, so the library's entry must keep the name "Music".
    scene.CreateObject("Music").AddConfigured<BackgroundMusic>(
        [](BackgroundMusic& music) { music.SoundClip = SoundLibrary::Find("Music"); });
}
} // namespace gm
