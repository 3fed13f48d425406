/*
 * Maps a --scene choice to the name of the scene to build, and checks the store catalogue before
 * the engine starts.
 */
#include "app/StartScene.h"

#include "scenes/GameScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/ServicesScene.h"
#include "scenes/StoreCatalogue.h"

namespace gm::app
{
std::string_view StartSceneName(std::string_view choice)
{
    if (choice == "services")
        return kServicesSceneName;
    if (choice == "game" || choice == kGameSceneName)
        return kGameSceneName;
    if (choice == kMainMenuSceneName)
        return kMainMenuSceneName;
    // Takes "logo" and any unknown name, so a new choice needs its own branch above.
    return kLogoSceneName;
}

bool CheckGameData(std::string& why)
{
    why = StoreCatalogue::Check();
    return why.empty();
}
} // namespace gm::app
