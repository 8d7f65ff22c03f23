#include "prepared_replies.h"

namespace rav::server {

PreparedReplies::PreparedReplies(std::shared_ptr<const ServerData> data)
    : data_(std::move(data)) {
    replies_.push_back(NotFoundReply());
    for (int index = 0; index < MaxLeagues; ++index) {
        const std::int32_t revision = data_->Leagues[static_cast<std::size_t>(index)].Revision;
        // A real revision never has the sign bit set, so -1 always asks for the whole data.
        replies_.push_back(LeagueDataReply(*data_, LeagueQuery{index, -1}));
        replies_.push_back(LeagueDataReply(*data_, LeagueQuery{index, revision}));
    }
}

std::size_t PreparedReplies::LeagueSlot(const LeagueQuery& query) const {
    const auto index = static_cast<std::size_t>(query.LeagueIndex);
    const bool unchanged = query.ClientRevision == data_->Leagues.at(index).Revision;
    return 1 + 2 * index + (unchanged ? 1 : 0);
}

} // namespace rav::server
