#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace gm
{
// Stops colliding with objects of the given tags: the first contact happens, after it the
// pair passes through.
class CollisionAvoidance : public Component
{
public:
    std::vector<std::string> TagsToBeIgnored;

    void OnCollisionEnter2D(const Collision2D& collision) override;
};
} // namespace gm
