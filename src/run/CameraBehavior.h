#pragma once

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace gm
{
class Camera;

// The runner camera on the main camera: follows the hero on the chosen axes, zooms out with
// the run's speed and the hero's height, keeps inside the level bounds and shakes on request.
// Does nothing while the run is paused.
//
// The follow works from the camera's unshaken position; the shake is added to what is shown
// only, so a shake never moves the camera for good.
class CameraBehavior : public Component
{
public:
    Vec3 MinimumZoom{0.0f};
    float MinimumZoomOrthographic = 3.0f;
    Vec3 MaximumZoom{0.0f};
    float MaximumZoomOrthographic = 5.0f;
    bool FollowsPlayerX = false;
    bool FollowsPlayerY = true;
    bool FollowsPlayerZ = false;
    // Rate of approach to the target, per second (the lerp parameter is capped at 1).
    float CameraSpeed = 0.0f;
    bool CameraCanOnlyMoveWithinBounds = true;
    Vec2 BottomLeftBounds{0.0f};
    Vec2 TopRightBounds{0.0f};
    Handle<GameObject> TargetOverride;

    void Start() override;
    void Update() override;

    virtual void Initialize();
    // Intensity (x), duration in seconds (y), decay of the duration per second (z); replaces a
    // running shake.
    virtual void Shake(const Vec3& shakeParameters);
    virtual void ResetCamera();
    virtual void GetLevelBounds();

    // The position without the shake.
    Vec3 UnshakenPosition() const { return _cameraPosition; }
    float ShakeDuration() const { return _shakeDuration; }
    float XMin() const { return _xMin; }
    float XMax() const { return _xMax; }
    float YMin() const { return _yMin; }
    float YMax() const { return _yMax; }

private:
    Vec3 _initialPosition{0.0f};
    float _initialSize = 0.0f;
    Handle<Camera> _camera;
    Vec3 _playerPosition{0.0f};
    Vec3 _currentZoomOffset{0.0f};
    float _xMin = 0.0f;
    float _xMax = 0.0f;
    float _yMin = 0.0f;
    float _yMax = 0.0f;
    Vec3 _newCameraPosition{0.0f};
    float _shakeIntensity = 0.0f;
    float _shakeDecay = 0.0f;
    float _shakeDuration = 0.0f;
    float _levelBoundExtendY = 0.0f;
    Vec3 _cameraPosition{0.0f};
};
} // namespace gm
