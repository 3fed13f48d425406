#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace gm::ui
{
class Image;

// Fades the colour of the image on its object (a full-screen black image, typically) from its
// current value to a target over a time, on scaled game time (a time scale of 0 holds the fade)
// or on unscaled time (it runs through a pause).
//
// The fader is never a pointer target: its image is kept from catching pointers whatever it was
// set to, so a fader, faded in or out, never swallows a tap meant for what lies below.
class ScreenFader : public Component
{
public:
    enum class TimeBase
    {
        Scaled,
        Unscaled
    };

    // Starts a fade from the image's current colour; a later call replaces a running fade.
    // A duration of 0 or less (or not a number) sets the colour at once.
    void FadeTo(const Color& target, float duration, TimeBase time);
    // The same, keeping the colour and fading only its alpha.
    void FadeToAlpha(float alpha, float duration, TimeBase time);
    bool IsFading() const { return _fading; }
    // Null when the object has no image.
    Image* Target() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void KeepOutOfPointers() const;

    Color _from;
    Color _to;
    float _duration = 0.0f;
    double _elapsed = 0.0;
    TimeBase _time = TimeBase::Unscaled;
    bool _fading = false;
};
} // namespace gm::ui
