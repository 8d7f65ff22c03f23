// rav-cli: the season cache and the tables computed from it, on the command line. It works on
// the program's own settings store, so what it loads the program shows and vice versa. This
// executable does without Qt Gui; print and chart go to rav-cli-gui (drawing_commands.h).

#include "cli/command_line.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    rav::SettingsStore store;
    const rav::cli::CommandTable commands = rav::cli::CommandTableWith(rav::cli::DrawingInHelper());
    return rav::cli::RunCommandLine(commands, QCoreApplication::arguments().mid(1), store,
                                    std::cout, std::cerr);
}
