#pragma once

namespace gm
{
class GameObject;

// Draws the object's particles as sparks in their own colours, over the world on the effects
// layer: the look of every burst and trail the templates make.
void AddSparkLook(GameObject& object);
} // namespace gm
