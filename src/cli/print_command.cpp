// rav-cli print: the main window's print commands without the printer dialog, into a PDF file
// or as a listing of the printed lines.

#include "commands.h"
#include "core/calendar.h"
#include "core/catalogue.h"
#include "core/matchday_search.h"
#include "core/number_text.h"
#include "drawing_commands.h"
#include "drawing_in_process.h"
#include "output/print_lines.h"
#include "output/print_painter.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QGuiApplication>

namespace rav::cli {
namespace {

int RunPrint(const QStringList& arguments, CommandContext& context);

// Built from the shared entry, so the name, usage and help match what rav-cli lists while it hands
// print to the helper.
constexpr Command PrintCommand = PrintCommandEntry(RunPrint);

// The date comes from --today and the time of day from the current clock. month() and day() are
// turned into int by way of unsigned.
QDateTime PrintMoment(Date today) {
    const QDate date(static_cast<int>(today.year()), static_cast<int>(unsigned(today.month())),
                     static_cast<int>(unsigned(today.day())));
    return QDateTime(date, QTime::currentTime());
}

bool WriteListing(const QString& path, const std::string& listing, CommandContext& context) {
    // A FILE of - sends the listing to the output stream instead of a file.
    if (path == QStringLiteral("-")) {
        context.Out << listing;
        return true;
    }
    QFile file(path);
    // Truncate replaces any earlier content. A short write or a failed flush counts as a failure,
    // just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(listing.data(), qint64(listing.size())) != qint64(listing.size()) ||
        !file.flush()) {
        context.Err << "rav-cli: cannot write " << path.toStdString() << '\n';
        file.close();
        // On any failure the file at path is removed, so no partial listing is left behind.
        QFile::remove(path);
        return false;
    }
    return true;
}

int RunPrint(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(LeagueOptionDefinition());
    parser.addOption(TodayOptionDefinition());
    parser.addOption(QCommandLineOption(
        QStringLiteral("matchday"), QStringLiteral("The matchday to print."), QStringLiteral("N")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("table"), QStringLiteral("Print the table.")));
    parser.addOption(QCommandLineOption(QStringLiteral("matchday-block"),
                                        QStringLiteral("Print the matches of the matchday.")));
    parser.addOption(QCommandLineOption(QStringLiteral("o"), QStringLiteral("PDF file."),
                                        QStringLiteral("FILE.pdf")));
    parser.addOption(QCommandLineOption(QStringLiteral("lines"),
                                        QStringLiteral("Listing of the printed lines."),
                                        QStringLiteral("FILE")));
    if (!ParseArguments(parser, arguments, PrintCommand, context)) {
        return ExitUsage;
    }
    const std::optional<int> league = LeagueOption(parser, PrintCommand, context);
    if (!league) {
        return ExitUsage;
    }
    const std::optional<Date> today = TodayOption(parser, PrintCommand, context);
    if (!today) {
        return ExitUsage;
    }
    const bool printTable = parser.isSet(QStringLiteral("table"));
    const bool printMatchday = parser.isSet(QStringLiteral("matchday-block"));
    // At least one of the two parts must be chosen.
    if (!printTable && !printMatchday) {
        return UsageError("give --table, --matchday-block or both", PrintCommand, context);
    }
    const bool toPdf = parser.isSet(QStringLiteral("o"));
    const bool toListing = parser.isSet(QStringLiteral("lines"));
    // Equal flags mean both or neither was given, and exactly one output is allowed.
    if (toPdf == toListing) {
        return UsageError("give either -o FILE.pdf or --lines FILE", PrintCommand, context);
    }
    if (!parser.isSet(QStringLiteral("matchday"))) {
        return UsageError("missing --matchday N", PrintCommand, context);
    }
    const std::optional<int> matchday =
        ParseInteger(parser.value(QStringLiteral("matchday")).toStdString());
    // The bounds here are 0 and MatchdayCount. The matchdays that actually have fixtures are
    // checked further down, once the season is at hand.
    if (!matchday || *matchday < 0 || *matchday > MatchdayCount(*league)) {
        return UsageError("--matchday takes a matchday number 1.." +
                              std::to_string(MatchdayCount(*league)),
                          PrintCommand, context);
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError("print takes no operands", PrintCommand, context);
    }

    const auto season = CachedSeason(*league, context);
    // The window offers only the table while a league has no fixtures, and the matchday list
    // offers only the matchdays that have them.
    const int present = PresentMatchdayCount(*season, *league);
    // Without fixtures only the table can be printed, and N is then not checked against any
    // fixtures.
    if (present == 0 && printMatchday) {
        context.Err << "rav-cli: Spieltage noch nicht verf\xC3\xBCgbar! (league " << *league
                    << " has no fixtures; only --table can be printed)\n";
        return ExitFailure;
    }
    // With fixtures present, N must lie in 1..present: with 30 present, 0 or 31 is refused here.
    if (present > 0 && (*matchday < 1 || *matchday > present)) {
        context.Err << "rav-cli: league " << *league << " has fixtures for matchdays 1.." << present
                    << " only\n";
        return ExitFailure;
    }

    // The lines are laid out the same way for both outputs, using the default locale and the print
    // moment for the dated header and footer.
    const std::vector<PrintLine> lines = PrintSelectionLines(
        *season, {*league, *matchday, printTable, printMatchday}, PrintMoment(*today), QLocale());
    // The listing is written before the application check, so it does not need a QGuiApplication.
    if (toListing) {
        return WriteListing(parser.value(QStringLiteral("lines")), PrintListing(lines), context)
                   ? ExitOk
                   : ExitFailure;
    }
    // PDF output paints text in fonts, which needs a QGuiApplication. Under a plain
    // QCoreApplication the command fails here instead.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        context.Err << "rav-cli: printing a PDF file needs the graphical application object\n";
        return ExitFailure;
    }
    const PrintOutcome outcome = WritePrintPdf(parser.value(QStringLiteral("o")), lines);
    // The painter's Problem text is printed exactly as it is returned.
    if (!outcome.Printed) {
        context.Err << "rav-cli: " << outcome.Problem.toStdString() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

// The in-process entry carrying RunPrint, which the in-process RunCommandLine puts into its
// command table.
Command PrintCommandInProcess() {
    return PrintCommand;
}

} // namespace rav::cli
