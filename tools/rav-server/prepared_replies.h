#pragma once

// Every league reply there can be, built once when the data is loaded: a league request is
// then a lookup instead of scrambling kilobytes of text per request. A reload builds a new
// object; requests in flight keep the one they started with.

#include "replies.h"
#include "server_data.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace rav::server {

class PreparedReplies {
public:
    explicit PreparedReplies(std::shared_ptr<const ServerData> data);

    const ServerData& Data() const { return *data_; }

    /// Position of the reply to a league request: At(LeagueSlot(query)) is the same reply as
    /// LeagueDataReply(Data(), query).
    std::size_t LeagueSlot(const LeagueQuery& query) const;
    static constexpr std::size_t NotFoundSlot = 0;

    /// The prepared replies, valid as long as this object lives.
    const Reply& At(std::size_t slot) const { return replies_.at(slot); }
    std::size_t Count() const { return replies_.size(); }

private:
    std::shared_ptr<const ServerData> data_;
    std::vector<Reply> replies_; ///< not found, then per league: whole data, no change
};

} // namespace rav::server
