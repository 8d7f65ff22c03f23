#pragma once

// The content of a printout as data: every line with the font it is set in. The blocks are
// laid out in character columns of a fixed-pitch font, so padding with blanks is part of the
// format. The lines go to a printer or a PDF file (print_painter.h) or, from the command-line
// tool, to a text listing.

#include "core/season_data.h"

#include <QDateTime>
#include <QLocale>

#include <string>
#include <vector>

namespace rav {

inline constexpr char PrintFontName[] = "Courier New";

struct PrintLine {
    std::string FontName;
    int FontSize = 0;
    bool Bold = false;
    std::string Text; ///< ANSI

    bool operator==(const PrintLine&) const = default;
};

/// Collects lines the way a printer takes them: font name, size and bold stay in force until
/// they are changed, and every printed text ends its line.
class PrintLineWriter {
public:
    void SetFontName(std::string name) { fontName_ = std::move(name); }
    void SetFontSize(int size) { fontSize_ = size; }
    void SetBold(bool bold) { bold_ = bold; }
    void Print(std::string text = {}) {
        lines_.push_back({fontName_, fontSize_, bold_, std::move(text)});
    }
    void PrintEmpty(int count) {
        for (int i = 0; i < count; ++i) {
            Print();
        }
    }

    const std::vector<PrintLine>& Lines() const { return lines_; }

private:
    std::string fontName_ = PrintFontName;
    int fontSize_ = 10;
    bool bold_ = false;
    std::vector<PrintLine> lines_;
};

/// One print job: which league, which matchday (1-based) and which blocks.
struct PrintJob {
    int LeagueId = 0;
    int Matchday = 1;
    bool PrintTable = true;
    bool PrintMatchday = true;
};

/// False when the league has no fixtures yet: the main window then shows "Spieltage noch nicht
/// verfügbar!" and offers only the table for printing.
bool FixturesAvailable(const SeasonData& season, int leagueId);

/// Title, matchday line and the empty lines around them.
void PrintPageHeader(PrintLineWriter& out, const SeasonData& season, int leagueId, int matchday);
/// One line per match of the matchday; weekdays in the locale's language.
void PrintMatchday(PrintLineWriter& out, const SeasonData& season, int leagueId, int matchday,
                   const QLocale& locale);
/// The standings after the matchday with the previous rank and the zone separators.
void PrintTable(PrintLineWriter& out, const SeasonData& season, int leagueId, int matchday);
/// Print date and time and the program version.
void PrintFooter(PrintLineWriter& out, const QDateTime& printedAt, const QLocale& locale);

/// The whole printout of a job: header, matchday block, table block, footer.
std::vector<PrintLine>
PrintSelectionLines(const SeasonData& season, const PrintJob& job,
                    const QDateTime& printedAt = QDateTime::currentDateTime(),
                    const QLocale& locale = QLocale());

/// The lines as text, one a line: font size, bold flag (0 or 1) and the text, separated by
/// tabs, in UTF-8.
std::string PrintListing(const std::vector<PrintLine>& lines);

} // namespace rav
