#pragma once

#include "platform/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gm
{
// An 8-bit RGBA PNG of the image, deflated by libpng with speed before size. Replaces what `out` held; false with
// libpng's reason in `error` (and `out` empty) when the image cannot be encoded.
bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string* error = nullptr);
// Encodes and writes the file crash-safely; false with the reason in `error` on failure.
bool WritePng(const std::filesystem::path& path, const Image& image, std::string* error = nullptr);
} // namespace gm
