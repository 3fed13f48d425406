/*
 * Gives each table that is null an empty value and leaves tables already present as they are.
 */
#include "persistence/SaveData.h"

namespace gm
{
void SaveData::CreateMissingTables()
{
    for (auto* table : {&EnemiesKilled, &Inventory, &KilledBy})
        if (!*table)
            table->emplace();
    for (auto* table : {&Bests, &BestMileages})
        if (!*table)
            table->emplace();
}
} // namespace gm
