// A correction record from the network or the cache: a record that parses is written back to
// the same correction in both forms.

#include "core/split_text.h"
#include "core/team_corrections.h"
#include "fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = rav::fuzz::AsText(data, size);
    const std::optional<rav::TeamCorrection> correction =
        rav::ParseCorrectionFields(rav::SplitText(text, '|'));
    if (!correction) {
        return 0;
    }
    const std::string league = rav::CorrectionLeagueRecord(*correction);
    const std::string cache = rav::CorrectionCacheRecord(*correction);
    if (rav::ParseCorrectionFields(rav::SplitText(league, '|')) != correction ||
        rav::ParseCorrectionFields(rav::SplitText(cache, ';')) != correction) {
        std::abort();
    }
    return 0;
}
