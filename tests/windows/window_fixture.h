#pragma once

// What the window tests share: a settings store in a temporary folder, the program variables,
// a recorder for message boxes and links, and an opener window to centre over.

#include "data_service/http_client.h"
#include "recording_ui.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace rav {

/// An HTTP client whose computer reports no network: every request fails at once.
class OfflineHttp final : public HttpClient {
public:
    explicit OfflineHttp(const ProgramSettings& settings)
        : HttpClient(settings, ServerAddress{"127.0.0.1", 1}) {}
    bool IsOnline() const override { return false; }
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
        : store(dir.filePath(QStringLiteral("RAV2021.ini"))) {
        opener.setGeometry(120, 80, 900, 700);
        opener.show();
    }

    QTemporaryDir dir;
    SettingsStore store;
    ProgramSettings settings;
    RecordingUi ui;
    QWidget opener;
};

} // namespace rav
