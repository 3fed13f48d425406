/*
 * Runs a clock over a storyboard and draws the shot it points at. Update passes the frame time to
 * Advance, which moves _time, deals with the end and then tells the listeners; Draw reads the
 * clock without changing it. A paused clip keeps _playing set, which is how Play tells resuming
 * from starting.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/core/Time.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/video/Storyboard.h"

#include <algorithm>

namespace gm
{
double VideoPlayer::Length() const
{
    return Clip ? static_cast<double>(Clip->Length()) : 0.0;
}

void VideoPlayer::Play()
{
    if (!Clip)
        return;
    // Resuming after Pause keeps the time, while a start from stopped or finished rewinds.
    if (!_playing)
        _time = 0.0;
    _playing = true;
    _paused = false;
}

void VideoPlayer::Pause()
{
    if (_playing)
        _paused = true;
}

void VideoPlayer::Stop()
{
    _playing = false;
    _paused = false;
    _time = 0.0;
}

void VideoPlayer::SetTime(double seconds)
{
    _time = std::clamp(seconds, 0.0, Length());
}

void VideoPlayer::Advance(double seconds)
{
    if (!IsPlaying() || seconds <= 0.0)
        return;
    const double length = Length();
    _time += seconds;
    if (_time < length)
        return;
    if (IsLooping && length > 0.0)
    {
        // With length 10, time 9.8 and a step of 0.5, 10.3 wraps to 0.3. A step spanning several
        // loops still raises the event once.
        while (_time >= length)
            _time -= length;
    }
    else
    {
        _time = length;
        _playing = false;
    }
    LoopPointReached.Invoke(*this);
}

void VideoPlayer::OnEnable()
{
    if (PlayOnAwake)
    {
        // Play alone would not rewind a clip that is already playing.
        Stop();
        Play();
    }
}

void VideoPlayer::Update()
{
    Advance(GetTime().UnscaledDeltaTime());
}

void VideoPlayer::Draw(const ui::UiDrawContext& ctx, const Rect& rect, float alpha)
{
    const gm::Color base = DrawColor(alpha);
    ctx.renderer.FillRect(rect, gm::Color(0.0f, 0.0f, 0.0f, base.a));
    if (!Clip || Clip->shots.empty())
        return;
    float progress = 0.0f;
    int shot = Clip->ShotAt(static_cast<float>(std::min(_time, Length() - 1e-6)), progress);
    if (shot < 0)
        shot = static_cast<int>(Clip->shots.size()) - 1;
    const auto& s = Clip->shots[static_cast<std::size_t>(shot)];
    // Shots may draw past their frame; keep them inside it (and give the canvas its view back after).
    const Rect inside = rect.Intersect(ctx.view);
    ctx.renderer.SetClip(&inside);
    if (s.draw)
        s.draw(ctx.renderer, rect, progress);
    // A short fade through black at each cut.
    const float d = std::max(s.duration, 1e-3f);
    // A quarter second as a share of the shot: 0.125 of a 2 s shot, so progress 0.0625 gives half
    // dark. The cap at 0.5 stops the two fades overlapping in shots under half a second.
    const float edge = std::min(0.25f / d, 0.5f);
    float dark = 0.0f;
    if (progress < edge)
        dark = 1.0f - progress / edge;
    else if (progress > 1.0f - edge)
        dark = (progress - (1.0f - edge)) / edge;
    if (dark > 0.0f)
        ctx.renderer.FillRect(rect, gm::Color(0.0f, 0.0f, 0.0f, dark * base.a));
    ctx.renderer.SetClip(&ctx.view);
}
} // namespace gm
