// The PNG writer's output read back through libpng: the size and every pixel, including
// straight alpha, come back exactly, a picture with flat areas is really compressed, and
// failures are reported rather than written.
#include "platform/render/PngWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

using namespace gm;

namespace
{
// Decodes with libpng's own reader into RGBA bytes; empty (with the reason) on failure.
Image Decode(const std::vector<uint8_t>& png, std::string& error)
{
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, png.data(), png.size()))
    {
        error = img.message;
        return {};
    }
    img.format = PNG_FORMAT_RGBA;
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr))
    {
        error = img.message;
        png_image_free(&img);
        return {};
    }
    return out;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PngWriter, PixelsDecodeBackExactly)
{
    // Gradients in every channel, alpha from clear to opaque, and an odd size so no row
    // length or filter lines up by chance.
    Image img(301, 79);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.At(x, y) = Color(static_cast<float>(x) / 300.0f, static_cast<float>(y) / 78.0f,
                                 static_cast<float>((x * 7 + y * 13) % 256) / 255.0f,
                                 static_cast<float>((x + y) % 4) / 3.0f)
                               .ToRgba8();
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(EncodePng(img, png, &error)) << error;
    const Image back = Decode(png, error);
    ASSERT_EQ(back.width, img.width) << error;
    ASSERT_EQ(back.height, img.height);
    EXPECT_EQ(back.pixels, img.pixels);
}

TEST(PngWriter, FlatPicturesAreCompressed)
{
    // A frame of the game is mostly flat sky, ground and bars: it must come out far smaller
    // than its raw 4 bytes a pixel.
    Image img(1920, 1080, 0xFF291D1Au);
    for (int y = 700; y < 1080; ++y)
        for (int x = 0; x < img.width; ++x)
            img.At(x, y) = (x / 64 + y / 64) % 2 ? 0xFF3A5A40u : 0xFF2A4A30u;
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(img, png));
    EXPECT_LT(png.size(), img.pixels.size() * 4 / 50);
    std::string error;
    EXPECT_EQ(Decode(png, error).pixels, img.pixels) << error;
}

TEST(PngWriter, WritesTheFileAndRefusesWhatItCannotWrite)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("gravemaw-png-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const Image img(4, 3, 0x80FF00FFu);
    std::string error;
    ASSERT_TRUE(WritePng(dir / "shot.png", img, &error)) << error;
    const std::vector<uint8_t> bytes = ReadBytes(dir / "shot.png");
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(EncodePng(img, encoded));
    EXPECT_EQ(bytes, encoded);
    EXPECT_EQ(Decode(bytes, error).pixels, img.pixels) << error;

    struct Case
    {
        const char* what;
        std::filesystem::path path;
        Image image;
    };
    const Case cases[] = {
        {"an empty image", dir / "empty.png", Image()},
        {"a folder under a regular file", dir / "shot.png" / "nested.png", img},
        {"a name that is a folder", dir, img},
    };
    for (const Case& c : cases)
    {
        error.clear();
        EXPECT_FALSE(WritePng(c.path, c.image, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    EXPECT_EQ(ReadBytes(dir / "shot.png"), bytes) << "a failed write leaves the earlier file whole";
    // Nothing half-written is left beside the files.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1);
    std::filesystem::remove_all(dir);
}
} // namespace
