/*
 * Hands web addresses to the system browser, through window.open in the browser build and a
 * spawned xdg-open elsewhere. Both openers ask IsOpenableUrl first, which judges the text alone
 * and looks nothing up, so the recording one keeps just the addresses that the system one would
 * try.
 */
#include "platform/UrlOpener.h"

#include "platform/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// A new tab, with no way back into the game's page (noopener).
EM_JS(int, gravemaw_open_url, (const char* url), {
    if (typeof window == "undefined")
        return 0;
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
});
#else
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

namespace gm
{
namespace
{
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // Only `text` is lowered, so `prefix` must be given in lower case.
        if (c != prefix[i])
            return false;
    }
    return true;
}
} // namespace

bool IsOpenableUrl(std::string_view url)
{
    // The cast keeps bytes from 0x80 up, as in UTF-8, from counting as negative and being refused
    // where char is signed.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

SystemUrlOpener& SystemUrlOpener::Instance()
{
    static SystemUrlOpener opener;
    return opener;
}

bool SystemUrlOpener::Open(std::string_view url)
{
    if (!IsOpenableUrl(url))
    {
        log::Warn("Link refused (only http and https addresses open): {}", url);
        return false;
    }
#if defined(__EMSCRIPTEN__)
    const std::string text(url);
    return gravemaw_open_url(text.c_str()) != 0;
#else
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns its error instead of setting errno.
    // The strings are copies because argv needs writable, null-terminated text, which a
    // string_view does not promise. Success means the program started, not that a page opened.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0)
    {
        log::Warn("Could not start xdg-open for {} (error {})", url, rc);
        return false;
    }
    // The opener ends quickly; reaping it off the main thread keeps no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

bool RecordingUrlOpener::Open(std::string_view url)
{
    if (!IsOpenableUrl(url))
        return false;
    Opened.emplace_back(url);
    return true;
}
} // namespace gm
