#pragma once

namespace gm
{
// What vomit belongs to: told for each vomit particle that reached the hero.
class IVomitAttack
{
public:
    virtual ~IVomitAttack() = default;
    virtual void VomitAttack() = 0;
};
} // namespace gm
