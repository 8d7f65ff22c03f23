#pragma once

// The team a command is about: --league, --team (the team's position in the window's team list)
// and --today, as the placements and chart commands take them.

#include "commands.h"
#include "core/calendar.h"

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace rav::cli {

struct TeamChoice {
    int League = 0;
    int Slot = 0;
    Date Today;
};

/// Adds the three options to the parser and parses the arguments; after a usage error (written
/// to context.Err) there is no choice.
std::optional<TeamChoice> ParseTeamChoice(QCommandLineParser& parser, const QStringList& arguments,
                                          const Command& command, CommandContext& context);

} // namespace rav::cli
