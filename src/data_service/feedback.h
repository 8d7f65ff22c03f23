#pragma once

// What the data layer sees of the user interface. Loaders report progress to a status bar and
// show messages; the main window, the command-line tool and the tests each implement these
// two interfaces in their own way (status bar and message boxes, stderr, recorders).

#include <cstdint>
#include <string>
#include <string_view>

namespace rav {

/// The status bar with its progress gauge.
class StatusProgress {
public:
    virtual ~StatusProgress() = default;
    virtual void SetText(std::string_view ansiText) = 0;
    virtual void SetMaxProgress(std::int16_t value) = 0;
    virtual void SetCurProgress(std::int16_t value) = 0;
    /// Lets pending window events run, so the window repaints during a long operation.
    virtual void ProcessEvents() = 0;
};

enum class MessageIcon { Information, Exclamation };

/// Title of a message box that has none of its own.
inline constexpr std::string_view DefaultMessageTitle = "RAV";

/// Modal message boxes.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    /// Shows the ANSI text and returns when the user has closed the box.
    virtual void ShowMessage(MessageIcon icon, std::string_view ansiText,
                             std::string_view ansiTitle = DefaultMessageTitle) = 0;
};

/// A status bar that shows nothing, for callers without one.
class NullStatusProgress final : public StatusProgress {
public:
    void SetText(std::string_view) override {}
    void SetMaxProgress(std::int16_t) override {}
    void SetCurProgress(std::int16_t) override {}
    void ProcessEvents() override {}
};

} // namespace rav
