#pragma once

namespace gm
{
class GameObject;
namespace menu
{
// The controls and comfort window of the settings, built switched off under `canvas`.
GameObject& BuildControls(GameObject& canvas);
} // namespace menu
} // namespace gm
