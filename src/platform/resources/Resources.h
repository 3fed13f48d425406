#pragma once

#include "platform/core/EngineExtension.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gm
{
// Templates and sprites loaded by resource path ("GUI/GUIHeartFull"), as an editor's resource
// folders would hold them. The engine knows no paths: the game registers its builders, and the
// engine holds the registry (Engine::GetResources, defined here), so each engine starts empty.
//
// A path is matched exactly. A template and a sprite may share a path. Registering a path again
// replaces what it held; a template keeps its address, so copies made earlier stay tied to it.
class Resources : public EngineExtension
{
public:
    using SpriteLoader = std::function<Sprite()>;

    void AddTemplate(std::string path, Template tmpl);
    // The loader runs on the first load; its sprite is kept for later ones.
    void AddSprite(std::string path, SpriteLoader loader);

    bool HasTemplate(std::string_view path) const;
    bool HasSprite(std::string_view path) const;
    // Null, with an error in the log, when no template was registered at `path`.
    const Template* LoadTemplate(std::string_view path) const;
    // An empty sprite, with an error in the log, when no sprite was registered at `path`.
    Sprite LoadSprite(std::string_view path) const;

private:
    struct SpriteEntry
    {
        SpriteLoader loader;
        mutable std::optional<Sprite> loaded;
    };

    std::map<std::string, Template, std::less<>> _templates;
    std::map<std::string, SpriteEntry, std::less<>> _sprites;
};
} // namespace gm
