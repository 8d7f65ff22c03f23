/*
 * Backs the program's file and printer dialogs. An object gathers its settings in public fields,
 * turns them into a request for the CommonDialogSeam it was given, and copies the answer back into
 * those fields. Filter text is converted from bar-separated to NUL-separated fields; FiltersOf
 * splits these into description and pattern pairs for the request, and FilterExtension reads them
 * again after a save. A failure with a nonzero code is thrown as a CommonDialogError. A confirmed
 * dialog, or a cancelled one while CancelError is false, makes a Show method return true.
 */
#include "components/cls_common_dialog.h"

#include "components/common_dialog_error.h"
#include "components/printer_choice.h"
#include "core/number_text.h"
#include "settings/qt_ansi.h"

#include <QDir>

#include <algorithm>

namespace rav {
namespace {

constexpr std::string_view AllFilesFilter = "Alle Dateien (*.*)|*.*";

// Splits at every NUL and always keeps the text after the last one, so a text ending in two NULs
// yields two trailing empty fields.
std::vector<std::string> NulFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
        fields.push_back(text.substr(start, end - start));
    }
    fields.push_back(text.substr(start));
    return fields;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void RaiseOnFailure(DialogOutcome outcome, int errorCode) {
    // A cancelled dialog reports code 0, and 0 is never raised.
    if (outcome == DialogOutcome::Failed && errorCode != 0) {
        throw CommonDialogError(errorCode);
    }
}

} // namespace

// For example, Text|*.txt gets a closing bar, its bars become NULs and two more NULs follow,
// giving Text, NUL, *.txt, NUL, NUL, NUL.
std::string ConvertedFilter(std::string filter) {
    if (filter.empty() || filter.back() != '|') {
        filter += '|';
    }
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter.append(2, '\0');
    return filter;
}

std::vector<FileFilter> FiltersOf(const std::string& convertedFilter) {
    const std::vector<std::string> fields = NulFields(convertedFilter);
    std::vector<FileFilter> filters;
    // Takes fields two at a time and stops at the first empty description, which is where the
    // closing NULs begin, or when no pattern follows.
    for (std::size_t i = 0; i + 1 < fields.size() && !fields[i].empty(); i += 2) {
        filters.push_back({ToQString(fields[i]), ToQString(fields[i + 1])});
    }
    return filters;
}

std::string FilterExtension(const std::string& convertedFilter, std::int32_t filterIndex) {
    if (filterIndex <= 0) {
        return {};
    }
    // A leading NUL is ensured so that field 0 is empty and the pattern of filter n, counted from
    // 1, sits at field 2n. For Text NUL *.txt and index 1, that field is *.txt, which gives .txt.
    const std::string fields = !convertedFilter.empty() && convertedFilter.front() == '\0'
                                   ? convertedFilter
                                   : '\0' + convertedFilter;
    const std::vector<std::string> parts = NulFields(fields);
    const auto field = static_cast<std::size_t>(filterIndex) * 2;
    if (field >= parts.size()) {
        return {};
    }
    const std::string pattern(Trimmed(parts[field]));
    const std::size_t dot = pattern.rfind('.');
    return dot == std::string::npos ? pattern : pattern.substr(dot);
}

clsCommonDialog::clsCommonDialog(CommonDialogSeam& dialogs)
    : dialogs_(dialogs) {}

bool clsCommonDialog::ShowOpen(const std::string& verzeichnis) {
    return ShowFileDialog(FileDialogKind::Open, verzeichnis);
}

bool clsCommonDialog::ShowSave(const std::string& verzeichnis) {
    return ShowFileDialog(FileDialogKind::Save, verzeichnis);
}

void clsCommonDialog::Action(int cdlPDAction) {
    switch (cdlPDAction) {
    case CommonDialogAction::Open:
        ShowOpen();
        break;
    case CommonDialogAction::Save:
        ShowSave();
        break;
    case CommonDialogAction::Printer:
        ShowPrinter();
        break;
    default:
        break;
    }
}

