/*
 * Decodes integers, raw bytes and length-prefixed strings from a byte span, and validates UTF-8.
 * Reads check the remaining size before touching data, and the first error sticks, so a caller may
 * do many reads and test Ok once at the end.
 */
#include "persistence/ByteReader.h"

#include <cstring>
#include <string_view>

namespace gm
{
// Reached only when the inline check in Need fails. An earlier error is left as it is; otherwise
// the shortage is recorded.
bool ByteReader::NeedFailed(size_t count)
{
    if (!Ok())
        return false;
    if (count > Remaining())
        Fail("the data ends early");
    return false;
}

void ByteReader::Fail(std::string message)
{
    if (Ok())
        _error = "at byte " + std::to_string(_pos) + ": " + std::move(message);
}

uint64_t ByteReader::U64()
{
    if (!Need(8))
        return 0;
    uint64_t value = 0;
    // The lowest byte comes first: 01 02 followed by six zeros gives 0x0201, or 513.
    for (int i = 0; i < 8; ++i)
        value |= static_cast<uint64_t>(_bytes[_pos++]) << (8 * i);
    return value;
}

void ByteReader::Bytes(size_t count, uint8_t* out)
{
    // On failure `out` is left untouched, so callers must test Ok before using it.
    if (!Need(count))
        return;
    for (size_t i = 0; i < count; ++i)
        out[i] = _bytes[_pos++];
}

std::string ByteReader::String(size_t maxBytes)
{
    // At most five length bytes, as the format allows lengths up to 2^31 - 1.
    uint32_t length = 0;
    // Seven bits per byte, low group first, with the high bit meaning more follow: AC 02 gives
    // 0x2C + (2 << 7) = 300.
    for (int shift = 0;; shift += 7)
    {
        if (shift > 28)
        {
            Fail("a string length is malformed");
            return {};
        }
        const uint8_t byte = U8();
        // A failed U8 returns 0, which would otherwise pass for a final length byte.
        if (!Ok())
            return {};
        length |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    // Checked before any text is read or copied, so a huge claimed length costs nothing.
    if (length > maxBytes)
    {
        Fail("a string of " + std::to_string(length) + " bytes is longer than the " +
             std::to_string(maxBytes) + " allowed");
        return {};
    }
    if (!Need(length))
        return {};
    const std::string_view text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    if (!IsValidUtf8(text))
    {
        Fail("a string is not valid UTF-8");
        return {};
    }
    // Moves on only after validation, so a UTF-8 error reports the offset where the text starts.
    _pos += length;
    return std::string(text);
}

bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size())
    {
        // Most of a save's text is ASCII: eight bytes at a time while no high bit is set.
        while (i + 8 <= text.size())
        {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i == text.size())
            break;
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t extra;
        uint32_t cp;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0)
            extra = 1, cp = lead & 0x1Fu;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, cp = lead & 0x0Fu;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, cp = lead & 0x07u;
        else
            return false;
        // The last continuation byte must lie inside the text: a three-byte lead at index 5 of 7
        // bytes needs index 7 and fails.
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // Smallest code point that needs each length, indexed by extra bytes. C0 80 decodes to 0,
        // below 0x80, and is rejected as overlong.
        static constexpr uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}
} // namespace gm
