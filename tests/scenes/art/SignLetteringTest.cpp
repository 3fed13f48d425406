// The city's signs read as words: their letters stand the right way round, each letter looks
// like no other, and every sign's name is made of letters the tube font has.
#include "platform/render/Image.h"
#include "platform/render/ImagePainter.h"
#include "scenes/art/CityArt.h"
#include "scenes/art/TubeLetters.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace gm;
using namespace gm::art;

namespace
{
constexpr float kCell = 3.0f;

// Whether the painted grid square (column, row) of the letter at `index` in a word is lit.
bool PaintedLit(const Image& image, int index, int column, int row)
{
    const float pitch = static_cast<float>(tube::kColumns + 1) * kCell;
    const int x =
        static_cast<int>(static_cast<float>(index) * pitch + (static_cast<float>(column) + 0.5f) * kCell);
    const int y = static_cast<int>((static_cast<float>(row) + 0.5f) * kCell);
    return image.ColorAt(x, y).a > 0.5f;
}

TEST(SignLettering, LettersStandUprightAndUnmirroredInTheTexture)
{
    Image image(200, 30);
    ImagePainter painter(image);
    tube::PaintWord(painter, "LFJ7", 0.0f, 0.0f, kCell, Color::White());
    // Corners that tell a letter from its mirror image and from itself upside down (row 0
    // is the top of the texture, as the city is painted).
    const struct
    {
        int index;
        int column, row;
        bool lit;
    } cases[] = {
        {0, 0, 0, true}, {0, 4, 0, false}, {0, 4, 6, true}, // L: the stem on the left, the foot below
        {1, 4, 0, true}, {1, 4, 6, false}, {1, 0, 6, true}, // F: the arm at the top
        {2, 4, 0, true}, {2, 0, 0, false}, {2, 0, 5, true}, // J: the hook down on the left
        {3, 0, 0, true}, {3, 0, 6, false}, {3, 4, 1, true}, // 7: the bar on top
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaintedLit(image, c.index, c.column, c.row), c.lit)
            << "letter " << c.index << " at (" << c.column << ", " << c.row << ")";
    // And what is painted is the font's grid, square for square.
    for (int column = 0; column < tube::kColumns; ++column)
        for (int row = 0; row < tube::kRows; ++row)
            EXPECT_EQ(PaintedLit(image, 0, column, row), tube::Lit('L', column, row))
                << column << ", " << row;
}

TEST(SignLettering, EverySignNameIsMadeOfDistinctKnownLetters)
{
    std::set<std::string> shapes;
    std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (const char c : alphabet)
    {
        std::string shape;
        for (int row = 0; row < tube::kRows; ++row)
            for (int column = 0; column < tube::kColumns; ++column)
                shape += tube::Lit(c, column, row) ? '#' : '.';
        EXPECT_NE(shape.find('#'), std::string::npos) << c << " has a glyph";
        EXPECT_TRUE(shapes.insert(shape).second) << c << " looks like another letter";
    }
    for (const auto names : {BoardSignNames(), BladeSignNames()})
    {
        ASSERT_FALSE(names.empty());
        for (const std::string_view name : names)
            for (const char c : name)
                EXPECT_TRUE(c == ' ' || alphabet.find(c) != std::string::npos) << name << ": '" << c << "'";
    }
}
} // namespace
