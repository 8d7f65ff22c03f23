/*
 * Tests clsCommonDialog against ScriptedDialogs, a scripted user that records every file and
 * printer request and answers with prepared choices. A bar-separated Filter is turned into a
 * NUL-separated list that ends in three NULs, and FiltersOf reads it back into description/pattern
 * pairs for the request. ShowOpen, ShowSave and ShowPrinter send one request each and write the
 * answer back into the dialog's properties, including Filename, FileTitle, FilterIndex, InitDir
 * and DeviceName. With PrinterDefault set, a printer choice can also replace the global
 * CurrentPrinter, so the printer fixture clears it around each test. A failed dialog throws
 * CommonDialogError.
 */
#include "components/cls_common_dialog.h"
#include "components/common_dialog_error.h"
#include "components/printer_choice.h"
#include "scripted_dialogs.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>

namespace rav {
namespace {

using namespace std::string_literals;

// Three description/pattern pairs. FilterExtension counts them from 1: 1 is HTML, 2 is text and 3
// is all files.
const std::string ExportFilter =
    "HTML-Dateien (*.html)|*.html|Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*";

TEST(CommonDialogFilter, ConvertsBarsToNulAndClosesTheList) {
    EXPECT_EQ(ConvertedFilter("Text (*.txt)|*.txt"), "Text (*.txt)\0*.txt\0\0\0"s);
    // A trailing bar adds no empty pair; the result is the same as without it.
    EXPECT_EQ(ConvertedFilter("Text (*.txt)|*.txt|"), "Text (*.txt)\0*.txt\0\0\0"s);
    const std::vector<FileFilter> filters = FiltersOf(ConvertedFilter(ExportFilter));
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[1],
              (FileFilter{QStringLiteral("Textdateien (*.txt)"), QStringLiteral("*.txt")}));
    EXPECT_EQ(filters[2].Pattern, QStringLiteral("*.*"));
}

TEST(CommonDialogFilter, ExtensionOfTheChosenPattern) {
    const std::string converted = ConvertedFilter(ExportFilter);
    // Index 0 and index 4 lie outside the three pairs and give an empty extension.
    EXPECT_EQ(FilterExtension(converted, 0), "");
    EXPECT_EQ(FilterExtension(converted, 1), ".html");
    EXPECT_EQ(FilterExtension(converted, 2), ".txt");
    EXPECT_EQ(FilterExtension(converted, 4), "");
    // The pattern " rav " is trimmed to "rav" with no dot added, whereas "*.html" gives ".html".
    EXPECT_EQ(FilterExtension(ConvertedFilter("Daten| rav "), 1), "rav");
}

TEST(CommonDialogProperties, StartWithTheirInitialValues) {
    ScriptedDialogs user;
    // Constructing the dialog asks the user nothing; only the Show methods and Action do.
    const clsCommonDialog dialog(user);
    EXPECT_EQ(dialog.Orientation, 0);
    EXPECT_TRUE(dialog.CancelError);
    EXPECT_EQ(dialog.FilterIndex, 0);
    EXPECT_EQ(dialog.MaxFileSize, 256);
    EXPECT_EQ(dialog.Copies, 1);
    EXPECT_EQ(dialog.FromPage, 1);
    EXPECT_EQ(dialog.ToPage, 1);
    EXPECT_EQ(dialog.Min, 1);
    EXPECT_EQ(dialog.Max, 1);
    EXPECT_EQ(dialog.FontSize, 10);
    EXPECT_FALSE(dialog.PrinterDefault);
    EXPECT_TRUE(dialog.Filter.empty() && dialog.Filename.empty() && dialog.DeviceName.empty());
}

TEST(CommonDialogOpen, AsksWithTheConvertedFilterAndReadsTheChoiceBack) {
    ScriptedDialogs user;
    // Scripts the user's answer: this path, chosen with the second filter.
    user.ChooseFile(QStringLiteral("/home/fan/daten/saison.rav"), 2);
    clsCommonDialog dialog(user);
    dialog.Filter = "Alle|*.*|RAV-Dateien (*.rav)|*.rav";
    dialog.FilterIndex = 2;
    dialog.DialogTitle = "Daten importieren";
    dialog.InitDir = "/tmp";

    // The directory passed to ShowOpen takes precedence over InitDir: the request uses it, and
    // InitDir is updated to it.
    EXPECT_TRUE(dialog.ShowOpen("/home/fan/daten"));

    ASSERT_EQ(user.fileRequests.size(), 1u);
    const FileDialogRequest& asked = user.fileRequests.front();
    EXPECT_EQ(asked.Kind, FileDialogKind::Open);
    EXPECT_EQ(asked.Title, QStringLiteral("Daten importieren"));
    EXPECT_EQ(asked.InitialDirectory, QStringLiteral("/home/fan/daten"));
    EXPECT_EQ(asked.FilterIndex, 2);
    ASSERT_EQ(asked.Filters.size(), 2u);
    // After the call the Filter property holds the converted NUL-separated form, not the
    // bar-separated text that was assigned.
    EXPECT_EQ(dialog.Filter, "Alle\0*.*\0RAV-Dateien (*.rav)\0*.rav\0\0\0"s);
    EXPECT_EQ(dialog.InitDir, "/home/fan/daten");
    EXPECT_EQ(dialog.Filename, "/home/fan/daten/saison.rav");
    // FileTitle is the file-name part of Filename, without the folder.
    EXPECT_EQ(dialog.FileTitle, "saison.rav");
    EXPECT_EQ(dialog.FilterIndex, 2);
}

TEST(CommonDialogOpen, DefaultsToAllFilesAndTheCurrentDirectory) {
    ScriptedDialogs user;
    clsCommonDialog dialog(user);
    dialog.ShowOpen();
    ASSERT_EQ(user.fileRequests.size(), 1u);
    const FileDialogRequest& asked = user.fileRequests.front();
    // Without InitDir or an argument, the request starts in the process's current directory, and
    // InitDir stays empty.
    EXPECT_EQ(asked.InitialDirectory, QDir::currentPath());
    ASSERT_EQ(asked.Filters.size(), 1u);
    EXPECT_EQ(asked.Filters[0].Description, QStringLiteral("Alle Dateien (*.*)"));
    EXPECT_TRUE(dialog.InitDir.empty());
}

// typed is the user's answer, filterIndex the filter the user chose, defaultExt the DefaultExt
// property, and filename the Filename expected afterwards.
struct SaveCase {
    const char* typed;
    int filterIndex;
    const char* defaultExt;
    const char* filename;
};

class CommonDialogSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(CommonDialogSave, AppendsTheChosenFiltersExtension) {
    const SaveCase& c = GetParam();
    ScriptedDialogs user;
    user.ChooseFile(QString::fromUtf8(c.typed), c.filterIndex);
    clsCommonDialog dialog(user);
    dialog.Filter = ExportFilter;
    dialog.DefaultExt = c.defaultExt;

