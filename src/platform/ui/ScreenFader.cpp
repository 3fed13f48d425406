/*
 * Runs one fade at a time: FadeTo records both end colours and the duration, and Update adds up
 * frame time and writes the blend to the image. The image is looked up afresh each time, and
 * losing it ends the fade. The raycast flag is cleared again on every update, so setting it
 * elsewhere does not last.
 */
#include "platform/ui/ScreenFader.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace gm::ui
{
namespace
{
// Frame times summed in floats may stop a hair short of the duration; that counts as there.
constexpr double kArrivalSlack = 1e-5;
} // namespace

Image* ScreenFader::Target() const
{
    return GetComponent<Image>();
}

void ScreenFader::KeepOutOfPointers() const
{
    if (Image* image = Target())
        image->RaycastTarget = false;
}

void ScreenFader::Awake()
{
    if (!Target())
        log::Error("Screen fader \"{}\" has no image to fade", GetGameObject().Name());
    KeepOutOfPointers();
}

void ScreenFader::OnEnable()
{
    KeepOutOfPointers();
}

void ScreenFader::FadeTo(const Color& target, float duration, TimeBase time)
{
    Image* image = Target();
    KeepOutOfPointers();
    if (!image)
        return;
    _time = time;
    // Negated so that NaN, which fails every comparison, also takes the immediate path.
    if (!(duration > 0.0f))
    {
        image->Color = target;
        _fading = false;
        return;
    }
    _from = image->Color;
    _to = target;
    _duration = duration;
    _elapsed = 0.0;
    _fading = true;
}

void ScreenFader::FadeToAlpha(float alpha, float duration, TimeBase time)
{
    const Image* image = Target();
    // Taken mid-fade, this is the blended colour of the moment, so a running colour change stops
    // there.
    const Color from = image ? image->Color : Color::Black();
    FadeTo(from.WithAlpha(alpha), duration, time);
}

void ScreenFader::Update()
{
    KeepOutOfPointers();
    if (!_fading)
        return;
    Image* image = Target();
    if (!image)
    {
        _fading = false;
        return;
    }
    _elapsed += _time == TimeBase::Scaled ? GetTime().DeltaTime() : GetTime().UnscaledDeltaTime();
    if (_elapsed + kArrivalSlack >= _duration)
    {
        // Writes the exact target, so a last frame that runs past the duration cannot overshoot.
        image->Color = _to;
        _fading = false;
        return;
    }
    image->Color = Color::Lerp(_from, _to, static_cast<float>(_elapsed / _duration));
}
} // namespace gm::ui
