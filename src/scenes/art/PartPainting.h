#pragma once

#include "platform/animation/SkeletonData.h"
#include "platform/render/ImagePainter.h"

#include <functional>
#include <string_view>

namespace gm::art
{
// Character parts are painted at this many pixels per world unit.
inline constexpr float kPartPixelsPerUnit = 160.0f;

// A part of `w` × `h` world units, painted once when first drawn; the attachment places its
// centre at `offset`. Like every painting, `paint` runs later: it captures by value.
Attachment Part(std::string_view name, float w, float h, Vec2 offset, float rotation,
                std::function<void(ImagePainter&, float w, float h)> paint);

// A rounded box with the outline colour round it (`o` pixels thick).
void OutlinedBox(ImagePainter& p, float x, float y, float w, float h, float r, float o, const Color& fill);
void OutlinedCircle(ImagePainter& p, float cx, float cy, float r, float o, const Color& fill);
} // namespace gm::art
