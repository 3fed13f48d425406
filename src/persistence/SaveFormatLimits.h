#pragma once

#include <cstddef>
#include <cstdint>

namespace gm::save_format
{
// Bounds on what the save reader accepts (and the writer produces, so that everything we write
// reads back). A real save is a few kilobytes with tens of entries; these leave ample room while
// keeping a hostile stream from costing more than a few megabytes or a noticeable time.
inline constexpr size_t kMaxStreamBytes = 1u << 20;
inline constexpr size_t kMaxStringBytes = 4096;
inline constexpr size_t kMaxTableEntries = 4096;
inline constexpr size_t kMaxMembers = 64;
inline constexpr size_t kMaxObjects = 1u << 16;
inline constexpr size_t kMaxValues = 1u << 17;
inline constexpr int kMaxNesting = 8;

// The library our own types are said to come from when we write a file.
inline constexpr const char* kDefaultLibraryName =
    "Gravemaw, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
} // namespace gm::save_format
