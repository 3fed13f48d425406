#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gm
{
// The engine's per-component hook state, one slot per component in creation order: live,
// started, and the per-frame hooks it skips. Each flag is a bit of `Flags` and is kept as a
// plane of bits, 64 slots to a word, so a frame's pass finds the components it must call a
// word at a time: most slots are pooled copies switched off or hooks left empty, and a pass
// over them one by one cost more than the calls it made.
class HookSlots
{
public:
    using Flags = uint8_t;
    static constexpr std::size_t kPlanes = 5; // flags are the bits 1 << 0 .. 1 << 4

    std::size_t Size() const { return _size; }
    // A new last slot, every flag clear.
    void PushBack()
    {
        if ((_size & 63) == 0)
            _words.emplace_back();
        ++_size;
    }
    Flags Get(std::size_t slot) const
    {
        const Word& w = _words[slot >> 6];
        const uint64_t bit = uint64_t{1} << (slot & 63);
        Flags flags = 0;
        for (std::size_t p = 0; p < kPlanes; ++p)
            if (w[p] & bit)
                flags = static_cast<Flags>(flags | (1u << p));
        return flags;
    }
    // Sets the flags of `mask` to their values in `values`, leaving the others.
    void Assign(std::size_t slot, Flags mask, Flags values)
    {
        Word& w = _words[slot >> 6];
        const uint64_t bit = uint64_t{1} << (slot & 63);
        for (std::size_t p = 0; p < kPlanes; ++p)
            if (mask & (1u << p))
            {
                const uint64_t was = w[p];
                w[p] = (values & (1u << p)) ? (was | bit) : (was & ~bit);
                _version += w[p] != was;
            }
    }
    // Drops the slots from `size` on (after the engine compacted its components).
    void Truncate(std::size_t size)
    {
        if (size >= _size)
            return;
        ++_version;
        _size = size;
        _words.resize((size + 63) / 64);
        if (const std::size_t used = size & 63; used != 0)
            for (uint64_t& plane : _words.back())
                plane &= (uint64_t{1} << used) - 1;
    }
    // Grows whenever a flag changes or slots are dropped. Slots added at the end leave it: they
    // cannot change what Next answers below the old size. While it stays, an answer of Next
    // still holds.
    uint64_t Version() const { return _version; }
    // The first slot in [from, end) whose flags include all of `All` and none of `None`, or
    // `end`. Read afresh on every call: a hook run between two calls may change any slot.
    template <Flags All, Flags None> std::size_t Next(std::size_t from, std::size_t end) const
    {
        end = end < _size ? end : _size;
        while (from < end)
        {
            const Word& w = _words[from >> 6];
            uint64_t match = ~uint64_t{0} << (from & 63);
            for (std::size_t p = 0; p < kPlanes; ++p)
            {
                if (All & (1u << p))
                    match &= w[p];
                if (None & (1u << p))
                    match &= ~w[p];
            }
            if (match)
            {
                const std::size_t slot =
                    (from & ~std::size_t{63}) + static_cast<std::size_t>(std::countr_zero(match));
                return slot < end ? slot : end;
            }
            from = (from | 63) + 1;
        }
        return end;
    }

private:
    using Word = std::array<uint64_t, kPlanes>;
    std::vector<Word> _words;
    std::size_t _size = 0;
    uint64_t _version = 0;
};
} // namespace gm
