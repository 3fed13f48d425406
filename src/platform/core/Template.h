#pragma once

#include <functional>
#include <string>

namespace gm
{
class GameObject;

// What an editor's prefab is to us: a named builder that makes a fresh object tree and
// wires its internal references. Instantiating names the copy after the template.
// Templates are long-lived values (catalogues own them); objects keep a pointer to theirs.
struct Template
{
    std::string name;
    // Fills in `root` (already named, positioned and in its scene): components, children, values.
    std::function<void(GameObject& root)> build;
    // The template's own rotation, used when a copy is made "with the template's rotation".
    float rotationZ = 0.0f;

    explicit operator bool() const { return static_cast<bool>(build); }
};
} // namespace gm
