#pragma once

// The HTML export window: league, matchday and favourite team, which of the two fragments to
// write, then the save dialog and the file. It opens on the main window's league and
// matchday with the league's stored favourite; the favourite is stored again only after a
// file was written, so cancelling or a failed write leaves the store as it was.

#include "components/common_dialog_seam.h"
#include "core/calendar.h"
#include "core/season_data.h"
#include "data_service/endpoints.h"
#include "settings/settings_store.h"
#include "windows/secondary_window.h"
#include "windows/ui_services.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace rav {

/// What the window works with; owned by the caller.
struct HtmlExportServices {
    const SeasonData& Season;
    SettingsStore& Store;
    UiServices& Ui;
    CommonDialogSeam& Dialogs;
    /// Today's date, for the league's current matchday.
    Date Today = rav::Today();
    /// Address the fragments load their pictures from.
    std::string Homepage = HomepageUrl();
};

class frmHTML : public SecondaryWindow {
    Q_OBJECT
public:
    /// matchdayListPosition: the position of the main window's matchday list.
    frmHTML(const HtmlExportServices& services, int currentLeague, int matchdayListPosition,
            QWidget* opener);

    void cmbLiga_Click();
    void FillMatchdayList(int leagueId);
    void chkExport_Click();
    void cmdGenerate_Click();

    QGroupBox* fraSettings = nullptr;
    QComboBox* cmbLiga = nullptr;
    QComboBox* cmbDay = nullptr;
    QLabel* lblTeams = nullptr;
    QComboBox* cmbTeams = nullptr;
    QCheckBox* chkExportTable = nullptr;
    QCheckBox* chkExportDay = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Centres the window's outer frame over the opener's outer frame.
    void CentreFrameOverOpener();

    HtmlExportServices services_;
};

/// Opens the window modally over the opener: runModal shows it (the main window passes its
/// own, tests one that does not block).
void RunHtmlExportWindow(const HtmlExportServices& services, int currentLeague,
                         int matchdayListPosition, QWidget* opener,
                         const std::function<void(QDialog&)>& runModal);

} // namespace rav
