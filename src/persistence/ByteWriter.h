#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace gm
{
// Appends little-endian values and length-prefixed strings (7 bits of length per byte). A save
// is thousands of writes of one to eight bytes: they gather in a small buffer of the writer's
// own and reach `out` a few hundred bytes at a time, at the latest in Finish or when the writer
// goes.
class ByteWriter
{
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : _out(out) {}
    ~ByteWriter() { Finish(); }
    ByteWriter(const ByteWriter&) = delete;
    ByteWriter& operator=(const ByteWriter&) = delete;

    void U8(uint8_t value)
    {
        if (_used == kStage)
            Finish();
        _stage[_used++] = value;
    }
    void I32(int32_t value) { Raw(static_cast<uint32_t>(value), 4); }
    void U32(uint32_t value) { Raw(value, 4); }
    void U64(uint64_t value) { Raw(value, 8); }
    void F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Raw(bits, 4);
    }
    void String(std::string_view text)
    {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80)
        {
            U8(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<uint8_t>(length));
        Append(text.data(), text.size());
    }
    // Bytes written so far, counted from the start of `out`.
    size_t Position() const { return _out.size() + _used; }
    // Everything written so far is in `out`.
    void Finish()
    {
        _out.insert(_out.end(), _stage, _stage + _used);
        _used = 0;
    }

private:
    static constexpr size_t kStage = 512;

    void Raw(uint64_t value, size_t bytes)
    {
        if (kStage - _used < bytes)
            Finish();
        for (size_t i = 0; i < bytes; ++i)
            _stage[_used + i] = static_cast<uint8_t>(value >> (8 * i));
        _used += bytes;
    }
    void Append(const char* bytes, size_t count)
    {
        if (kStage - _used < count)
        {
            Finish();
            if (count > kStage)
            {
                _out.insert(_out.end(), bytes, bytes + count);
                return;
            }
        }
        std::memcpy(_stage + _used, bytes, count);
        _used += count;
    }

    std::vector<uint8_t>& _out;
    uint8_t _stage[kStage];
    size_t _used = 0;
};
} // namespace gm
