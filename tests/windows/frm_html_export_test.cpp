// The HTML export window and the data file window in real widgets: what they offer, what they
// write, what they store and what they say, with a scripted user at the file dialogs.

#include "components/scripted_dialogs.h"
#include "core/ansi_text.h"
#include "data_service/league_cache.h"
#include "output/data_file.h"
#include "output/html_fragments.h"
#include "output/print_fixture.h"
#include "settings/favourites.h"
#include "settings/qt_ansi.h"
#include "settings/settings_keys.h"
#include "window_fixture.h"
#include "windows/frm_export.h"
#include "windows/frm_html.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace rav {
namespace {

// Passed both to the window and to Expected, so the written file and the expected text are built
// from the same homepage.
const std::string Homepage = "http://rav.example/";
// The current date given to the window; choosing a league in the window then selects that league's
// second matchday.
const Date MatchdayTwoWeek =
    Date{std::chrono::year(2020), std::chrono::September, std::chrono::day(28)};

// Gives "<missing>" when the file cannot be opened, so a comparison fails visibly instead of
// matching an empty expected text.
std::string ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

void ClickBox(QCheckBox* box) {
    // A real click, unlike setChecked, goes through the box's own click handling, so the window
    // reacts as it would to a user; it lands 6 pixels from the left edge at half height, where the
    // indicator is.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) {
        entries << list->itemText(i);
    }
    return entries;
}

class HtmlWindowTest : public WindowTest {
protected:
    // Built fresh for each window from the fixture's season, store, ui and scripted dialogs, plus
    // the fixed date and homepage.
    HtmlExportServices Services() {
        return {season, store, ui, dialogs, MatchdayTwoWeek, Homepage};
    }
    std::string Expected(const HtmlExportChoice& choice) const {
        // The written file must hold the export text followed by CRLF.
        return HtmlExportText(season, choice, Homepage) + "\r\n";
    }
    QString Target(const char* name) const { return files.filePath(QString::fromUtf8(name)); }

    SeasonData season = test::PrintSeason();
    ScriptedDialogs dialogs;
    QTemporaryDir files;
};

TEST_F(HtmlWindowTest, OpensOnTheMainWindowsChoiceWithTheStoredFavourite) {
    // Favourite 3 for league 0 shows at list position 4, because position 0 is "< Keine >" and
    // team n sits at position n + 1.
    StoreFavourite(store, 0, 3);
    frmHTML window(Services(), 0, 0, &opener);
    EXPECT_EQ(window.windowTitle(), SecondaryCaption(QStringLiteral("HTML-Export")));
    EXPECT_EQ(window.cmbLiga->count(), 8);
    EXPECT_EQ(window.cmbLiga->currentText(), QStringLiteral("1. Bundesliga"));
    EXPECT_EQ(Entries(window.cmbDay),
              (QStringList{QStringLiteral("1. Spieltag"), QStringLiteral("2. Spieltag")}));
    EXPECT_EQ(window.cmbDay->currentIndex(), 0);
    // 19 entries: "< Keine >" plus 18 teams.
    ASSERT_EQ(window.cmbTeams->count(), 19);
    EXPECT_EQ(window.cmbTeams->itemText(0), QStringLiteral("< Keine >"));
    EXPECT_EQ(window.cmbTeams->itemText(1), QString::fromUtf8("1. FC Köln"));
    EXPECT_EQ(window.cmbTeams->currentIndex(), 4);
    EXPECT_TRUE(window.chkExportTable->isChecked());
    EXPECT_TRUE(window.chkExportDay->isChecked());
    EXPECT_TRUE(window.cmdGenerate->isEnabled());

    // Choosing a league selects its current matchday; one without fixtures offers nothing.
    StoreFavourite(store, 2, -1);
    window.cmbLiga->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand to make the window reload.
    Q_EMIT window.cmbLiga->activated(2);
    EXPECT_EQ(window.cmbTeams->count(), 21);
    EXPECT_EQ(window.cmbTeams->currentIndex(), 0);
    // League 2 has no fixtures in the print season, so no matchday is offered and Generate is
    // disabled.
    EXPECT_EQ(window.cmbDay->count(), 0);
    EXPECT_FALSE(window.cmdGenerate->isEnabled());
    window.cmbLiga->setCurrentIndex(0);
    Q_EMIT window.cmbLiga->activated(0);
    // Back on league 0, the matchday follows the date rather than the starting position 0, and
    // favourite 3 is selected again.
    EXPECT_EQ(window.cmbDay->currentIndex(), 1);
    EXPECT_EQ(window.cmbTeams->currentIndex(), 4);
}

