#pragma once

#include "platform/core/GameObject.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "support/EngineFixture.h"

// A scene stepped at 30 frames a second, with a run (GameManager and LevelManager, made
// through their accessors) when asked for.
class WorldTest : public EngineTest
{
protected:
    // A runner loop at a constant speed.
    void MakeRun(float speed)
    {
        game = gm::GameManager::Instance();
        level = gm::LevelManager::Instance();
        level->InitialSpeed = speed;
        level->MaximumSpeed = speed;
        level->SpeedAcceleration = 0.0f;
    }

    void Seconds(float s)
    {
        const int frames = static_cast<int>(s * 30.0f + 0.5f);
        Frames(frames);
    }

    gm::GameManager* game = nullptr;
    gm::LevelManager* level = nullptr;
};
