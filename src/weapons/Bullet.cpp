/*
 * Flies a pooled projectile and decides what each contact does to it. Awake records the template's
 * speed and constraints, OnEnable puts them back, and FixedUpdate turns Speed into velocity. A
 * target hit freezes the body, shows the impact and switches the object off; OnDisable then runs
 * the release callback. Damage is only carried here, not applied.
 */
#include "weapons/Bullet.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "presentation/VfxManager.h"

namespace gm
{
int Bullet::_noColLayerId = -1;
int Bullet::_bulletLayerId = -1;

Transform* Bullet::ParentGunPoint() const
{
    GameObject* gun = _parentGunPoint.Get();
    return gun ? &gun->GetTransform() : nullptr;
}

void Bullet::SetParentGunPoint(Transform* gunPoint)
{
    // The gun is held by a handle to its object, so ParentGunPoint can report null instead of a
    // stale Transform.
    _parentGunPoint = gunPoint ? &gunPoint->GetGameObject() : nullptr;
}

void Bullet::SetReleaseCallback(std::function<void()> callback)
{
    _onRelease = std::move(callback);
}

void Bullet::Awake()
{
    _rb = GetComponent<Rigidbody2D>();
    if (!_rb)
        log::Error("Bullet \"{}\" has no Rigidbody2D", GetGameObject().Name());
    else
        _originalConstraints = _rb->Constraints();
    _originalSpeed = Speed;
    // -1 means not looked up yet; the numbers are static, so bullets share the result.
    if (_noColLayerId == -1)
        _noColLayerId = Layers::NameToLayer("NoCollisions");
    if (_bulletLayerId == -1)
        _bulletLayerId = Layers::NameToLayer("Bullets");
    // Each scene has a world of its own, so every bullet tells its own (telling twice is harmless).
    PhysicsWorld::Of(GetScene()).IgnoreLayerCollision(_bulletLayerId, _bulletLayerId);
}

void Bullet::OnEnable()
{
    // Needs Awake to have run: _originalSpeed starts at 0, and with that FixedUpdate would never
    // set a velocity.
    Speed = _originalSpeed;
    if (Rigidbody2D* rb = _rb.Get())
    {
        // A reused body may still carry the velocity of its last flight and the FreezeAll of its
        // last hit.
        rb->SetVelocity(Vec2(0.0f));
        rb->SetConstraints(_originalConstraints);
    }
}

void Bullet::FixedUpdate()
{
    Rigidbody2D* rb = _rb.Get();
    if (!rb || Speed == 0.0f)
        return;
    const Vec3 right = GetTransform().Right();
    rb->SetVelocity(Vec2(right.x, right.y) * Speed);
}

void Bullet::OnCollisionEnter2D(const Collision2D& collision)
{
    GameObject& other = collision.GetGameObject();
    if (!IsEnemyBullet && other.Layer() == _noColLayerId)
        GetGameObject().SetActive(false);

    const bool isTarget = IsEnemyBullet ? other.CompareTag("Player") : other.CompareTag("Enemy");
    if (isTarget)
    {
        const Vec3 here = GetTransform().Position();
        // Without a contact the hit counts as being at the bullet's own position, with a zero
        // normal.
        Vec2 point(here.x, here.y), normal(0.0f);
        if (collision.ContactCount() > 0)
        {
            point = collision.GetContact(0).Point;
            normal = collision.GetContact(0).Normal;
        }
        if (Rigidbody2D* rb = _rb.Get())
            rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        Speed = 0.0f;
        if (HitVfx)
        {
            const Vec3 from(point + normal, 0.0f);
            const Vec3 target = other.GetTransform().Position();
            // A fifth of the way from the offset contact to the target's position: from x = 10
            // towards 15 gives 11.
            const Vec3 at = from + (target - from) * 0.2f;
            if (VfxManager* vfx = VfxManager::Instance())
                vfx->SpawnHit(HitVfx, at, FromToRotation(Vec3(0, 1, 0), Vec3(normal, 0.0f)),
                              GetTransform().Forward(), &other.GetTransform());
        }
        GetGameObject().SetActive(false);
        return;
    }
    // Only non-targets get here; this pair of colliders is ignored from now on.
    if (collision.Collider && collision.OtherCollider)
        PhysicsWorld::Of(GetScene()).IgnoreCollision(*collision.Collider, *collision.OtherCollider);
    if (IsEnemyBullet && !other.CompareTag("Bullet"))
        GetGameObject().SetActive(false);
}

void Bullet::OnDisable()
{
    if (!_onRelease)
        return;
    // Cleared before it runs: it may switch things off that come back here.
    std::function<void()> release = std::move(_onRelease);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // test above.
    _onRelease = nullptr;
    release();
}

void Bullet::SpawnBlast()
{
    if (!BlastVfx)
        return;
    VfxManager* vfx = VfxManager::Instance();
    if (!vfx)
        return;
    Transform& t = GetTransform();
    if (IsEnemyBullet)
    {
        vfx->SpawnBlast(BlastVfx, t.Position(), t.Rotation(), t.Forward());
        return;
    }
    Transform* parent = ParentGunPoint();
    // Without a gun point the bullet's own parent gives the frame; with neither, the offset is
    // used as a world position.
    if (!parent)
        parent = t.Parent();
    const Vec3 position = parent ? parent->TransformPoint(OffsetGunPoint) : OffsetGunPoint;
    vfx->SpawnPlayerBulletBlast(BlastVfx, parent, position, t.Rotation(), t.Forward());
}
} // namespace gm
