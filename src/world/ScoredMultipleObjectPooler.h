#pragma once

#include "platform/pool/ObjectPool.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gm
{
struct Template;

// Which score the pool's windows are compared with.
enum class ScoredSpawnMethod : int32_t
{
    // The distance travelled in the run.
    DistanceTraveled = 0,
    // The run's coin count.
    CoinsRemain = 1,
};

// One entry of a scored pool, as the level designer sets it.
struct ScoredMultipleObjectPoolerObject
{
    const Template* ObjectToPool = nullptr;
    // Copies made when the pool is filled; a template's chance is proportional to them.
    int PoolSize = 1;
    // One more copy may be made when every copy of this template is in use.
    bool PoolCanExpand = false;
    bool Enabled = true;
    // Window of scores (both ends inclusive) in which the template may be handed out.
    int MinimumScore = 0;
    int MaximumScore = 0;
    // Handed out only when a mini-boss panel is due, never by score.
    bool MiniBossPanel = false;
};

// The pool behind the spawners: it draws at random among its free copies whose score window
// holds the current score, so a template with more copies comes more often; every
// `MiniBossPanelDistance` of distance it hands out a mini-boss panel instead, unless the hero
// is turbo-speeding then (that panel is skipped, not postponed).
//
// Draws come from the engine's seeded random source; a pick allocates nothing unless an
// entry expands.
class ScoredMultipleObjectPooler : public ObjectPool
{
public:
    enum class PoolingMethods
    {
        RandomPoolSizeBased,
    };

    bool HasMiniBossPanel = false;
    // Distance between two mini-boss panels; must be positive when HasMiniBossPanel is set.
    float MiniBossPanelDistance = 500.0f;
    ScoredSpawnMethod ScoreMethod = ScoredSpawnMethod::DistanceTraveled;
    std::vector<ScoredMultipleObjectPoolerObject> Pool;
    bool CanPoolSameObjectTwice = true;

    PoolingMethods PoolingMethod() const { return _poolingMethod; }
    int MiniBossShownCount() const { return _miniBossShownCount; }
    const std::string& LastPooledObjectName() const { return _lastPooledObjectName; }
    const std::vector<Handle<GameObject>>& PooledObjects() const { return _pooledObjects; }

    void Awake() override;

    // The next object for a spawner: a free (switched off) copy, or nullptr.
    GameObject* GetPooledGameObject() override;
    // Whether the copy at `index` of PooledObjects() may be handed out now: with
    // `checkForMiniBoss` exactly the panel copies, otherwise the others whose window holds
    // the score.
    virtual bool CheckScoreMatch(std::size_t index, bool checkForMiniBoss) const;
    // The first object of `list`, in order, with that name and not active in the hierarchy.
    virtual GameObject* FindInactiveObject(const std::string& searchedName,
                                           const std::vector<GameObject*>& list) const;
    // The first entry whose template has the tested object's name, or nullptr.
    virtual ScoredMultipleObjectPoolerObject* GetPoolObject(const GameObject* testedObject);
    virtual bool PoolObjectEnabled(const GameObject* testedObject);
    virtual void EnableObjects(const std::string& name, bool newStatus);

    // The score the windows are compared with.
    float CurrentScore() const;

protected:
    std::string DetermineObjectPoolName() const override;
    void FillObjectPool() override;
    virtual GameObject& AddOneObjectToThePool(const Template& typeOfObject, int scoreStart, int scoreEnd,
                                              bool isMiniBossPanel);
    virtual GameObject* GetPooledObjectPoolSizeBased();
    // No hero (the second after a death) is not turbo-speeding.
    virtual bool HeroIsTurboSpeeding() const;

private:
    struct ScoreWindow
    {
        int start = 0;
        int length = 0;
        bool miniBossPanel = false;
    };

    int DrawIndex(int count);

    PoolingMethods _poolingMethod = PoolingMethods::RandomPoolSizeBased;
    int _miniBossShownCount = 0;
    std::vector<Handle<GameObject>> _pooledObjects;
    // Parallel to _pooledObjects: each copy's window and whether it is a panel.
    std::vector<ScoreWindow> _goLimitation;
    std::string _lastPooledObjectName;
    // Rebuilt on every pick; its capacity is kept, so picks do not allocate.
    std::vector<GameObject*> _candidates;
};
} // namespace gm
