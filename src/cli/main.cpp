// rav-cli: the season cache and the tables computed from it, on the command line. It works on
// the program's own settings store, so what it loads the program shows and vice versa.

#include "cli/command_line.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    rav::SettingsStore store;
    return rav::cli::RunCommandLine(QCoreApplication::arguments().mid(1), store, std::cout,
                                    std::cerr);
}
