/*
 * Shows one running total of the save in a text component, shortening large numbers to thousands
 * or millions. Start fetches the component before the first update, and each physics step then
 * formats the current value afresh into a reused buffer.
 */
#include "persistence/SaveDataVisualizer.h"

#include "persistence/SaveManager.h"
#include "platform/format/NetFormat.h"
#include "platform/ui/Text.h"

namespace gm
{
void SaveDataVisualizer::FormatStringTo(std::string& out, float input, std::string_view unit)
{
    // The tests run on the unscaled input, so 12340 with "m" gives "12.34 Km", while a negative
    // total prints in full.
    if (input < 1000.0f)
        NetFormat::FormatTo(out, "{0:0.##} {1}", input, unit);
    else if (input < 1000000.0f)
        NetFormat::FormatTo(out, "{0:0.##} K{1}", input / 1000.0f, unit);
    else
        NetFormat::FormatTo(out, "{0:0.##} M{1}", input / 1000000.0f, unit);
}

std::string SaveDataVisualizer::FormatString(float input, std::string_view unit)
{
    std::string out;
    FormatStringTo(out, input, unit);
    return out;
}

void SaveDataVisualizer::Start()
{
    _text = GetComponent<ui::Text>();
    UpdateNumber();
}

void SaveDataVisualizer::FixedUpdate()
{
    UpdateNumber();
}

void SaveDataVisualizer::UpdateNumber()
{
    SaveManager* save = SaveManager::Instance();
    // Without a text component or a save manager the step is skipped, and the next one tries
    // again.
    if (!_text || !save)
        return;
    if (Type == SaveDataVisualizerType::Distance)
        FormatStringTo(_buffer, save->Data().DistanceTraveled, "m");
    else
        FormatStringTo(_buffer, static_cast<float>(save->Data().Coins), "");
    _text->SetText(_buffer);
}
} // namespace gm
