#include "persistence/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gm
{
namespace
{
std::string Describe(const std::filesystem::path& file, const char* what)
{
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// Owns a file descriptor for the length of a scope.
struct Fd
{
    int fd = -1;
    explicit Fd(int value) : fd(value) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closes now, so that a failing close (a full disk on some file systems) is seen.
    bool Close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }
};

bool WriteAll(int fd, const uint8_t* data, size_t size, const SaveFile::FaultHook& faults)
{
    if (faults)
        if (const int fault = faults())
        {
            errno = fault;
            return false;
        }
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Writes a new file with `bytes` and flushes it to the disk; on failure `code` is the errno.
bool WriteDurably(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string& error,
                  int& code, const SaveFile::FaultHook& faults = {})
{
    Fd out(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.fd < 0)
    {
        code = errno;
        error = Describe(file, "cannot create");
        return false;
    }
    if (!WriteAll(out.fd, bytes.data(), bytes.size(), faults) || ::fsync(out.fd) != 0 || !out.Close())
    {
        code = errno;
        error = Describe(file, "cannot write");
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

// Flushes a folder, so that a rename inside it survives a power cut.
void SyncFolder(const std::filesystem::path& folder)
{
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0)
        ::fsync(dir.fd);
}
} // namespace

SaveFile::SaveFile(std::filesystem::path file)
    : _path(std::move(file)), _temp(_path.string() + ".tmp"), _backup(_path.string() + ".bak"),
      _backupTemp(_backup.string() + ".tmp"), _folder(_path.parent_path())
{
}

SaveFile::ReadStatus SaveFile::Read(const std::filesystem::path& file, size_t maxBytes,
                                    std::vector<uint8_t>& out, std::string& error)
{
    out.clear();
    Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0)
    {
        // A file where a folder of the path should be leaves no save there either: that is a
        // missing save, not a damaged one to keep aside.
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadStatus::Missing;
        error = Describe(file, "cannot open");
        return ReadStatus::Failed;
    }
    struct stat info
    {
    };
    if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        error = file.string() + " is not a regular file";
        return ReadStatus::Failed;
    }
    uint8_t buffer[16384];
    for (;;)
    {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            error = Describe(file, "cannot read");
            return ReadStatus::Failed;
        }
        if (got == 0)
            return ReadStatus::Ok;
        if (out.size() + static_cast<size_t>(got) > maxBytes)
        {
            error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            out.clear();
            return ReadStatus::Failed;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
}

bool SaveFile::KeepBackup(std::string& error)
{
    // A hard link keeps the previous save without copying it; the backup itself is replaced by a
    // rename, so there is always a complete one.
    const std::filesystem::path& backup = _backup;
    const std::filesystem::path& next = _backupTemp;
    ::unlink(next.c_str());
    if (::link(_path.c_str(), next.c_str()) != 0)
    {
        // File systems without hard links get a copy.
        std::vector<uint8_t> previous;
        int code = 0;
        if (Read(_path, SIZE_MAX, previous, error) != ReadStatus::Ok ||
            !WriteDurably(next, previous, error, code))
            return false;
    }
    if (::rename(next.c_str(), backup.c_str()) != 0)
    {
        error = Describe(backup, "cannot replace");
        ::unlink(next.c_str());
        return false;
    }
    return true;
}

bool SaveFile::Write(std::span<const uint8_t> bytes, bool keepPrevious, std::string& error,
                     std::string& warning, int* errorCode)
{
    error.clear();
    warning.clear();
    int code = 0;
    auto fail = [&]
    {
        if (errorCode)
            *errorCode = code;
        return false;
    };
    const std::filesystem::path& temp = _temp;
    if (!WriteDurably(temp, bytes, error, code, _faults))
        return fail();
    struct stat info
    {
    };
    if (keepPrevious && ::stat(_path.c_str(), &info) == 0 && !KeepBackup(warning))
        warning = "the previous save was not kept as a backup: " + warning;
    if (::rename(temp.c_str(), _path.c_str()) != 0)
    {
        code = errno;
        error = Describe(_path, "cannot replace");
        ::unlink(temp.c_str());
        return fail();
    }
    SyncFolder(_folder);
    return true;
}

std::optional<std::filesystem::path> SaveFile::KeepAside(const std::filesystem::path& file,
                                                         std::string_view stamp, std::string& error)
{
    const std::string base = file.string() + ".damaged-" + std::string(stamp);
    for (int attempt = 1; attempt < 1000; ++attempt)
    {
        const std::filesystem::path target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // link() fails rather than replace an existing file, which rename() would do silently.
        if (::link(file.c_str(), target.c_str()) == 0)
        {
            ::unlink(file.c_str());
            SyncFolder(file.parent_path());
            return target;
        }
        if (errno == EEXIST)
            continue;
        struct stat info
        {
        };
        if (::stat(target.c_str(), &info) == 0)
            continue;
        if (::rename(file.c_str(), target.c_str()) == 0)
        {
            SyncFolder(file.parent_path());
            return target;
        }
        error = Describe(file, "cannot rename");
        return std::nullopt;
    }
    error = "no free name to keep " + file.string() + " aside";
    return std::nullopt;
}
} // namespace gm
