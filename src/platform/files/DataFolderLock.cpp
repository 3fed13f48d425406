/*
 * Takes and probes an flock on a file in the data folder. Acquire keeps the descriptor in _fd, and
 * the lock lasts until Release or the destructor closes it. InUse tries the same lock on a
 * descriptor of its own and closes it at once.
 */
#include "platform/files/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace gm
{
DataFolderLock::~DataFolderLock()
{
    Release();
}

void DataFolderLock::Release()
{
    if (_fd >= 0)
        ::close(_fd);
    _fd = -1;
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& dataDir, std::string& why)
{
    // flock belongs to the open file, so a lock still held here would clash with the new
    // descriptor even within one process.
    Release();
    const std::filesystem::path file = dataDir / kFileName;
    // Close-on-exec: a program the game starts (the URL opener's browser) must not hold it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        why = file.string() + " cannot be opened: " + std::strerror(errno);
        return Result::Unlockable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved first because close may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
        {
            why = "another game is using " + dataDir.string();
            return Result::InUse;
        }
        why = file.string() + " cannot be locked: " + std::strerror(error);
        return Result::Unlockable;
    }
    _fd = fd;
    return Result::Held;
}

bool DataFolderLock::InUse(const std::filesystem::path& dataDir)
{
    const int fd = ::open((dataDir / kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
}
} // namespace gm
