#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace gm
{
struct Storyboard;

// Plays a storyboard in its UI rectangle, on unscaled time (a movie does not stop for the
// game's time scale). LoopPointReached is raised when playback reaches the end; a looping
// player then starts over, any other stops on its last frame.
class VideoPlayer : public ui::Graphic
{
public:
    const Storyboard* Clip = nullptr;
    bool PlayOnAwake = false;
    bool IsLooping = false;
    ui::UiEvent<VideoPlayer&> LoopPointReached;

    void Play();
    void Pause();
    // Stops and rewinds.
    void Stop();
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    double Time() const { return _time; }
    void SetTime(double seconds);
    double Length() const;

    // Moves playback on by `seconds` (Update does this with the unscaled frame time).
    void Advance(double seconds);

    void OnEnable() override;
    void Update() override;
    void Draw(const ui::UiDrawContext& context, const Rect& rect, float alpha) override;

private:
    double _time = 0.0;
    bool _playing = false;
    bool _paused = false;
};
} // namespace gm
