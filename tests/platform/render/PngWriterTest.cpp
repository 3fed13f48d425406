// The PNG writer's output decoded back by hand: chunk layout, CRCs, the zlib stream of
// stored blocks and its checksum, and the pixels themselves.
#include "platform/render/PngWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace gm;

namespace
{
uint32_t U32(const std::vector<uint8_t>& b, std::size_t at)
{
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           uint32_t{b[at + 3]};
}

struct Chunk
{
    std::string type;
    std::vector<uint8_t> data;
};

std::vector<Chunk> Chunks(const std::vector<uint8_t>& png)
{
    std::vector<Chunk> out;
    std::size_t at = 8;
    while (at + 12 <= png.size())
    {
        const uint32_t len = U32(png, at);
        Chunk c{std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8),
                std::vector<uint8_t>(png.begin() + static_cast<long>(at) + 8,
                                     png.begin() + static_cast<long>(at + 8 + len))};
        EXPECT_EQ(U32(png, at + 8 + len), Crc32(png.data() + at + 4, len + 4)) << c.type;
        out.push_back(std::move(c));
        at += 12 + len;
    }
    EXPECT_EQ(at, png.size());
    return out;
}

// Inflates a zlib stream made only of stored blocks.
std::vector<uint8_t> Unstore(const std::vector<uint8_t>& z)
{
    std::vector<uint8_t> out;
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);
    std::size_t at = 2;
    bool last = false;
    while (!last)
    {
        last = z[at] & 1;
        EXPECT_EQ(z[at] >> 1, 0) << "only stored blocks";
        const unsigned len = z[at + 1] | (z[at + 2] << 8);
        const unsigned nlen = z[at + 3] | (z[at + 4] << 8);
        EXPECT_EQ(len ^ 0xFFFFu, nlen);
        out.insert(out.end(), z.begin() + static_cast<long>(at) + 5,
                   z.begin() + static_cast<long>(at + 5 + len));
        at += 5 + len;
    }
    EXPECT_EQ(U32(z, at), Adler32(out.data(), out.size()));
    EXPECT_EQ(at + 4, z.size());
    return out;
}

TEST(PngWriter, EncodesPixelsThatDecodeBackExactly)
{
    // Wide enough that the image data spans several stored blocks.
    Image img(300, 80);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.At(x, y) = Color(static_cast<float>(x) / 299.0f, static_cast<float>(y) / 79.0f, 0.5f,
                                 (x + y) % 2 ? 1.0f : 0.25f)
                               .ToRgba8();
    const std::vector<uint8_t> png = EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    const auto chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(U32(chunks[0].data, 0), 300u);
    EXPECT_EQ(U32(chunks[0].data, 4), 80u);
    EXPECT_EQ(chunks[0].data[8], 8);
    EXPECT_EQ(chunks[0].data[9], 6);
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");

    const std::vector<uint8_t> raw = Unstore(chunks[1].data);
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(80 * (1 + 300 * 4)));
    for (int y = 0; y < 80; ++y)
    {
        const std::size_t row = static_cast<std::size_t>(y) * (1 + 300 * 4);
        ASSERT_EQ(raw[row], 0) << "filter byte";
        for (int x = 0; x < 300; x += 37)
        {
            const uint32_t p = img.At(x, y);
            const std::size_t at = row + 1 + static_cast<std::size_t>(x) * 4;
            EXPECT_EQ(raw[at], p & 0xFF);
            EXPECT_EQ(raw[at + 1], (p >> 8) & 0xFF);
            EXPECT_EQ(raw[at + 2], (p >> 16) & 0xFF);
            EXPECT_EQ(raw[at + 3], p >> 24);
        }
    }
}

TEST(PngWriter, KnownChecksums)
{
    const std::string text = "123456789";
    const auto* d = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(Crc32(d, text.size()), 0xCBF43926u);
    EXPECT_EQ(Adler32(d, text.size()), 0x091E01DEu);
}

TEST(PngWriter, WritesTheFileAndRefusesWhatItCannotWrite)
{
    const auto dir = std::filesystem::temp_directory_path() / "gravemaw-png-test";
    std::filesystem::remove_all(dir);
    const Image img(4, 3, 0xFF00FF00u);
    std::string error;
    ASSERT_TRUE(WritePng(dir / "shot.png", img, &error)) << error;
    std::ifstream in(dir / "shot.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, EncodePng(img));

    EXPECT_FALSE(WritePng(dir / "empty.png", Image(), &error));
    EXPECT_FALSE(error.empty());
    // A path under a regular file cannot be made.
    error.clear();
    EXPECT_FALSE(WritePng(dir / "shot.png" / "nested.png", img, &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}
} // namespace
