#include "app/AutoPlayer.h"

#include "economy/BoostItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "run/GUIManager.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "runend/ReviveScreen.h"
#include "sceneflow/MainMenuLogic.h"

#include <algorithm>
#include <cmath>

namespace gm::app
{
namespace
{
bool IsHazard(const GameObject& o)
{
    return o.CompareTag("Barricade") || o.CompareTag("Enemy");
}

// World bounds of what the object shows or collides with, if any.
bool BoundsOf(const GameObject& o, Bounds& out)
{
    for (const auto& c : o.Components())
        if (!c->IsDestroyPending() && c->GetWorldBounds(out))
            return true;
    out = Bounds{o.GetTransform().Position(), Vec3(0.5f)};
    return true;
}
} // namespace

void AutoPlayer::Release(Input& input)
{
    if (_lifting)
        input.ReleaseButton("Left");
    _lifting = false;
    if (_aiming)
        for (Touch& t : input.MutableTouches())
            if (t.fingerId == kAimFinger)
                t.phase = TouchPhase::Ended;
    _aiming = false;
}

void AutoPlayer::Menu(Input& input, uint64_t frame)
{
    // The logo is left to its own wait, so a run does not depend on whether it was seen before.
    Engine* engine = Engine::Active();
    if (!engine || !engine->FindObjectOfType<MainMenuLogic>())
        return;
    // A tap in the middle of the screen twice a second: play, then skip the movie, then skip
    // the wait after the dispatch message.
    const Vec2 centre(static_cast<float>(input.ScreenWidth()) * 0.5f,
                      static_cast<float>(input.ScreenHeight()) * 0.5f);
    input.SetMousePosition(centre);
    if (frame % 15 == 0)
        input.PressMouse(0);
    else if (frame % 15 == 1)
        input.ReleaseMouse(0);
}

bool AutoPlayer::Tap(Input& input, const GameObject& target)
{
    const auto* rect = target.GetComponent<ui::RectTransform>();
    if (!rect || !target.ActiveInHierarchy())
        return false;
    const Vec2 screen(static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight()));
    const Rect view = ui::Canvas::ViewFor(screen);
    const float scale = ui::Canvas::ScaleFor(screen);
    const Vec2 at = view.Min() + rect->CanvasRect().Center() * scale;
    input.MutableTouches().push_back(Touch{kTapFinger, at, Vec2(0.0f), TouchPhase::Began});
    _tapping = true;
    return true;
}

void AutoPlayer::AfterDeath(Input& input, const GameManager& game)
{
    // A tap is one frame down and the next one up.
    if (_tapping)
    {
        for (Touch& t : input.MutableTouches())
            if (t.fingerId == kTapFinger)
                t.phase = TouchPhase::Ended;
        _tapping = false;
        return;
    }
    // A second's look at each screen first, as a player would take.
    if (game.Status != _lookedAt)
    {
        _lookedAt = game.Status;
        _lookFrames = 0;
    }
    if (++_lookFrames < kLookFrames)
        return;
    const GUIManager* gui = GUIManager::Registered();
    if (!gui)
        return;
    if (game.Status == GameManager::GameStatus::LifeLost)
    {
        // The free revives are taken; after them the countdown is left to run out.
        const GameObject* layer = gui->ReviveScreen.Get();
        const auto* screen =
            layer && layer->ActiveInHierarchy() ? layer->GetComponent<ReviveScreen>() : nullptr;
        if (!screen || screen->FreeRevives <= 0)
            return;
        for (const ReviveScreen::Option& option : screen->Options())
            if (option.Kind == ReviveScreen::OptionKind::Use && option.View)
            {
                if (Tap(input, option.View->GetGameObject()))
                    _lookFrames = 0;
                return;
            }
        return;
    }
    // The result panel: retry, once.
    const GameObject* layer = gui->GameOverScreen.Get();
    const GameObject* retry = layer ? layer->FindChild("Panel/Retry") : nullptr;
    if (!_retried && retry && Tap(input, *retry))
        _retried = true;
}

