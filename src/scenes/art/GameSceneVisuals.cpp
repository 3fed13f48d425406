/*
 * Builds the look of the running scene in one go; nothing here runs per frame. The camera is made
 * first because the sky and moon become its children, then four rows of tiles get a
 * ParallaxScroller that moves them with the run. The hero's skeleton is added by a separate call,
 * which can also attach the HeroAnimationDriver that picks its animation from then on.
 */
#include "scenes/art/GameSceneVisuals.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/art/CityArt.h"
#include "scenes/art/DistanceLabel.h"
#include "scenes/art/HeroAnimationDriver.h"
#include "scenes/art/Palette.h"
#include "scenes/art/ParallaxScroller.h"
#include "scenes/art/RobotArt.h"

#include <string>

namespace gm::art
{
namespace
{
// From a tile's width left of the view: a camera zoomed out shows more than one tile's width.
constexpr int kTiles = 4;

// The scroller sits on the row and moves its children, wrapping a tile by child count times tile
// width, so another child under the row would scroll too and open a gap. Four tiles of width W
// start at -1.5W, -0.5W, 0.5W and 1.5W; drawn from their left edges, they cover -1.5W to 2.5W.
void AddLayer(Scene& scene, const char* name, const Sprite& sprite, float factor, float y, int layer,
              int order)
{
    GameObject& row = scene.CreateObject(name);
    auto& scroller = row.AddComponent<ParallaxScroller>();
    scroller.Factor = factor;
    scroller.TileWidth = kCityTileWidth;
    for (int i = 0; i < kTiles; ++i)
    {
        GameObject& tile = scene.CreateObject(std::string(name) + "Tile" + std::to_string(i), &row);
        tile.GetTransform().SetPosition(
            {-kCityTileWidth * 1.5f + kCityTileWidth * static_cast<float>(i), y, 0.0f});
        auto& r = tile.AddComponent<SpriteRenderer>();
        r.Sprite = sprite;
        r.SortingLayer = layer;
        r.SortingOrder = order;
    }
}
} // namespace

void AddGameSceneVisuals(Scene& scene, const GameSceneVisualsOptions& options)
{
    GameObject& camObject = scene.CreateObject("MainCamera");
    camObject.SetTag("MainCamera");
    camObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& cam = camObject.AddComponent<Camera>();
    cam.OrthographicSize = 9.0f;
    cam.BackgroundColor = palette::kSkyTop;

    // The sky and moon hang from the camera, so a shaking camera does not show their edges.
    GameObject& sky = scene.CreateObject("Sky", &camObject);
    // Cancels the camera's z of -10, so the sky lies at z = 0.
    sky.GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    auto& skyRenderer = sky.AddComponent<SpriteRenderer>();
    skyRenderer.Sprite = SkySprite();
    // The view is 18 units tall, so 22 leaves 2 spare units above and below, and the extra 4 in
    // width leaves 2 at either side.
    skyRenderer.Size = {Camera::kAspect * 18.0f + 4.0f, 22.0f};
    skyRenderer.SortingLayer = SortingLayers::kSky;

    GameObject& moon = scene.CreateObject("Moon", &camObject);
    moon.GetTransform().SetLocalPosition({10.5f, 5.2f, 10.0f});
    auto& moonRenderer = moon.AddComponent<SpriteRenderer>();
    moonRenderer.Sprite = MoonSprite();
    moonRenderer.SortingLayer = SortingLayers::kSky;
    moonRenderer.SortingOrder = 1;

    const float ground = options.groundY;
    // The city rows are placed 0.2 below the road's top, at -6.2 for the default ground. Far and
    // mid share a sorting layer, so their orders 0 and 1 settle which is in front.
    AddLayer(scene, "CityFar", CityLayerSprite(0), 0.08f, ground - 0.2f, SortingLayers::kBackground, 0);
    AddLayer(scene, "CityMid", CityLayerSprite(1), 0.2f, ground - 0.2f, SortingLayers::kBackground, 1);
    AddLayer(scene, "CityNear", CityLayerSprite(2), 0.45f, ground - 0.2f, SortingLayers::kMidground, 0);
    AddLayer(scene, "Road", GroundSprite(), 1.0f, ground, SortingLayers::kGround, 0);

    if (options.distanceText)
    {
        GameObject& canvasObject = scene.CreateObject("PreviewCanvas");
        auto& canvas = canvasObject.AddComponent<ui::Canvas>();
        canvas.SortOrder = -10;
        GameObject& label = scene.CreateObject("DistanceText", &canvasObject);
        label.AddComponent<ui::RectTransform>().Place({0.5f, 1.0f}, {0.0f, -24.0f}, {800.0f, 110.0f},
                                                      {0.5f, 1.0f});
        auto& text = label.AddComponent<ui::Text>();
        text.FontSize = 76.0f;
        text.Bold = true;
        text.Color = palette::kText;
        text.ShadowOffset = {4.0f, -4.0f};
        text.RaycastTarget = false;
        text.SetText("0 m");
        label.AddComponent<DistanceLabel>();
    }
}

SkeletonAnimation& AddHeroVisuals(GameObject& hero, std::string_view weaponSkin, float feetY,
                                  bool driveAnimation)
{
    GameObject& child = hero.GetScene().CreateObject("Skeleton", &hero);
    // The skeleton's origin is between its feet, so this offset alone decides where they stand.
    child.GetTransform().SetLocalPosition({0.0f, feetY, 0.0f});
    auto& skeleton = child.AddConfigured<SkeletonAnimation>(
        [&](SkeletonAnimation& s)
        {
            s.SetSkeletonData(RobotSkeleton(), weaponSkin);
            s.SortingLayer = SortingLayers::kDefault;
            s.SortingOrder = 10;
            s.Loop = true;
            s.SetAnimationName("Idle");
        });
    // The driver sits on the child and looks up through its parents for the PlayableCharacter, so
    // the child must stay under the hero.
    if (driveAnimation)
        child.AddConfigured<HeroAnimationDriver>([&](HeroAnimationDriver& d) { d.Skeleton = skeleton; });
    return skeleton;
}
} // namespace gm::art
