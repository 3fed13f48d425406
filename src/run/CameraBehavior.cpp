/*
 * Turns the hero's position and the run's speed into a camera position and zoom. Start runs
 * Initialize, which finds the camera and the height reference that Update relies on. Each Update
 * then picks a target, derives one zoom factor, sets the view size, works out the bounds for that
 * size, and eases, clamps and shows the position.
 */
#include "run/CameraBehavior.h"

#include "platform/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/files/PlayerSettings.h"
#include "platform/render/Camera.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "run/PlayableCharacter.h"

#include <algorithm>

namespace gm
{
void CameraBehavior::Start()
{
    Initialize();
}

void CameraBehavior::Initialize()
{
    _camera = GetComponent<Camera>();
    _initialPosition = GetTransform().Position();
    _initialSize = MinimumZoomOrthographic;
    LevelManager* level = LevelManager::Registered();
    if (level && level->StartingPosition)
        _playerPosition = level->StartingPosition->GetTransform().Position();
    if (Camera* cam = _camera.Get())
        cam->OrthographicSize = _initialSize;
    // The follow starts from the minimum zoom offset, not from where the object was placed; that
    // place is kept for ResetCamera.
    _cameraPosition = MinimumZoom;
    GetTransform().SetPosition(_cameraPosition);
    _levelBoundExtendY = level ? level->DeathBounds.Max().y : 0.0f;
}

void CameraBehavior::Update()
{
    const GameManager* game = GameManager::Registered();
    if (game && game->Status == GameManager::GameStatus::Paused)
        return;
    LevelManager* level = LevelManager::Registered();
    // The first character that still exists is followed. With none left, the last known position
    // stays the target.
    if (level)
        for (const Handle<PlayableCharacter>& c : level->CurrentPlayableCharacters)
            if (const PlayableCharacter* hero = c.Get())
            {
                _playerPosition = hero->GetTransform().Position();
                break;
            }
    if (const GameObject* target = TargetOverride.Get())
        _playerPosition = target->GetTransform().Position();
    if (!FollowsPlayerX)
        _playerPosition.x = 0.0f;
    // An axis that is not followed counts as 0. For y this also fixes the height share of the zoom
    // below at 0.5.
    if (!FollowsPlayerY)
        _playerPosition.y = 0.0f;
    if (!FollowsPlayerZ)
        _playerPosition.z = 0.0f;

    float f = 0.0f;
    if (level)
    {
        const float bySpeed = level->MaximumSpeed != 0.0f ? level->Speed / level->MaximumSpeed : 0.0f;
        const float byHeight = _levelBoundExtendY != 0.0f
                                   ? (_playerPosition.y + _levelBoundExtendY) / (2.0f * _levelBoundExtendY)
                                   : 0.0f;
        // The larger share wins. Speed 10 of 40 gives 0.25; a hero at y 2 with an extent of 5
        // gives 7 / 10 = 0.7, so f is 0.7 and a size range of 3 to 5 yields 4.4.
        f = std::min(std::max(bySpeed, byHeight), 1.0f);
    }
    if (Camera* cam = _camera.Get())
        cam->OrthographicSize =
            MinimumZoomOrthographic + f * (MaximumZoomOrthographic - MinimumZoomOrthographic);
    _currentZoomOffset = MinimumZoom + f * (MaximumZoom - MinimumZoom);
    GetLevelBounds();

    const float dt = GetTime().DeltaTime();
    // Without the cap a long frame would overshoot the target: speed 3 over 0.5 s gives 1.5.
    const float t = std::min(CameraSpeed * dt, 1.0f);
    _newCameraPosition = glm::mix(_cameraPosition, _playerPosition + _currentZoomOffset, t);
    if (CameraCanOnlyMoveWithinBounds)
    {
        _newCameraPosition.x = Clamp(_newCameraPosition.x, _xMin, _xMax);
        _newCameraPosition.y = Clamp(_newCameraPosition.y, _yMin, _yMax);
    }
    _cameraPosition = _newCameraPosition;

    Vec3 shake(0.0f);
    if (_shakeDuration > 0.0f)
    {
        // The shake weakens as its remaining duration shrinks. A duration of 0.5 with a decay of 2
        // ends after 0.25 s.
        shake = GetEngine().GetRandom().InsideUnitSphere() * _shakeIntensity * _shakeDuration;
        _shakeDuration -= _shakeDecay * dt;
    }
    GetTransform().SetPosition(_cameraPosition + shake);
}

void CameraBehavior::Shake(const Vec3& shakeParameters)
{
    // Players who feel sick from shaking turn it off in the settings.
    _shakeIntensity = shakeParameters.x * PlayerSettings::Current().ShakeScale();
    _shakeDuration = shakeParameters.y;
    _shakeDecay = shakeParameters.z;
}

void CameraBehavior::ResetCamera()
{
    _cameraPosition = _initialPosition;
    GetTransform().SetPosition(_initialPosition);
    if (Camera* cam = _camera.Get())
        cam->OrthographicSize = _initialSize;
}

// Must run after the view size is set, since half the view is kept inside the side edges: size 3
// and aspect 2 make a view 12 wide, so a left bound of -20 gives an `_xMin` of -14.
void CameraBehavior::GetLevelBounds()
{
    const float size = _camera ? _camera->OrthographicSize : MinimumZoomOrthographic;
    const float h = 2.0f * size;
    const float w = h * (_camera ? _camera->Aspect() : Camera::kAspect);
    _xMin = BottomLeftBounds.x + w / 2.0f;
    _xMax = TopRightBounds.x - w / 2.0f;
    _yMin = BottomLeftBounds.y + h / 2.0f;
    _yMax = (TopRightBounds.y - h / 2.0f) / 6.0f;
}
} // namespace gm
