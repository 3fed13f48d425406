#pragma once

namespace gm
{
// Tells the player what just changed the run: a mini boss holding the world, its fall and the
// time it gave back, a new best distance. The HUD registers one on its scene while switched
// on; with none, nothing is announced.
class IRunAnnouncer
{
public:
    virtual ~IRunAnnouncer() = default;

    virtual void OnMiniBossEngaged() = 0;
    // `bonusSeconds`: what the kill added to the infection timer.
    virtual void OnMiniBossDestroyed(float bonusSeconds) = 0;
    // The run has just gone past the best of the top ten.
    virtual void OnNewBest() = 0;

    // The announcer of the active scene, or nullptr.
    static IRunAnnouncer* Current();
};
} // namespace gm
