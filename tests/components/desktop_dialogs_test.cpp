// The real Qt dialogs behind clsCommonDialog, answered by a timer in the role of the user.

#include "components/cls_common_dialog.h"
#include "components/printer_choice.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace rav {
namespace {

// Runs the action on the modal dialog of the given type as soon as it is open.
template <typename Dialog>
void WhenOpen(std::function<void(Dialog&)> action) {
    // The timer has no parent and deletes itself with deleteLater once it has found its dialog. It
    // fires inside the modal dialog's own event loop, which is why it can act on the open dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // qobject_cast yields null while no modal widget of the wanted type is active, so polling
        // continues every 10 ms until the dialog appears.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            // The timer is stopped before the action runs, so the action runs once even if
            // accepting the dialog processes further events.
            action(*dialog);
        }
    });
    timer->start();
}

TEST(DesktopFileDialog, SaveReturnsTheTypedNameAndTheChosenFilter) {
    QTemporaryDir dir;
    QStringList shownFilters;
    WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
        shownFilters = dialog.nameFilters();
        // Index 1 picks the second filter, the text files.
        dialog.selectNameFilter(shownFilters.value(1));
        dialog.selectFile(QStringLiteral("liste"));
        static_cast<QDialog&>(dialog).accept();
    });
    clsCommonDialog save(DesktopDialogs());
    // Filters are given as description|pattern pairs. The second description has no pattern in
    // parentheses, and the expectation below shows that " (*.txt)" is appended to it.
    save.Filter = "HTML-Dateien (*.html)|*.html|Textdateien|*.txt";
    save.FilterIndex = 1;
    ASSERT_TRUE(save.ShowSave(dir.path().toStdString()));
    EXPECT_EQ(shownFilters, (QStringList{QStringLiteral("HTML-Dateien (*.html)"),
                                         QStringLiteral("Textdateien (*.txt)")}));
    // FilterIndex counts from 1: choosing the second filter reports 2.
    EXPECT_EQ(save.FilterIndex, 2);
    // The typed name "liste" gets the chosen filter's extension and the start directory's path.
    // FileTitle keeps only the bare name.
    EXPECT_EQ(save.Filename, dir.filePath(QStringLiteral("liste.txt")).toStdString());
    EXPECT_EQ(save.FileTitle, "liste");
}

TEST(DesktopFileDialog, CancelledOpenLeavesNoName) {
    WhenOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    clsCommonDialog open(DesktopDialogs());
    open.Filename = "/alt/datei.rav";
    EXPECT_FALSE(open.ShowOpen());
    // Cancelling clears a Filename set before the call.
    EXPECT_EQ(open.Filename, "");
}

TEST(DesktopPrinterDialog, OffersThePdfPrinterAndReportsTheChoice) {
    QTemporaryDir dir;
    WhenOpen<QPrintDialog>([&](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(dir.filePath(QStringLiteral("druck.pdf")));
        dialog.accept();
    });
    clsCommonDialog printer(DesktopDialogs());
    ASSERT_TRUE(printer.ShowPrinter());
    EXPECT_EQ(printer.DeviceName, PdfPrinterName);
    EXPECT_EQ(printer.Orientation, 1);
    // The PDF printer also appears in the list of printer names the desktop dialogs report.
    EXPECT_TRUE(DesktopDialogs().PrinterNames().contains(QString::fromLatin1(PdfPrinterName)));
}

} // namespace
} // namespace rav
