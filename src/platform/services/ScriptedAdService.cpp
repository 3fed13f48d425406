/*
 * Decides the whole course of an advert when Show is called and queues its reports, which Update
 * then delivers.
 */
#include "platform/services/ScriptedAdService.h"

namespace gm
{
void ScriptedAdService::Show(std::string_view placementId)
{
    std::string placement = PlacementOrDefault(placementId);
    _shown.push_back(placement);
    if (!IsReady(placement))
    {
        QueueError("the advert for \"" + placement + "\" is not ready");
        return;
    }
    Outcome outcome = Mode() == AdSandboxMode::Fail ? Outcome::Error : Outcome::Finished;
    // A scripted outcome overrides the mode, so a scripted Finished finishes even in Fail mode. A
    // placement that was not ready has already returned, which leaves the script for a later Show.
    if (!_script.empty())
    {
        outcome = _script.front();
        _script.pop_front();
    }
    QueueStarted(placement);
    switch (outcome)
    {
    case Outcome::Finished:
        QueueFinished(std::move(placement), ShowResult::Finished);
        break;
    case Outcome::Skipped:
        QueueFinished(std::move(placement), ShowResult::Skipped);
        break;
    case Outcome::Failed:
        QueueFinished(std::move(placement), ShowResult::Failed);
        break;
    case Outcome::Error:
        QueueError("the advert for \"" + placement + "\" stopped playing (scripted failure)");
        break;
    case Outcome::Never:
        // Only the start was queued, so the caller is left waiting for an end.
        break;
    }
}

void ScriptedAdService::Update(float)
{
    DeliverQueued();
}
} // namespace gm
