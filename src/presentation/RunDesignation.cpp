/*
 * Decides at the start of a run whether to keep the saved player name or generate a new one.
 */
#include "presentation/RunDesignation.h"

#include "persistence/SaveManager.h"

namespace gm
{
std::string RunDesignation::BeginRun()
{
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return {};
    if (_dispatched)
    {
        // The mark serves one run; clearing it makes the next BeginRun generate a name.
        _dispatched = false;
        return save->GetPlayerName().value_or(std::string());
    }
    return save->GenerateNewPlayerName();
}

void RunDesignationOnLoad::Awake()
{
    if (RunDesignation* designation = RunDesignation::Instance())
        designation->BeginRun();
}
} // namespace gm
