#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace gm
{
// Writes the game's small files (recent runs, hints, achievements) atomically on a thread of
// its own, so that a frame never waits for the disk: a durable write is two fsyncs, which on a
// busy or slow disk take tens to hundreds of milliseconds. Writes to one path keep their
// order and a newer one replaces an older one still waiting; a failed write is logged and the
// file keeps what it had. Where threads cannot be started the write happens at once.
class WriteBehind
{
public:
    // The game's one writer, finished when the program ends.
    static WriteBehind& Shared();

    WriteBehind() = default;
    // Finishes every write handed over, then stops.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // `what` names the file in the log line of a failure ("Settings file").
    void Write(std::filesystem::path path, std::string contents, bool keepBackup, std::string what);
    // Returns once nothing for `path` is waiting or being written: a read after it sees the
    // last write.
    void WaitFor(const std::filesystem::path& path);
    // Returns once everything handed over so far is written (or has failed).
    void Flush();

private:
    struct Job
    {
        std::filesystem::path path;
        std::string contents;
        bool keepBackup = false;
        std::string what;
    };

    void Run();
    static void Perform(const Job& job);

    std::mutex _mutex;
    std::condition_variable _wake; // a job is waiting, or the thread is to stop
    std::condition_variable _done; // a job was finished
    std::deque<Job> _jobs;
    std::filesystem::path _writing; // the path of the job under way, empty when idle
    bool _stop = false;
    std::thread _thread;
};
} // namespace gm