TEST_F(HtmlWindowTest, StoredFavouriteSelectsItsEntry) {
    struct Case {
        const char* Stored;
        int Position;
    };
    for (const Case& c :
         {Case{nullptr, 1}, Case{"-1", 0}, Case{"17", 18}, Case{"18", 0}, Case{"x", 1}}) {
        if (c.Stored != nullptr) {
            // The store keeps values between iterations; the case without a value comes first,
            // before anything is stored.
            store.SaveSettingValue(SectionHtml, FavouriteKey(0), c.Stored);
        }
        frmHTML window(Services(), 0, 1, &opener);
        EXPECT_EQ(window.cmbTeams->currentIndex(), c.Position) << (c.Stored ? c.Stored : "none");
    }
}

TEST_F(HtmlWindowTest, ClearingBothBoxesDisablesTheExport) {
    frmHTML window(Services(), 0, 1, &opener);
    window.show();
    // With only the table box cleared the matchday is still exported; only clearing both disables
    // Generate.
    ClickBox(window.chkExportTable);
    EXPECT_TRUE(window.cmdGenerate->isEnabled());
    ClickBox(window.chkExportDay);
    EXPECT_FALSE(window.cmdGenerate->isEnabled());
    ClickBox(window.chkExportTable);
    EXPECT_TRUE(window.cmdGenerate->isEnabled());
}

