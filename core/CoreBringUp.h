#pragma once

namespace Qelvane::Controllers {

/// Brings the application core up in its fixed order: the connectivity monitor, the player data with its load
/// queued behind the stats gate, the configuration and remote settings, then the backend modules, among them the
/// stats gate, which loads the save and runs the player data's load. The root's creation step calls it once per run, after the device services and
/// the deployment settings are installed.
void BringUpCore();

}  // namespace Qelvane::Controllers
