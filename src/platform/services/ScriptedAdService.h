#pragma once

#include "platform/services/AdServiceBase.h"

#include <deque>
#include <string>
#include <vector>

namespace gm
{
// The advert service of headless runs and tests: every Show is recorded and answered on the
// next Update by the next scripted outcome (Finished when none is scripted). In Fail mode an
// advert starts and then reports an error. Tests may also inject raw reports, as a real
// service could send them at any time.
class ScriptedAdService final : public AdServiceBase
{
public:
    enum class Outcome
    {
        Finished,
        Skipped,
        Failed,
        Error, // starts, then reports an error instead of finishing
        Never, // starts and never reports an end
    };

    using AdServiceBase::AdServiceBase;

    void Show(std::string_view placementId = {}) override;
    void Update(float unscaledDeltaTime) override;

    void Script(Outcome outcome) { _script.push_back(outcome); }
    // Raw reports, delivered on the next Update like any other.
    void InjectFinished(std::string placement, ShowResult result)
    {
        QueueFinished(std::move(placement), result);
    }
    void InjectError(std::string message) { QueueError(std::move(message)); }

    // Placements shown, in order (the default placement by its name).
    const std::vector<std::string>& Shown() const { return _shown; }

private:
    std::deque<Outcome> _script;
    std::vector<std::string> _shown;
};
} // namespace gm
