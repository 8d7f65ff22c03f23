// The cache text as it comes back from the settings file, which anyone can edit: reading never
// fails in any other way than returning false, and a text that reads is written back in a
// form that reads to the same league.

#include "data_service/league_cache.h"
#include "fuzz_input.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = rav::fuzz::AsText(data, size);
    const int league = rav::fuzz::TakeLeague(text);
    static auto first = std::make_unique<rav::SeasonData>();
    static auto second = std::make_unique<rav::SeasonData>();
    if (!rav::ReadLeagueCacheText(text, first->League(league), league)) {
        return 0;
    }
    const std::string written = rav::LeagueCacheText(*first, league);
    if (!rav::ReadLeagueCacheText(written, second->League(league), league) ||
        second->League(league).Matchdays != first->League(league).Matchdays) {
        std::abort();
    }
    return 0;
}
