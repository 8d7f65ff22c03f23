// Applying the results typed into the panel's boxes: into the season, onto the screen and
// into the cache.

#include "core/catalogue.h"
#include "data_service/league_cache.h"
#include "data_service/store_messages.h"
#include "main_window/frm_main.h"
#include "main_window/matchday_panel.h"
#include "main_window/result_boxes.h"
#include "main_window/result_entry.h"

#include <QComboBox>

namespace rav {

void frmMain::ApplyResults() {
    int matchday = dayLists_[0]->currentIndex() + 1;
    const int league = currentLeague_;
    if (matchday < 1 || !IsLeagueId(league)) {
        return;
    }
    ApplyResultTexts(services_.Season, league, matchday, panel_->Results().Texts());
    ShowMatchday(league, matchday);
    if (!SaveLeagueCache(services_.Store, services_.Season, league)) {
        // The results stay typed in, so applying again saves them once the disk allows it.
        ShowSaveFailedMessage(services_.Store, services_.Ui);
        return;
    }
    panel_->MarkPendingChanges(false);
}

} // namespace rav
