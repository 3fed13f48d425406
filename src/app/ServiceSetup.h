#pragma once

namespace gm
{
class Engine;
}

namespace gm::app
{
struct Options;

// Installs the desktop sandboxes of the platform's services: analytics to analytics.jsonl,
// the advert overlay (scripted answers when headless) switched by --ads or the "mode" of
// services/ads.settings, the purchase dialog (scripted when headless) with its pending file,
// and the cloud folder's game services.
void InstallServices(Engine& engine, const Options& options);
} // namespace gm::app
