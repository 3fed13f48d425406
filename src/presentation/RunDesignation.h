#pragma once

#include "platform/core/Singleton.h"

#include <string>

namespace gm
{
// Every run is played by a newly dispatched robot. The menu's dispatch message names it; a run
// that starts without that message (a retry from the pause layer or the results) gets its new
// designation when the game scene loads, so it can enter the top ten in its own right.
// Persistent: it remembers whether the coming run was dispatched by the menu.
class RunDesignation : public PersistentSingleton<RunDesignation>
{
public:
    // The menu generated and showed the designation of the coming run.
    void MarkDispatched() { _dispatched = true; }
    // At the start of a run: a new designation unless the menu just gave one. Returns the
    // designation of the run.
    std::string BeginRun();

private:
    bool _dispatched = false;
};

// In the game scene, ahead of the HUD: starts the run's designation as the scene loads.
class RunDesignationOnLoad : public Component
{
public:
    void Awake() override;
};
} // namespace gm
