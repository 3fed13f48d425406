#include "platform/files/Paths.h"

#include "platform/Log.h"

#include <cstdlib>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// Where the running script lies: the build's folder under node, the page's root ("/", where the
// assets are preloaded) in a browser.
EM_JS(char*, gravemaw_script_dir, (), {
    const dir = typeof __dirname == "string" ? __dirname : "/";
    const bytes = lengthBytesUTF8(dir) + 1;
    const out = _malloc(bytes);
    stringToUTF8(dir, out, bytes);
    return out;
});
#endif

namespace gm
{
Paths Paths::Default()
{
    Paths paths;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        paths.dataDir = std::filesystem::path(xdg) / "gravemaw";
    else if (const char* home = std::getenv("HOME"); home && *home)
        paths.dataDir = std::filesystem::path(home) / ".local" / "share" / "gravemaw";
    else
        paths.dataDir = std::filesystem::current_path() / "gravemaw-data";

    std::error_code ec;
#if defined(__EMSCRIPTEN__)
    char* script = gravemaw_script_dir();
    const std::filesystem::path exeDir(script);
    std::free(script);
#else
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto exeDir = ec ? std::filesystem::current_path() : exe.parent_path();
#endif
    paths.assetsDir = exeDir / "assets";
    // Installed (cmake --install), the game sits in PREFIX/bin and its assets in
    // PREFIX/share/gravemaw/assets.
    if (const auto installed = exeDir.parent_path() / "share" / "gravemaw" / "assets";
        !std::filesystem::is_directory(paths.assetsDir, ec) && std::filesystem::is_directory(installed, ec))
        paths.assetsDir = installed;
    return paths;
}

bool Paths::EnsureDataDir() const
{
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
    {
        log::Error("Cannot create the data folder {}: {}", dataDir.string(), ec.message());
        return false;
    }
    return true;
}
} // namespace gm
