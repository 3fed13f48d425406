#include "persistence/SaveWriter.h"

#include "platform/Log.h"
#include "platform/Threading.h"
#include "platform/files/FileStore.h"

#include <cerrno>
#include <cstring>

namespace gm
{
namespace
{
// What the player is told; the log line has the file and the system's own words.
std::string ShortReason(int code)
{
    switch (code)
    {
    case ENOSPC:
        return "the disk is full";
    case EDQUOT:
        return "the disk quota is used up";
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return "the data folder cannot be written";
    case ENOENT:
    case ENOTDIR:
        return "the data folder is gone";
    case EIO:
        return "the disk reports an error";
    default:
        return code != 0 ? std::strerror(code) : "unknown error";
    }
}

uint64_t Fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : bytes)
        h = (h ^ b) * 0x100000001b3ull;
    return h;
}
} // namespace

SaveWriter::SaveWriter(std::filesystem::path file) : _file(std::move(file)) {}

SaveWriter::~SaveWriter()
{
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join();
}

void SaveWriter::Submit(std::vector<uint8_t>& record)
{
    bool wake;
    {
        std::lock_guard lock(_mutex);
        // A writer busy writing, or already told of a record, looks again under the lock
        // before it waits: only an idle one needs waking (saves of a firing coin gun come
        // faster than the disk takes them, and each wake is a system call on the main thread).
        wake = !_hasWaiting && !_writing;
        // An older record still waiting is dropped: this one holds everything it did.
        _waiting.swap(record);
        _hasWaiting = true;
        if (kCanStartThreads && !_thread.joinable())
            _thread = std::thread(&SaveWriter::Run, this);
    }
    if constexpr (!kCanStartThreads)
    {
        // No thread to hand it to: written now, between two frames (a save is a few
        // kilobytes into the browser's in-memory folder, well under a millisecond).
        std::unique_lock lock(_mutex);
        WriteWaiting(lock);
        return;
    }
    if (wake)
        _wake.notify_one();
}

bool SaveWriter::Flush()
{
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return !_hasWaiting && !_writing; });
    return _lastWriteOk;
}

void SaveWriter::KeepPreviousAsBackup(bool keep)
{
    std::lock_guard lock(_mutex);
    _keepPrevious = keep;
}

bool SaveWriter::TakeFailureNews(std::string& reason)
{
    // The store behind the folder (the browser's) fails after the write itself has succeeded.
    if (file_store::TakeFailure(reason))
    {
        log::Error("Data not stored: {}. Later saves will try again.", reason);
        return true;
    }
    if (!_hasNews.load(std::memory_order_acquire))
        return false;
    std::lock_guard lock(_mutex);
    reason = _news;
    _hasNews.store(false, std::memory_order_relaxed);
    return true;
}

void SaveWriter::Run()
{
    std::unique_lock lock(_mutex);
    for (;;)
    {
        _wake.wait(lock, [&] { return _hasWaiting || _stop; });
        if (!_hasWaiting)
            return; // stopping, and everything handed over is written
        WriteWaiting(lock);
    }
}

void SaveWriter::WriteWaiting(std::unique_lock<std::mutex>& lock)
{
    _inHand.swap(_waiting);
    _hasWaiting = false;
    _writing = true;
    const bool keepPrevious = _keepPrevious;
    lock.unlock();

    const bool ok = Write(_inHand, keepPrevious);

    lock.lock();
    _writing = false;
    _lastWriteOk = ok;
    if (!ok && _failedInARow == 1)
    {
        _news = _failure;
        _hasNews.store(true, std::memory_order_release);
    }
    if (ok)
        _keepPrevious = true;
    if (!_hasWaiting)
        _idle.notify_all();
}

bool SaveWriter::Write(const std::vector<uint8_t>& bytes, bool keepPrevious)
{
    std::string error, warning;
    int code = 0;
    if (!_file.Write(bytes, keepPrevious, error, warning, &code))
    {
        _failure = ShortReason(code);
        // A full or read-only disk fails every save of the coin gun: one line says so, and each
        // later save tries again.
        if (_failedInARow++ == 0)
            log::Error("Data not saved: {}. Later saves will try again.", error);
        return false;
    }
    if (_failedInARow > 0)
        log::Info("Data saved again after {} failed save(s).", _failedInARow);
    _failedInARow = 0;
    if (!warning.empty() && !_warned)
        log::Warn("Save {}: {}.", _file.Path().string(), warning);
    _warned = !warning.empty();
    log::Info("Data saved.");
    file_store::Commit();
    // Names the bytes now on disk, so that a kill test can tell the file it finds after a kill
    // from an older one (scripts/killtest.sh).
    if (spdlog::default_logger_raw()->should_log(spdlog::level::debug))
        log::Debug("Data saved: {} bytes, FNV-1a {:016x}.", bytes.size(), Fnv1a(bytes));
    return true;
}
} // namespace gm
