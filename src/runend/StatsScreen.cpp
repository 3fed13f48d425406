/*
 * Fills two columns of kill counts from the save, for a fixed list of enemy ids. Awake builds the
 * list, and each OnEnable walks it and rewrites the texts, so the numbers are as fresh as the last
 * showing.
 */
#include "runend/StatsScreen.h"

#include "persistence/SaveManager.h"
#include "platform/format/NetFormat.h"
#include "platform/ui/Text.h"
#include "run/DamageSource.h"

namespace gm
{
void StatsScreen::Awake()
{
    // The order here is the order on screen: entry 0 goes to Bests[0] and Totals[0], entry 1 to
    // the next pair.
    _availableIds = {DamageSource::GreenZombie().Id, DamageSource::BlueZombie().Id,
                     DamageSource::SecurityDrone().Id, DamageSource::MiniBoss().Id};
}

void StatsScreen::OnEnable()
{
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    for (size_t i = 0; i < _availableIds.size(); ++i)
    {
        const std::string& id = _availableIds[i];
        const DamageSource* source = DamageSource::GetDamageSourceByKey(id);
        // An unknown id leaves its texts untouched.
        if (!source)
            continue;
        if (i < Bests.size())
            if (ui::Text* text = Bests[i].Get())
            {
                // A float in its shortest form: 7, not 7.0.
                NetFormat::FormatTo(_line, "{0} Kills: {1}", source->Name, save->GetBest("kills_" + id));
                text->SetText(_line);
            }
        if (i < Totals.size())
            if (ui::Text* text = Totals[i].Get())
            {
                NetFormat::FormatTo(_line, "{0} Kills: {1}", source->Name, save->GetEnemyKillsTotal(id));
                text->SetText(_line);
            }
    }
}
} // namespace gm
