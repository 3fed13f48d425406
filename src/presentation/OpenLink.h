#pragma once

#include "platform/core/Component.h"

#include <string>

namespace gm
{
class IUrlOpener;

// A button that opens LinkUrl in the system browser; only http and https addresses open.
class OpenLink : public Component
{
public:
    std::string LinkUrl;
    // Not owned; the system's opener when null.
    IUrlOpener* Opener = nullptr;

    void Start() override;
    bool Open();
};
} // namespace gm
