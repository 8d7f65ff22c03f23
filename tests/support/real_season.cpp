/*
 * Builds a season from the per-league CSV files, passing each one through the server's CSV
 * conversion and then parsing the resulting data text into a single SeasonData. ForgetResultsFrom
 * then undoes results from a given day onwards.
 */
#include "real_season.h"

#include "data_service/feedback.h"
#include "data_service/league_data_text.h"
#include "rav-server/league_csv.h"
#include "rav-server/server_data.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rav::test {

std::unique_ptr<SeasonData> LoadRealSeason() {
    auto season = std::make_unique<SeasonData>();
    NullStatusProgress status;
    for (int league = 0; league < MaxLeagues; ++league) {
        const std::filesystem::path file =
            std::filesystem::path(RAV_REAL_SEASON_DIR) / server::LeagueFileName(league);
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            // A league without a readable file is skipped and stays empty in the season.
            continue;
        }
        std::ostringstream csv;
        csv << in.rdbuf();
        std::string error;
        const auto converted =
            server::ConvertLeagueCsv(league, csv.str(), file.filename().string(), error);
        if (!converted) {
            // A file that cannot be converted throws, which ends the calling test.
            throw std::runtime_error(error);
        }
        ParseLeagueData(*season, converted->DataText, status, league);
    }
    return season;
}

void ForgetResultsFrom(SeasonData& season, Date day) {
    for (LeagueSeason& league : season.Leagues) {
        for (MatchdayMatches& matches : league.Matchdays) {
            for (Match& match : matches) {
                const auto date = KickOffDate(match.KickOff);
                // The comparison counts whole days, so a match on the given day loses its result
                // too; a match without a readable kick-off date keeps its result.
                if (date && std::chrono::sys_days{*date} >= std::chrono::sys_days{day}) {
                    match.Played = false;
                    match.HomeGoals = NoGoals;
                    match.AwayGoals = NoGoals;
                }
            }
        }
    }
}

} // namespace rav::test
