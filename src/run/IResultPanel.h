#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace gm
{
class DamageSource;

// Kills of one run per enemy kind, in the order the results list them.
using EnemyKillTable = std::vector<std::pair<const DamageSource*, int32_t>>;

// What the HUD hands the result panel once the run has been booked into the save. The panel
// registers itself on its scene; with none registered the HUD skips the call.
class IResultPanel
{
public:
    virtual ~IResultPanel() = default;
    // `kills` is the sum of `enemyKills`; `coins` are those picked up in the run.
    virtual void SetSessionResult(float distance, int32_t kills, int32_t coins,
                                  const EnemyKillTable& enemyKills) = 0;

    // The result panel of the active scene, or nullptr.
    static IResultPanel* Current();
};
} // namespace gm
