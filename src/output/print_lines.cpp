/*
 * Builds the printout of a print job as lines in a PrintLineWriter: a page header, an optional
 * matchday block, an optional table block and a footer. The writer keeps font name, size and bold
 * until they are changed, so each block sets what it needs and goes back to BodySize before
 * returning. Columns come from padding with blanks. Padding never cuts, so an overlong name pushes
 * the later columns of its line to the right. PrintListing turns the finished lines into
 * tab-separated UTF-8 text.
 */
#include "output/print_lines.h"

#include "core/ansi_text.h"
#include "core/app_info.h"
#include "core/calendar.h"
#include "core/catalogue.h"
#include "core/matchday_search.h"
#include "core/row_colours.h"
#include "core/standings.h"
#include "settings/qt_ansi.h"

#include <QDate>

namespace rav {
namespace {

// Point sizes; BodySize is the size every block goes back to after its own lines.
constexpr int TitleSize = 16;
constexpr int BodySize = 13;
constexpr int MatchSize = 11;
constexpr int FooterSize = 10;

// Widths in characters of the fixed-pitch font; a match line is two blanks plus the fixture padded
// to MatchLineWidth, so its score starts at column 78.
constexpr int HomeTeamWidth = 27;
constexpr int MatchLineWidth = 76;
constexpr int TableNameWidth = 29;
// Length of a TableLine row: 9 characters of rank and previous rank, 29 of name, then 33 of number
// columns (2+2+2+1+2+1+2+1+4+1+4+1+4+2+4).
constexpr int TableWidth = 71;
constexpr int FooterDateWidth = 48;

// MANNSCHAFT starts at column 9, where TableLine puts the team name after "  1.(  ) ".
constexpr char TableHeading[] =
    "         MANNSCHAFT                   SP   S  U  N   TORE    DIFF   PKT";
constexpr char FooterNotice[] = "  -  Tabellen der Saison 2020/2021";

// Only lengthens: a text already at or over the width comes back whole.
std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// Right-aligned number, e.g. Right(7, 3) is "  7"; Left pads on the right instead, so Left(7, 3)
// is "7  ".
std::string Right(int number, std::size_t width) {
    return PadLeft(std::to_string(number), width);
}

std::string Left(int number, std::size_t width) {
    return PadRight(std::to_string(number), width);
}

// Keeps the first eight characters; a shorter kick-off text comes back whole.
std::string KickOffDay(const std::string& kickOff) {
    return kickOff.substr(0, 8);
}

QDate ToQDate(Date date) {
    return QDate(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                 static_cast<int>(unsigned(date.day())));
}

// The first two letters of the full weekday name; blanks when the kick-off has no valid date,
// so that the match is still printed in its columns.
std::string WeekdayShort(const std::string& kickOff, const QLocale& locale) {
    const std::optional<Date> date = KickOffDate(kickOff);
    if (!date) {
        return "  ";
    }
    // QDate::dayOfWeek counts 1 (Monday) to 7, as QLocale::dayName expects; padding keeps two
    // columns when the name is shorter.
    return PadRight(ToAnsi(locale.dayName(ToQDate(*date).dayOfWeek(), QLocale::LongFormat).left(2)),
                    2);
}

// Always seven characters wide, so played and unplayed lines line up: 2 to 10 gives "  2:10 ".
std::string Score(const Match& match) {
    if (!match.Played) {
        return "   :   ";
    }
    return Right(match.HomeGoals, 3) + ":" + Left(match.AwayGoals, 3);
}

std::string TableLine(const StandingsRow& row, const std::string& previousRank) {
    return Right(row.Rank, 3) + ".(" + PadLeft(previousRank, 2) + ") " +
           PadRight(row.Name, TableNameWidth) + Right(row.GamesPlayed, 2) + "  " +
           Right(row.Won, 2) + " " + Right(row.Drawn, 2) + " " + Right(row.Lost, 2) + " " +
           Right(row.GoalsFor, 4) + ":" + Left(row.GoalsAgainst, 4) + " " +
           Right(row.GoalDifference, 4) + "  " + Right(row.Points, 4);
}

} // namespace

// True as soon as the league has at least one matchday present.
bool FixturesAvailable(const SeasonData& season, int leagueId) {
    return PresentMatchdayCount(season, leagueId) > 0;
}

void PrintPageHeader(PrintLineWriter& out, const SeasonData& season, int leagueId, int matchday) {
    out.SetFontName(PrintFontName);
    out.SetFontSize(BodySize);
    out.PrintEmpty(2);
    out.SetFontSize(TitleSize);
    out.Print("  Tabelle der " + LeagueName(leagueId, true) + " 2020 / 2021");
    out.SetFontSize(BodySize);
    out.PrintEmpty(2);
    out.SetBold(true);
    // With no fixtures or a matchday outside 1..MaxMatchdays, the line reads matchday 1 and shows
    // no date range.
    if (!FixturesAvailable(season, leagueId) || matchday < 1 || matchday > MaxMatchdays) {
        out.Print("  1. Spieltag");
    } else {
        // The date range runs from the kick-off day of the first match slot to that of the last
        // slot.
        const std::string& first = season.MatchAt(leagueId, matchday, 0).KickOff;
        const std::string& last =
            season.MatchAt(leagueId, matchday, LastMatchSlotIndex(leagueId)).KickOff;
        out.Print("  " + std::to_string(matchday) + ". Spieltag (" + KickOffDay(first) + " bis " +
                  KickOffDay(last) + ")");
    }
    out.SetBold(false);
    out.PrintEmpty(2);
}

void PrintMatchday(PrintLineWriter& out, const SeasonData& season, int leagueId, int matchday,
                   const QLocale& locale) {
    out.SetFontSize(MatchSize);
    // An out-of-range matchday prints no matches, but the size reset and the four empty lines
    // still follow.
    if (matchday >= 1 && matchday <= MaxMatchdays) {
        for (int slot = 0; slot < MatchesPerMatchday(leagueId); ++slot) {
            const Match& match = season.MatchAt(leagueId, matchday, slot);
            const std::string fixture = WeekdayShort(match.KickOff, locale) + " " + match.KickOff +
                                        "  " + PadRight(match.HomeTeam, HomeTeamWidth) + " - " +
                                        match.AwayTeam;
            out.Print("  " + PadRight(fixture, MatchLineWidth) + Score(match));
        }
    }
    out.SetFontSize(BodySize);
    out.PrintEmpty(4);
}

void PrintTable(PrintLineWriter& out, const SeasonData& season, int leagueId, int matchday) {
    // The table after the chosen matchday; the previous table gives the rank shown in brackets.
    const StandingsTable table = ComputeStandings(season, leagueId, matchday);
    // Before matchday 2 there is no previous table; the column shows "--" then.
    const bool hasPrevious = matchday > 1;
    const StandingsTable previous =
        hasPrevious ? ComputeStandings(season, leagueId, matchday - 1) : StandingsTable{};

    out.SetBold(true);
    out.Print(TableHeading);
    out.SetBold(false);
    const std::string* previousColour = nullptr;
    for (int position = 1; position <= MaxTeamSlots; ++position) {
        if (table[static_cast<std::size_t>(position - 1)].Name.empty()) {
            continue;
        }
        // SlotOfRank gives the team slot that holds this rank; a negative value means no team
        // does, and the position prints nothing.
        const int slot = SlotOfRank(table, position);
        if (slot < 0) {
            continue;
        }
        const std::string& colour = RowColour(leagueId, position);
        // A dash line goes between two printed rows whose zone colours differ, never before the
        // first row.
        if (previousColour != nullptr && colour != *previousColour) {
            out.Print(" " + std::string(TableWidth, '-'));
        }
        previousColour = &colour;
        // Both tables are indexed by team slot, so the same slot finds the team's rank one
        // matchday earlier.
        const std::string previousRank =
            hasPrevious ? std::to_string(previous[static_cast<std::size_t>(slot)].Rank) : "--";
        out.Print(TableLine(table[static_cast<std::size_t>(slot)], previousRank));
    }
    out.PrintEmpty(4);
}

void PrintFooter(PrintLineWriter& out, const QDateTime& printedAt, const QLocale& locale) {
    out.SetFontSize(FooterSize);
    const QDate date = printedAt.date();
    // Weekday in the locale's language, the date as dd.MM.yyyy and the locale's short time; padded
    // to FooterDateWidth so the version starts at column 48.
    const std::string stamp = "  " + ToAnsi(locale.dayName(date.dayOfWeek(), QLocale::LongFormat)) +
                              ", " + ToAnsi(date.toString(QStringLiteral("dd.MM.yyyy"))) + "  " +
                              ToAnsi(locale.toString(printedAt.time(), QLocale::ShortFormat));
    out.Print(PadRight(stamp, FooterDateWidth) + "RAV v" + std::string(ProgramVersion) +
              FooterNotice);
}

std::vector<PrintLine> PrintSelectionLines(const SeasonData& season, const PrintJob& job,
                                           const QDateTime& printedAt, const QLocale& locale) {
    // A fresh writer, so every job starts with the default font state and no lines.
    PrintLineWriter out;
    PrintPageHeader(out, season, job.LeagueId, job.Matchday);
    if (job.PrintMatchday) {
        PrintMatchday(out, season, job.LeagueId, job.Matchday, locale);
    }
    if (job.PrintTable) {
        PrintTable(out, season, job.LeagueId, job.Matchday);
    }
    PrintFooter(out, printedAt, locale);
    return out.Lines();
}

std::string PrintListing(const std::vector<PrintLine>& lines) {
    std::string listing;
    for (const PrintLine& line : lines) {
        // One line per PrintLine, e.g. "13\t1\t  1. Spieltag\n"; the text is turned from ANSI into
        // UTF-8.
        listing += std::to_string(line.FontSize) + '\t' + (line.Bold ? "1" : "0") + '\t' +
                   Utf8FromAnsi(line.Text) + '\n';
    }
    return listing;
}

} // namespace rav
