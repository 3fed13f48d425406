/*
 * Keeps one process-wide queue of asset jobs and runs them in order, on the baker's thread or,
 * without threads, on the caller's. Jobs queued while no baker lives wait for the next one. Run
 * and Slice take a job under the lock but run it outside, so a job may queue more work.
 */
#include "platform/AssetBaker.h"

#include "platform/Threading.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace gm
{
namespace
{
struct JobQueue
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
    bool stop = false; // the living baker is to stop
};

JobQueue& Jobs()
{
    static JobQueue queue;
    return queue;
}

std::atomic<int> bakers = 0;
} // namespace

AssetBaker::AssetBaker()
{
    {
        std::lock_guard lock(Jobs().mutex);
        // The queue outlives each baker: a true left by an earlier destructor would make the new
        // thread's Run return at once.
        Jobs().stop = false;
    }
    if constexpr (kCanStartThreads)
        _thread = std::thread([this] { Run(); });
    ++bakers;
}

AssetBaker::~AssetBaker()
{
    --bakers;
    {
        std::lock_guard lock(Jobs().mutex);
        Jobs().stop = true;
    }
    Jobs().changed.notify_all();
    if (_thread.joinable())
        _thread.join();
}

bool AssetBaker::Running()
{
    return bakers > 0;
}

void AssetBaker::Queue(std::function<void()> job)
{
    JobQueue& q = Jobs();
    {
        std::lock_guard lock(q.mutex);
        q.jobs.push_back(std::move(job));
    }
    q.changed.notify_all();
}

void AssetBaker::Drain()
{
    if constexpr (!kCanStartThreads)
    {
        Slice(1e9);
        return;
    }
    JobQueue& q = Jobs();
    std::unique_lock lock(q.mutex);
    q.changed.wait(lock, [&] { return q.jobs.empty() && !q.busy; });
}

void AssetBaker::Slice(double seconds)
{
    if (kCanStartThreads || !Running())
        return;
    JobQueue& q = Jobs();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Time is checked only after a job, so a 2 ms budget with a 5 ms job ends after 5 ms.
    do
    {
        std::function<void()> job;
        {
            std::lock_guard lock(q.mutex);
            if (q.jobs.empty())
                return;
            job = std::move(q.jobs.front());
            q.jobs.pop_front();
        }
        job();
    } while (std::chrono::steady_clock::now() < until);
}

void AssetBaker::Run()
{
    JobQueue& q = Jobs();
    for (;;)
    {
        std::function<void()> job;
        {
            std::unique_lock lock(q.mutex);
            q.changed.wait(lock, [&] { return q.stop || !q.jobs.empty(); });
            // Tested before the jobs, so stopping leaves the rest queued.
            if (q.stop)
                return;
            job = std::move(q.jobs.front());
            q.jobs.pop_front();
            // Set under the same lock as the pop, otherwise Drain could find the queue empty and
            // nothing busy while this job is about to run.
            q.busy = true;
        }
        job();
        {
            std::lock_guard lock(q.mutex);
            q.busy = false;
        }
        q.changed.notify_all();
    }
}
} // namespace gm
