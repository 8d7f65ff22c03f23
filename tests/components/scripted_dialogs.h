#pragma once

// A user who answers the common dialogs as the test says, and remembers what was asked.

#include "components/common_dialog_seam.h"
#include "components/printer_choice.h"

#include <vector>

namespace rav {

class ScriptedDialogs final : public CommonDialogSeam {
public:
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        return fileAnswer;
    }
    PrinterDialogAnswer ShowPrinterDialog(const PrinterDialogRequest& request) override {
        printerRequests.push_back(request);
        return printerAnswer;
    }
    QStringList PrinterNames() override { return printers; }

    /// The user confirms the file dialog with this path and filter.
    void ChooseFile(const QString& path, int filterIndex) {
        fileAnswer = {DialogOutcome::Confirmed, 0, path, filterIndex};
    }
    /// The user confirms the printer dialog with this printer.
    void ChoosePrinter(const QString& deviceName, const QString& pdfFile = {}) {
        printerAnswer = {DialogOutcome::Confirmed, 0, deviceName, pdfFile, 1, 1, 1, 1};
    }
    void Cancel() {
        fileAnswer = {};
        printerAnswer = {};
    }

    FileDialogAnswer fileAnswer;
    PrinterDialogAnswer printerAnswer;
    QStringList printers{QStringLiteral("Buero"), QStringLiteral("Keller"),
                         QString::fromLatin1(PdfPrinterName)};
    std::vector<FileDialogRequest> fileRequests;
    std::vector<PrinterDialogRequest> printerRequests;
};

} // namespace rav
