#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace gm
{
namespace ui
{
class Text;
}

// Shows the best distance on record, "{0:0} m"; once the run goes farther it follows the run.
class DistanceTraveledHighScoreMeter : public Component
{
public:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    float HistoricalBest() const { return _historicalBest; }

private:
    void Show(float distance);

    Handle<ui::Text> _text;
    float _historicalBest = 0.0f;
    std::string _buffer;
};
} // namespace gm
