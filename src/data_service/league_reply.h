#pragma once

// The body of the data server's answer to a league request, read the way the protocol reads
// it: toggled back to text, then split at the revision separator into the data part (league
// text or one of the markers) and the revision the server holds.

#include <optional>
#include <string>
#include <string_view>

namespace rav {

struct LeagueReply {
    /// The decoded data part: league text, a marker, or a short status reply.
    std::string Data;
    /// The server's revision of the league, when the reply carried exactly one readable one.
    std::optional<int> Revision;
};

LeagueReply ReadLeagueReply(std::string_view body);

} // namespace rav
