#pragma once

#include "platform/services/AdSandboxMode.h"
#include "platform/services/IAdService.h"

#include <functional>
#include <string>
#include <vector>

namespace gm
{
// What the desktop advert services share: listeners, the mode switch, and reports queued
// for the next Update so none is ever delivered inside the call that caused it.
class AdServiceBase : public IAdService
{
public:
    explicit AdServiceBase(AdSandboxMode mode = AdSandboxMode::Ok) : _mode(mode) {}

    void AddListener(IAdListener& listener) override;
    void RemoveListener(IAdListener& listener) override;
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override;
    bool IsReady(std::string_view placementId = {}) const override;

    AdSandboxMode Mode() const { return _mode; }
    void SetMode(AdSandboxMode mode) { _mode = mode; }

protected:
    static std::string PlacementOrDefault(std::string_view placementId);
    void QueueStarted(std::string placement);
    void QueueFinished(std::string placement, ShowResult result);
    void QueueError(std::string message);
    // Delivers what was queued before this call; reports queued while delivering wait a frame.
    void DeliverQueued();

private:
    AdSandboxMode _mode;
    bool _initialized = false;
    std::vector<IAdListener*> _listeners;
    std::vector<std::function<void(IAdListener&)>> _queued;
};
} // namespace gm
