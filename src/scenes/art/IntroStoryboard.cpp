/*
 * Builds the intro as four shots, each a length in seconds and a function that draws one moment of
 * it. Those functions capture nothing, so a picture follows from the frame rectangle and the time
 * t. Positions and sizes are fractions of that rectangle, with y growing upward. Three shots start
 * from the shared backdrop; the close-up fills the frame with a plain colour instead.
 */
#include "scenes/art/IntroStoryboard.h"

#include "platform/render/IRenderer.h"
#include "platform/render/Texture.h"
#include "platform/video/Storyboard.h"
#include "scenes/art/CityArt.h"
#include "scenes/art/Palette.h"

#include <cmath>

namespace gm::art
{
using namespace palette;

namespace
{
// Paints back to front. Nearer city rows are lower (0.5, 0.44 and 0.38 of the frame height) and
// slide faster (0.2, 0.5 and 0.8 frame widths per unit of pan), which gives the depth.
void Backdrop(IRenderer& r, const Rect& f, float pan, float haze)
{
    const Sprite sky = SkySprite();
    ImageDraw d;
    d.rect = f;
    d.texture = sky.texture;
    r.DrawImage(d);
    for (int layer = 0; layer < 3; ++layer)
    {
        const Sprite city = CityLayerSprite(layer);
        const float h = f.height * (0.5f - 0.06f * static_cast<float>(layer));
        const float w = h * city.sizePixels.x / city.sizePixels.y;
        // The remainder keeps the shift under one tile width, so the first tile starts at or left
        // of the frame's edge and the loop leaves no gap. This needs a pan of zero or more.
        const float shift = std::fmod(pan * (0.2f + 0.3f * static_cast<float>(layer)) * f.width, w);
        for (float x = f.x - shift; x < f.XMax(); x += w)
        {
            ImageDraw c;
            c.rect = {x, f.y + f.height * 0.1f, w, h};
            c.texture = city.texture;
            r.DrawImage(c);
        }
    }
    r.FillRect({f.x, f.y, f.width, f.height * 0.12f}, kAsphalt);
    // The green haze of the infected city rises from the street and thins out toward the
    // rooftops: a wide line shaded from its foot to nothing, so it has no edge to show.
    const Color mist = kNeonGreen.WithAlpha(0.12f * haze);
    const float midX = f.x + f.width * 0.5f;
    r.DrawLine({midX, f.y}, {midX, f.y + f.height * 0.55f}, f.width, mist, mist.WithAlpha(0.0f));
}

// Draws a walker facing left, in fractions of its height h. Sway turns the body and head and also
// shifts the head: at 0.15 it moves by 0.03h.
void Figure(IRenderer& r, Vec2 feet, float h, const Color& c, float sway)
{
    r.FillRect({feet.x - h * 0.12f, feet.y, h * 0.1f, h * 0.45f}, c);
    r.FillRect({feet.x + h * 0.02f, feet.y, h * 0.1f, h * 0.45f}, c);
    SpriteDraw body;
    body.position = {feet.x, feet.y + h * 0.65f};
    body.size = {h * 0.34f, h * 0.42f};
    body.rotation = sway;
    body.tint = c;
    r.DrawSprite(body);
    SpriteDraw head = body;
    head.position = {feet.x - h * 0.06f + sway * h * 0.2f, feet.y + h * 0.93f};
    head.size = {h * 0.22f, h * 0.2f};
    r.DrawSprite(head);
    r.DrawLine({feet.x - h * 0.1f, feet.y + h * 0.75f},
               {feet.x - h * 0.42f, feet.y + h * 0.72f + sway * h * 0.1f}, h * 0.08f, c, c);
}
} // namespace

const Storyboard& IntroStoryboard()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Storyboard board = []
    {
        Storyboard s;
        s.name = "Intro";
        // At t = 1 the pan is 0.3 and the haze 1, the values the next shot begins with, so the
        // city does not jump at the cut.
        s.shots.push_back({2.0f, [](IRenderer& r, const Rect& f, float t) { Backdrop(r, f, t * 0.3f, t); }});
        s.shots.push_back({1.8f, [](IRenderer& r, const Rect& f, float t)
                           {
                               Backdrop(r, f, 0.3f + t * 0.2f, 1.0f);
                               for (int i = 0; i < 5; ++i)
                               {
                                   // From t = 0 to 1 the first walker goes from 1.05, just past
                                   // the right edge, to 0.8, and the fifth from 0.25 to 0.
                                   const float x =
                                       f.x + f.width * (1.05f - 0.2f * static_cast<float>(i) - 0.25f * t);
                                   const float sway = std::sin(t * 9.0f + static_cast<float>(i)) * 0.15f;
                                   Figure(r, {x, f.y + f.height * 0.1f},
                                          f.height * (0.3f + 0.03f * static_cast<float>(i % 2)),
                                          i % 2 ? kBlueZombieDark : kGreenZombieDark, sway);
                               }
                           }});
        s.shots.push_back(
            {1.6f, [](IRenderer& r, const Rect& f, float t)
             {
                 r.FillRect(f, Color::Hex(0x0b0a14));
                 // A close-up of the robot's face: the visor wakes in three blinks.
                 const Vec2 c = f.Center();
                 const float u = f.height;
                 r.FillRect({c.x - u * 0.32f, c.y - u * 0.3f, u * 0.64f, u * 0.6f}, kRobotShade);
                 r.FillRect({c.x - u * 0.3f, c.y - u * 0.28f, u * 0.6f, u * 0.56f}, kRobotArmour);
                 // Dark, lit, dim, then lit for good. At t = 0.45 the visor is a fifth of the way
                 // from joint to visor colour, and the glow is left out because 0.2 is not above
                 // 0.5.
                 const float on = t < 0.3f ? 0.0f : (t < 0.4f ? 1.0f : (t < 0.5f ? 0.2f : 1.0f));
                 r.FillRect({c.x - u * 0.22f, c.y - u * 0.02f, u * 0.44f, u * 0.14f}, kOutline);
                 r.FillRect({c.x - u * 0.2f, c.y, u * 0.4f, u * 0.1f}, Color::Lerp(kRobotJoint, kVisor, on));
                 if (on > 0.5f)
                     r.FillRect({c.x - u * 0.35f, c.y - u * 0.08f, u * 0.7f, u * 0.26f},
                                kVisor.WithAlpha(0.15f));
             }});
        s.shots.push_back({1.6f, [](IRenderer& r, const Rect& f, float t)
                           {
                               Backdrop(r, f, 0.6f, 1.0f);
                               // Squaring t makes the climb start slowly: 0.12 at t = 0, 0.295 at
                               // 0.5 and 0.82 at 1, where the robot's top, 0.2 higher, has just
                               // left the frame.
                               const float y = f.y + f.height * (0.12f + 0.7f * t * t);
                               const float x = f.x + f.width * 0.35f;
                               const float u = f.height * 0.2f;
                               r.FillRect({x - u * 0.25f, y + u * 0.1f, u * 0.5f, u * 0.9f}, kRobotArmour);
                               r.FillRect({x - u * 0.05f, y + u * 0.7f, u * 0.35f, u * 0.12f}, kVisor);
                               r.FillRect({x - u * 0.45f, y + u * 0.25f, u * 0.2f, u * 0.5f}, kMetal);
                               SpriteDraw flame;
                               flame.position = {x - u * 0.35f, y + u * 0.25f};
                               // Pivoting at the top keeps the flame attached under the metal box
                               // while its length flickers between 0.4u and 0.8u.
                               flame.pivot = {0.5f, 1.0f};
                               flame.size = {u * 0.22f, u * (0.6f + 0.2f * std::sin(t * 40.0f))};
                               flame.tint = kFlameOuter;
                               r.DrawSprite(flame);
                           }});
        return s;
    }();
    return board;
}
} // namespace gm::art
