#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs the game binary from outside, as a player or a script would.
namespace gravemaw_run
{
struct Outcome
{
    int status = -1;    // as pclose gives it
    std::string output; // stdout and stderr together
};

inline Outcome Gravemaw(const std::string& args)
{
    // Appended piece by piece: GCC 12 at -O2 takes the one-expression form for an overflow.
    std::string command = GRAVEMAW_BINARY_DIR;
    command += "/src/gravemaw ";
    command += args;
    command += " 2>&1";
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), n);
    run.status = ::pclose(pipe);
    return run;
}

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace gravemaw_run