TEST_F(HtmlWindowTest, ANameTypedWithItsExtensionIsWrittenOnceAndTheFavouriteStored) {
    frmHTML window(Services(), 0, 1, &opener);
    window.cmbTeams->setCurrentIndex(2);
    // The scripted dialog answers the next file request with this name, which already ends in
    // .html.
    dialogs.ChooseFile(Target("x.html"), 1);
    window.cmdGenerate->click();

    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& request = dialogs.fileRequests[0];
    EXPECT_EQ(request.Kind, FileDialogKind::Save);
    // The save dialog opens with no preset name and no flags, offering three filters with HTML
    // first.
    EXPECT_EQ(request.FileName, QString());
    EXPECT_EQ(request.Flags, 0);
    ASSERT_EQ(request.Filters.size(), 3u);
    EXPECT_EQ(request.Filters[0],
              (FileFilter{QStringLiteral("HTML-Dateien (*.html)"), QStringLiteral("*.html")}));

    // List position 2 is team 1, which is both written into the export and stored as the
    // favourite.
    EXPECT_EQ(ReadFile(Target("x.html")), Expected({0, 1, 1, true, true}));
    EXPECT_FALSE(QFile::exists(Target("x.html.html")));
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(ui.Messages[0].Icon, MessageIcon::Information);
    EXPECT_EQ(ui.Messages[0].Text,
              "Daten erfolgreich nach \"" + ToAnsi(Target("x.html")) + "\" exportiert.");
    EXPECT_EQ(StoredFavourite(store, 0), 1);
    // A successful export accepts the dialog, unlike the failures in the tests below.
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(HtmlWindowTest, OnlyTheMatchdayWithoutFavourite) {
    frmHTML window(Services(), 0, 0, &opener);
    window.show();
    // Position 0 exports without a favourite, which is stored as "-1", and the file is written
    // under exactly the chosen name with no extension added.
    window.cmbTeams->setCurrentIndex(0);
    ClickBox(window.chkExportTable);
    dialogs.ChooseFile(Target("spieltag"), 3);
    window.cmdGenerate->click();
    const std::string written = ReadFile(Target("spieltag"));
    EXPECT_EQ(written.rfind("<!-- Spieltag START -->", 0), 0u);
    EXPECT_EQ(written, Expected({0, 0, -1, false, true}));
    EXPECT_EQ(store.GetSettingValue(SectionHtml, FavouriteKey(0), "<absent>"), "-1");
}

TEST_F(HtmlWindowTest, CancelOrAFailedWriteStoresNothingAndStaysOpen) {
    frmHTML window(Services(), 0, 1, &opener);
    window.show();
    window.cmbTeams->setCurrentIndex(5);

    // Cancelling the save dialog writes nothing and shows no message.
    dialogs.Cancel();
    window.cmdGenerate->click();
    EXPECT_TRUE(ui.Messages.empty());

    // The chosen name is a folder: nothing can be written there.
    QDir(files.path()).mkdir(QStringLiteral("ordner"));
    dialogs.ChooseFile(Target("ordner"), 3);
    window.cmdGenerate->click();
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(ui.Messages[0].Icon, MessageIcon::Exclamation);
    EXPECT_NE(ui.Messages[0].Text.find("konnte nicht geschrieben werden"), std::string::npos);

    EXPECT_TRUE(window.isVisible());
    // The favourite is stored only after a successful write; closing with Escape stores none
    // either.
    EXPECT_EQ(store.GetSettingValue(SectionHtml, FavouriteKey(0), "<absent>"), "<absent>");
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(store.GetSettingValue(SectionHtml, FavouriteKey(0), "<absent>"), "<absent>");
}

class DataFileWindowTest : public WindowTest {
protected:
    // Members are built in declaration order, so http, status and season exist before loader
    // receives them; moving loader above them would hand it unbuilt objects.
    DataFileWindowTest()
        : http(settings)
        , loader(season, store, settings, http, status, ui) {}

    DataFileWindowServices Services() {
        // The redraw callback counts calls in updates, and the question callback records each text
        // and answers with answerYes; "/opt/rav" is the folder every file dialog must start in.
        return {store,
                settings,
                loader,
                ui,
                [this] { ++updates; },
                [this](std::string_view text) {
                    questions.emplace_back(text);
                    return answerYes;
                },
                dialogs,
                QStringLiteral("/opt/rav")};
    }
    QString Target(const char* name) const { return files.filePath(QString::fromUtf8(name)); }

    OfflineHttp http;
    NullStatusProgress status;
    SeasonData season;
    LeagueLoader loader;
    ScriptedDialogs dialogs;
    QTemporaryDir files;
    std::vector<std::string> questions;
    bool answerYes = true;
    int updates = 0;
};

TEST_F(DataFileWindowTest, ButtonsFollowThePathsAsTheyAreTyped) {
    frmExport window(Services(), &opener);
    EXPECT_EQ(window.windowTitle(), SecondaryCaption(QStringLiteral("Datei Im-/Export")));
    EXPECT_FALSE(window.cmdExportFile->isEnabled());
    EXPECT_FALSE(window.cmdImportFile->isEnabled());
    EXPECT_TRUE(window.lblFileExists->isHidden());

    struct ExportCase {
        QString Text;
        bool Enabled;
    };
    for (const ExportCase& c :
         {ExportCase{QStringLiteral("daten.rav"), false}, ExportCase{QStringLiteral("/ab"), false},
          ExportCase{QStringLiteral("/abc"), true},
          ExportCase{QStringLiteral("neu/x.rav"), true}}) {
        window.txtFile[1]->clear();
        // Typed key by key, whereas the import box below is filled with setText; the buttons must
        // follow both kinds of change.
        QTest::keyClicks(window.txtFile[1], c.Text);
        EXPECT_EQ(window.cmdExportFile->isEnabled(), c.Enabled) << c.Text.toStdString();
    }

    QFile existing(Target("da.rav"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    struct ImportCase {
        QString Text;
        bool Enabled;
        bool NoticeShown;
    };
    // An existing file enables import; a folder or a missing file disables it and shows the
    // notice; an empty box disables it and hides the notice.
    for (const ImportCase& c :
         {ImportCase{Target("da.rav"), true, false}, ImportCase{files.path(), false, true},
          ImportCase{Target("fehlt.rav"), false, true}, ImportCase{QString(), false, false}}) {
        window.txtFile[0]->setText(c.Text);
        EXPECT_EQ(window.cmdImportFile->isEnabled(), c.Enabled) << c.Text.toStdString();
        EXPECT_EQ(!window.lblFileExists->isHidden(), c.NoticeShown) << c.Text.toStdString();
    }
}

TEST_F(DataFileWindowTest, OffersToCreateAMissingFolder) {
    frmExport window(Services(), &opener);
    const QString target = Target("neu/tief/daten.rav");
    window.txtFile[1]->setText(target);

    // Declining creates nothing and shows no message.
    answerYes = false;
    window.cmdExportFile->click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Der Pfad \"" + ToAnsi(Target("neu/tief/")) +
                                "\" existiert nicht. Soll dieser angelegt werden?");
    EXPECT_FALSE(QFileInfo::exists(Target("neu")));
    EXPECT_TRUE(ui.Messages.empty());

    answerYes = true;
    window.cmdExportFile->click();
    // The export writes exactly DataFileText for the current store.
    EXPECT_EQ(ReadFile(target), DataFileText(store));
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(ui.Messages[0].Text, "Die Daten wurden erfolgreich exportiert.");

    // The folder exists now: no question, the file is simply replaced.
    window.cmdExportFile->click();
    // The count stays at 2: the declined click and the accepted one asked, the third found the
    // folder and asked nothing.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(ui.Messages.size(), 2u);
}

TEST_F(DataFileWindowTest, ImportAppliesTheFileAndRedrawsTheMainWindow) {
    // A league cache and a proxy setting are exported, then the proxy is changed, so the import
    // has a visible value to restore.
    SaveLeagueCache(store, test::PrintSeason(), 0);
    WriteSetting(store, ProxyAddressKey, "proxy.example");
    const std::string path = ToAnsi(Target("daten.rav"));
    ASSERT_TRUE(ExportDataFile(store, path, ui));
    WriteSetting(store, ProxyAddressKey, "anders");
    ui.Messages.clear();

    frmExport window(Services(), &opener);
    window.show();
    window.txtFile[0]->setText(ToQString(path));
    window.cmdImportFile->click();
    // The import restores both the stored setting and the in-memory settings, loads the cached
    // matches into the season, redraws the main window once, and leaves the window open.
    EXPECT_EQ(ReadSetting(store, ProxyAddressKey), "proxy.example");
    EXPECT_EQ(settings.ProxyAddress, "proxy.example");
    EXPECT_EQ(season.MatchAt(0, 2, 0).HomeGoals, 10);
    EXPECT_EQ(updates, 1);
    ASSERT_FALSE(ui.Messages.empty());
    EXPECT_EQ(ui.Messages.back().Text, "Daten wurden erfolgreich importiert.");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(DataFileWindowTest, BrowsingFillsTheBoxOfItsFrame) {
    frmExport window(Services(), &opener);
    dialogs.ChooseFile(QStringLiteral("/home/jo/alt.rav"), 1);
    window.cmdBrowseForFile[0]->click();
    EXPECT_EQ(window.txtFile[0]->text(), QStringLiteral("/home/jo/alt.rav"));

    // A save name without an extension gets ".rav" appended, and the export button then becomes
    // enabled.
    dialogs.ChooseFile(QStringLiteral("/home/jo/neu"), 1);
    window.cmdBrowseForFile[1]->click();
    EXPECT_EQ(window.txtFile[1]->text(), QStringLiteral("/home/jo/neu.rav"));
    EXPECT_TRUE(window.cmdExportFile->isEnabled());

    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[0].Kind, FileDialogKind::Open);
    EXPECT_EQ(dialogs.fileRequests[1].Kind, FileDialogKind::Save);
    for (const FileDialogRequest& request : dialogs.fileRequests) {
        EXPECT_EQ(request.InitialDirectory, QStringLiteral("/opt/rav"));
        EXPECT_EQ(request.Filters,
                  (std::vector<FileFilter>{
                      {QStringLiteral("RAV-Daten Datei (*.rav)"), QStringLiteral("*.rav")},
                      {QStringLiteral("Alle Dateien (*.*)"), QStringLiteral("*.*")}}));
    }

    // Cancelling the browse dialog leaves the box's text unchanged.
    dialogs.Cancel();
    window.cmdBrowseForFile[1]->click();
    EXPECT_EQ(window.txtFile[1]->text(), QStringLiteral("/home/jo/neu.rav"));
}

} // namespace
} // namespace rav
