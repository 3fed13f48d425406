#pragma once

namespace gm
{
// What harms the hero on contact (rockets, barricades).
class IHarmful
{
public:
    virtual ~IHarmful() = default;
    virtual float Damage() const = 0;
    virtual void HarmPlayer(float damage) = 0;
};
} // namespace gm