bool clsCommonDialog::ShowFileDialog(FileDialogKind kind, const std::string& verzeichnis) {
    if (Filter.empty()) {
        Filter = AllFilesFilter;
    }
    if (!verzeichnis.empty()) {
        InitDir = verzeichnis;
    }
    // The converted form is written back to Filter, where AppendFilterExtension reads it after the
    // dialog.
    Filter = ConvertedFilter(Filter);

    FileDialogRequest request;
    request.Kind = kind;
    if (kind == FileDialogKind::Open) {
        request.Title = ToQString(DialogTitle);
    }
    // An empty InitDir opens the dialog in the process's current directory.
    request.InitialDirectory = InitDir.empty() ? QDir::currentPath() : ToQString(InitDir);
    request.FileName = ToQString(Filename);
    request.Filters = FiltersOf(Filter);
    request.FilterIndex = FilterIndex;
    request.Flags = flags;

    const FileDialogAnswer answer = dialogs_.ShowFileDialog(request);
    RaiseOnFailure(answer.Outcome, answer.ErrorCode);

    const bool confirmed = answer.Outcome == DialogOutcome::Confirmed;
    if (confirmed) {
        Filename = ToAnsi(answer.Path);
        const std::size_t separator = Filename.find_last_of("\\/");
        FileTitle = separator == std::string::npos ? Filename : Filename.substr(separator + 1);
        FilterIndex = answer.FilterIndex;
    } else {
        // Any name set before the call is cleared when the dialog is not confirmed.
        Filename.clear();
    }
    // A cancelled dialog leaves no name: an extension alone would read as a chosen file.
    if (kind == FileDialogKind::Save && !Filename.empty()) {
        AppendFilterExtension();
        AppendDefaultExtension();
    }
    return confirmed || !CancelError;
}

void clsCommonDialog::AppendFilterExtension() {
    const std::string extension = FilterExtension(Filter, FilterIndex);
    // The all-files pattern would add ".*", which makes no sensible file name.
    if (extension.find_first_of("*?") != std::string::npos) {
        return;
    }
    // Worked cases for .txt: report becomes report.txt. A.txt is left as it is, because its
    // fourth-last character is a dot. Ab becomes ab.txt in the first step, after which the dot
    // check finds the dot and adds nothing more.
    if (Filename.size() <= 3) {
        Filename += extension;
    }
    if (Filename.size() < 4 || Filename[Filename.size() - 4] != '.') {
        Filename += extension;
    }
}

void clsCommonDialog::AppendDefaultExtension() {
    if (DefaultExt.empty()) {
        return;
    }
    // DefaultExt is accepted with or without its dot, and it is added only when the name does not
    // already end in it.
    const std::string extension = DefaultExt.front() == '.' ? DefaultExt : '.' + DefaultExt;
    if (!EndsWith(Filename, extension)) {
        Filename += extension;
    }
}

bool clsCommonDialog::ShowPrinter() {
    PrinterDialogRequest request;
    request.Flags = flags;
    request.FromPage = FromPage;
    request.ToPage = ToPage;
    request.Min = Min;
    request.Max = Max;
    request.Copies = Copies;

    const PrinterDialogAnswer answer = dialogs_.ShowPrinterDialog(request);
    RaiseOnFailure(answer.Outcome, answer.ErrorCode);

    const bool confirmed = answer.Outcome == DialogOutcome::Confirmed;
    if (confirmed) {
        DeviceName = ToAnsi(answer.DeviceName);
        Orientation = answer.Orientation;
        FromPage = answer.FromPage;
        ToPage = answer.ToPage;
        Copies = answer.Copies;
        // With PrinterDefault set, the choice becomes the program's current printer, but only for
        // a device the seam lists among its printer names.
        if (PrinterDefault && dialogs_.PrinterNames().contains(answer.DeviceName)) {
            CurrentPrinter() = PrinterChoice{answer.DeviceName, answer.OutputFileName,
                                             answer.Orientation, answer.Copies};
        }
    }
    return confirmed || !CancelError;
}

} // namespace rav
