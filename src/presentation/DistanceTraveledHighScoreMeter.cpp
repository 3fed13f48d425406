/*
 * Reads the saved best once at the start, then compares it with the run's distance at each fixed
 * step and writes the larger one to the text.
 */
#include "presentation/DistanceTraveledHighScoreMeter.h"

#include "persistence/SaveManager.h"
#include "platform/format/NetFormat.h"
#include "platform/ui/Text.h"
#include "run/LevelManager.h"

namespace gm
{
void DistanceTraveledHighScoreMeter::Awake()
{
    _text = GetComponent<ui::Text>();
}

void DistanceTraveledHighScoreMeter::Start()
{
    SaveManager* save = SaveManager::Instance();
    _historicalBest = save ? save->GetBest("distance_traveled") : 0.0f;
    Show(_historicalBest);
}

void DistanceTraveledHighScoreMeter::FixedUpdate()
{
    const LevelManager* level = LevelManager::Registered();
    // The saved best stays as it was: with 500 on record, a run at 480 leaves "500 m" and one at
    // 620 shows "620 m".
    if (level && level->DistanceTraveled > _historicalBest)
        Show(level->DistanceTraveled);
}

void DistanceTraveledHighScoreMeter::Show(float distance)
{
    if (ui::Text* text = _text.Get())
    {
        NetFormat::FormatTo(_buffer, "{0:0} m", distance);
        text->SetText(_buffer);
    }
}
} // namespace gm
