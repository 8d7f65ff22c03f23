#pragma once

// The status bar and the message boxes of the command-line tool: a message the program would
// show in a box becomes one line on stderr; status texts appear only when asked for.

#include "data_service/feedback.h"

#include <ostream>

namespace rav::cli {

class CliStatusProgress final : public StatusProgress {
public:
    CliStatusProgress(std::ostream& err, bool verbose)
        : err_(err)
        , verbose_(verbose) {}
    void SetText(std::string_view ansiText) override;
    void SetMaxProgress(std::int16_t) override {}
    void SetCurProgress(std::int16_t) override {}
    void ProcessEvents() override {}

private:
    std::ostream& err_;
    bool verbose_;
};

class CliMessageSink final : public MessageSink {
public:
    explicit CliMessageSink(std::ostream& err)
        : err_(err) {}
    /// Writes "<title>: <text>" as one UTF-8 line.
    void ShowMessage(MessageIcon icon, std::string_view ansiText,
                     std::string_view ansiTitle) override;

private:
    std::ostream& err_;
};

} // namespace rav::cli
