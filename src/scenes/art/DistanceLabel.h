#pragma once

#include "platform/core/Component.h"

#include <string>

namespace gm::art
{
// Keeps the Text on its object showing the distance run, rounded, with " m". The two buffers
// take turns, so a frame allocates nothing once both have grown.
class DistanceLabel : public Component
{
public:
    void LateUpdate() override;

private:
    std::string _text;
    std::string _scratch;
};
} // namespace gm::art
