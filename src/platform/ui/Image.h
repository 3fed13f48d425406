#pragma once

#include "platform/render/IRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace gm::ui
{
// A sprite (or a flat colour when it has none) filling its rectangle; as a gauge it shows
// FillAmount of itself, cut horizontally, vertically or by a sweep round its centre.
class Image : public Graphic
{
public:
    enum class Type
    {
        Simple,
        Filled,
        // Nine-slice: the sprite's border margins keep their size (one canvas unit a texture pixel).
        Sliced,
    };

    gm::Sprite Sprite;
    Type ImageType = Type::Simple;
    gm::FillMethod FillMethod = gm::FillMethod::Horizontal;
    // See ImageDraw::origin.
    int FillOrigin = 0;
    float FillAmount = 1.0f;
    bool FillClockwise = true;
    // Keeps the sprite's proportions, centred in the rectangle.
    bool PreserveAspect = false;

    void Draw(const UiDrawContext& context, const Rect& rect, float alpha) override;
};
} // namespace gm::ui
