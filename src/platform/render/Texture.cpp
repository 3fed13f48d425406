/*
 * Keeps textures in one process-wide store and fills their pixels either at once or on first use.
 * A texture declared with a painting is queued for the asset baker, and whichever thread calls
 * Pixels() first paints it under the lock while others wait. The painted flag is what publishes
 * the image to later readers without locking.
 */
#include "platform/render/Texture.h"

#include "platform/AssetBaker.h"
#include "platform/Log.h"

#include <deque>
#include <memory>
#include <unordered_map>

namespace gm
{
namespace
{
uint32_t NextTextureId()
{
    static uint32_t next = 1;
    return next++;
}

struct Store
{
    // Owned through pointers so addresses hold as the store grows; byName and callers point at
    // these objects.
    std::deque<std::unique_ptr<Texture>> all;
    std::unordered_map<std::string, Texture*> byName;
};

Store& TheStore()
{
    static Store store;
    return store;
}
} // namespace

Texture::Texture(std::string name, Image image)
    : _id(NextTextureId()), _name(std::move(name)), _width(image.width), _height(image.height),
      _image(std::move(image))
{
    _painted.store(true, std::memory_order_release);
}

Texture::Texture(std::string name, int width, int height, Painting paint)
    : _id(NextTextureId()), _name(std::move(name)), _width(width), _height(height), _paint(std::move(paint))
{
    // With no painting there is nothing to run, so Pixels() must not get as far as calling it.
    if (!_paint)
        _painted.store(true, std::memory_order_release);
}

const Image& Texture::Pixels() const
{
    if (_painted.load(std::memory_order_acquire))
        return _image;
    std::lock_guard lock(_painting);
    // Another thread may have painted while this one waited for the lock.
    if (!_painted.load(std::memory_order_relaxed))
    {
        _image = _paint();
        _paint = nullptr;
        if (_image.width != _width || _image.height != _height)
            log::Error("Texture \"{}\" was painted {}x{}, not the {}x{} declared", _name, _image.width,
                       _image.height, _width, _height);
        // Set last: a reader that sees the flag skips the lock and must find the image complete.
        _painted.store(true, std::memory_order_release);
    }
    return _image;
}

Image& Texture::MutablePixels()
{
    // Paint first, or a later painting would overwrite the caller's changes.
    Pixels();
    return _image;
}

namespace Textures
{
Texture& Add(std::string name, Image image)
{
    Store& s = TheStore();
    if (auto it = s.byName.find(name); it != s.byName.end())
    {
        // Keep the object (pointers to it stay good) and swap in the new pixels.
        it->second->MutablePixels() = std::move(image);
        it->second->MarkChanged();
        return *it->second;
    }
    // The name is copied here because the map below still needs it.
    s.all.push_back(std::make_unique<Texture>(name, std::move(image)));
    Texture& t = *s.all.back();
    s.byName.emplace(std::move(name), &t);
    return t;
}

Texture& AddPainted(std::string name, int width, int height, Texture::Painting paint)
{
    Store& s = TheStore();
    if (auto it = s.byName.find(name); it != s.byName.end())
        return *it->second;
    s.all.push_back(std::make_unique<Texture>(name, width, height, std::move(paint)));
    Texture& t = *s.all.back();
    s.byName.emplace(std::move(name), &t);
    const Texture* painted = &t;
    AssetBaker::Queue([painted] { painted->Pixels(); });
    return t;
}

const Texture* Find(std::string_view name)
{
    Store& s = TheStore();
    auto it = s.byName.find(std::string(name));
    return it == s.byName.end() ? nullptr : it->second;
}

const Texture& White()
{
    static const Texture& white = Add("__white", Image(1, 1, 0xFFFFFFFFu));
    return white;
}
} // namespace Textures
} // namespace gm
