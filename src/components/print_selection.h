#pragma once

// The main window's three print commands: ask for a printer, then print the header, the
// matchday, the table or both, and the footer as one document on the chosen printer.
//   "Spieltag drucken..."               PrintSelection(matchday, league, false, true, ...)
//   "Tabelle drucken..."                PrintSelection(matchday, league, true, false, ...)
//   "Tabelle mit Spieltag drucken..."   PrintSelection(matchday, league, true, true, ...)
// Cancelling the printer dialog prints nothing. A dialog or printer failure shows a message
// and abandons the job.

#include "components/common_dialog_seam.h"
#include "core/season_data.h"
#include "data_service/feedback.h"
#include "output/print_lines.h"
#include "output/print_painter.h"

#include <QDateTime>
#include <QLocale>

#include <vector>

namespace rav {

/// True when the job went to the printer.
bool PrintSelection(int matchday, int leagueId, bool printTable, bool printMatchday,
                    const SeasonData& season, MessageSink& messages, CommonDialogSeam& dialogs,
                    const QDateTime& printedAt = QDateTime::currentDateTime(),
                    const QLocale& locale = QLocale());

/// Prints the lines on the application's current printer (CurrentPrinter).
PrintOutcome PrintOnCurrentPrinter(const std::vector<PrintLine>& lines);

} // namespace rav
