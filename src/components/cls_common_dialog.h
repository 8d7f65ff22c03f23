#pragma once

// The program's only way to show file and printer dialogs. A caller creates a fresh object,
// sets a few properties, calls one Show method and reads the results back from the properties.
// Texts are ANSI like everywhere inside the program.
//
// The object turns the caller's filter text ("description|pattern|...") into the dialog's form
// and leaves it converted in Filter, so an object serves one file dialog only. The save dialog
// appends the chosen filter's extension to the typed name, with the long-standing rule that only
// a name ending in a dot and three characters is left alone (x.html comes back as x.html.html;
// the HTML export corrects that case itself). A failure of the desktop dialog is raised as a
// CommonDialogError; cancelling is not a failure.

#include "components/common_dialog_seam.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rav {

/// Values of the write-only Action property.
namespace CommonDialogAction {
inline constexpr int Open = 1;
inline constexpr int Save = 2;
inline constexpr int Printer = 5;
} // namespace CommonDialogAction

/// Flag bits the desktop dialogs honour; every other bit is carried unchanged.
namespace CommonDialogFlags {
inline constexpr std::int32_t OverwritePrompt = 0x2;   // save: ask before replacing a file
inline constexpr std::int32_t NoSelection = 0x4;       // printer: no "selection" range
inline constexpr std::int32_t NoPageNumbers = 0x8;     // printer: no page range
inline constexpr std::int32_t NoPrintToFile = 0x80000; // printer: no PDF file printer
} // namespace CommonDialogFlags

class clsCommonDialog {
public:
    /// `dialogs` asks the user: the desktop's real dialogs (DesktopDialogs) or a script.
    explicit clsCommonDialog(CommonDialogSeam& dialogs);

    std::int16_t Orientation = 0;
    std::string Filter;
    std::string Filename;
    std::string FileTitle;
    std::int32_t Color = 0;
    bool CancelError = true;
    std::string DialogTitle;
    std::string DefaultExt;
    std::string InitDir;
    std::string Tag;
    std::string FontName;
    std::int32_t flags = 0;
    std::int32_t FilterIndex = 0;
    std::string HelpFile;
    std::int32_t HelpCommand = 0;
    std::int16_t MaxFileSize = 256;
    std::int16_t Copies = 1;
    std::int16_t FromPage = 1;
    std::int16_t ToPage = 1;
    std::int16_t Min = 1;
    std::int16_t Max = 1;
    std::string DeviceName;
    bool FontBold = false;
    bool FontItalic = false;
    float FontSize = 10;
    bool FontUnderLine = false;
    bool FontStrikeThru = false;
    bool PrinterDefault = false;

    /// True when the user confirmed (or cancelled with CancelError false). Throws
    /// CommonDialogError when the dialog fails.
    bool ShowPrinter();
    /// verzeichnis: the initial directory of this call; empty keeps InitDir.
    bool ShowOpen(const std::string& verzeichnis = {});
    bool ShowSave(const std::string& verzeichnis = {});
    /// 1 open, 2 save, 5 printer (each without a directory); other values do nothing. The
    /// dialog's result is dropped.
    void Action(int cdlPDAction);

private:
    bool ShowFileDialog(FileDialogKind kind, const std::string& verzeichnis);
    void AppendFilterExtension();
    void AppendDefaultExtension();

    CommonDialogSeam& dialogs_;
};

/// "desc|pattern|..." in the dialog's form: the bars become NUL characters, with one bar added
/// when the text does not end in one, and two NUL characters closing the list.
std::string ConvertedFilter(std::string filter);

/// The description and pattern pairs of a converted filter.
std::vector<FileFilter> FiltersOf(const std::string& convertedFilter);

/// The extension the save dialog appends for a filter index: the chosen pattern from its last
/// "." on; empty for index 0 or an index without a filter.
std::string FilterExtension(const std::string& convertedFilter, std::int32_t filterIndex);

} // namespace rav
