#pragma once

#include <cstddef>
#include <string_view>

namespace gm
{
// Decodes the code point at `pos` and moves `pos` past it. A malformed sequence gives
// U+FFFD and skips one byte, so bad text still draws and never loops.
char32_t NextCodepoint(std::string_view text, std::size_t& pos);
} // namespace gm
