#pragma once

#include "persistence/SaveFile.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gm
{
// Writes save.dat on one background thread, so that the caller never waits for the disk: a
// crash-safe write syncs the file and its folder, which takes milliseconds, and the coin gun
// saves on every shot. The caller hands over encoded records; the writer always writes the
// newest one it has been given. A record handed over while an older one is still waiting
// replaces it, so a burst of saves costs one or two writes, and nothing older is ever written
// after something newer. Hand-overs and flushes come from one thread, the game's.
class SaveWriter
{
public:
    explicit SaveWriter(std::filesystem::path file);
    // Finishes the record handed over last, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Takes the bytes of `record`, leaving it with a spent buffer to encode the next record into,
    // so that steady saving allocates nothing.
    void Submit(std::vector<uint8_t>& record);
    // Waits until the record handed over last is on the disk or its write has failed. False when
    // the last write failed; true when it succeeded or nothing was ever handed over.
    bool Flush();
    // Whether the save.dat in place may become save.dat.bak at the next write: not while it is a
    // damaged file that could not be moved aside. Every successful write makes it so again.
    // Only between flushes (the writer is idle then).
    void KeepPreviousAsBackup(bool keep);

    // A run of failed writes the game has not been told about yet: true once per run of
    // failures (the first write that fails after one that did not), with why in a few words
    // for the player ("the disk is full"). Called by the game's thread every frame, so it
    // costs one atomic read while nothing has failed.
    bool TakeFailureNews(std::string& reason);

    // Tests make the disk fail through this; only while nothing was handed over yet or after a flush.
    void SetFaultHook(SaveFile::FaultHook hook) { _file.SetFaultHook(std::move(hook)); }

    const std::filesystem::path& Path() const { return _file.Path(); }

private:
    void Run();
    // Writes the record waiting; called with the lock held, which is let go during the write.
    void WriteWaiting(std::unique_lock<std::mutex>& lock);
    // Writer thread only: one write, with its log lines.
    bool Write(const std::vector<uint8_t>& bytes, bool keepPrevious);

    SaveFile _file;
    std::mutex _mutex;
    std::condition_variable _wake; // a record is waiting, or the writer is to stop
    std::condition_variable _idle; // nothing waits and nothing is being written
    std::vector<uint8_t> _waiting;
    bool _hasWaiting = false;
    bool _writing = false;
    bool _stop = false;
    bool _lastWriteOk = true;
    bool _keepPrevious = true;
    std::string _news;                  // why the latest run of failures began
    std::atomic<bool> _hasNews = false; // _news is waiting to be taken
    std::thread _thread;                // started by the first hand-over

    // Writer thread only.
    std::vector<uint8_t> _inHand;
    int _failedInARow = 0;
    bool _warned = false;
    std::string _failure; // the short reason of the last failed write
};
} // namespace gm
