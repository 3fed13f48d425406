#pragma once

#include "persistence/SaveManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "presentation/SoundManager.h"
#include "support/EngineFixture.h"

#include <string_view>
#include <vector>

// An engine with a fresh null audio backend and a neutral mixer, and a few clips of known length.
class AudioTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The audio system is one per process: start every test without the voices and
        // mixer values of the one before.
        gm::AudioSystem::Get().SetBackend(nullptr);
        gm::AudioSystem::Get().Mixer().SetFloat("VolumeBGM", 0.0f);
        gm::AudioSystem::Get().Mixer().SetFloat("VolumeSFX", 0.0f);
    }

    gm::SoundManager& Sound() { return *gm::SoundManager::Instance(); }
    gm::SaveManager& Save() { return *gm::SaveManager::Instance(); }

    int Count(std::string_view name) const
    {
        int n = 0;
        for (const auto& o : engine.Objects())
            if (!o->IsDestroyPending() && o->Name() == name)
                ++n;
        return n;
    }

    float Param(std::string_view name) const
    {
        float db = 12345.0f;
        gm::AudioSystem::Get().Mixer().GetFloat(name, db);
        return db;
    }

    // Half a second and two seconds of silence at 1 kHz.
    gm::AudioClip shortClip{"short", 1000, std::vector<float>(500)};
    gm::AudioClip longClip{"long", 1000, std::vector<float>(2000)};
};
