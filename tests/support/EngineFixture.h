#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// An engine with its data folder in a fresh temporary directory, stepped at 30 fps.
class EngineTest : public ::testing::Test
{
protected:
    static gm::EngineConfig Config()
    {
        gm::EngineConfig config;
        config.seed = 7;
        config.paths.dataDir = std::filesystem::temp_directory_path() /
                               ("gravemaw-test-" + std::to_string(::getpid()) + "-" +
                                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(config.paths.dataDir);
        return config;
    }

    void TearDown() override
    {
        // A save may still be on its way to the folder.
        engine.RunFlushHooks();
        std::filesystem::remove_all(engine.GetPaths().dataDir);
    }

    void Frames(int n, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }

    gm::Scene& scene() { return engine.ActiveScene(); }

    gm::Engine engine{Config()};
};
