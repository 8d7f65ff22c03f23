/*
 * Builds the three command windows as callbacks that open a modal window for the league the main
 * window shows. Each callback captures the service objects by reference and keeps a copy of the
 * Today callable. It calls Today at each opening, so the date is read when a window opens, not
 * when the callbacks are built.
 */
#include "command_windows.h"

#include "windows/frm_export.h"
#include "windows/frm_html.h"
#include "windows/frm_stats.h"

namespace rav {

CommandWindows ProgramCommandWindows(const MainWindowServices& services) {
    CommandWindows windows;
    windows.Statistics = [&season = services.Season, &store = services.Store,
                          today = services.Today](const CommandContext& context) {
        // The window lives on the stack for the modal run and is destroyed when the callback
        // returns.
        frmStats window(season, context.Shown.LeagueId, store, &context.Opener, today());
        context.RunModal(window);
    };
    windows.HtmlExport = [&season = services.Season, &store = services.Store, &ui = services.Ui,
                          &dialogs = services.Dialogs,
                          today = services.Today](const CommandContext& context) {
        const HtmlExportServices html{
            .Season = season, .Store = store, .Ui = ui, .Dialogs = dialogs, .Today = today()};
        // The shown matchday is passed one lower, so matchday 5 arrives as 4.
        RunHtmlExportWindow(html, context.Shown.LeagueId, context.Shown.Matchday - 1,
                            &context.Opener, context.RunModal);
    };
    windows.DataExport = [&store = services.Store, &settings = services.Settings, &ui = services.Ui,
                          &dialogs = services.Dialogs](const CommandContext& context) {
        const DataFileWindowServices data{.Store = store,
                                          .Settings = settings,
                                          .Loader = context.Loader,
                                          .Ui = ui,
                                          .UpdateData = context.RedrawLeague,
                                          .AskYesNo = AskYesNoBox,
                                          .Dialogs = dialogs};
        RunDataFileWindow(data, &context.Opener, context.RunModal);
    };
    return windows;
}

} // namespace rav
