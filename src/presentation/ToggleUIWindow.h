#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace gm
{
// A button that opens (Hide false) or closes (Hide true) Window; a closing one with SaveOnHide
// writes the save, which is how settings changed in a window reach the file.
class ToggleUIWindow : public Component
{
public:
    Handle<GameObject> Window;
    bool Hide = false;
    bool SaveOnHide = false;

    void Start() override;
    void Toggle();
};
} // namespace gm
