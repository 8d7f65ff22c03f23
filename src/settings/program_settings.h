#pragma once

// The program-wide settings variables: read from the store once at start-up by the options
// loading step and changed by the windows that edit them. One instance lives for the run and
// is handed to whoever needs it (HTTP client, loaders, windows).

#include "core/season_data.h"

#include <array>
#include <cstdint>
#include <string>

namespace rav {

struct ProgramSettings {
    bool StartDownload = true;
    bool StartUpdateCheck = true;
    bool UseProxy = false;
    std::string ProxyAddress;
    int ProxyPort = 0; ///< 0..65535; every real port number is accepted
    std::string ProxyUser;
    std::string ProxyPassword; ///< plain text while the program runs; stored scrambled
    int ServerTimeoutMs = 30000;
    std::array<std::int32_t, MaxLeagues> DataRevision{-1, -1, -1, -1, -1, -1, -1, -1};
    std::string ClientMac;
    std::string ClientComputerName;
    std::int16_t ClientOsCode = -1;
    /// No connection at start-up, or an automatic download failed: no further automatic
    /// server contact during this run.
    bool Offline = false;
};

} // namespace rav
