/*
 * Each baker runs queued jobs one at a time on its own thread. The queue is shared by the whole
 * process, so jobs can be queued before a baker exists and wait there until one starts.
 */
#include "platform/AssetBaker.h"

#include <atomic>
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
    // Shared by the worker and Drain, hence notify_all: waking a single waiter could pick the
    // wrong one.
    std::condition_variable_any changed;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
};

JobQueue& Jobs()
{
    static JobQueue queue;
    return queue;
}

std::atomic<int> bakers = 0;
} // namespace

AssetBaker::AssetBaker() : _thread([this](std::stop_token stop) { Run(stop); })
{
    ++bakers;
}

AssetBaker::~AssetBaker()
{
    --bakers;
    _thread.request_stop();
    Jobs().changed.notify_all();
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
    JobQueue& q = Jobs();
    std::unique_lock lock(q.mutex);
    q.changed.wait(lock, [&] { return q.jobs.empty() && !q.busy; });
}

void AssetBaker::Run(std::stop_token stop)
{
    JobQueue& q = Jobs();
    for (;;)
    {
        std::function<void()> job;
        {
            std::unique_lock lock(q.mutex);
            if (!q.changed.wait(lock, stop, [&] { return !q.jobs.empty(); }))
                return;
            job = std::move(q.jobs.front());
            q.jobs.pop_front();
            // Set under the lock that removed the job, so Drain never takes an empty queue for
            // finished work.
            q.busy = true;
        }
        // Runs unlocked, so other threads, or the job itself, can queue more meanwhile.
        job();
        {
            std::lock_guard lock(q.mutex);
            q.busy = false;
        }
        q.changed.notify_all();
    }
}
} // namespace gm
