#pragma once

// What the user is told about the settings store itself: a file found unusable at start-up
// (and where it was put), and a save that did not reach the disk. Every front end shows these
// through its MessageSink, so the program, the command-line tool and the tests say the same.

#include "data_service/feedback.h"
#include "settings/settings_store.h"

#include <string>

namespace rav {

/// The message for what the store found at opening; "" when the file was fine.
std::string StoreOpeningMessage(const SettingsStore& store);
/// Shows StoreOpeningMessage when there is one; true when it showed something.
bool ReportStoreOpening(const SettingsStore& store, MessageSink& messages);

/// The message for a save that failed (names the file).
std::string SaveFailedMessage(const SettingsStore& store);
void ShowSaveFailedMessage(const SettingsStore& store, MessageSink& messages);

} // namespace rav
