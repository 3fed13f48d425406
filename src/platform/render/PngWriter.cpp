#include "platform/render/PngWriter.h"

#include "platform/files/AtomicFile.h"

#include <png.h>

namespace gm
{
bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string* error)
{
    out.clear();
    auto fail = [&](std::string why)
    {
        out.clear();
        if (error)
            *error = std::move(why);
        return false;
    };
    if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return fail("the image is empty");

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    // Image keeps its bytes as R, G, B, A in memory, rows from the top: libpng's RGBA as it is.
    png.format = PNG_FORMAT_RGBA;
    // F12 encodes on the game's thread: a few times faster for about twice the bytes, still
    // a small fraction of the raw frame.
    png.flags = PNG_IMAGE_FLAG_FAST;
    // Sized for the worst case up front, so the frame is deflated once, not measured first.
    out.resize(PNG_IMAGE_PNG_SIZE_MAX(png));
    png_alloc_size_t size = out.size();
    const bool ok = png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(),
                                              static_cast<png_int_32>(image.width) * 4, nullptr) != 0;
    const std::string message = png.message;
    png_image_free(&png);
    if (!ok)
        return fail("cannot encode the PNG: " + message);
    out.resize(size);
    return true;
}

bool WritePng(const std::filesystem::path& path, const Image& image, std::string* error)
{
    std::vector<uint8_t> png;
    if (!EncodePng(image, png, error))
        return false;
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                               false, error);
}
} // namespace gm
