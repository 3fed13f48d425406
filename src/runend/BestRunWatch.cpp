/*
 * Finds the longest saved distance at the start and keeps a world marker at the matching place as
 * the run goes on. Start fills _best and _hasBest, PlaceMarker turns the metres still to go into a
 * position, and Update moves the marker and announces the pass once, with _passed as the latch.
 */
#include "runend/BestRunWatch.h"

#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "run/GameManager.h"
#include "run/IRunAnnouncer.h"
#include "run/LevelManager.h"

namespace gm
{
void BestRunWatch::Start()
{
    _hasBest = false;
    _best = 0.0f;
    // Testing _hasBest first lets a sole entry of 0 m count as a best.
    if (SaveManager* save = SaveManager::Instance())
        for (const auto& [name, distance] : save->GetTopTen())
            if (!_hasBest || distance > _best)
            {
                _best = distance;
                _hasBest = true;
            }
    PlaceMarker(0.0f);
}

void BestRunWatch::PlaceMarker(float distance)
{
    GameObject* marker = Marker.Get();
    if (!marker)
        return;
    const LevelManager* level = LevelManager::Registered();
    const GameObject* start = level ? level->StartingPosition.Get() : nullptr;
    const float heroX = start ? start->GetTransform().Position().x : 0.0f;
    // With a best of 100 m and 5 units per metre, the marker is 50 units ahead at 90 m; at 106 m
    // it is 30 behind, and a ShownBehind of 30 hides it.
    const float x = heroX + (_best - distance) * UnitsPerMetre;
    const bool shown = _hasBest && x > heroX - ShownBehind;
    if (marker->ActiveSelf() != shown)
        marker->SetActive(shown);
    if (shown)
    {
        Vec3 at = marker->GetTransform().Position();
        at.x = x;
        marker->GetTransform().SetPosition(at);
    }
}

void BestRunWatch::Update()
{
    const LevelManager* level = LevelManager::Registered();
    if (!level || !_hasBest)
        return;
    PlaceMarker(level->DistanceTraveled);
    const GameManager* game = GameManager::Registered();
    if (!_passed && level->DistanceTraveled > _best && game &&
        game->Status == GameManager::GameStatus::GameInProgress)
    {
        _passed = true;
        if (IRunAnnouncer* announcer = IRunAnnouncer::Current())
            announcer->OnNewBest();
    }
}
} // namespace gm
