// rav-server's answer to any request, without a socket: the input is the path, the query and
// the Host header on three lines. Every answer is a page or the not-found page, and a league
// request gets from the prepared replies exactly the reply the reply code computes.

#include "core/split_text.h"
#include "fuzz_input.h"
#include "rav-server/prepared_replies.h"
#include "rav-server/replies.h"

#include <cstdlib>
#include <memory>

namespace {

const rav::server::PreparedReplies& Replies() {
    static const rav::server::PreparedReplies replies = [] {
        std::string error;
        std::optional<rav::server::ServerData> data =
            rav::server::LoadServerData(RAV_REPOSITORY_DATA, error);
        if (!data) {
            std::abort();
        }
        return rav::server::PreparedReplies(
            std::make_shared<const rav::server::ServerData>(std::move(*data)));
    }();
    return replies;
}

rav::server::QueryParams ParamsOf(std::string_view query) {
    rav::server::QueryParams params;
    for (const std::string_view pair : rav::SplitText(query, '&')) {
        const std::size_t equals = pair.find('=');
        params.emplace(std::string(pair.substr(0, equals)),
                       equals == std::string_view::npos ? std::string()
                                                        : std::string(pair.substr(equals + 1)));
    }
    return params;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> lines = rav::SplitText(rav::fuzz::AsText(data, size), '\n');
    const std::string_view path = lines[0];
    const rav::server::QueryParams params = ParamsOf(lines.size() > 1 ? lines[1] : "");
    const std::string_view host = lines.size() > 2 ? lines[2] : "";
    const rav::server::PreparedReplies& replies = Replies();
    const rav::server::Reply reply =
        rav::server::AnswerRequest(replies.Data(), path, params, host, "127.0.0.1:8021");
    if (reply.Status != rav::server::StatusOk && reply.Status != rav::server::StatusNotFound) {
        std::abort();
    }
    if (const std::optional<rav::server::LeagueQuery> query =
            rav::server::ParseLeagueQuery(params)) {
        const rav::server::Reply computed = rav::server::LeagueDataReply(replies.Data(), *query);
        const rav::server::Reply& prepared = replies.At(replies.LeagueSlot(*query));
        if (prepared.Body != computed.Body || prepared.Status != computed.Status) {
            std::abort();
        }
    }
    return 0;
}
