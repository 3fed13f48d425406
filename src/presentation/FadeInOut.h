#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"

namespace gm
{
namespace ui
{
class Image;
}

// Fades the image of its object in, holds it, fades it out and switches the object off,
// StartTime seconds after it starts.
class FadeInOut : public Component
{
public:
    float StartTime = 0.0f;
    float SolidDuration = 5.0f;
    float FadeInDuration = 2.0f;
    float FadeOutDuration = 2.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The colour at `t` seconds after StartTime (before the object is switched off).
    Color ColorAt(float t) const;

private:
    Handle<ui::Image> _img;
    float _startTime = 0.0f;
    Color _originalColor;
    Color _transparentColor;
};
} // namespace gm
