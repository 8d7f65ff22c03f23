// The league text as it comes from the network: whatever it holds, parsing fills only the
// league's slots, and the table computed from the result has every team of the league.

#include "core/catalogue.h"
#include "core/standings.h"
#include "data_service/league_data_text.h"
#include "fuzz_input.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = rav::fuzz::AsText(data, size);
    const int league = rav::fuzz::TakeLeague(text);
    static auto season = std::make_unique<rav::SeasonData>();
    rav::NullStatusProgress status;
    rav::ParseLeagueData(*season, text, status, league);
    int matchday = rav::MatchdayCount(league);
    rav::StandingsTable table{};
    rav::ComputeStandings(table, *season, league, matchday, rav::Date{});
    for (int rank = 1; rank <= rav::TeamCount(league); ++rank) {
        if (rav::SlotOfRank(table, rank) < 0) {
            std::abort();
        }
    }
    return 0;
}
