#pragma once

#include "platform/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gm
{
// An 8-bit RGBA PNG of the image, compressed with stored (uncompressed) deflate blocks:
// larger than a real encoder's output, but it needs no zlib and any viewer reads it.
std::vector<uint8_t> EncodePng(const Image& image);
// Encodes and writes the file crash-safely; false with the reason in `error` on failure.
bool WritePng(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, std::size_t size, uint32_t adler = 1);
} // namespace gm
