#pragma once

// Points the settings store at a fresh temporary folder for the life of a test.

#include <QTemporaryDir>
#include <QtGlobal>

namespace rav::test {

class TempSettingsHome {
public:
    TempSettingsHome() { qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit()); }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

} // namespace rav::test
