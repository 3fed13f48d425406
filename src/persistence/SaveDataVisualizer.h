#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <string_view>

namespace gm
{
namespace ui
{
class Text;
}

// A lifetime total from the save in the Text on its object, refreshed every physics step:
// the distance travelled in metres or the coins held, shortened to K and M past a thousand
// and a million ("12.34 Km", "2.5 M").
class SaveDataVisualizer : public Component
{
public:
    enum class SaveDataVisualizerType
    {
        Distance = 0,
        Coins = 1,
    };

    SaveDataVisualizerType Type = SaveDataVisualizerType::Distance;

    void UpdateNumber();
    // "{0:0.##} {1}" below 1000, then "{0:0.##} K{1}" of thousands, then "{0:0.##} M{1}" of millions.
    static std::string FormatString(float input, std::string_view unit);
    static void FormatStringTo(std::string& out, float input, std::string_view unit);

    void Start() override;
    void FixedUpdate() override;

private:
    Handle<ui::Text> _text;
    std::string _buffer;
};
} // namespace gm
