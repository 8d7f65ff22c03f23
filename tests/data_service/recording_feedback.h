#pragma once

// Status bar and message boxes that remember what they were asked to do, for tests of the
// data layer.

#include "data_service/feedback.h"

#include <string>
#include <vector>

namespace rav::test {

/// Logs every call as one entry: "text <t>", "max <n>", "cur <n>", "events".
class RecordingStatus final : public StatusProgress {
public:
    void SetText(std::string_view text) override { Log.push_back("text " + std::string(text)); }
    void SetMaxProgress(std::int16_t value) override {
        Log.push_back("max " + std::to_string(value));
    }
    void SetCurProgress(std::int16_t value) override {
        Log.push_back("cur " + std::to_string(value));
    }
    void ProcessEvents() override { Log.emplace_back("events"); }

    std::vector<std::string> Log;
};

struct ShownMessage {
    MessageIcon Icon;
    std::string Text;
    std::string Title;
    bool operator==(const ShownMessage&) const = default;
};

class RecordingMessages final : public MessageSink {
public:
    void ShowMessage(MessageIcon icon, std::string_view text, std::string_view title) override {
        Shown.push_back({icon, std::string(text), std::string(title)});
    }

    std::vector<ShownMessage> Shown;
};

} // namespace rav::test
