/*
 * Queues file writes for one thread, which the first queued write starts. Callers and the thread
 * share the queue, the path under way and the stop flag under one mutex. The thread releases it
 * during the disk work, and `_writing` then stands for the job that has left the queue, so that
 * WaitFor and Flush still see it.
 */
#include "platform/files/WriteBehind.h"

#include "platform/Log.h"
#include "platform/Threading.h"
#include "platform/files/AtomicFile.h"

#include <algorithm>

namespace gm
{
WriteBehind& WriteBehind::Shared()
{
    static WriteBehind writer;
    return writer;
}

WriteBehind::~WriteBehind()
{
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    // Run leaves only when the queue is empty, so the join lasts until the remaining jobs are
    // done. No thread exists if nothing was ever queued.
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join();
}

void WriteBehind::Write(std::filesystem::path path, std::string contents, bool keepBackup, std::string what)
{
    Job job{std::move(path), std::move(contents), keepBackup, std::move(what)};
    if constexpr (!kCanStartThreads)
    {
        Perform(job);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // A replaced job keeps its place in the queue. The one being written is no longer in
        // `_jobs`, so a newer write to that path queues behind it.
        auto waiting =
            std::find_if(_jobs.begin(), _jobs.end(), [&](const Job& j) { return j.path == job.path; });
        if (waiting != _jobs.end())
            *waiting = std::move(job);
        else
            _jobs.push_back(std::move(job));
        if (!_thread.joinable())
            _thread = std::thread(&WriteBehind::Run, this);
    }
    _wake.notify_one();
}

void WriteBehind::WaitFor(const std::filesystem::path& path)
{
    std::unique_lock lock(_mutex);
    _done.wait(lock,
               [&]
               {
                   // Run moves a job from `_jobs` to `_writing` within one hold of the lock, so no
                   // moment shows it in neither.
                   return _writing != path && std::none_of(_jobs.begin(), _jobs.end(),
                                                           [&](const Job& j) { return j.path == path; });
               });
}

void WriteBehind::Flush()
{
    std::unique_lock lock(_mutex);
    _done.wait(lock, [&] { return _jobs.empty() && _writing.empty(); });
}

void WriteBehind::Run()
{
    std::unique_lock lock(_mutex);
    for (;;)
    {
        _wake.wait(lock, [&] { return _stop || !_jobs.empty(); });
        if (_jobs.empty())
            return; // stopping, with everything written
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _writing = job.path;
        // Unlocked so that Write can queue more jobs while the disk is busy.
        lock.unlock();
        Perform(job);
        lock.lock();
        _writing.clear();
        // Waiters for different paths share `_done`, so all must wake and test again; a failed
        // write wakes them too.
        _done.notify_all();
    }
}

void WriteBehind::Perform(const Job& job)
{
    std::string error;
    if (!WriteFileAtomically(job.path, job.contents, job.keepBackup, &error))
        log::Error("{} {} not written: {}", job.what, job.path.string(), error);
}
} // namespace gm
