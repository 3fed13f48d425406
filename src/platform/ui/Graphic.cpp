#include "platform/ui/Graphic.h"

namespace gm::ui
{
gm::Color Graphic::DrawColor(float alpha) const
{
    gm::Color c = Color * _stateTint;
    c.a *= alpha;
    return c;
}
} // namespace gm::ui
