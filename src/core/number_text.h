#pragma once

// The one place where text becomes a number and where blanks are cut off. Settings, replies,
// command lines, system files and the server's data files all go through these, so they agree
// on what a number is.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace rav {

/// The text without the given characters at either end (by default blanks only).
std::string_view Trimmed(std::string_view text, std::string_view cut = " ");

/// A number that fills the whole text in the given base, with an optional '-' for signed types;
/// nothing when the text is empty, holds anything else or does not fit T.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, int base = 10) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

/// A decimal integer with optional sign and surrounding blanks ("-1", " 17 ", "+3"); nothing
/// when the text is anything else or does not fit an int.
std::optional<int> ParseInteger(std::string_view text);

} // namespace rav
