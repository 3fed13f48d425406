#pragma once

#include "platform/core/Component.h"

namespace gm
{
namespace UI
{
// Marks the menus' home button that a screen hides; it has no behaviour of its own.
class HideHomeButton : public Component
{
public:
    void Start() override {}
};
} // namespace UI
} // namespace gm
