#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gm
{
// Reads little-endian values from untrusted bytes. It never reads past the end: the first
// failure is kept (with the offset where it happened) and every later read yields zeros.
class ByteReader
{
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return _bytes[_pos++];
    }
    int32_t I32()
    {
        if (!Need(4))
            return 0;
        const uint8_t* p = _bytes.data() + _pos;
        _pos += 4;
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                    static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    }
    uint64_t U64();
    // Fills `out` with `count` raw bytes.
    void Bytes(size_t count, uint8_t* out);
    // A length-prefixed UTF-8 string of at most maxBytes bytes; fails on bad length or bad UTF-8.
    std::string String(size_t maxBytes);
    uint8_t PeekU8() const { return _pos < _bytes.size() ? _bytes[_pos] : 0; }

    void Fail(std::string message);
    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    size_t Offset() const { return _pos; }
    size_t Remaining() const { return _bytes.size() - _pos; }

private:
    // Reads are many and failures rare: the check is inline, the failure out of line.
    bool Need(size_t count)
    {
        if (count <= _bytes.size() - _pos && _error.empty())
            return true;
        return NeedFailed(count);
    }
    bool NeedFailed(size_t count);

    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
    std::string _error;
};

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
} // namespace gm
