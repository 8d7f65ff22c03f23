#pragma once

// The windows behind the main window's "Statistiken...", "HTML-Export..." and "Daten
// im-/exportieren..." commands, bound to the program's services. The
// program hands them to frmMain; tests give the window their own or none.

#include "main_window/frm_main.h"

namespace rav {

/// The program's command windows, working on the given services (which outlive them).
CommandWindows ProgramCommandWindows(const MainWindowServices& services);

} // namespace rav
