/*
 * Replaces a file in one step by way of a temporary file beside it. The order carries the
 * guarantee: the contents are written and flushed, the old file is linked to its backup name if
 * wanted, the rename swaps the name, and the folder is synced last.
 */
#include "platform/files/AtomicFile.h"

#include "platform/files/FileStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gm
{
namespace
{
bool Fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}

void SyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, bool keepBackup,
                         std::string* error)
{
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);

    // mkstemp overwrites the X's in place, so it needs a writable buffer. Staying in the target's
    // folder keeps the rename within one filesystem.
    std::string tmpl = (path.string() + ".tmp-XXXXXX");
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return Fail(error, "cannot create a temporary file beside " + path.string());
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0)
    {
        ssize_t n = ::write(fd, p, left);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ::close(fd);
            ::unlink(tmpl.c_str());
            return Fail(error, "cannot write " + tmpl);
        }
        // write may take less than it was given: with 10000 bytes left and 4096 written, the next
        // round starts 4096 further on with 5904 left.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Without this flush before the rename, a crash could leave the target's name on incomplete
    // contents.
    if (::fsync(fd) != 0)
    {
        ::close(fd);
        ::unlink(tmpl.c_str());
        return Fail(error, "cannot flush " + tmpl);
    }
    ::close(fd);
    ::chmod(tmpl.c_str(), 0644);

    if (keepBackup && std::filesystem::exists(path, ec))
    {
        // A hard link keeps the old file whole under the backup name; the rename below then
        // replaces the main name in one step.
        const std::string backup = path.string() + ".bak";
        ::unlink(backup.c_str());
        // link refuses a name that exists, which is why the old backup is removed first.
        if (::link(path.c_str(), backup.c_str()) != 0)
        {
            ::unlink(tmpl.c_str());
            return Fail(error, "cannot keep the previous file as " + backup);
        }
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0)
    {
        ::unlink(tmpl.c_str());
        return Fail(error, "cannot replace " + path.string());
    }
    // The rename changes the folder, not the file, so the folder needs its own fsync.
    SyncFolder(folder);
    file_store::Commit();
    return true;
}
} // namespace gm
