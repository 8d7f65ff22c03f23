/*
 * Builds the HTML export window and runs its export. The constructor lists every league, opens on
 * the given league, fills the team and matchday lists through cmbLiga_Click, then restores the
 * main window's matchday position and connects the signals. Changing the league refills both
 * lists, and the check boxes and the matchday choice decide whether Generate is enabled. Generate
 * gathers the choices, builds the HTML text, asks for a file name, writes the file and only then
 * stores the favourite and closes.
 */
#include "frm_html.h"

#include "components/cls_common_dialog.h"
#include "components/common_dialog_error.h"
#include "core/ansi_text.h"
#include "core/catalogue.h"
#include "core/matchday_search.h"
#include "output/html_fragments.h"
#include "settings/favourites.h"
#include "settings/qt_ansi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace rav {
namespace {

constexpr char HtmlFilter[] =
    "HTML-Dateien (*.html)|*.html|Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*";
// Always the first team entry, so a team's list position minus one is the favourite and -1 means
// none.
constexpr char NoTeamEntry[] = "< Keine >";

template <typename Control>
Control* Named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// Wraps a file name in double quotes for the messages.
std::string Quoted(const std::string& fileName) {
    return "\"" + fileName + "\"";
}

} // namespace

frmHTML::frmHTML(const HtmlExportServices& services, int currentLeague, int matchdayListPosition,
                 QWidget* opener)
    : SecondaryWindow(QStringLiteral("HTML-Export"), opener)
    , services_(services) {
    fraSettings =
        Named(new QGroupBox(QStringLiteral("Einstellungen"), this), QStringLiteral("fraSettings"));
    cmbLiga = Named(new QComboBox(fraSettings), QStringLiteral("cmbLiga"));
    cmbDay = Named(new QComboBox(fraSettings), QStringLiteral("cmbDay"));
    lblTeams = new QLabel(QStringLiteral("Favorisierte Mannschaft:"), fraSettings);
    cmbTeams = Named(new QComboBox(fraSettings), QStringLiteral("cmbTeams"));
    chkExportTable = Named(new QCheckBox(QStringLiteral("Tabelle exportieren"), fraSettings),
                           QStringLiteral("chkExportTable"));
    chkExportDay = Named(new QCheckBox(QStringLiteral("Spieltag exportieren"), fraSettings),
                         QStringLiteral("chkExportDay"));
    chkExportTable->setChecked(true);
    chkExportDay->setChecked(true);

    auto* grid = new QGridLayout(fraSettings);
    grid->addWidget(cmbLiga, 0, 0);
    grid->addWidget(cmbDay, 0, 1);
    grid->addWidget(lblTeams, 1, 0, 1, 2);
    grid->addWidget(cmbTeams, 2, 0, 1, 2);
    grid->addWidget(chkExportTable, 3, 0);
    grid->addWidget(chkExportDay, 3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    cmdGenerate =
        Named(new QPushButton(QStringLiteral("Exportieren"), this), QStringLiteral("cmdGenerate"));
    cmdCancel =
        Named(new QPushButton(QStringLiteral("Abbrechen"), this), QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdCancel);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(12, 12, 12, 12);
    window->addWidget(fraSettings);
    window->addLayout(buttons);

    // League ids run from 0 to MaxLeagues - 1 in order, so the list position is the league id.
    for (int league = 0; league < MaxLeagues; ++league) {
        cmbLiga->addItem(ToQString(LeagueName(league, false)));
    }
    cmbLiga->setCurrentIndex(currentLeague);
    cmbLiga_Click();
    // Refilling drops the matchday cmbLiga_Click chose; the refilled list starts on its first
    // entry, and a valid position from the main window replaces it.
    FillMatchdayList(cmbLiga->currentIndex());
    if (matchdayListPosition >= 0 && matchdayListPosition < cmbDay->count()) {
        cmbDay->setCurrentIndex(matchdayListPosition);
    }
    chkExport_Click();

    // activated fires only on the user's choice, so the setCurrentIndex calls above ran no
    // handler.
    connect(cmbLiga, &QComboBox::activated, this, &frmHTML::cmbLiga_Click);
    connect(chkExportTable, &QCheckBox::clicked, this, &frmHTML::chkExport_Click);
    connect(chkExportDay, &QCheckBox::clicked, this, &frmHTML::chkExport_Click);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmHTML::cmdGenerate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmHTML::reject);
    FixSizeForWidth(380);
}

