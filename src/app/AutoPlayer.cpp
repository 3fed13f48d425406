#include "app/AutoPlayer.h"

#include "platform/GameObject.h"
#include "run/GameManager.h"
#include "run/LevelManager.h"
#include "run/PlayableCharacter.h"

namespace gm::app
{
void AutoPlayer::Poll(Input& input, uint64_t frame)
{
    GameManager* game = GameManager::Registered();
    LevelManager* level = LevelManager::Registered();
    if (!game || !level)
        return;
    using Status = GameManager::GameStatus;
    if (game->Status == Status::LifeLost || game->Status == Status::GameOver)
    {
        // Tap the main button once a second to continue.
        if (frame % 30 == 0)
        {
            input.PressButton("MainAction");
            input.PressButton("Left");
        }
        else
        {
            input.ReleaseButton("MainAction");
            input.ReleaseButton("Left");
        }
        _lifting = false;
        return;
    }
    const PlayableCharacter* hero =
        level->CurrentPlayableCharacters.empty() ? nullptr : level->CurrentPlayableCharacters.front().Get();
    if (!hero)
        return;
    const float height = hero->GetTransform().Position().y - hero->InitialPosition().y;
    if (!_lifting && height < LowHeight)
    {
        _lifting = true;
        input.PressButton("Left");
    }
    else if (_lifting && height > HighHeight)
    {
        _lifting = false;
        input.ReleaseButton("Left");
    }
}
} // namespace gm::app
