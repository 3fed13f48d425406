#pragma once

#include "enemies/Enemy.h"
#include "enemies/IHarmful.h"

namespace gm
{
// An enemy that hangs off screen behind a warning sign at the right edge, then flies in and
// explodes on touching the hero. The pool's own first switch-on (filling the pool) shows no
// warning and starts no flight; every later one does both. Bullets that collide with it do
// not hurt it; the hero's beam does. No kill is counted for it. Every enabling puts back the
// direction it was built with, which its explosion had zeroed.
//
// Once dead it ignores every contact: its collider turns trigger at death, so the touch it
// died of would begin again as the other kind, and its wreck would hurt whoever touches it.
class Rocket : public Enemy, public IHarmful
{
public:
    // Damage to the hero; copied into Damage on every enabling.
    float ExplodeDamage = 20.0f;
    float WarningDuration = 1.5f;
    // Seconds between enabling and the start of the flight.
    float FlyDelay = 5.0f;
    const Template* WarningVfx = nullptr;
    // Distance of the warning sign from the right edge of the view, pixels.
    float WarningPaddingRight = 20.0f;
    const AudioClip* WarningSound = nullptr;
    const AudioClip* FlySound = nullptr;
    const AudioClip* ExplodeSound = nullptr;
    // The blast where it strikes the hero; none if empty.
    const Template* ExplodeVfx = nullptr;

    Routine StartFly(float delay);
    float Damage() const override { return _damage; }
    void HarmPlayer(float damage) override;

    void OnEnable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    bool Initialized() const { return _initialized; }

private:
    // Where the warning goes: at the rocket's height, just inside the right edge of the view.
    Vec3 WarningPosition() const;
    void Explode(const Vec2& point, const Vec2& normal);

    float _damage = 0.0f;
    bool _initialized = false;
};
} // namespace gm
