#pragma once

// The one crossing between ANSI text (Windows-1252 bytes) and QString. Every byte value maps
// to its own code point and back, so even scrambled values survive the trip.

#include <QString>

#include <string>
#include <string_view>

namespace rav {

QString ToQString(std::string_view ansi);
std::string ToAnsi(const QString& text);

} // namespace rav
