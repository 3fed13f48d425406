#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm
{
// Opens a web address in the system browser. Only http and https addresses with a host are
// opened: a link is data, and must never reach a file, a program or a shell.
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // False (with a log line) for an address that is refused or could not be handed over.
    virtual bool Open(std::string_view url) = 0;
};

// An http:// or https:// address (scheme in any case) with a host, and no spaces or control
// characters anywhere.
bool IsOpenableUrl(std::string_view url);

// Starts xdg-open with the address as its one argument (no shell), and reaps it in the background.
class SystemUrlOpener final : public IUrlOpener
{
public:
    bool Open(std::string_view url) override;
    // The opener of the app.
    static SystemUrlOpener& Instance();
};

// Remembers what it was asked to open (tests, headless runs).
class RecordingUrlOpener final : public IUrlOpener
{
public:
    bool Open(std::string_view url) override;
    std::vector<std::string> Opened;
};
} // namespace gm