void AutoPlayer::Poll(Input& input, uint64_t frame)
{
    GameManager* game = GameManager::Registered();
    LevelManager* level = LevelManager::Registered();
    if (!game || !level)
    {
        Menu(input, frame);
        return;
    }
    using Status = GameManager::GameStatus;
    if (game->Status == Status::LifeLost || game->Status == Status::GameOver)
    {
        Release(input);
        AfterDeath(input, *game);
        return;
    }
    _lookFrames = 0;
    _lookedAt = game->Status;
    _retried = false;
    // The lift only starts while the run is on: a press held from the countdown would do nothing.
    if (game->Status != Status::GameInProgress)
    {
        Release(input);
        return;
    }
    const Player* hero = level->CurrentPlayableCharacters.empty()
                             ? nullptr
                             : dynamic_cast<const Player*>(level->CurrentPlayableCharacters.front().Get());
    if (!hero)
    {
        Release(input);
        return;
    }
    Lift(input, *hero);
    Aim(input, *hero);
}

void AutoPlayer::Lift(Input& input, const Player& hero)
{
    const Vec3 at = hero.GetTransform().Position();
    const float base = hero.InitialPosition().y;
    // The highest hazard top ahead, relative to the start height.
    float need = -1.0f;
    for (const auto& object : Engine::Active()->Objects())
    {
        if (!object->ActiveInHierarchy() || object->IsDestroyPending() || !IsHazard(*object))
            continue;
        Bounds b;
        BoundsOf(*object, b);
        if (b.Max().x < at.x - 1.0f || b.Min().x > at.x + LookAhead)
            continue;
        // Only what stands on the road or low above it is a ground hazard.
        if (b.Min().y > base + HighHeight)
            continue;
        need = std::max(need, b.Max().y - base + Clearance);
    }
    const float height = at.y - base;
    const float low = need >= 0.0f ? std::max(need, LowHeight) : LowHeight;
    const float high = std::max(low + 1.0f, HighHeight);
    if (!_lifting && height < low)
    {
        _lifting = true;
        input.PressButton("Left");
    }
    else if (_lifting && height > high)
    {
        _lifting = false;
        input.ReleaseButton("Left");
    }
}

void AutoPlayer::Aim(Input& input, const Player& hero)
{
    const GameObject* aim = hero.AimPoint.Get();
    const GameObject* weapon = hero.WeaponTransform.Get();
    if (!aim || !weapon)
        return;
    const Vec3 w = weapon->GetTransform().Position();
    const GameObject* target = nullptr;
    float best = 0.0f;
    for (const auto& object : Engine::Active()->Objects())
    {
        if (!object->ActiveInHierarchy() || object->IsDestroyPending() || !object->CompareTag("Enemy"))
            continue;
        const Vec3 p = object->GetTransform().Position();
        const float d = p.x - w.x;
        if (d > 0.5f && d < AimReach && (!target || d < best))
        {
            target = object.get();
            best = d;
        }
    }
    std::vector<Touch>& touches = input.MutableTouches();
    auto finger =
        std::find_if(touches.begin(), touches.end(), [](const Touch& t) { return t.fingerId == kAimFinger; });
    const Vec2 screen(static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight()));
    if (!target)
    {
        if (finger != touches.end())
            finger->phase = TouchPhase::Ended;
        _aiming = false;
        return;
    }
    if (finger == touches.end())
    {
        // The drag starts mid-right; the hero notes where its aim point was at that moment.
        _aimStartLocalY = aim->GetTransform().LocalPosition().y;
        touches.push_back(
            Touch{kAimFinger, Vec2(screen.x * 0.75f, screen.y * 0.5f), Vec2(0.0f), TouchPhase::Began});
        _aiming = true;
        return;
    }
    // The aim point sits ahead of the shoulder: aim it along the line to the target.
    const Vec3 t = target->GetTransform().Position();
    const float ahead = aim->GetTransform().LocalPosition().x;
    const float wanted = (t.y - w.y) / (t.x - w.x) * ahead;
    const float swipe = hero.AimSwipeSpeed != 0.0f ? hero.AimSwipeSpeed : 1.0f;
    const float y =
        std::clamp(screen.y * 0.5f + (wanted - _aimStartLocalY) / swipe * screen.y, 0.0f, screen.y);
    finger->deltaPosition = Vec2(0.0f, y - finger->position.y);
    finger->position.y = y;
    if (finger->phase != TouchPhase::Began)
        finger->phase = TouchPhase::Moved;
}
} // namespace gm::app
