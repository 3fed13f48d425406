#pragma once

namespace gm
{
// What a thrown head belongs to: told when the head reached the hero.
class IHeadAttack
{
public:
    virtual ~IHeadAttack() = default;
    virtual void HeadAttack() = 0;
};
} // namespace gm
