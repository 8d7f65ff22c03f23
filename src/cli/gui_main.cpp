// rav-cli-gui: rav-cli with Qt Gui, which rav-cli hands print and chart to. It takes every
// command, so it can stand in for rav-cli whole.

#include "cli/drawing_in_process.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <iostream>
#include <memory>
#include <string_view>

namespace {

// Printing and charts lay out text in fonts, which only a GUI application object provides.
// The tool never shows a window, so it needs no display: the offscreen platform serves unless
// the caller chose another one.
bool NeedsGuiApplication(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--verbose") {
            return argument == "print" || argument == "chart";
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (NeedsGuiApplication(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    rav::SettingsStore store;
    return rav::cli::RunCommandLine(QCoreApplication::arguments().mid(1), store, std::cout,
                                    std::cerr);
}
