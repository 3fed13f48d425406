#pragma once

#include <string>
#include <vector>

namespace gm
{
// Font slots and presets of the localised texts; one of each for now.
enum class EFont
{
    Default = 0,
};
enum class EFontPreset
{
    Default = 0,
};

// A font and its material for one slot of a language. The references stay names until a
// language needs a font of its own.
struct FontMaterialPair
{
    EFont Font = EFont::Default;
    std::string Material;
    std::string Preset;
};

struct Language
{
    std::string Code;
    std::vector<FontMaterialPair> Fonts;
};
} // namespace gm
