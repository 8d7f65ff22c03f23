// rav-cli chart: the statistics window's chart of one team, drawn into a PNG file.

#include "commands.h"
#include "drawing_commands.h"
#include "drawing_in_process.h"
#include "statistics/image_canvas.h"
#include "statistics/placement_estimate.h"
#include "statistics/team_chart.h"
#include "team_choice.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImageWriter>

namespace rav::cli {
namespace {

// Declared ahead so that the constexpr ChartCommand below can be built from RunChart before its
// body.
int RunChart(const QStringList& arguments, CommandContext& context);

// This entry gives the name and synopsis used in the usage errors, and ChartCommandInProcess hands
// it to the command table.
constexpr Command ChartCommand = ChartCommandEntry(RunChart);

int RunChart(const QStringList& arguments, CommandContext& context) {
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("o"), QStringLiteral("PNG file."),
                                        QStringLiteral("FILE.png")));
    // An empty choice ends the command with the usage status; this function writes no message of
    // its own for it.
    const auto choice = ParseTeamChoice(parser, arguments, ChartCommand, context);
    if (!choice) {
        return ExitUsage;
    }
    if (!parser.isSet(QStringLiteral("o"))) {
        return UsageError("missing -o FILE.png", ChartCommand, context);
    }
    // Drawing needs the graphical application object, so under a plain QCoreApplication the
    // command stops with a failure instead of drawing.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        context.Err << "rav-cli: drawing a chart needs the graphical application object\n";
        return ExitFailure;
    }
    // Without a usable cache the league is empty, and the chart is drawn from that empty league
    // rather than failing.
    const auto season = CachedSeason(choice->League, context);
    auto history = std::make_unique<RankHistory>();
    BuildRankHistory(*history, *season);
    const QImage image = RenderTeamChart(
        EstimatedTeamChart(*season, *history, choice->League, choice->Slot, choice->Today));
    QImageWriter writer(parser.value(QStringLiteral("o")), "png");
    // A file that cannot be written is reported with the writer's own error text and the failure
    // status.
    if (!writer.write(image)) {
        context.Err << "rav-cli: cannot write " << parser.value(QStringLiteral("o")).toStdString()
                    << ": " << writer.errorString().toStdString() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

Command ChartCommandInProcess() {
    return ChartCommand;
}

} // namespace rav::cli
