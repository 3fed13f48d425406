/*
 * Start takes the image's own colour as the solid one and hides the image; Update then turns the
 * clock into seconds since StartTime and sets the colour ColorAt gives, until the whole time has
 * passed.
 */
#include "presentation/FadeInOut.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace gm
{
namespace
{
Color Blend(const Color& a, const Color& b, float t)
{
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
} // namespace

void FadeInOut::Awake()
{
    _img = GetComponent<ui::Image>();
}

void FadeInOut::Start()
{
    _startTime = GetTime().Now();
    if (ui::Image* image = _img.Get())
    {
        _originalColor = image->Color;
        // Same red, green and blue, so the fades change the opacity alone.
        _transparentColor = Color(_originalColor.r, _originalColor.g, _originalColor.b, 0.0f);
        image->Color = _transparentColor;
    }
}

Color FadeInOut::ColorAt(float t) const
{
    const float total = FadeInDuration + SolidDuration + FadeOutDuration;
    // With the default 2, 5 and 2 seconds, t = 1 is half faded in, 2 to 7 is solid, 8 is half
    // faded out and 9 ends it. For t from 0 on, a fade of zero length is never divided by.
    if (t >= total)
        return Color(0.0f, 0.0f, 0.0f, 0.0f);
    if (t < FadeInDuration)
        return Blend(_transparentColor, _originalColor, t / FadeInDuration);
    if (t > FadeInDuration + SolidDuration)
        return Blend(_originalColor, _transparentColor,
                     (t - FadeInDuration - SolidDuration) / FadeOutDuration);
    // The solid phase shows the colour itself, not the last step of the fade in.
    return _originalColor;
}

void FadeInOut::Update()
{
    const float t = GetTime().Now() - _startTime - StartTime;
    if (t < 0.0f)
        return;
    if (t > FadeInDuration + SolidDuration + FadeOutDuration)
    {
        GetGameObject().SetActive(false);
        return;
    }
    if (ui::Image* image = _img.Get())
        image->Color = ColorAt(t);
}
} // namespace gm
