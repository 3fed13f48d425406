/*
 * Keeps a flat list of pooled copies with a parallel list of score windows, and answers each
 * request with a random copy whose window fits the current score. Mini boss panels are kept out of
 * normal draws and get a draw of their own when the distance travelled makes one due. Copies are
 * tied back to their Pool entry by name, which decides whether they are enabled and whether the
 * pool may grow.
 */
#include "world/ScoredMultipleObjectPooler.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "player/Player.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"

#include <cmath>

namespace gm
{
void ScoredMultipleObjectPooler::Awake()
{
    _poolingMethod = PoolingMethods::RandomPoolSizeBased;
    _lastPooledObjectName.reserve(64);
    ObjectPool::Awake();
}

std::string ScoredMultipleObjectPooler::DetermineObjectPoolName() const
{
    return "[MultipleObjectPooler] " + GetGameObject().Name();
}

void ScoredMultipleObjectPooler::FillObjectPool()
{
    _pooledObjects.clear();
    _goLimitation.clear();
    // With a single entry each copy has the same name, so redrawing to avoid a repeat could not
    // succeed.
    if (Pool.size() <= 1)
        CanPoolSameObjectTwice = true;
    std::size_t total = 0;
    // A negative pool size counts as 0 here; otherwise the cast to an unsigned type would ask for
    // a huge reserve.
    for (const auto& entry : Pool)
        total += static_cast<std::size_t>(entry.PoolSize > 0 ? entry.PoolSize : 0);
    _pooledObjects.reserve(total);
    _goLimitation.reserve(total);
    // The spare 16 leave room for copies added by expansion before the list has to reallocate.
    _candidates.reserve(total + 16);
    for (const auto& entry : Pool)
    {
        if (!entry.ObjectToPool)
            continue;
        for (int i = 0; i < entry.PoolSize; ++i)
            AddOneObjectToThePool(*entry.ObjectToPool, entry.MinimumScore, entry.MaximumScore,
                                  entry.MiniBossPanel);
    }
}

GameObject& ScoredMultipleObjectPooler::AddOneObjectToThePool(const Template& typeOfObject, int scoreStart,
                                                              int scoreEnd, bool isMiniBossPanel)
{
    GameObject& copy = ObjectPool::AddOneObjectToThePool(typeOfObject);
    // GetPoolObject finds the entry by comparing this name with the template's, so renaming a copy
    // cuts it off from its entry.
    copy.SetName(typeOfObject.name);
    _pooledObjects.emplace_back(copy);
    // Pushed together with the copy so that one index serves both lists. A range of 100 to 300 is
    // stored as start 100, length 200; an end below the start gives a negative length that no
    // score matches.
    _goLimitation.push_back(ScoreWindow{scoreStart, scoreEnd - scoreStart, isMiniBossPanel});
    return copy;
}

float ScoredMultipleObjectPooler::CurrentScore() const
{
    if (ScoreMethod == ScoredSpawnMethod::CoinsRemain)
    {
        const GameManager* game = GameManager::Registered();
        return game ? static_cast<float>(game->Coins) : 0.0f;
    }
    const LevelManager* level = LevelManager::Registered();
    // Without a level the score is 0, so only windows that contain 0 match.
    return level ? level->DistanceTraveled : 0.0f;
}

bool ScoredMultipleObjectPooler::CheckScoreMatch(std::size_t index, bool checkForMiniBoss) const
{
    if (index >= _goLimitation.size())
        return false;
    const ScoreWindow& window = _goLimitation[index];
    // A panel draw looks at the flag alone and ignores the score window.
    if (checkForMiniBoss)
        return window.miniBossPanel;
    if (window.miniBossPanel)
        return false;
    const float score = CurrentScore();
    // Both ends are inclusive: start 100 and length 200 accept 100 and 300.
    return static_cast<float>(window.start) <= score &&
           score <= static_cast<float>(window.start) + static_cast<float>(window.length);
}

bool ScoredMultipleObjectPooler::HeroIsTurboSpeeding() const
{
    const GameManager* game = GameManager::Registered();
    const auto* hero = game ? dynamic_cast<const Player*>(game->SingletonPlayer.Get()) : nullptr;
    return hero && hero->IsTurboSpeeding();
}

int ScoredMultipleObjectPooler::DrawIndex(int count)
{
    // Callers use the result as an index into _candidates, so count must be at least 1; the early
    // return on an empty list ensures that.
    return GetEngine().GetRandom().Range(0, count);
}

GameObject* ScoredMultipleObjectPooler::GetPooledGameObject()
{
    GameObject* result = GetPooledObjectPoolSizeBased();
    if (result)
        _lastPooledObjectName = result->Name();
    else
        _lastPooledObjectName.clear();
    return result;
}

GameObject* ScoredMultipleObjectPooler::GetPooledObjectPoolSizeBased()
{
    bool due = false;
    if (HasMiniBossPanel && MiniBossPanelDistance > 0.0f)
    {
        const LevelManager* level = LevelManager::Registered();
        const float distance = level ? level->DistanceTraveled : 0.0f;
        // With a panel distance of 500 and 1250 travelled the floor is 2, so a panel is due while
        // fewer than 2 have been counted.
        due = static_cast<float>(_miniBossShownCount) < std::floor(distance / MiniBossPanelDistance);
    }
    const bool panelsOnly = due && !HeroIsTurboSpeeding();

    // The score window first: it sits in one array beside the others, while asking a copy
    // whether it is going away reaches into the copy itself, and most copies fall outside the
    // window.
    _candidates.clear();
    for (std::size_t i = 0; i < _pooledObjects.size(); ++i)
        if (CheckScoreMatch(i, panelsOnly))
            if (GameObject* o = _pooledObjects[i].Get(); o && !o->IsDestroyPending())
                _candidates.push_back(o);
    const int count = static_cast<int>(_candidates.size());
    // Returning before the count is raised leaves a due panel due for the next request.
    if (count == 0)
        return nullptr;

    // The draw is over copies, not entries, so an entry with 6 matching copies is three times as
    // likely as one with 2.
    GameObject* candidate = _candidates[static_cast<std::size_t>(DrawIndex(count))];
    // A panel falling due during a turbo run is counted here all the same: it is skipped.
    if (due)
        ++_miniBossShownCount;

    // Draws may repeat, so the limit stops the loop when the matching entries are disabled; it can
    // also end without reaching an enabled one, and the request then yields nothing.
    for (int redraws = 0; !PoolObjectEnabled(candidate) && redraws < count; ++redraws)
        candidate = _candidates[static_cast<std::size_t>(DrawIndex(count))];
    if (!PoolObjectEnabled(candidate))
        return nullptr;

    // After count redraws a repeated name is accepted rather than failing the request.
    if (!CanPoolSameObjectTwice)
        for (int redraws = 0; candidate->Name() == _lastPooledObjectName && redraws < count; ++redraws)
            candidate = _candidates[static_cast<std::size_t>(DrawIndex(count))];

    if (!candidate->ActiveInHierarchy())
        return candidate;
    // The drawn copy is in use, so another idle copy of the same name is taken from the
    // candidates, which already fit the score.
    if (GameObject* free = FindInactiveObject(candidate->Name(), _candidates))
        return free;
    ScoredMultipleObjectPoolerObject* entry = GetPoolObject(candidate);
    // The added copy joins both lists with the entry's window, so later requests can draw it too.
    if (entry && entry->PoolCanExpand && entry->ObjectToPool)
        return &AddOneObjectToThePool(*entry->ObjectToPool, entry->MinimumScore, entry->MaximumScore,
                                      entry->MiniBossPanel);
    return nullptr;
}

GameObject* ScoredMultipleObjectPooler::FindInactiveObject(const std::string& searchedName,
                                                           const std::vector<GameObject*>& list) const
{
    for (GameObject* o : list)
        if (o && o->Name() == searchedName && !o->ActiveInHierarchy())
            return o;
    return nullptr;
}

ScoredMultipleObjectPoolerObject* ScoredMultipleObjectPooler::GetPoolObject(const GameObject* testedObject)
{
    if (!testedObject)
        return nullptr;
    // The first entry with a matching name wins, so entries sharing a template name also share
    // that entry's settings here.
    for (auto& entry : Pool)
        if (entry.ObjectToPool && entry.ObjectToPool->name == testedObject->Name())
            return &entry;
    return nullptr;
}

bool ScoredMultipleObjectPooler::PoolObjectEnabled(const GameObject* testedObject)
{
    const ScoredMultipleObjectPoolerObject* entry = GetPoolObject(testedObject);
    return entry && entry->Enabled;
}

void ScoredMultipleObjectPooler::EnableObjects(const std::string& name, bool newStatus)
{
    // Changes each entry of that name, not just the first; copies already active are left alone,
    // as the flag is read only when drawing.
    for (auto& entry : Pool)
        if (entry.ObjectToPool && entry.ObjectToPool->name == name)
            entry.Enabled = newStatus;
}
} // namespace gm
