#pragma once

// Finds Mono, builds the C# interop program (tests/persistence/mono/SaveInterop.cs) once per build
// folder and runs it. Header-only so that the benchmark can use it too.

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gm::test
{
inline std::optional<std::filesystem::path> FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
    {
        const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// The whole content of a file (empty when it cannot be read).
inline std::string ReadWhole(const std::filesystem::path& path)
{
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
    {
        char buffer[65536];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

// Runs a program without a shell; its standard output goes to `output` (when given) and its
// standard error to `errors`. Returns the exit status, or -1 when it could not run.
inline int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr,
                      std::string* errors = nullptr)
{
    char outName[] = "/tmp/gm-peer-out-XXXXXX";
    char errName[] = "/tmp/gm-peer-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    const bool waited = pid > 0 && ::waitpid(pid, &status, 0) == pid;
    auto slurp = [](const char* name) { return ReadWhole(name); };
    if (output)
        *output = slurp(outName);
    if (errors)
        *errors = slurp(errName);
    ::close(outFd);
    ::close(errFd);
    ::unlink(outName);
    ::unlink(errName);
    if (!waited)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MonoPeer
{
public:
    // Builds the program into `buildDir` unless an up-to-date copy is there. On failure `error`
    // says why, and the peer is not usable.
    MonoPeer(const std::filesystem::path& source, const std::filesystem::path& buildDir)
    {
        namespace fs = std::filesystem;
        const auto mcs = FindOnPath("mcs");
        const auto mono = FindOnPath("mono");
        if (!mcs || !mono)
        {
            error = "Mono is not installed (mcs and mono from the mono-mcs and mono-runtime packages)";
            return;
        }
        _mono = *mono;
        std::error_code ec;
        fs::create_directories(buildDir, ec);
        _exe = buildDir / "SaveInterop.exe";
        if (fs::exists(_exe, ec) && fs::last_write_time(_exe, ec) >= fs::last_write_time(source, ec))
            return;
        // Several test processes may start at once: each builds its own copy and renames it in.
        // The copy is built under its final file name (in a folder of its own), because mcs
        // names the assembly after the output file, and that name is written into every stream.
        const auto tempDir = buildDir / ("SaveInterop.build-" + std::to_string(::getpid()));
        fs::create_directories(tempDir, ec);
        const auto temp = tempDir / "SaveInterop.exe";
        std::string out, err;
        const int status =
            RunProgram({mcs->string(), "-nologo", "-out:" + temp.string(), source.string()}, &out, &err);
        if (status != 0)
        {
            error = "mcs failed on " + source.string() + ":\n" + out + err;
            fs::remove_all(tempDir, ec);
            return;
        }
        fs::rename(temp, _exe, ec);
        std::error_code ignored;
        fs::remove_all(tempDir, ignored);
        if (ec)
            error = "cannot place " + _exe.string() + ": " + ec.message();
    }

    bool Usable() const { return error.empty(); }

    // Runs the program with `args`; false (with its error output in `output`) when it fails.
    bool Run(const std::vector<std::string>& args, std::string& output) const
    {
        std::vector<std::string> argv = {_mono.string(), _exe.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string err;
        const int status = RunProgram(argv, &output, &err);
        if (status != 0)
            output += err;
        return status == 0;
    }

    std::string error;

private:
    std::filesystem::path _mono;
    std::filesystem::path _exe;
};
} // namespace gm::test
