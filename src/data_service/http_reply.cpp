/*
 * Judges the bodies of transfers that worked and gives the failure causes short names for logs.
 */
#include "http_reply.h"

#include "server_protocol.h"

#include <algorithm>

namespace rav {

void JudgeAnswerBody(HttpReply& reply, bool firstLineOnly) {
    if (!reply.Ok()) {
        return;
    }
    if (firstLineOnly) {
        // find returns npos when the body has no line feed, so min keeps the whole body; "ab\ncd"
        // becomes "ab". A CR before the LF stays in the body.
        reply.Body.resize(std::min(reply.Body.size(), reply.Body.find('\n')));
    }
    // "ok\n" cut to "ok" passes, while a one-byte body such as "1" fails with NoAnswer.
    if (reply.Body.size() < 2 || reply.Body.find(NotFoundText) != std::string::npos) {
        reply.Failure = HttpFailure::NoAnswer;
        reply.Body.clear();
    }
}

std::string_view HttpFailureName(HttpFailure failure) {
    switch (failure) {
    case HttpFailure::None:
        return "none";
    case HttpFailure::NoConnection:
        return "no connection";
    case HttpFailure::TimedOut:
        return "timed out";
    case HttpFailure::HttpStatus:
        return "HTTP status";
    case HttpFailure::BodyTooLarge:
        return "body too large";
    case HttpFailure::ProxyRefused:
        return "proxy refused";
    case HttpFailure::NoAnswer:
        return "no answer";
    }
    // Reached only for a value outside the listed enumerators.
    return "unknown";
}

} // namespace rav
