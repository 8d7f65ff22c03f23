#pragma once

// A main window over a small season built in code: league 6 with three matchdays (the first
// played, the second half played, the third to come), league 3 (11 teams) with one matchday,
// every other league without fixtures. Settings go to a temporary folder; messages and opened
// addresses are recorded instead of shown, and the printer dialog is answered by a script.

#include "components/scripted_dialogs.h"
#include "core/catalogue.h"
#include "core/season_data.h"
#include "data_service/http_client.h"
#include "main_window/frm_main.h"
#include "settings/program_settings.h"
#include "settings/qt_ansi.h"
#include "settings/settings_store.h"
#include "windows/ui_services.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rav::test {

class RecordingUi final : public UiServices {
public:
    struct Message {
        MessageIcon Icon;
        std::string Text;
    };
    void ShowMessage(MessageIcon icon, std::string_view text, std::string_view) override {
        Messages.push_back({icon, std::string(text)});
    }
    void OpenUrl(const QString& url, const QString&) override { Urls.push_back(url); }

    std::vector<Message> Messages;
    std::vector<QString> Urls;
};

/// "DD.MM.YY hh:mm" of a September 2020 day.
inline std::string SeptemberKickOff(int day) {
    return (day < 10 ? "0" : "") + std::to_string(day) + ".09.20 14:00";
}

/// Matchday d (1..3) of league 6 on the 5th, 12th and 19th of September: team (k + d) % 21
/// at home against (20 - k + d) % 21. Matchday 1 ends 1:0 everywhere, on matchday 2 the
/// first five matches end 2:2, matchday 3 is still to come.
inline void FillSeason(SeasonData& season) {
    for (int league = 0; league < MaxLeagues; ++league) {
        LoadTeams(season.League(league).Teams, league);
        for (auto& matchday : season.League(league).Matchdays) {
            matchday.fill(Match::Cleared());
        }
    }
    for (int d = 1; d <= 3; ++d) {
        for (int k = 0; k < MatchesPerMatchday(6); ++k) {
            Match& match = season.MatchAt(6, d, k);
            match.HomeTeam = CatalogueTeamName(6, (k + d) % 21);
            match.AwayTeam = CatalogueTeamName(6, (20 - k + d) % 21);
            match.KickOff = SeptemberKickOff(5 + 7 * (d - 1));
            match.Played = d == 1 || (d == 2 && k < 5);
            match.HomeGoals = match.Played ? (d == 1 ? 1 : 2) : NoGoals;
            match.AwayGoals = match.Played ? (d == 1 ? 0 : 2) : NoGoals;
        }
    }
    for (int k = 0; k < MatchesPerMatchday(3); ++k) {
        Match& match = season.MatchAt(3, 1, k);
        match.HomeTeam = CatalogueTeamName(3, k);
        match.AwayTeam = CatalogueTeamName(3, 10 - k);
        match.KickOff = SeptemberKickOff(6);
        match.Played = true;
        match.HomeGoals = 3;
        match.AwayGoals = static_cast<std::int16_t>(k);
    }
}

inline Date FixedToday() {
    using namespace std::chrono;
    return year{2020} / September / day{12};
}

/// 10:00 on the fixed day, for printouts.
inline QDateTime FixedNow() {
    return {QDate(2020, 9, 12), QTime(10, 0)};
}

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        qputenv("XDG_CONFIG_HOME", configDir_.path().toUtf8());
        store_ = std::make_unique<SettingsStore>();
        season_ = std::make_unique<SeasonData>();
        FillSeason(*season_);
        // Nothing listens on port 1: these tests never reach a server.
        http_ = std::make_unique<HttpClient>(settings_, ServerAddress{"127.0.0.1", 1});
        window_ = MakeWindow(*http_);
    }

    /// A window over the fixture's season that records modal windows instead of showing them.
    std::unique_ptr<frmMain> MakeWindow(HttpClient& http, CommandWindows windows = {},
                                        std::function<Date()> today = FixedToday) {
        return std::make_unique<frmMain>(MainWindowServices{
            .Season = *season_,
            .Store = *store_,
            .Settings = settings_,
            .Http = http,
            .Ui = ui_,
            .Dialogs = dialogs_,
            .Today = std::move(today),
            .Now = [] { return FixedNow(); },
            .RunModal = [this](QDialog&) { ++modalWindows_; },
            .Windows = std::move(windows),
        });
    }

    /// The state after start-up: both league lists filled, league 6 shown.
    void ShowLeagues(int league = 6) {
        window_->ClearLeagueLists();
        for (int l = 0; l < MaxLeagues; ++l) {
            window_->AddLeagueEntry(QString::number(l), l);
        }
        window_->SetCurrentLeague(league);
        window_->SelectLeagueEntry(0, league);
        window_->UpdateData(league);
    }

    /// A control of the window by its object name; fails the test when there is none.
    template <typename T = QWidget>
    T* Find(const QString& name) {
        T* control = window_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    template <typename T = QWidget>
    T* Find(const char* name) {
        return Find<T>(QString::fromLatin1(name));
    }
    template <typename T = QWidget>
    T* Find(const char* name, int index) {
        return Find<T>(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index));
    }

    QTemporaryDir configDir_;
    std::unique_ptr<SettingsStore> store_;
    ProgramSettings settings_;
    std::unique_ptr<SeasonData> season_;
    std::unique_ptr<HttpClient> http_;
    RecordingUi ui_;
    ScriptedDialogs dialogs_;
    int modalWindows_ = 0;
    std::unique_ptr<frmMain> window_;
};

} // namespace rav::test
