/*
 * Gives each economy test its own engine, save directory and set of managers, so that purchases,
 * adverts and day changes can be played through frame by frame without real waiting. SetUp
 * installs the scripted services before it creates the managers, then steps the engine so that the
 * first answers arrive. From there a test changes the clock or a scripted service, runs Frames()
 * and reads the save or the recorded events. The pointers refer to objects owned by the engine and
 * end with it. A derived fixture has to call this SetUp before it adds its own objects.
 */
#pragma once

#include "economy/IAPManager.h"
#include "economy/StoreItemManager.h"
#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdSandboxMode.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/services/ScriptedAdService.h"
#include "platform/services/ScriptedPurchaseService.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

// An engine on a fixed clock (24 December 2026, noon UTC, local time UTC+1) with the scripted
// services, the save, analytics, adverts, a small store catalogue and three coin packs.
class EconomyTest : public ::testing::Test
{
protected:
    static gm::StoreItem Item(const char* id, gm::StoreItem::ItemType type, gm::StoreItem::BoostType boost,
                              int32_t price, int32_t order, bool reward)
    {
        gm::StoreItem item;
        // The shown name differs from the id ("speed" becomes "Name of speed"), so a test can tell
        // which of the two a view displays. Fields not set here keep their defaults.
        item.Name = std::string("Name of ") + id;
        item.UniqueId = id;
        item.Type = type;
        item.Boost = boost;
        item.Price = price;
        item.Order = order;
        item.AvailableAsReward = reward;
        return item;
    }
    static std::vector<gm::StoreItem> Catalogue()
    {
        using T = gm::StoreItem::ItemType;
        using B = gm::StoreItem::BoostType;
        // Speed and health share order 20, which makes the handling of ties visible, and the
        // entries are not listed in their sort order. Three items may be drawn as rewards; revive
        // and the weapon may not.
        return {Item("speed", T::Boost, B::Speed, 100, 20, true),
                Item("armor", T::Boost, B::Armor, 200, 10, true),
                Item("health", T::Boost, B::Health, 300, 20, true),
                Item("revive", T::Boost, B::Revive, 400, 5, false),
                Item("scg", T::Weapon, B::None, 0, 1, false)};
    }
    static std::vector<gm::IAPCoinProduct> Packs()
    {
        using V = gm::StoreItemCoinVisualAmount;
        // Listed out of order by amount, so code that offers the smallest pack first has to sort.
        return {{"coins.5000", 5000, V::Medium},
                {"coins.1000", 1000, V::Small},
                {"coins.20000", 20000, V::Large}};
    }
    static gm::EngineConfig Config(gm::FixedClock& clock)
    {
        gm::EngineConfig config;
        // The process id and the test name keep tests that run at the same time out of each
        // other's saves.
        config.paths.dataDir = std::filesystem::temp_directory_path() /
                               ("gm-economy-" + std::to_string(::getpid()) + "-" +
                                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids come round again, so a directory left by an earlier run is deleted before
        // the engine can load a save from it.
        std::filesystem::remove_all(config.paths.dataDir);
        config.clock = &clock;
        return config;
    }

    void SetUp() override
    {
        auto purchases = std::make_unique<gm::ScriptedPurchaseService>();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The same goes for the two services below.
        store = purchases.get();
        engine.Services().SetPurchases(std::move(purchases));
        auto analyticsService = std::make_unique<gm::RecordingAnalyticsService>();
        events = analyticsService.get();
        engine.Services().SetAnalytics(std::move(analyticsService));
        auto adService = std::make_unique<gm::ScriptedAdService>();
        adverts = adService.get();
        engine.Services().SetAds(std::move(adService));
        save = &scene().CreateObject("SaveManager").AddComponent<gm::SaveManager>();
        scene().CreateObject("AnalyticsManager").AddComponent<gm::AnalyticsManager>();
        ads = &scene().CreateObject("AdManager").AddComponent<gm::AdManager>();
        catalogue = &scene()
                         .CreateObject("StoreItemManager")
                         .AddConfigured<gm::StoreItemManager>([](gm::StoreItemManager& s)
                                                              { s.StoreItems = Catalogue(); });
        iap = &scene()
                   .CreateObject("IAPManager")
                   .AddConfigured<gm::IAPManager>([](gm::IAPManager& i) { i.Products = Packs(); });
        // The service answers its initialisation on a later frame.
        Frames(2);
    }
    void TearDown() override
    {
        // The hooks run while the directory still exists; a write made after its removal could
        // fail or leave files behind.
        engine.RunFlushHooks();
        std::filesystem::remove_all(engine.GetPaths().dataDir);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 30.0f);
    }
    gm::Scene& scene() { return engine.ActiveScene(); }
    int Sent(std::string_view name) const
    {
        // Counts exact matches of the name since the service was installed, so events sent during
        // SetUp are included.
        return static_cast<int>(std::count_if(events->events.begin(), events->events.end(),
                                              [&](const auto& e) { return e.name == name; }));
    }

    // Declared before the engine, whose configuration keeps a pointer to it: members are built in
    // this order and destroyed in reverse. Local time starts at 13:00, eleven hours before
    // midnight.
    gm::FixedClock clock{std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + std::chrono::hours{12},
                         std::chrono::minutes{60}};
    gm::Engine engine{Config(clock)};
    gm::ScriptedPurchaseService* store = nullptr;
    gm::RecordingAnalyticsService* events = nullptr;
    gm::ScriptedAdService* adverts = nullptr;
    gm::SaveManager* save = nullptr;
    gm::AdManager* ads = nullptr;
    gm::StoreItemManager* catalogue = nullptr;
    gm::IAPManager* iap = nullptr;
};
