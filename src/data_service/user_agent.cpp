/*
 * Builds the scrambled user agent from the settings' client identity and a time stamp read from
 * the local wall clock.
 */
#include "user_agent.h"

#include "settings/text_scrambling.h"

#include <QDateTime>

namespace rav {

std::int64_t UnixTimestamp(std::chrono::local_seconds localTime) {
    return localTime.time_since_epoch().count() - 7200;
}

std::chrono::local_seconds CurrentLocalTime() {
    const QDateTime now = QDateTime::currentDateTime();
    // UTC seconds plus the zone offset: an instant of 1000 at an offset of 3600 becomes 4600.
    return std::chrono::local_seconds(
        std::chrono::seconds(now.toSecsSinceEpoch() + now.offsetFromUtc()));
}

std::string UserAgentText(const ProgramSettings& settings, std::chrono::local_seconds localTime) {
    // This single byte separates the MAC from the computer name.
    constexpr char DegreeSign = '\xB0';
    const std::string plain = "RAV2021-" + std::to_string(UnixTimestamp(localTime)) +
                              std::to_string(settings.ClientOsCode) + settings.ClientMac +
                              DegreeSign + settings.ClientComputerName;
    return Toggle128Text(plain);
}

} // namespace rav
