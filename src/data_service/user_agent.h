#pragma once

// The user agent of every request: it carries the client identity to the data server,
// scrambled with Toggle128Text, together with a time stamp of the local clock.

#include "settings/program_settings.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace rav {

/// Seconds from 1970-01-01 00:00 to the local date-time, less 7200 (the server's offset).
std::int64_t UnixTimestamp(std::chrono::local_seconds localTime);

/// The wall-clock time of this machine's time zone.
std::chrono::local_seconds CurrentLocalTime();

/// Toggle128Text of "RAV2021-" + timestamp + ClientOsCode + ClientMac + "\xB0" +
/// ClientComputerName: the ANSI bytes to send as they are.
std::string UserAgentText(const ProgramSettings& settings, std::chrono::local_seconds localTime);

} // namespace rav