    EXPECT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.Filename, c.filename);
    EXPECT_EQ(dialog.FilterIndex, c.filterIndex);
    ASSERT_EQ(user.fileRequests.size(), 1u);
    EXPECT_EQ(user.fileRequests.front().Kind, FileDialogKind::Save);
    // No DialogTitle was set, so the request carries an empty title.
    EXPECT_TRUE(user.fileRequests.front().Title.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, CommonDialogSave,
    ::testing::Values(SaveCase{"/web/tabelle", 1, "", "/web/tabelle.html"},
                      SaveCase{"/web/liste.txt", 2, "", "/web/liste.txt"},
                      SaveCase{"/web/x.html", 1, "", "/web/x.html.html"},
                      SaveCase{"/web/x.htm", 1, "", "/web/x.htm"}, SaveCase{"ab", 2, "", "ab.txt"},
                      SaveCase{"ab", 1, "", "ab.html.html"},
                      // The all-files pattern gives no usable extension.
                      SaveCase{"/web/notizen", 3, "", "/web/notizen"},
                      SaveCase{"/web/daten", 3, "rav", "/web/daten.rav"},
                      SaveCase{"/web/daten.rav", 3, ".rav", "/web/daten.rav"},
                      SaveCase{"/web/seite", 1, "htm", "/web/seite.html.htm"}));

TEST(CommonDialogSaveTitle, ExcludesTheAppendedExtension) {
    ScriptedDialogs user;
    user.ChooseFile(QStringLiteral("/web/tabelle"), 1);
    clsCommonDialog dialog(user);
    dialog.Filter = ExportFilter;
    dialog.ShowSave();
    // FileTitle comes from the name the user typed, so the ".html" added to Filename does not
    // appear in it.
    EXPECT_EQ(dialog.FileTitle, "tabelle");
}

TEST(CommonDialogCancel, ResultFollowsCancelErrorAndLeavesNoName) {
    // On cancel, each Show method returns false when CancelError is set and true otherwise. Both
    // Filename and DeviceName are cleared, even when Filename was set beforehand.
    for (const bool cancelError : {true, false}) {
        ScriptedDialogs user;
        user.Cancel();
        clsCommonDialog dialog(user);
        dialog.CancelError = cancelError;
        dialog.Filter = ExportFilter;
        dialog.FilterIndex = 1;
        dialog.Filename = "/web/alt";
        dialog.DefaultExt = "html";
        EXPECT_EQ(dialog.ShowSave(), !cancelError);
        EXPECT_EQ(dialog.Filename, "") << "CancelError " << cancelError;
        EXPECT_EQ(dialog.ShowPrinter(), !cancelError);
        EXPECT_EQ(dialog.DeviceName, "");
    }
}

TEST(CommonDialogAction, RunsTheNumberedDialogOnly) {
    ScriptedDialogs user;
    clsCommonDialog dialog(user);
    // The numbers 3 and 0 start no dialog; only the named actions do.
    dialog.Action(3);
    dialog.Action(0);
    EXPECT_TRUE(user.fileRequests.empty());
    EXPECT_TRUE(user.printerRequests.empty());
    dialog.Action(CommonDialogAction::Open);
    dialog.Action(CommonDialogAction::Save);
    dialog.Action(CommonDialogAction::Printer);
    ASSERT_EQ(user.fileRequests.size(), 2u);
    EXPECT_EQ(user.fileRequests[0].Kind, FileDialogKind::Open);
    EXPECT_EQ(user.fileRequests[1].Kind, FileDialogKind::Save);
    EXPECT_EQ(user.printerRequests.size(), 1u);
}

class CommonDialogPrinter : public ::testing::Test {
protected:
    // CurrentPrinter is global, so it is cleared before and after each test to keep one test's
    // choice out of the next.
    void SetUp() override { CurrentPrinter() = {}; }
    void TearDown() override { CurrentPrinter() = {}; }
    ScriptedDialogs user;
};

TEST_F(CommonDialogPrinter, ReadsTheChosenPrinterBack) {
    user.printerAnswer = {DialogOutcome::Confirmed, 0, QStringLiteral("Keller"), {}, 2, 1, 3, 4};
    clsCommonDialog dialog(user);
    dialog.Copies = 2;
    dialog.Max = 9;
    // The request carries the dialog's Copies and Max. The answer's device, orientation, page
    // range and copies are written back into the dialog.
    EXPECT_TRUE(dialog.ShowPrinter());
    ASSERT_EQ(user.printerRequests.size(), 1u);
    EXPECT_EQ(user.printerRequests[0].Copies, 2);
    EXPECT_EQ(user.printerRequests[0].Max, 9);
    EXPECT_EQ(dialog.DeviceName, "Keller");
    EXPECT_EQ(dialog.Orientation, 2);
    EXPECT_EQ(dialog.FromPage, 1);
    EXPECT_EQ(dialog.ToPage, 3);
    EXPECT_EQ(dialog.Copies, 4);
    // Without PrinterDefault, the global printer stays as the fixture left it.
    EXPECT_TRUE(CurrentPrinter().DeviceName.isEmpty()) << "PrinterDefault was off";
}

TEST_F(CommonDialogPrinter, PrinterDefaultMakesTheChoiceTheApplicationsPrinter) {
    user.printerAnswer = {DialogOutcome::Confirmed, 0, QStringLiteral("Keller"), {}, 2, 1, 1, 3};
    clsCommonDialog dialog(user);
    dialog.PrinterDefault = true;
    EXPECT_TRUE(dialog.ShowPrinter());
    EXPECT_EQ(CurrentPrinter().DeviceName, QStringLiteral("Keller"));
    EXPECT_EQ(CurrentPrinter().Copies, 3);
    EXPECT_EQ(CurrentPrinter().Orientation, 2);

    // Choosing the PDF printer with an output file makes CurrentPrinter print to that PDF.
    user.ChoosePrinter(QString::fromLatin1(PdfPrinterName), QStringLiteral("/tmp/t.pdf"));
    clsCommonDialog pdf(user);
    pdf.PrinterDefault = true;
    EXPECT_TRUE(pdf.ShowPrinter());
    EXPECT_TRUE(CurrentPrinter().PrintsToPdf());
    EXPECT_EQ(CurrentPrinter().OutputFileName, QStringLiteral("/tmp/t.pdf"));
}

TEST_F(CommonDialogPrinter, PrinterOutsideTheCollectionStaysUnselected) {
    // "keller" is a name the printer collection lacks. The dialog still reports it, but the global
    // printer is left unset.
    user.ChoosePrinter(QStringLiteral("keller"));
    clsCommonDialog dialog(user);
    dialog.PrinterDefault = true;
    EXPECT_TRUE(dialog.ShowPrinter());
    EXPECT_EQ(dialog.DeviceName, "keller");
    EXPECT_TRUE(CurrentPrinter().DeviceName.isEmpty());
}

TEST(CommonDialogErrors, FailuresRaiseTheirNumberSourceAndText) {
    struct Case {
        int code;
        const char* text;
    };
    // Each failure code maps to its own text, and the unknown code 77 gives an empty text. Both
    // the printer action and the save action throw the same error.
    for (const Case c :
         {Case{-1, "The function could not open the dialog box."},
          Case{0x1007, "The function could not find any printers."},
          Case{0x3002, "The function was provided with or received an invalid filename."},
          Case{77, ""}}) {
        ScriptedDialogs user;
        user.printerAnswer.Outcome = DialogOutcome::Failed;
        user.printerAnswer.ErrorCode = c.code;
        user.fileAnswer.Outcome = DialogOutcome::Failed;
        user.fileAnswer.ErrorCode = c.code;
        clsCommonDialog dialog(user);
        for (int action : {CommonDialogAction::Printer, CommonDialogAction::Save}) {
            try {
                dialog.Action(action);
                // Reached only when Action returns instead of throwing.
                ADD_FAILURE() << "no error raised for " << c.code;
            } catch (const CommonDialogError& error) {
                EXPECT_EQ(error.Number(), c.code);
                EXPECT_EQ(error.Source(), "CommonDialog");
                EXPECT_EQ(error.Description(), c.text);
            }
        }
    }
}

} // namespace
} // namespace rav