void frmHTML::cmbLiga_Click() {
    const int league = cmbLiga->currentIndex();
    cmbTeams->clear();
    cmbTeams->addItem(QString::fromLatin1(NoTeamEntry));
    // Slots without a catalogue name are left out of the list.
    for (int slot = 0; slot < MaxTeamSlots; ++slot) {
        if (!CatalogueTeamName(league, slot).empty()) {
            cmbTeams->addItem(ToQString(CatalogueTeamName(league, slot)));
        }
    }
    // A stored favourite that is no entry of the list selects no team.
    const int position = StoredFavourite(services_.Store, league) + 1;
    // A stored favourite f takes position f + 1: -1 gives 0, the "< Keine >" entry, and 2 gives 3.
    cmbTeams->setCurrentIndex(position >= 0 && position < cmbTeams->count() ? position : 0);

    FillMatchdayList(league);
    if (cmbDay->count() > 0) {
        const int current = FindCurrentMatchday(services_.Season, league, false, services_.Today);
        // The current matchday counts from 1 and is capped at the list length: matchday 5 of 34
        // selects position 4, 40 selects 33, the last, and 0 gives -1, no selection, which leaves
        // Generate disabled.
        cmbDay->setCurrentIndex(std::min(current, cmbDay->count()) - 1);
    }
    chkExport_Click();
}

void frmHTML::FillMatchdayList(int leagueId) {
    cmbDay->clear();
    // Matchday m takes list position m - 1.
    for (int matchday = 1; matchday <= PresentMatchdayCount(services_.Season, leagueId);
         ++matchday) {
        cmbDay->addItem(ToQString(ShortMatchdayEntry(matchday)));
    }
}

void frmHTML::chkExport_Click() {
    // Without a matchday (a league without fixtures) there is nothing to export either.
    cmdGenerate->setEnabled((chkExportTable->isChecked() || chkExportDay->isChecked()) &&
                            cmbDay->currentIndex() >= 0);
}

void frmHTML::cmdGenerate_Click() {
    HtmlExportChoice choice;
    choice.LeagueId = cmbLiga->currentIndex();
    choice.MatchdayIndex = cmbDay->currentIndex();
    // Team position minus one, so "< Keine >" gives -1.
    choice.Favourite = cmbTeams->currentIndex() - 1;
    choice.ExportTable = chkExportTable->isChecked();
    choice.ExportMatchday = chkExportDay->isChecked();
    const std::string text = HtmlExportText(services_.Season, choice, services_.Homepage);

    clsCommonDialog dialog(services_.Dialogs);
    dialog.Filter = HtmlFilter;
    try {
        // When ShowSave reports false, nothing is written and nothing is stored.
        if (!dialog.ShowSave({})) {
            return;
        }
    } catch (const CommonDialogError& error) {
        services_.Ui.ShowMessage(MessageIcon::Exclamation,
                                 "Der Dateidialog konnte nicht angezeigt werden: " +
                                     std::string(error.Description()));
        return;
    }
    // The chosen name passes through CorrectedHtmlFileName before writing, and the messages show
    // that corrected name.
    const std::string fileName = CorrectedHtmlFileName(dialog.Filename);
    const FileWriteResult written = WriteHtmlFile(ToQString(fileName), text);
    if (!written.Written) {
        services_.Ui.ShowMessage(
            MessageIcon::Exclamation,
            "Die Datei " + Quoted(fileName) +
                " konnte nicht geschrieben werden: " + ToAnsi(written.Problem));
        // After a failed write the window stays open and the favourite is not stored.
        return;
    }
    services_.Ui.ShowMessage(MessageIcon::Information,
                             "Daten erfolgreich nach " + Quoted(fileName) + " exportiert.");
    StoreFavourite(services_.Store, choice.LeagueId, choice.Favourite);
    accept();
}

void frmHTML::showEvent(QShowEvent* event) {
    SecondaryWindow::showEvent(event);
    // Centres only on shows the program causes, not on spontaneous ones from the window system,
    // and only after the base class has handled the show.
    if (!event->spontaneous()) {
        CentreFrameOverOpener();
    }
}

void frmHTML::CentreFrameOverOpener() {
    if (Opener() == nullptr) {
        return;
    }
    // Uses the opener's top-level window. Example: an opener frame at 100,100 of 800 by 600 and an
    // own frame of 380 by 300 move to 310,250.
    const QRect opener = Opener()->window()->frameGeometry();
    const QRect own = frameGeometry();
    move(opener.left() + (opener.width() - own.width()) / 2,
         opener.top() + (opener.height() - own.height()) / 2);
}

void RunHtmlExportWindow(const HtmlExportServices& services, int currentLeague,
                         int matchdayListPosition, QWidget* opener,
                         const std::function<void(QDialog&)>& runModal) {
    frmHTML window(services, currentLeague, matchdayListPosition, opener);
    // The window lives on the stack and is gone when the modal run returns; without a runModal it
    // runs with exec.
    if (runModal) {
        runModal(window);
    } else {
        window.exec();
    }
}

} // namespace rav
