#include "league_reply.h"

#include "core/number_text.h"
#include "data_service/server_protocol.h"
#include "settings/text_scrambling.h"

namespace rav {

LeagueReply ReadLeagueReply(std::string_view body) {
    LeagueReply result{Toggle128Text(body), std::nullopt};
    if (result.Data == EmptyLeagueMarker || result.Data == BlockedMarker) {
        return result;
    }
    const std::size_t first = result.Data.find(RevisionSeparator);
    if (first == std::string::npos) {
        return result;
    }
    const std::string_view revisionPart =
        std::string_view(result.Data).substr(first + RevisionSeparator.size());
    // Exactly two parts carry a revision. One that is not an integer is ignored rather than
    // stored as a number it is not.
    if (revisionPart.find(RevisionSeparator) == std::string_view::npos) {
        result.Revision = ParseInteger(revisionPart);
    }
    result.Data.resize(first);
    return result;
}

} // namespace rav
