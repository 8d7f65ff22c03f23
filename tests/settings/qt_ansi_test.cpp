/*
 * Checks that all 256 byte values survive ToQString then ToAnsi, and that ToAnsi turns a character
 * it cannot hold into a question mark.
 */
#include "settings/qt_ansi.h"

#include <gtest/gtest.h>

namespace rav {
namespace {

TEST(QtAnsi, EveryByteSurvivesQStringRoundTrip) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    EXPECT_EQ(ToAnsi(ToQString(bytes)), bytes);
}

TEST(QtAnsi, MapsWindows1252AndReplacesWhatItCannotHold) {
    EXPECT_EQ(ToQString("\x9E"), QString(QChar(0x017E)));
    EXPECT_EQ(ToAnsi(QString(QChar(0x4E2D))), "?");
}

} // namespace
} // namespace rav
