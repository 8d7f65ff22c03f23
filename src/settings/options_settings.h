#pragma once

// The options: proxy, the two start-up switches and the server time-out. The options window
// shows an OptionsState; loading it also reads every stored setting into the program-wide
// variables, and applying it writes the option keys back. At start-up the program runs both
// steps once without showing the window (ReadSettingsAtStartup).

#include "program_settings.h"
#include "settings_store.h"

#include <string>

namespace rav {

/// Number of entries of the time-out list: 5, 10, ..., 60 seconds.
inline constexpr int TimeoutChoices = 12;
/// Seconds of a time-out list position 0..11.
inline int TimeoutSecondsAt(int position) {
    return (position + 1) * 5;
}

/// What the options window's controls hold.
struct OptionsState {
    bool UseProxy = false;
    std::string ProxyAddress;
    std::string ProxyPort; ///< as typed
    std::string ProxyUser;
    std::string ProxyPassword; ///< plain text
    bool AutoUpdate = true;
    bool AutoDownload = true;
    int TimeoutPosition = 5;
};

/// The loading step: fills the control state from the store and reads DataRevision, the
/// identity and the time-out into the variables (the rest follows with ApplySettings).
OptionsState LoadOptions(const SettingsStore& store, ProgramSettings& settings);

/// Writes the option keys and the stored identity address in one save, then the variables
/// (also when the save failed: the options hold for this run). False when the save failed.
bool ApplySettings(SettingsStore& store, ProgramSettings& settings, const OptionsState& state);

/// The variables' half of ApplySettings: proxy, start-up switches and time-out, no store write.
void ApplyOptionsToVariables(ProgramSettings& settings, const OptionsState& state);

/// The hidden load-and-apply of start-up. False when writing the option keys back failed.
bool ReadSettingsAtStartup(SettingsStore& store, ProgramSettings& settings);

} // namespace rav
