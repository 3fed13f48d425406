/*
 * Builds the byte form of values in a vector owned by the caller, which must outlive the writer
 * because only a reference is kept. Multi-byte numbers go through Raw, lowest byte first; strings
 * put their byte count in front.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace gm
{
// Appends little-endian values and length-prefixed strings (7 bits of length per byte).
class ByteWriter
{
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : _out(out) {}

    void U8(uint8_t value) { _out.push_back(value); }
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
        // The high bit says that more length bytes follow: 300 is written as AC 02.
        while (length >= 0x80)
        {
            U8(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<uint8_t>(length));
        _out.insert(_out.end(), text.begin(), text.end());
    }

private:
    void Raw(uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            _out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

    std::vector<uint8_t>& _out;
};
} // namespace gm
