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
        while (length >= 0x80)
        {
            U8(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<uint8_t>(length));
        Append(text.data(), text.size());
    }

private:
    void Raw(uint64_t value, int bytes)
    {
        uint8_t little[8];
        for (int i = 0; i < bytes; ++i)
            little[i] = static_cast<uint8_t>(value >> (8 * i));
        Append(little, static_cast<size_t>(bytes));
    }
    // One copy into room the buffer already has (no zero-fill first): a save is thousands of
    // small writes.
    void Append(const void* bytes, size_t count)
    {
        const auto* first = static_cast<const uint8_t*>(bytes);
        _out.insert(_out.end(), first, first + count);
    }

    std::vector<uint8_t>& _out;
};
} // namespace gm
