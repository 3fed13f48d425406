// The hero's aim and fire: the right half of the screen drags the aim point, the arm turns
// toward it, and the current weapon fires in bursts on its own.
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "presentation/VfxManager.h"
#include "run/GameManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>

namespace gm
{
namespace
{
// Radians to degrees, 180 / pi.
constexpr float kRadToDeg = 57.29578f;

// The middle column counts as right: on a screen 1000 wide, x = 500 is in and x = 499 is out.
bool RightHalf(const Input& input, Vec2 screen)
{
    return screen.x >= static_cast<float>(input.ScreenWidth()) * 0.5f;
}
} // namespace

float Player::AimHeight() const
{
    const GameObject* aim = AimPoint.Get();
    return aim ? aim->GetTransform().LocalPosition().y : 0.0f;
}

// Works on world positions, so the weapon and the aim point need not share a parent. An aim point
// 2 right of the weapon and 2 above it gives 45 degrees. The whole rotation is replaced, so
// nothing adds up from frame to frame.
void Player::AimWeapon()
{
    GameObject* weapon = WeaponTransform.Get();
    const GameObject* aim = AimPoint.Get();
    if (!weapon || !aim)
        return;
    const Vec3 a = aim->GetTransform().Position();
    const Vec3 w = weapon->GetTransform().Position();
    weapon->GetTransform().SetRotation(
        EulerDegrees(0.0f, 0.0f, std::atan2(a.y - w.y, a.x - w.x) * kRadToDeg));
}

// Takes the angle that AimWeapon left on WeaponTransform; called before it, the arm would show the
// former aim.
void Player::PoseArm()
{
    gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
    const GameObject* weapon = WeaponTransform.Get();
    if (!skeleton || !weapon || ArmBoneName.empty() || !skeleton->HasSkeleton())
        return;
    Skeleton& pose = skeleton->GetSkeleton();
    const Skeleton::Bone* arm = pose.FindBone(ArmBoneName);
    if (!arm)
        return;
    // The animation has posed the arm this frame; turn it the rest of the way to the aim.
    const float aim = weapon->GetTransform().EulerAngles().z;
    // Brings the difference into -180..180 so that the arm turns the short way. Aim 350 and arm 10
    // give 340, which becomes -20. fmod keeps the sign of its input, hence the second branch for
    // the negative side.
    float delta = std::fmod(aim - arm->WorldRotation(), 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    else if (delta < -180.0f)
        delta += 360.0f;
    // FindBone gives a read-only bone, so its offset in the bone array serves as the index for
    // writing. This needs the pointer to lie inside Bones().
    pose.Bones()[static_cast<std::size_t>(arm - pose.Bones().data())].rotation += delta;
    pose.UpdateWorldTransform();
}

// Stores the pointer's height and the aim point's place as a pair. RightHold measures from both,
// so putting a finger down does not make the aim jump.
void Player::RightStart()
{
    const Input& input = GetEngine().GetInput();
    if (const GameObject* aim = AimPoint.Get())
        _touchRightStartAimPoint = aim->GetTransform().LocalPosition();
    _touchStartRight = input.MousePosition().y;
    bool any = false;
    // With several touches on the right half, the last in the list wins, here and in RightHold
    // alike.
    for (const Touch& touch : input.Touches())
        if (RightHalf(input, touch.position))
        {
            _touchStartRight = touch.position.y;
            any = true;
        }
    if (any)
    {
        _touchRightStarted = true;
        return;
    }
    // The mouse counts only when no touch is on the right; its height was already stored above.
    if (input.GetMouseButton(0) && RightHalf(input, input.MousePosition()))
        _touchRightStarted = true;
}

void Player::RightEnd()
{
    _touchRightStarted = false;
}

void Player::RightHold()
{
    // A drag over a card of the platform's services is the card's, not an aim.
    if (!_touchRightStarted || GameManager::IsHeldByCard())
        return;
    const Input& input = GetEngine().GetInput();
    float y = input.MousePosition().y;
    bool any = false;
    for (const Touch& touch : input.Touches())
        if (RightHalf(input, touch.position))
        {
            y = touch.position.y;
            any = true;
        }
    // With no pointer on the right half the aim stays put, but the drag is not ended: a finger
    // that slides back in goes on from the same start.
    if (!any && !(input.GetMouseButton(0) && RightHalf(input, input.MousePosition())))
        return;
    GameObject* aim = AimPoint.Get();
    if (!aim)
        return;
    // Measured from the start of the drag, not added to the last frame's place. With a screen
    // height of 1000 and a swipe speed of 3, a finger 200 above its start puts the aim 0.6 above
    // its own.
    Vec3 next =
        _touchRightStartAimPoint +
        Vec3(0.0f, (y - _touchStartRight) / static_cast<float>(input.ScreenHeight()) * AimSwipeSpeed, 0.0f);
    // A limit that is not set leaves its side open.
    if (const GameObject* top = AimMax.Get(); top && next.y > top->GetTransform().LocalPosition().y)
        next.y = top->GetTransform().LocalPosition().y;
    else if (const GameObject* bottom = AimMin.Get();
             bottom && next.y < bottom->GetTransform().LocalPosition().y)
        next.y = bottom->GetTransform().LocalPosition().y;
    aim->GetTransform().SetLocalPosition(next);
}

void Player::CheckFireConditions()
{
    const GameManager* game = GameManager::Registered();
    if (!game || game->Status != GameManager::GameStatus::GameInProgress || !_currentWeapon)
        return;
    const WeaponSettings& s = _currentWeapon->Settings;
    const float now = GetTime().Now();
    const int burst = std::max(s.BurstProjectileAmount, 1);
    // The pause runs from the last shot of the burst, not the first. Three shots 0.1 s apart with
    // a gap of 0.5 s allow the next burst once more than 0.7 s have passed. The floor of 1 on the
    // burst keeps an amount of 0 from shortening the pause.
    if (!(now > _lastFireTime + s.AutoFireGapTime + static_cast<float>(burst - 1) * s.BurstGapTime))
        return;
    _lastFireTime = now;
    for (int i = 0; i < s.BurstProjectileAmount; ++i)
        StartRoutine(DelayedFire(s.BurstGapTime * static_cast<float>(i)));
}

// The weapon is looked up after the wait, so the rest of a burst comes from whichever weapon is
// held by then.
Routine Player::DelayedFire(float time)
{
    co_await WaitForSeconds(time);
    FireSingle();
}

void Player::FireSingle()
{
    if (!_currentWeapon)
        return;
    GameObject* holder = BulletHolder.Get();
    GameObject* gun = GunPoint.Get();
    ++_shotsFired;
    _currentWeapon->Fire(holder ? &holder->GetTransform() : nullptr, gun ? &gun->GetTransform() : nullptr);
}

// Picking up the weapon already held raises its tier by one, up to 3: 1 becomes 2, and 3 stays 3.
// A higher forceTier wins over that step, and a different weapon takes forceTier as it is.
void Player::ChangeWeapon(const std::string& weaponName, int forceTier)
{
    if (VfxManager* vfx = VfxManager::Registered())
        vfx->StopLasers();
    int tier = forceTier;
    // No weapon in hand counts as a different weapon.
    if (!_currentWeapon || weaponName != _currentWeapon->WeaponName)
    {
        if (_currentWeapon)
            _currentWeapon->StopSfx();
    }
    else
    {
        tier = _currentWeapon->WeaponTier;
        if (tier <= 2)
        {
            _currentWeapon->StopSfx();
            ++tier;
        }
        tier = std::max(tier, forceTier);
    }
    TakeWeapon(weaponName, tier);
}

// Takes exactly the given tier, with no step up, and cuts the sound only if the weapon or tier
// differs.
void Player::RestoreWeapon(const std::string& weaponName, int tier)
{
    if (VfxManager* vfx = VfxManager::Registered())
        vfx->StopLasers();
    if (_currentWeapon && (_currentWeapon->WeaponName != weaponName || _currentWeapon->WeaponTier != tier))
        _currentWeapon->StopSfx();
    TakeWeapon(weaponName, tier);
}

void Player::TakeWeapon(const std::string& weaponName, int tier)
{
    WeaponManager* weapons = WeaponManager::Registered();
    if (!weapons)
        return;
    // A failed lookup leaves the hero without a weapon, which is why firing tests for null;
    // LastUsedWeapon then keeps the former choice.
    _currentWeapon = weapons->GetWeaponByNameAndTier(weaponName, tier);
    if (!_currentWeapon)
        return;
    LastUsedWeapon = WeaponChoice{_currentWeapon->WeaponName, _currentWeapon->WeaponTier};
    ApplySkin();
}

void Player::ApplySkin()
{
    gm::SkeletonAnimation* skeleton = SkeletonAnimation.Get();
    if (!skeleton || !skeleton->HasSkeleton() || !_currentWeapon)
        return;
    skeleton->GetSkeleton().SetSkin(_currentWeapon->Settings.HeroSkinName);
    // Must follow SetSkin, so that the slots take their attachments from the new skin.
    skeleton->GetSkeleton().SetSlotsToSetupPose();
}
} // namespace gm
