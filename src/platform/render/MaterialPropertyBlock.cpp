/*
 * Holds a small fixed table of named values and translates it into the effects the shader takes.
 * Both setters go through FindOrAdd and the getters through Find, which compares names one by one.
 * Floats and colours share one Color slot per name, so nothing records which kind was set.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/Log.h"
#include "platform/files/PlayerSettings.h"

namespace gm
{
MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(std::string_view name)
{
    // Only the first `_count` entries are live; whatever Clear left behind them is not found.
    for (int i = 0; i < _count; ++i)
        if (_entries[static_cast<std::size_t>(i)].name == name)
            return &_entries[static_cast<std::size_t>(i)];
    return nullptr;
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(std::string_view name) const
{
    return const_cast<MaterialPropertyBlock*>(this)->Find(name);
}

MaterialPropertyBlock::Entry* MaterialPropertyBlock::FindOrAdd(std::string_view name)
{
    if (Entry* e = Find(name))
        return e;
    // When the table is full a new name is dropped with a warning, while names already present can
    // still be updated.
    if (_count == kCapacity)
    {
        log::Warn("MaterialPropertyBlock: no room for \"{}\"", name);
        return nullptr;
    }
    // A slot reused after Clear still holds its old value, so the caller must overwrite it, as
    // both setters do.
    Entry& e = _entries[static_cast<std::size_t>(_count++)];
    e.name.assign(name);
    return &e;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value)
{
    // A float lives in the red channel, where GetFloat reads it back.
    if (Entry* e = FindOrAdd(name))
        e->value = {value, 0.0f, 0.0f, 0.0f};
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value)
{
    if (Entry* e = FindOrAdd(name))
        e->value = value;
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const
{
    return Find(name) != nullptr;
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const
{
    const Entry* e = Find(name);
    return e ? e->value.r : fallback;
}

Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const
{
    const Entry* e = Find(name);
    return e ? e->value : fallback;
}

MaterialEffects MaterialPropertyBlock::Effects(const Color& materialFill) const
{
    MaterialEffects fx;
    // "_FillPhase" is how hits flash (the hero's, the zombies'): the player may want them dimmer.
    fx.fillPhase = GetFloat("_FillPhase", 0.0f) * PlayerSettings::Current().FlashScale();
    fx.fillColor = GetColor("_FillColor", materialFill);
    // Hue travels as a colour whose alpha is ignored; the black fallback means no change.
    const Color hue = GetColor("_Hue", Color::Black());
    fx.hue = {hue.r, hue.g, hue.b};
    return fx;
}
} // namespace gm
