#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"

namespace gm
{
namespace ui
{
class Image;
}

// Puts DefaultSprite back on the image of its object, when it starts and on Reset.
class ResetSprite : public Component
{
public:
    Sprite DefaultSprite;

    void Reset();
    void Awake() override;
    void Start() override;

private:
    Handle<ui::Image> _image;
};
} // namespace gm
