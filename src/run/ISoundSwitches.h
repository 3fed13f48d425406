#pragma once

namespace gm
{
// The music and effects switches as the pause layer of the HUD shows and flips them. The
// sound manager is the one implementation; the HUD builder tells the HUD how to reach it, so
// the run state needs no sound code.
class ISoundSwitches
{
public:
    virtual bool IsMusicOn() const = 0;
    virtual bool IsSfxOn() const = 0;
    // Each is kept (written to the settings file) at once.
    virtual void SetMusic(bool on) = 0;
    virtual void SetSfx(bool on) = 0;

protected:
    ~ISoundSwitches() = default;
};
} // namespace gm
