#pragma once

#include <functional>
#include <thread>

namespace gm
{
// Makes the lazily-made assets (synthesised sounds, painted textures) ahead of their first
// use, on one background thread (in slices between frames where there are no threads), so that a sound first played or a texture first drawn
// mid-run does not stall a frame. Assets queue their making as they are declared; the work
// runs only while a baker lives (the windowed game keeps one), so headless runs and tests make
// nothing they do not use. An asset asked for before its turn is made by whoever asks first;
// each is made from its own seed, so which thread makes it never changes what it is.
class AssetBaker
{
public:
    AssetBaker();
    // Finishes the job in hand and stops; what is still queued stays made on demand.
    ~AssetBaker();
    AssetBaker(const AssetBaker&) = delete;
    AssetBaker& operator=(const AssetBaker&) = delete;

    // Adds a job to the queue, in order. A job must be safe to run on another thread
    // than the one that queued it, and must not fail if the asset is already made.
    static void Queue(std::function<void()> job);
    // Blocks until the queue is empty and no job is running (tests, and nothing else).
    void Drain();
    // Whether a baker lives, so queued work will be done without anyone asking for it.
    static bool Running();
    // Where no thread can be started, makes queued assets on the calling thread until about
    // `seconds` have passed (at least one job when any waits), while a baker lives; the frame
    // loop calls it between frames. Where the baker has its thread it does nothing.
    static void Slice(double seconds);

private:
    void Run();

    std::thread _thread;
};
} // namespace gm
