/*
 * Turns the program's ANSI status and message texts into single UTF-8 lines on stderr, so any
 * message the program would show in a box takes exactly one line.
 */
#include "cli_feedback.h"

#include "core/ansi_text.h"

#include <algorithm>
#include <string>

namespace rav::cli {
namespace {

std::string OneLine(std::string_view ansiText) {
    std::string text = Utf8FromAnsi(ansiText);
    // Each CR and each LF becomes one space, so "a\r\nb" turns into "a  b" with two spaces.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

} // namespace

void CliStatusProgress::SetText(std::string_view ansiText) {
    if (verbose_) {
        err_ << OneLine(ansiText) << '\n';
    }
}

void CliMessageSink::ShowMessage(MessageIcon /*icon*/, std::string_view ansiText,
                                 std::string_view ansiTitle) {
    err_ << OneLine(ansiTitle) << ": " << OneLine(ansiText) << std::endl;
}

} // namespace rav::cli
