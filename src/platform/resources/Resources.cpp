/*
 * Keeps the game's templates and sprites in two maps keyed by exact path and hands them out on
 * request. The registry is made by the first GetResources call on an engine; a sprite is built on
 * its first load and then served from the map.
 */
#include "platform/resources/Resources.h"

#include "platform/Log.h"
#include "platform/core/Engine.h"

namespace gm
{
// The registry lives in the engine's extension slot: the engine layer's root knows no sprites.
Resources& Engine::GetResources()
{
    if (Resources* resources = FindExtension<Resources>())
        return *resources;
    return AddExtension(std::make_unique<Resources>());
}

const Resources& Engine::GetResources() const
{
    // The cast is needed because even a const request may have to create the registry.
    return const_cast<Engine*>(this)->GetResources();
}

void Resources::AddTemplate(std::string path, Template tmpl)
{
    if (auto it = _templates.find(path); it != _templates.end())
        it->second = std::move(tmpl);
    else
        _templates.emplace(std::move(path), std::move(tmpl));
}

void Resources::AddSprite(std::string path, SpriteLoader loader)
{
    // Empties the cached sprite too, so the next load runs the new loader.
    _sprites.insert_or_assign(std::move(path), SpriteEntry{std::move(loader), std::nullopt});
}

bool Resources::HasTemplate(std::string_view path) const
{
    return _templates.find(path) != _templates.end();
}

bool Resources::HasSprite(std::string_view path) const
{
    return _sprites.find(path) != _sprites.end();
}

const Template* Resources::LoadTemplate(std::string_view path) const
{
    const auto it = _templates.find(path);
    // An empty template counts as missing here, though HasTemplate reports its path as present.
    if (it == _templates.end() || !it->second)
    {
        log::Error("No template at resource path \"{}\"", path);
        return nullptr;
    }
    return &it->second;
}

Sprite Resources::LoadSprite(std::string_view path) const
{
    const auto it = _sprites.find(path);
    if (it == _sprites.end() || !it->second.loader)
    {
        log::Error("No sprite at resource path \"{}\"", path);
        return {};
    }
    // An empty sprite is kept as well, so its loader is not run again.
    if (!it->second.loaded)
        it->second.loaded = it->second.loader();
    return *it->second.loaded;
}
} // namespace gm
