/*
 * Runs the commands that work on a file instead of a game and turns their outcome into an exit
 * code. The icon and the check for a running game report failure here as 1; the save routines
 * choose their own code and get both output streams.
 */
#include "app/FileCommands.h"

#include "app/Options.h"
#include "persistence/SaveCommand.h"
#include "platform/files/DataFolderLock.h"
#include "platform/render/PngWriter.h"
#include "scenes/art/AppIcon.h"

#include <iostream>

namespace gm::app
{
int RunFileCommand(const Options& options, const std::filesystem::path& saveFile)
{
    // A file named on the command line wins over the caller's default.
    const auto& save = options.saveFile.empty() ? saveFile : options.saveFile;
    switch (options.command)
    {
    case Command::Icon:
    {
        std::string why;
        if (!WritePng(options.icon, art::AppIcon(256), &why))
        {
            std::cerr << "gravemaw: --icon: " << why << "\n";
            return 1;
        }
        return 0;
    }
    case Command::SaveShow:
        return RunSaveShow(save, std::cout, std::cerr);
    case Command::SaveWrite:
        // A running game would write its own record over it at its next save.
        if (DataFolderLock::InUse(std::filesystem::absolute(save).parent_path()))
        {
            std::cerr << "gravemaw: save write: a game is running on " << save.string()
                      << "; close it first\n";
            return 1;
        }
        return RunSaveWrite(options.jsonFile, save, std::cout, std::cerr);
    case Command::Play:
        break;
    }
    // Play is not a file command, so it ends here with 2.
    return 2;
}
} // namespace gm::app
