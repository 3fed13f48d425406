#include "platform/render/Texture.h"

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
    : _id(NextTextureId()), _name(std::move(name)), _image(std::move(image))
{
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
    s.all.push_back(std::make_unique<Texture>(name, std::move(image)));
    Texture& t = *s.all.back();
    s.byName.emplace(std::move(name), &t);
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
