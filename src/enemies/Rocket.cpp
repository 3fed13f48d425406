/*
 * Runs one life of a warned rocket, from enabling to its blast on the hero. OnEnable stops the
 * motion, places the warning and starts the StartFly routine, which gives the speed back after its
 * delay. A trigger touch and a solid collision both end in Explode, which stops the rocket, harms
 * the hero and then spends the rocket's own health through Hit. The state that ties these steps
 * together is the moving object's speed and direction.
 */
#include "enemies/Rocket.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/Camera.h"
#include "player/Player.h"
#include "presentation/VfxManager.h"
#include "run/DamageSource.h"
#include "world/MovingObject.h"

namespace gm
{
void Rocket::OnEnable()
{
    Enemy::OnEnable();
    _damage = ExplodeDamage;
    // The explosion stopped the last life dead in its tracks, and no spawner of rockets sets a
    // direction: a reused copy would show its warning and then hang off screen for good.
    if (gm::MovingObject* m = MovingObject())
    {
        // Zero speed holds the rocket in place through the warning; StartFly later restores
        // _originalSpeed.
        m->Speed = 0.0f;
        m->Direction = _originalDirection;
    }
    if (_initialized)
    {
        const Vec3 here = GetTransform().Position();
        PlayAt(FlySound, here);
        const Vec3 warning = WarningPosition();
        if (VfxManager* vfx = VfxManager::Registered())
            vfx->SpawnWarning(WarningVfx, warning, WarningDuration);
        PlayAt(WarningSound, warning);
        StartRoutine(StartFly(FlyDelay));
    }
    _initialized = true;
}

Vec3 Rocket::WarningPosition() const
{
    const float y = GetTransform().Position().y;
    const Camera* camera = Camera::Main();
    // With no main camera there is no view edge to measure, so the warning falls back to the
    // rocket's own position.
    if (!camera)
        return Vec3(GetTransform().Position().x, y, 0.0f);
    // The right edge of the letterboxed view, which is the screen's own edge on a 16:9 screen.
    const Rect view = camera->PixelRect();
    // Only x is taken from this point. A view starting at 0 and 1920 wide, with padding 20, gives
    // pixel 1900.
    const Vec3 edge = camera->ScreenToWorldPoint(Vec3(view.x + view.width - WarningPaddingRight, 0.0f, 0.0f));
    return Vec3(edge.x, y, 0.0f);
}

Routine Rocket::StartFly(float delay)
{
    co_await WaitForSeconds(delay);
    if (gm::MovingObject* m = MovingObject())
        m->Speed = _originalSpeed;
}

void Rocket::HarmPlayer(float damage)
{
    if (Player* hero = dynamic_cast<Player*>(Hero()))
        hero->Hit(damage, &GetGameObject(), &DamageSource::Rocket(), Vec3(0.0f), false);
}

void Rocket::OnTriggerEnter2D(Collider2D& other)
{
    if (_dead || !other.GetGameObject().CompareTag("Player"))
        return;
    PlayAt(ExplodeSound, GetTransform().Position());
    Explode(Vec2(GetTransform().Position()), Vec2(0.0f));
}

void Rocket::OnCollisionEnter2D(const Collision2D& collision)
{
    if (_dead || !collision.GetGameObject().CompareTag("Player"))
        return;
    // These defaults stand when the collision reports no contacts.
    Vec2 point(GetTransform().Position()), normal(0.0f);
    if (collision.ContactCount() > 0)
    {
        point = collision.GetContact(0).Point;
        normal = collision.GetContact(0).Normal;
    }
    Explode(point, normal);
}

void Rocket::Explode(const Vec2& point, const Vec2& normal)
{
    if (gm::MovingObject* m = MovingObject())
        m->Direction = Vec3(0.0f);
    if (ExplodeVfx)
        if (VfxManager* vfx = VfxManager::Registered())
            vfx->SpawnHit(ExplodeVfx, GetTransform().Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f),
                          Vec3(0.0f, 0.0f, 1.0f), nullptr);
    HarmPlayer(_damage);
    // Passing the full current health makes the blast use up whatever is left.
    Hit(Health(), point, normal);
}
} // namespace gm
