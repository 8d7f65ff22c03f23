// rav-cli socket-get: a league fetched over the data server's socket port, the way the
// program's socket downloader fetches it.

#include "commands.h"
#include "core/number_text.h"
#include "data_service/endpoints.h"
#include "settings/qt_ansi.h"
#include "socket/cls_download.h"

namespace rav::cli {
namespace {

// Declared ahead because SocketGetCommand names this function, and the function in turn passes
// SocketGetCommand to the usage helpers.
int RunSocketGet(const QStringList& arguments, CommandContext& context);

// The command's table entry holds the name, synopsis, help text and handler;
// RegisterSocketCommands adds it to the table.
const Command SocketGetCommand{
    "socket-get", "--league L [--port P]",
    "Fetches league L over the data server's socket port P (default 1234) as the program's "
    "socket downloader does, and writes the bytes it got to standard output unchanged (the "
    "scrambled league text). Fails when nothing came. The host is the one of "
    "RAV_DATA_SERVER=host:port or of the built-in server.",
    RunSocketGet};

int RunSocketGet(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(LeagueOptionDefinition());
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Socket port."),
                                        QStringLiteral("P"));
    parser.addOption(portOption);
    if (!ParseArguments(parser, arguments, SocketGetCommand, context)) {
        return ExitUsage;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError("socket-get takes no operands", SocketGetCommand, context);
    }
    const std::optional<int> league = LeagueOption(parser, SocketGetCommand, context);
    if (!league) {
        return ExitUsage;
    }
    // Without --port the downloader's default SocketDownloadPort is used. A given value is read
    // through its ANSI text, and text that is no integer leaves the optional empty.
    const std::optional<int> port = parser.isSet(portOption)
                                        ? ParseInteger(ToAnsi(parser.value(portOption)))
                                        : SocketDownloadPort;
    if (!port || *port < 1 || *port > 65535) {
        return UsageError("--port takes a port number 1..65535", SocketGetCommand, context);
    }
    // Only the host of the data server's address is taken; the port always comes from --port or
    // the default.
    const std::string host = DataServerAddress().Host;
    clsDownload download(host, *port);
    const std::string data = download.GetData(*league);
    // An empty string is the only failure this command checks for; any non-empty answer is written
    // as it came.
    if (data.empty()) {
        context.Err << "rav-cli: no league data from " << host << " port " << *port << '\n';
        return ExitFailure;
    }
    // No newline is added, so the output is byte for byte what arrived.
    context.Out << data;
    return ExitOk;
}

} // namespace

void RegisterSocketCommands(CommandTable& table) {
    table.Add(SocketGetCommand);
}

} // namespace rav::cli
