/*
 * Caches the image on waking, so that Start and later resets can assign the default sprite.
 */
#include "presentation/ResetSprite.h"

#include "platform/ui/Image.h"

namespace gm
{
void ResetSprite::Awake()
{
    _image = GetComponent<ui::Image>();
}

void ResetSprite::Start()
{
    Reset();
}

void ResetSprite::Reset()
{
    if (ui::Image* image = _image.Get())
        image->Sprite = DefaultSprite;
}
} // namespace gm
