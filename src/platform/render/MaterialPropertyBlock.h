#pragma once

#include "platform/render/Color.h"
#include "platform/render/MaterialEffects.h"

#include <array>
#include <string>
#include <string_view>

namespace gm
{
// Per-renderer shader values set by game code ("_FillPhase", "_FillColor", "_Hue"), copied
// into a renderer with Renderer::SetPropertyBlock. Names the shader does not know are kept
// and ignored. Setting a name already present never allocates.
class MaterialPropertyBlock
{
public:
    static constexpr int kCapacity = 8;

    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& value);
    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    Color GetColor(std::string_view name, const Color& fallback = Color::Black()) const;
    void Clear() { _count = 0; }
    bool IsEmpty() const { return _count == 0; }

    // The effects this block asks of the shader; `materialFill` is the fill colour the
    // material has when the block does not name one.
    MaterialEffects Effects(const Color& materialFill = Color::White()) const;

private:
    struct Entry
    {
        std::string name;
        Color value;
    };
    Entry* Find(std::string_view name);
    const Entry* Find(std::string_view name) const;
    Entry* FindOrAdd(std::string_view name);

    std::array<Entry, kCapacity> _entries;
    int _count = 0;
};
} // namespace gm
