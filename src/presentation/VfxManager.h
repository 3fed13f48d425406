#pragma once

#include "platform/Math.h"
#include "platform/core/Handle.h"
#include "platform/core/IActivationListener.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
class Transform;
struct Template;

// The game scene's owner of short-lived visuals and of the projectiles: blasts, hits, pickup
// flashes, warnings, the hero's bullets and lasers and the enemies' bullets. Every request
// reuses a switched-off copy of the same template (copies are named "auto_generated_" plus
// the template's name) before it makes a new one, and a timed routine switches each copy
// off again, so once enough copies exist nothing is created during a run. Nothing new is
// shown while the run is over.
//
// A list holding a copy that was destroyed (with its parent or scene) is emptied by the
// next request, which then shows nothing; the one after starts afresh.
//
// Projectile templates carry a component implementing IPooledProjectile (laser beams,
// IPooledBeam): the weapons build on the effects, so the effects name no weapon type.
class VfxManager : public SceneSingleton<VfxManager>, public IActivationListener
{
public:
    // Parents of new copies; copies go to the scene root where one is empty.
    Handle<GameObject> BlastHolder;
    Handle<GameObject> HitHolder;
    Handle<GameObject> PickupHolder;
    Handle<GameObject> WarningHolder;
    Handle<GameObject> DroneProjectileHolder;

    // Effects. `forward` is accepted for the callers' sake; the copy ends up turned by `rotation`.
    // Each is hidden after its particle system's duration (of the copy, or else of its first
    // child), or at once (the next frame) without one; warnings after `duration` without one.
    void SpawnBlast(const Template* effect, const Vec3& position, const Quat& rotation, const Vec3& forward);
    void SpawnPlayerBulletBlast(const Template* effect, Transform* parent, const Vec3& position,
                                const Quat& rotation, const Vec3& forward);
    void SpawnHit(const Template* effect, const Vec3& position, const Quat& rotation, const Vec3& forward,
                  Transform* followTransform);
    void SpawnPickup(const Template* effect, const Vec3& position, const Quat& rotation, const Vec3& forward,
                     Transform* followTransform);
    void SpawnWarning(const Template* effect, const Vec3& position, float duration);
    void SpawnVfx(std::vector<Handle<GameObject>>& list, Transform* holder, const Template* effect,
                  const Vec3& position, const Quat& rotation, const Vec3& forward, float time,
                  Transform* followTransform);
    void ResetVfx(GameObject& copy, const Vec3& position, const Quat& rotation, const Vec3& forward,
                  float time, Transform* followTransform);

    // The hero's bullets, fired from `parent` (the gun), at `rotation` degrees about z from
    // it; `updateTrans` is the gun point, or empty.
    void SpawnBullet(const Template* bullet, Transform* parent, const Vec3& offset, float damage,
                     float rotation, Transform* updateTrans);
    void ResetBullet(GameObject& copy, const Vec3& offset, const Vec3& forward, float damage, float rotation,
                     Transform* updateTrans);
    // Enemy bullets (drones, the mini boss).
    void SpawnDroneBullet(const Template* bullet, const Vec3& position, const Vec3& forward, float damage,
                          float rotation);
    void ResetDroneBullet(GameObject& copy, const Vec3& position, const Vec3& forward, float damage,
                          float rotation);
    // The hero's laser beams: one copy per template, reused whether on or off.
    void SpawnLaser(const Template* laser, Transform* parent, const Vec3& offset, float damage);
    void ResetLaser(GameObject& copy, const Vec3& offset, float damage);
    void StopLasers();

    // After `time` seconds, switches the copy off if it still exists.
    Routine HideAfterSeconds(Handle<GameObject> copy, float time);

    const std::vector<Handle<GameObject>>& Blasts() const { return _blasts; }
    const std::vector<Handle<GameObject>>& Warnings() const { return _warnings; }
    const std::vector<Handle<GameObject>>& Projectiles() const { return _projectiles; }
    const std::vector<Handle<GameObject>>& Lasers() const { return _lasers; }
    const std::vector<Handle<GameObject>>& Hits() const { return _hits; }
    const std::vector<Handle<GameObject>>& Pickups() const { return _pickups; }
    const std::vector<Handle<GameObject>>& DroneProjectiles() const { return _droneProjectiles; }

    static constexpr std::string_view kCopyPrefix = "auto_generated_";

    void OnActiveSelfChanged(GameObject& copy, uint32_t tag) override;
    void OnObjectDestroyed(GameObject& copy, uint32_t tag) override;
    void OnDestroy() override;

private:
    // The switched-off copies of one of the lists, per template, lowest index first: a request
    // takes the copy a search of the list from its start would find, without the search. The
    // copies report each switch (IActivationListener).
    struct FreeCopies
    {
        struct Bucket
        {
            const Template* tmpl = nullptr;
            std::string name;
            std::vector<uint32_t> heap; // min-heap of list indices
        };
        std::vector<Bucket> buckets;
        std::vector<uint8_t> queued; // per list index: in its bucket's heap
        bool stale = false;          // a copy of the list was destroyed
    };
    enum ListId : uint32_t
    {
        kBlastList,
        kWarningList,
        kProjectileList,
        kHitList,
        kPickupList,
        kDroneProjectileList,
        kListCount,
        kNoList = kListCount
    };
    ListId IdOf(const std::vector<Handle<GameObject>>& list) const;
    std::vector<Handle<GameObject>>& ListOf(ListId id);
    // Adds a new copy to the list and listens to its switches.
    void Track(std::vector<Handle<GameObject>>& list, GameObject& copy);
    // Empties the list, which then forgets its copies.
    void Forget(std::vector<Handle<GameObject>>& list);
    GameObject* SearchFree(std::vector<Handle<GameObject>>& list, const Template& tmpl, bool includeActive,
                           bool& stale);

    bool RunIsOver() const;
    // The list's free copy of the template; null when there is none or when the list held a
    // destroyed copy (then `stale` is set and the list emptied).
    GameObject* FindFree(std::vector<Handle<GameObject>>& list, const Template& tmpl, bool includeActive,
                         bool& stale);
    GameObject& MakeCopy(std::vector<Handle<GameObject>>& list, const Template& tmpl, Transform* parent);
    // Hides the bullet after its lifetime, unless it is switched off sooner.
    void ArmBullet(GameObject& copy, float lifetime);

    std::vector<Handle<GameObject>> _blasts;
    std::vector<Handle<GameObject>> _warnings;
    std::vector<Handle<GameObject>> _projectiles;
    std::vector<Handle<GameObject>> _lasers;
    std::vector<Handle<GameObject>> _hits;
    std::vector<Handle<GameObject>> _pickups;
    std::vector<Handle<GameObject>> _droneProjectiles;
    std::array<FreeCopies, kListCount> _free;
};
} // namespace gm
