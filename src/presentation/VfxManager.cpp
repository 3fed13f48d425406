/*
 * Serves visuals and projectiles from pools. A Spawn method asks FindFree for a switched-off copy,
 * instantiates and tracks a new one if there is none, and hands either to the matching Reset
 * method, which places it and switches it on. Effects and bullets also get a timed routine that
 * switches them off; that switch reports back here and queues the copy's list index for the next
 * request. Queued indices are valid only while a list does nothing but grow, so a list with a
 * destroyed copy is emptied whole. Lasers skip the queues and the timer: they are searched for
 * directly and stay on until switched off.
 */
#include "presentation/VfxManager.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/IEffectFollower.h"
#include "presentation/IPooledBeam.h"
#include "presentation/IPooledProjectile.h"
#include "run/GameManager.h"

#include <algorithm>
#include <functional>

namespace gm
{
namespace
{
// Compared piecewise: building the key would allocate on every request. A copy made from the
// very template (nearly always) needs no name comparison.
bool IsCopyOf(const GameObject& object, const Template& tmpl)
{
    if (object.SourceTemplate() == &tmpl)
        return true;
    const std::string& name = object.Name();
    // The length test keeps apart templates whose names end alike: for "Beam" the name must have
    // 15 + 4 = 19 characters, so "auto_generated_BigBeam" with 22 fails although its start and end
    // both match.
    return name.size() == VfxManager::kCopyPrefix.size() + tmpl.name.size() &&
           std::string_view(name).starts_with(VfxManager::kCopyPrefix) &&
           std::string_view(name).ends_with(tmpl.name);
}

GameObject* HolderObject(Transform* t)
{
    return t ? &t->GetGameObject() : nullptr;
}
Transform* HolderTransform(const Handle<GameObject>& holder)
{
    return holder ? &holder->GetTransform() : nullptr;
}
} // namespace

// Without a GameManager the run does not count as over, so requests are still served.
bool VfxManager::RunIsOver() const
{
    const GameManager* game = GameManager::Instance();
    return game && game->Status == GameManager::GameStatus::GameOver;
}

// Recognises a list by its address, so it must be handed the member itself, never a copy of it.
// The lasers, and a list of a SpawnVfx caller's own, give kNoList: their copies are not listened
// to and are found by a plain search.
VfxManager::ListId VfxManager::IdOf(const std::vector<Handle<GameObject>>& list) const
{
    if (&list == &_blasts)
        return kBlastList;
    if (&list == &_warnings)
        return kWarningList;
    if (&list == &_projectiles)
        return kProjectileList;
    if (&list == &_hits)
        return kHitList;
    if (&list == &_pickups)
        return kPickupList;
    if (&list == &_droneProjectiles)
        return kDroneProjectileList;
    return kNoList;
}

// The reverse of IdOf. The default branch also catches kNoList, so callers must pass an id below
// kListCount.
std::vector<Handle<GameObject>>& VfxManager::ListOf(ListId id)
{
    switch (id)
    {
    case kBlastList:
        return _blasts;
    case kWarningList:
        return _warnings;
    case kProjectileList:
        return _projectiles;
    case kHitList:
        return _hits;
    case kPickupList:
        return _pickups;
    default:
        return _droneProjectiles;
    }
}

void VfxManager::Track(std::vector<Handle<GameObject>>& list, GameObject& copy)
{
    const ListId id = IdOf(list);
    list.emplace_back(copy);
    if (id == kNoList)
        return;
    // Keeps one flag per list entry, so that the index in a tag can be used on both vectors.
    _free[id].queued.resize(list.size(), 0);
    // The tag holds the list id in the top 8 bits and the index in the lower 24: the third copy in
    // _hits (id 3, index 2) gets 0x03000002. It lets the callbacks find the entry without a
    // search, and it holds only as long as the entry keeps its place.
    copy.SetActivationListener(this,
                               static_cast<uint32_t>(id) << 24 | static_cast<uint32_t>(list.size() - 1));
}

// The copies themselves live on in the scene but are not reused any more. Their listener has to go
// first: a later switch-off would otherwise queue an old index that by then may belong to a
// different copy.
void VfxManager::Forget(std::vector<Handle<GameObject>>& list)
{
    for (const Handle<GameObject>& entry : list)
        if (GameObject* copy = entry.Get(); copy && copy->ActivationListener() == this)
            copy->SetActivationListener(nullptr);
    list.clear();
    if (const ListId id = IdOf(list); id != kNoList)
    {
        // The buckets keep their template and name and lose only their indices, so they fill again
        // as new copies are switched off.
        FreeCopies& free = _free[id];
        for (FreeCopies::Bucket& bucket : free.buckets)
            bucket.heap.clear();
        free.queued.clear();
        free.stale = false;
    }
}

void VfxManager::OnActiveSelfChanged(GameObject& copy, uint32_t tag)
{
    const auto id = static_cast<ListId>(tag >> 24);
    const uint32_t index = tag & 0xFFFFFFu;
    // Only switching off is recorded. A copy switched on again keeps its place in the heap until
    // FindFree comes across it.
    if (copy.ActiveSelf() || id >= kListCount)
        return;
    FreeCopies& free = _free[id];
    // A copy switched on and off again between two requests is still queued; the flag keeps its
    // index from entering the heap twice.
    if (index >= free.queued.size() || free.queued[index])
        return;
    // Without the prefix the name equals the template's, which is what the bucket is compared by
    // here and in FindFree.
    std::string_view name = copy.Name();
    if (name.starts_with(kCopyPrefix))
        name.remove_prefix(kCopyPrefix.size());
    FreeCopies::Bucket* bucket = nullptr;
    // The template pointer is tested for null first, so two copies without a source template do
    // not share a bucket merely because both pointers are null; they must have the same name.
    for (FreeCopies::Bucket& b : free.buckets)
        if ((b.tmpl && b.tmpl == copy.SourceTemplate()) || b.name == name)
        {
            bucket = &b;
            break;
        }
    if (!bucket)
        bucket = &free.buckets.emplace_back(FreeCopies::Bucket{copy.SourceTemplate(), std::string(name), {}});
    bucket->heap.push_back(index);
    // std::greater turns the standard max-heap into a min-heap: pushing 1 onto {2, 5} brings 1 to
    // the front. FindFree must pop with the same comparison.
    std::push_heap(bucket->heap.begin(), bucket->heap.end(), std::greater<>{});
    free.queued[index] = 1;
}

// Only leaves a mark; the list is emptied by the next FindFree on it, so no list changes while
// objects are being destroyed.
void VfxManager::OnObjectDestroyed(GameObject& /*copy*/, uint32_t tag)
{
    if (const auto id = static_cast<ListId>(tag >> 24); id < kListCount)
        _free[id].stale = true;
}

// Covers the lists that have an id. The lasers need no pass, as Track gives them no listener.
void VfxManager::OnDestroy()
{
    // The copies may outlive the manager: they must not report to it any more.
    for (uint32_t id = 0; id < kListCount; ++id)
        for (const Handle<GameObject>& entry : ListOf(static_cast<ListId>(id)))
            if (GameObject* copy = entry.Get(); copy && copy->ActivationListener() == this)
                copy->SetActivationListener(nullptr);
}

GameObject* VfxManager::FindFree(std::vector<Handle<GameObject>>& list, const Template& tmpl,
                                 bool includeActive, bool& stale)
{
    const ListId id = IdOf(list);
    // The heaps know only switched-off copies, so a request that also accepts active ones has to
    // search the list itself.
    if (includeActive || id == kNoList)
        return SearchFree(list, tmpl, includeActive, stale);
    stale = false;
    FreeCopies& free = _free[id];
    // Setting `stale` tells the caller to drop this request instead of making a copy; the request
    // after it finds an empty list and makes one.
    if (free.stale)
    {
        Forget(list);
        stale = true;
        return nullptr;
    }
    for (FreeCopies::Bucket& bucket : free.buckets)
    {
        if (bucket.tmpl != &tmpl && bucket.name != tmpl.name)
            continue;
        // The lowest index still switched off is the answer; copies switched on since they
        // were queued leave the heap here. A copy handed out stays queued until then, so one
        // its caller did not switch on is found again.
        while (!bucket.heap.empty())
        {
            const uint32_t index = bucket.heap.front();
            GameObject* copy = index < list.size() ? list[index].Get() : nullptr;
            // Catches a copy whose destruction is requested but not yet carried out. Forget clears
            // the very heap this loop reads, so the method has to return straight after it.
            if (!copy || copy->IsDestroyPending())
            {
                Forget(list);
                stale = true;
                return nullptr;
            }
            if (!copy->ActiveSelf())
                return copy;
            // With {1, 4} queued and copy 1 switched on since, 1 is dropped and 4 is looked at
            // next. Clearing the flag lets copy 1 be queued again when it is next switched off.
            std::pop_heap(bucket.heap.begin(), bucket.heap.end(), std::greater<>{});
            bucket.heap.pop_back();
            free.queued[index] = 0;
        }
        return nullptr;
    }
    return nullptr;
}

// Looks from the start of the list and stops at the first match, so a destroyed copy is noticed
// only if it comes before that match. Forget empties the list being walked, hence the immediate
// return.
GameObject* VfxManager::SearchFree(std::vector<Handle<GameObject>>& list, const Template& tmpl,
                                   bool includeActive, bool& stale)
{
    stale = false;
    for (const Handle<GameObject>& entry : list)
    {
        GameObject* copy = entry.Get();
        if (!copy || copy->IsDestroyPending())
        {
            Forget(list);
            stale = true;
            return nullptr;
        }
        if (IsCopyOf(*copy, tmpl) && (includeActive || !copy->ActiveSelf()))
            return copy;
    }
    return nullptr;
}

GameObject& VfxManager::MakeCopy(std::vector<Handle<GameObject>>& list, const Template& tmpl,
                                 Transform* parent)
{
    GameObject& copy = GetScene().Instantiate(tmpl, HolderObject(parent));
    // Named before it is tracked, since the name is one of the two things a copy is matched to its
    // template by.
    copy.SetName(std::string(kCopyPrefix) + tmpl.name);
    Track(list, copy);
    return copy;
}

// --- Effects ----------------------------------------------------------------------------

void VfxManager::SpawnBlast(const Template* effect, const Vec3& position, const Quat& rotation,
                            const Vec3& forward)
{
    SpawnVfx(_blasts, HolderTransform(BlastHolder), effect, position, rotation, forward, 0.0f, nullptr);
}

// Shares the list with SpawnBlast, so either may reuse the other's copies; `parent` counts only
// when a new copy is made.
void VfxManager::SpawnPlayerBulletBlast(const Template* effect, Transform* parent, const Vec3& position,
                                        const Quat& rotation, const Vec3& forward)
{
    SpawnVfx(_blasts, parent, effect, position, rotation, forward, 0.0f, nullptr);
}

void VfxManager::SpawnHit(const Template* effect, const Vec3& position, const Quat& rotation,
                          const Vec3& forward, Transform* followTransform)
{
    SpawnVfx(_hits, HolderTransform(HitHolder), effect, position, rotation, forward, 0.0f, followTransform);
}

void VfxManager::SpawnPickup(const Template* effect, const Vec3& position, const Quat& rotation,
                             const Vec3& forward, Transform* followTransform)
{
    SpawnVfx(_pickups, HolderTransform(PickupHolder), effect, position, rotation, forward, 0.0f,
             followTransform);
}

void VfxManager::SpawnWarning(const Template* effect, const Vec3& position, float duration)
{
    SpawnVfx(_warnings, HolderTransform(WarningHolder), effect, position, Quat(1, 0, 0, 0), Vec3(0, 0, 1),
             duration, nullptr);
}

// The list decides which copies may be reused, and the holder is used only for a new one. New and
// reused copies both end in ResetVfx, so they start out alike.
void VfxManager::SpawnVfx(std::vector<Handle<GameObject>>& list, Transform* holder, const Template* effect,
                          const Vec3& position, const Quat& rotation, const Vec3& forward, float time,
                          Transform* followTransform)
{
    if (!effect || RunIsOver())
        return;
    bool stale = false;
    if (GameObject* free = FindFree(list, *effect, false, stale))
    {
        ResetVfx(*free, position, rotation, forward, time, followTransform);
        return;
    }
    if (stale)
        return;
    GameObject& copy = GetScene().Instantiate(*effect, position, rotation, HolderObject(holder));
    copy.SetName(std::string(kCopyPrefix) + effect->name);
    Track(list, copy);
    ResetVfx(copy, position, rotation, forward, time, followTransform);
}

void VfxManager::ResetVfx(GameObject& copy, const Vec3& position, const Quat& rotation,
                          const Vec3& /*forward*/, float time, Transform* followTransform)
{
    Transform& t = copy.GetTransform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    const ParticleSystem* particles = copy.GetComponent<ParticleSystem>();
    if (!particles && t.ChildCount() > 0)
        particles = t.GetChild(0).GetGameObject().GetComponent<ParticleSystem>();
    // The particle duration wins over `time`: a warning asked for 2 seconds whose particles last
    // 0.5 is hidden after 0.5.
    const float hideAfter = particles ? particles->Main.Duration : time;
    if (auto* follow = copy.GetComponent<IEffectFollower>(); follow && followTransform)
        follow->SetTarget(followTransform, position);
    copy.SetActive(true);
    StartRoutine(HideAfterSeconds(copy, hideAfter));
}

// The handle is taken by value because the routine resumes long after its caller returned, when
// the object may be gone. For a listened-to copy, this switch-off is what puts it back in the
// queue.
Routine VfxManager::HideAfterSeconds(Handle<GameObject> copy, float time)
{
    co_await WaitForSeconds(time);
    if (GameObject* object = copy.Get())
        object->SetActive(false);
}

// --- Bullets ----------------------------------------------------------------------------

void VfxManager::ArmBullet(GameObject& copy, float lifetime)
{
    // Used without a null check: both callers have already made sure that the component is there.
    // The callback below captures the engine's routines and not this manager, which a bullet may
    // outlive.
    IPooledProjectile* bullet = copy.GetComponent<IPooledProjectile>();
    const RoutineHandle hide = StartRoutine(HideAfterSeconds(copy, lifetime));
    // Stops exactly this routine, so a copy switched off early and reused is not switched
    // off by its earlier life's timer. Routine ids are never reused, so a stop after the
    // manager (and its routines) went away does nothing.
    bullet->SetReleaseCallback([&routines = GetEngine().Routines(), hide] { routines.Stop(hide); });
}

void VfxManager::SpawnBullet(const Template* bulletTemplate, Transform* parent, const Vec3& offset,
                             float damage, float rotation, Transform* updateTrans)
{
    if (!bulletTemplate || RunIsOver())
        return;
    // The gun is needed even when a gun point is given, because it supplies the firing direction
    // and is the parent of a new copy.
    if (!parent)
    {
        log::Error("Bullet \"{}\" fired without a gun to fire it from", bulletTemplate->name);
        return;
    }
    bool stale = false;
    if (GameObject* free = FindFree(_projectiles, *bulletTemplate, false, stale))
    {
        ResetBullet(*free, offset, parent->Forward(), damage, rotation, updateTrans);
        return;
    }
    if (stale)
        return;
    GameObject& copy = GetScene().Instantiate(*bulletTemplate, &parent->GetGameObject());
    IPooledProjectile* bullet = copy.GetComponent<IPooledProjectile>();
    // Checked before the copy is tracked, so a rejected one can simply be destroyed and the list
    // never holds it.
    if (!bullet)
    {
        log::Error("Bullet template \"{}\" has no Bullet component", bulletTemplate->name);
        GetScene().Destroy(copy);
        return;
    }
    // A first placement only; ResetBullet sets the position again, with a gun point to the offset
    // measured from that point.
    if (updateTrans)
    {
        bullet->SetGunPoint(updateTrans, offset);
        copy.GetTransform().SetPosition(updateTrans->Position());
        copy.GetTransform().SetRotation(updateTrans->Rotation());
    }
    else
        copy.GetTransform().SetLocalPosition(offset);
    copy.GetTransform().SetForward(parent->Forward());
    copy.SetName(std::string(kCopyPrefix) + bulletTemplate->name);
    Track(_projectiles, copy);
    ResetBullet(copy, offset, parent->Forward(), damage, rotation, updateTrans);
}

void VfxManager::ResetBullet(GameObject& copy, const Vec3& offset, const Vec3& forward, float damage,
                             float rotation, Transform* updateTrans)
{
    IPooledProjectile* bullet = copy.GetComponent<IPooledProjectile>();
    if (!bullet)
    {
        log::Error("\"{}\" is not a bullet", copy.Name());
        return;
    }
    Transform& t = copy.GetTransform();
    t.SetForward(forward);
    if (updateTrans)
    {
        bullet->SetGunPoint(updateTrans, offset);
        t.SetPosition(updateTrans->TransformPoint(offset));
        const Vec3 e = updateTrans->EulerAngles();
        t.SetRotation(updateTrans->Rotation() * EulerDegrees(e.x, e.y, rotation));
    }
    else
    {
        t.SetLocalPosition(offset);
        // Keeps the x and y angles that SetForward produced and replaces z: (0, 90, 0) with a
        // rotation of 15 becomes (0, 90, 15). SetForward therefore has to come first.
        const Vec3 e = t.LocalEulerAngles();
        t.SetLocalRotation(EulerDegrees(e.x, e.y, rotation));
    }
    bullet->SetDamage(damage);
    // Comes after placement and damage, so the bullet's own code finds both up to date.
    bullet->SpawnBlast();
    ArmBullet(copy, bullet->Lifetime());
    copy.SetActive(true);
}

void VfxManager::SpawnDroneBullet(const Template* bulletTemplate, const Vec3& position, const Vec3& forward,
                                  float damage, float rotation)
{
    if (!bulletTemplate || RunIsOver())
        return;
    bool stale = false;
    if (GameObject* free = FindFree(_droneProjectiles, *bulletTemplate, false, stale))
    {
        ResetDroneBullet(*free, position, forward, damage, rotation);
        return;
    }
    if (stale)
        return;
    GameObject& copy = MakeCopy(_droneProjectiles, *bulletTemplate, HolderTransform(DroneProjectileHolder));
    if (!copy.GetComponent<IPooledProjectile>())
    {
        log::Error("Bullet template \"{}\" has no Bullet component", bulletTemplate->name);
        // Undoes what MakeCopy tracked. Without its listener the copy's destruction does not mark
        // the list stale, which would cost the next request its bullet. The new copy is the last
        // entry, and both vectors must shrink together to stay the same length.
        copy.SetActivationListener(nullptr);
        _droneProjectiles.pop_back();
        _free[kDroneProjectileList].queued.pop_back();
        GetScene().Destroy(copy);
        return;
    }
    copy.GetTransform().SetForward(forward);
    ResetDroneBullet(copy, position, forward, damage, rotation);
}

void VfxManager::ResetDroneBullet(GameObject& copy, const Vec3& position, const Vec3& forward, float damage,
                                  float rotation)
{
    IPooledProjectile* bullet = copy.GetComponent<IPooledProjectile>();
    if (!bullet)
    {
        log::Error("\"{}\" is not a bullet", copy.Name());
        return;
    }
    Transform& t = copy.GetTransform();
    t.SetPosition(position);
    t.SetForward(forward);
    // A quarter turn about y on top of facing `forward`. The angles are read only after it, so the
    // turn is kept while z is replaced by `rotation`.
    t.Rotate(Vec3(0, 90, 0));
    const Vec3 e = t.LocalEulerAngles();
    t.SetLocalRotation(EulerDegrees(e.x, e.y, rotation));
    bullet->SetDamage(damage);
    bullet->SpawnBlast();
    copy.SetActive(true);
    // Enemy bullets are reused as often as the hero's: an earlier life's timer must not cut
    // a new flight short either.
    ArmBullet(copy, bullet->Lifetime());
}

// --- Lasers -----------------------------------------------------------------------------

void VfxManager::SpawnLaser(const Template* laserTemplate, Transform* parent, const Vec3& offset,
                            float damage)
{
    if (!laserTemplate || RunIsOver())
        return;
    bool stale = false;
    // Passing true also accepts a beam that is already on, so firing again refreshes it instead of
    // adding a second one.
    if (GameObject* existing = FindFree(_lasers, *laserTemplate, true, stale))
    {
        ResetLaser(*existing, offset, damage);
        return;
    }
    if (stale)
        return;
    GameObject& copy = MakeCopy(_lasers, *laserTemplate, parent);
    copy.GetTransform().SetLocalPosition(offset);
    if (parent)
        copy.GetTransform().SetForward(parent->Forward());
    ResetLaser(copy, offset, damage);
}

void VfxManager::ResetLaser(GameObject& copy, const Vec3& offset, float damage)
{
    Transform& t = copy.GetTransform();
    t.SetLocalPosition(offset);
    t.SetLocalRotation(Quat(1, 0, 0, 0));
    copy.SetActive(true);
    IPooledBeam* laser = copy.GetComponent<IPooledBeam>();
    if (!laser)
    {
        log::Error("Laser template copy \"{}\" has no Laser component", copy.Name());
        return;
    }
    laser->SetDamage(damage);
    // Runs on each reset, so a request for a beam that is already on gives a new muzzle blast too.
    // The blast comes from the ordinary blast list.
    if (const Template* blast = laser->MuzzleBlast())
        SpawnBlast(blast, t.Position(), Quat(1, 0, 0, 0), t.Forward());
}

// Beams are switched off and not destroyed, so the next SpawnLaser finds them in the list again.
void VfxManager::StopLasers()
{
    for (const Handle<GameObject>& entry : _lasers)
    {
        GameObject* laser = entry.Get();
        if (!laser || laser->IsDestroyPending())
        {
            // Clearing ends the walk as well, since the loop's iterators are no longer valid.
            _lasers.clear();
            return;
        }
        if (laser->ActiveSelf())
            laser->SetActive(false);
    }
}
} // namespace gm
