#pragma once

#include "platform/core/Engine.h"

#include <filesystem>

// The engine the benchmarks run: its data folder in the temporary directory.
inline gm::EngineConfig BenchConfig()
{
    gm::EngineConfig config;
    config.paths.dataDir = std::filesystem::temp_directory_path() / "gravemaw-bench";
    return config;
}
