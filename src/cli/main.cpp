// rav-cli: the season cache and the tables computed from it, on the command line. It works on
// the program's own settings store, so what it loads the program shows and vice versa.

#include "cli_feedback.h"
#include "commands.h"

#include <QCoreApplication>

#include <iostream>

namespace {

using namespace rav::cli;

CommandTable AllCommands() {
    CommandTable table;
    RegisterLoadCommand(table);
    RegisterTableCommand(table);
    RegisterMatchdayCommands(table);
    RegisterNetworkCommands(table);
    return table;
}

bool IsHelp(const QString& argument) {
    return argument == QStringLiteral("help") || argument == QStringLiteral("--help") ||
           argument == QStringLiteral("-h");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const CommandTable commands = AllCommands();

    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool verbose = arguments.removeAll(QStringLiteral("--verbose")) > 0;
    if (arguments.isEmpty()) {
        std::cerr << UsageText(commands);
        return ExitUsage;
    }
    if (IsHelp(arguments.front())) {
        std::cout << UsageText(commands);
        return ExitOk;
    }
    const std::string name = arguments.takeFirst().toStdString();
    const Command* command = commands.Find(name);
    if (command == nullptr) {
        std::cerr << "rav-cli: unknown command '" << name << "'\n" << UsageText(commands);
        return ExitUsage;
    }

    rav::SettingsStore store;
    CliStatusProgress status(std::cerr, verbose);
    CliMessageSink messages(std::cerr);
    CommandContext context{store, status, messages, std::cout, std::cerr};
    const int result = command->Run(arguments, context);
    std::cout.flush();
    return result;
}
