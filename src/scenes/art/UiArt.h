#pragma once

#include "platform/render/Sprite.h"

namespace gm
{
class Resources;
}

namespace gm::art
{
enum class UiIcon
{
    HeartFull,
    HeartEmpty,
    Coin,
    Pause,
    Play,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Close,
    Home,
    Retry,
    Skull,
    Clock,
    Virus,
};

// Icons, 128 × 128 texture pixels, white-on-transparent except the ones that carry their own
// colour (hearts, coin, skull, virus), so an Image's colour can tint them.
Sprite IconSprite(UiIcon icon);
// Nine-slice frames: a panel (24 px margins) and a button (20 px margins).
Sprite PanelSprite();
Sprite ButtonSprite();
// A gauge: its frame and its flat fill (tint the fill with the Image colour).
Sprite GaugeFrameSprite();
Sprite GaugeFillSprite();

// The UI art loaded by resource path: the heart icons "GUI/GUIHeartFull" and "GUI/GUIHeartEmpty",
// each as a sprite and as a template (a UI rectangle of the icon's size showing it, catching no
// pointers).
void RegisterUiResources(Resources& resources);
} // namespace gm::art
