// The league request's reply from the wire to the league: the bytes of the connection go
// through the response reader, the body is judged as an answer and read as a league reply,
// and its data part is parsed. Whatever the server sends, the reader holds no more than its
// limits, ends the same way however the bytes are split into reads, and the rest never
// crashes.

#include "core/catalogue.h"
#include "data_service/http_reply.h"
#include "data_service/http_response_reader.h"
#include "data_service/league_data_text.h"
#include "data_service/league_reply.h"
#include "data_service/server_protocol.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Small limits reach the limit checks with small inputs; the reader takes its limits as
// parameters, so these paths are the ones the real limits take.
constexpr std::size_t MaxHead = 512;
constexpr std::size_t MaxBody = 16 * 1024;

rav::HttpResponseReader Read(std::string_view wire, std::size_t step) {
    rav::HttpResponseReader reader(MaxHead, MaxBody);
    while (!wire.empty() && reader.Current() == rav::HttpResponseReader::State::Reading) {
        const std::size_t count = std::min(step, wire.size());
        reader.Feed(wire.substr(0, count));
        wire.remove_prefix(count);
    }
    reader.Close();
    return reader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view wire = rav::fuzz::AsText(data, size);
    if (wire.empty()) {
        return 0;
    }
    const std::size_t step = static_cast<unsigned char>(wire.front()) % 16 + 1;
    wire.remove_prefix(1);
    const int league = rav::fuzz::TakeLeague(wire);

    const rav::HttpResponseReader whole = Read(wire, wire.size() + 1);
    const rav::HttpResponseReader pieces = Read(wire, step);
    if (whole.Current() != pieces.Current() || whole.Status() != pieces.Status() ||
        whole.Body() != pieces.Body() || whole.Body().size() > MaxBody ||
        whole.Current() == rav::HttpResponseReader::State::Reading) {
        std::abort();
    }
    if (whole.Current() != rav::HttpResponseReader::State::Complete || whole.Status() < 200 ||
        whole.Status() > 299) {
        return 0;
    }

    rav::HttpReply reply{rav::HttpFailure::None, whole.Status(), whole.Body()};
    rav::JudgeAnswerBody(reply, true);
    if (!reply.Ok()) {
        return 0;
    }
    if (reply.Body.size() < 2 || reply.Body.find('\n') != std::string::npos) {
        std::abort();
    }
    const rav::LeagueReply leagueReply = rav::ReadLeagueReply(reply.Body);
    if (leagueReply.Revision &&
        leagueReply.Data.find(rav::RevisionSeparator) != std::string::npos) {
        std::abort();
    }
    static auto season = std::make_unique<rav::SeasonData>();
    rav::NullStatusProgress status;
    rav::ParseLeagueData(*season, leagueReply.Data, status, league);
    return 0;
}
