#pragma once

namespace gm
{
// What attacks on its own timer.
class IAttacker
{
public:
    virtual ~IAttacker() = default;
    virtual float AttackDamage() const = 0;
    virtual float AttackDistance() const = 0;
    virtual void Attack() = 0;
    virtual bool ShouldAttack() = 0;
};
} // namespace gm
