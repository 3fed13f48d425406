#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace gm
{
// A band through a list of points (the laser beams). Widths are world units, running from
// StartWidth at the first point to EndWidth at the last; colours likewise. Points are in
// the object's space unless UseWorldSpace is set.
class LineRenderer : public Renderer
{
public:
    bool UseWorldSpace = true;
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    Color StartColor = Color::White();
    Color EndColor = Color::White();

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& positions) { _positions = positions; }

    void Render(const RenderContext& context) override;
    bool GetWorldBounds(Bounds& out) const override;

private:
    Vec3 WorldPoint(std::size_t i) const;

    std::vector<Vec3> _positions;
    Mesh _mesh;
};
} // namespace gm
