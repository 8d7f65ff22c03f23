#pragma once

// print and chart draw: they lay out text in fonts and paint into a PDF file or an image, which
// takes Qt Gui. Loading Qt Gui and the libraries behind it (fonts, images, the platform
// interfaces) costs a process about as much as a download of every league, so the rav-cli
// executable is built without it and hands these two commands to rav-cli-gui, a helper that is
// the whole tool with Qt Gui. Both list the same commands with the same texts; only who runs
// print and chart differs.

#include "commands.h"

namespace rav::cli {

inline constexpr Command PrintCommandEntry(CommandFunction run) {
    return {"print",
            "--league L --matchday N [--table] [--matchday-block] [--today YYYY-MM-DD] "
            "(-o FILE.pdf | --lines FILE)",
            "Prints matchday N of league L as the window's print commands do: the table, the "
            "matchday block or both, with header and footer (dated --today). -o writes a PDF "
            "file; --lines writes one line per printed line: font size, bold flag (0 or 1) and "
            "text, tab-separated (FILE - for standard output).",
            run};
}

inline constexpr Command ChartCommandEntry(CommandFunction run) {
    return {"chart", "--league L --team S [--today YYYY-MM-DD] -o FILE.png",
            "Draws the statistics window's chart of team S of league L into a PNG file.", run};
}

struct DrawingCommands {
    Command Print;
    Command Chart;
};

/// print and chart as rav-cli runs them: the process becomes rav-cli-gui with the same
/// arguments. Needs a QCoreApplication (for the arguments and the program's folder).
DrawingCommands DrawingInHelper();

} // namespace rav::cli
