#include "drawing_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace rav::cli {
namespace {

QString HelperBeside() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/rav-cli-gui");
}

// Installed, the helper lives in the package's helper folder (RAV_CLI_GUI_FROM_BINDIR is its
// path relative to the folder of rav-cli), so it stays out of everyone's PATH.
QString HelperInstalled() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" RAV_CLI_GUI_FROM_BINDIR);
}

// Where rav-cli-gui is: beside the running program (the build tree), else in the installed
// helper folder. Empty when neither holds it.
QString DrawingHelperPath() {
    for (const QString& candidate : {HelperBeside(), HelperInstalled()}) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable()) {
            return file.absoluteFilePath();
        }
    }
    return {};
}

// Replaces this process with the helper, started with this process's own arguments (the
// command and --verbose wherever it stood). Returns only when that failed.
int RunInHelper(const QStringList& /*arguments*/, CommandContext& context) {
    const QString helper = DrawingHelperPath();
    if (helper.isEmpty()) {
        context.Err << "rav-cli: print and chart need rav-cli-gui, which is neither in "
                    << QCoreApplication::applicationDirPath().toStdString() << " nor at "
                    << QFileInfo(HelperInstalled()).absoluteFilePath().toStdString() << '\n';
        return ExitFailure;
    }
    std::vector<QByteArray> encoded;
    const QStringList arguments = QCoreApplication::arguments();
    encoded.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString& argument : arguments) {
        encoded.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    for (QByteArray& argument : encoded) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // What was written so far must not be lost with this process image, nor come twice.
    context.Out.flush();
    context.Err.flush();
    std::cout.flush();
    std::cerr.flush();
    const QByteArray path = QFile::encodeName(helper);
    ::execv(path.constData(), argv.data());
    context.Err << "rav-cli: cannot start " << helper.toStdString() << ": " << std::strerror(errno)
                << '\n';
    return ExitFailure;
}

} // namespace

DrawingCommands DrawingInHelper() {
    return {PrintCommandEntry(RunInHelper), ChartCommandEntry(RunInHelper)};
}

} // namespace rav::cli
