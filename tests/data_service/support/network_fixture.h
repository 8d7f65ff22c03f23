#pragma once

// What the network tests share: a settings store in a temporary folder, program settings with
// a fixed identity, and recorders for the status bar and the message boxes.

#include "data_service/feedback.h"
#include "settings/program_settings.h"
#include "settings/settings_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rav::test {

struct ShownMessage {
    MessageIcon Icon;
    std::string Text;
    std::string Title;
};

class RecordingMessageSink final : public MessageSink {
public:
    void ShowMessage(MessageIcon icon, std::string_view ansiText,
                     std::string_view ansiTitle) override {
        Shown.push_back({icon, std::string(ansiText), std::string(ansiTitle)});
    }
    std::vector<ShownMessage> Shown;
};

class RecordingStatus final : public StatusProgress {
public:
    void SetText(std::string_view ansiText) override { Texts.emplace_back(ansiText); }
    void SetMaxProgress(std::int16_t) override {}
    void SetCurProgress(std::int16_t) override {}
    void ProcessEvents() override {}
    std::vector<std::string> Texts;
};

/// A settings store in a folder of its own, removed with it.
struct TemporaryStore {
    QTemporaryDir Dir;
    SettingsStore Store{Dir.filePath(QStringLiteral("rav.ini"))};
};

/// A store of its own per test and settings as the program has them after start-up.
class NetworkTest : public ::testing::Test {
protected:
    NetworkTest()
        : temporary_(std::make_unique<TemporaryStore>())
        , store_(&temporary_->Store) {
        settings_.ClientMac = "0A-00-FF-12-34-56";
        settings_.ClientComputerName = "TESTPC";
        settings_.ClientOsCode = 18;
        settings_.ServerTimeoutMs = 5000;
    }

    std::unique_ptr<TemporaryStore> temporary_;
    SettingsStore* store_;
    ProgramSettings settings_;
};

} // namespace rav::test
