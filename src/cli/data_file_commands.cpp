// rav-cli export and import: the data file window's two buttons. Their message goes to
// standard error; the exit status says whether the file was written or applied.

#include "commands.h"
#include "data_service/http_client.h"
#include "data_service/league_download.h"
#include "output/data_file.h"
#include "settings/options_settings.h"
#include "settings/qt_ansi.h"

#include <QFileInfo>

namespace rav::cli {
namespace {

int RunExport(const QStringList& arguments, CommandContext& context);
int RunImport(const QStringList& arguments, CommandContext& context);

const Command ExportCommand{
    "export", "FILE",
    "Writes the stored season data of all leagues and the start-up and proxy settings into "
    "FILE (a data file, usually *.rav), replacing it.",
    RunExport};

const Command ImportCommand{
    "import", "FILE",
    "Reads a data file and stores its season data and settings; leagues without usable data "
    "in it are downloaded. A damaged file changes nothing.",
    RunImport};

// The data file's folder checks work on absolute paths, as the window's path box holds them.
std::optional<std::string> FileOperand(const QStringList& arguments, const Command& command,
                                       CommandContext& context) {
    if (arguments.size() != 1 || arguments.front().startsWith(QLatin1Char('-'))) {
        UsageError("give exactly one FILE", command, context);
        return std::nullopt;
    }
    return ToAnsi(QFileInfo(arguments.front()).absoluteFilePath());
}

int RunExport(const QStringList& arguments, CommandContext& context) {
    const std::optional<std::string> path = FileOperand(arguments, ExportCommand, context);
    if (!path) {
        return ExitUsage;
    }
    return ExportDataFile(context.Store, *path, context.Messages) ? ExitOk : ExitFailure;
}

int RunImport(const QStringList& arguments, CommandContext& context) {
    const std::optional<std::string> path = FileOperand(arguments, ImportCommand, context);
    if (!path) {
        return ExitUsage;
    }
    // The proxy and time-out of the store, without writing the option keys back: a file that
    // is refused must leave the store as it was.
    ProgramSettings settings;
    ApplyOptionsToVariables(settings, LoadOptions(context.Store, settings));
    HttpClient http(settings, DataServerAddress());
    auto season = std::make_unique<SeasonData>();
    LeagueLoader loader(*season, context.Store, settings, http, context.Status, context.Messages);
    DataFileImport target{context.Store, settings, loader, context.Messages, {}};
    return ImportDataFile(*path, target) ? ExitOk : ExitFailure;
}

} // namespace

void RegisterDataFileCommands(CommandTable& table) {
    table.Add(ExportCommand);
    table.Add(ImportCommand);
}

} // namespace rav::cli
