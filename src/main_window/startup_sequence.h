#pragma once

// Bringing the program up: the ordered steps that read the settings, establish the client
// identity, ask the server for news and the newest version, download and load every league
// and show the first table. Everything it talks to comes in through the window's services, so
// it runs as well against a test server and a temporary settings store.

#include "settings/client_identity.h"

namespace rav {

class frmMain;

struct StartupOptions {
    /// How the client identity is determined when it is missing.
    IdentityProbes Probes = SystemIdentityProbes();
};

/// The league shown after start-up, whatever was shown when the program last ran.
inline constexpr int StartLeague = 6;

/// Runs the start-up on a window that has just been built; shows it on the way.
void RunStartupSequence(frmMain& window, const StartupOptions& options = {});

} // namespace rav
