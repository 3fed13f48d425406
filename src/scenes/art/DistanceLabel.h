#pragma once

#include "platform/Component.h"

#include <string>

namespace gm::art
{
// Keeps the Text on its object showing the distance run, rounded, with " m".
class DistanceLabel : public Component
{
public:
    void LateUpdate() override;

private:
    long _shown = -1;
    std::string _text;
};
} // namespace gm::art
