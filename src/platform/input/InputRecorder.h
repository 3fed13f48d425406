#pragma once

#include "platform/input/Input.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace gm
{
// Writes what the game sees of the input, frame by frame, in the script format InputScript
// reads, so that a script of the recording replays the same frames. It polls another source
// first (the built-in player, or nothing) and, being polled last, sees the devices, the
// script and that source together: it writes the difference from the frame before as the
// events that rebuild it. Lines are flushed at the end of every frame that has any, so a
// recording survives a crash up to its last frame.
class InputRecorder final : public IInputBackend
{
public:
    InputRecorder(std::ostream& out, IInputBackend* inner);

    void Poll(Input& input, uint64_t frame) override;
    uint64_t FramesSeen() const { return _frames; }

private:
    void Buttons(const Input& input, uint64_t frame);
    void Mouse(const Input& input, uint64_t frame);
    void Touches(const Input& input, uint64_t frame);
    // Lines are written as FRAME VERB, then words, then End.
    void Line(uint64_t frame, const char* verb);
    void Word(std::string_view text);
    void Word(int value);
    void Fraction(float pixels, int screen);
    void End();

    std::ostream& _out;
    IInputBackend* _inner;
    uint64_t _frames = 0;
    bool _wrote = false;
    std::vector<bool> _held; // by InputScript::ButtonNames()
    std::array<bool, Input::kMouseButtons> _mouseHeld{};
    Vec2 _mouse{0.0f};           // where Input starts it
    std::vector<Touch> _touches; // as the last frame left them
};
} // namespace gm
