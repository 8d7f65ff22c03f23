#pragma once

// The one way the program talks to its data server: a blocking HTTP/1.1 GET of a path. HttpGet
// returns a typed reply (body, status, cause of a failure); HttpGetText folds it into the body
// as ANSI text or the caller's failure text, for the callers that only tell answers from
// failures. Window events keep running while the call waits, so the interface stays live
// during a download; no server can hold the call beyond the time-out setting or make it hold
// more than MaxReplyBytes.

#include "data_service/endpoints.h"
#include "data_service/http_reply.h"
#include "settings/program_settings.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rav {

/// Returned by the text interface on failure, and compared against by its callers.
inline constexpr std::string_view ConnectFailedText = "Verbindung konnte nicht hergestellt werden.";

class HttpClient {
public:
    /// Reads proxy, time-out and identity from the settings at every call, so changes made in
    /// the options window apply to the next request.
    HttpClient(const ProgramSettings& settings, ServerAddress server);
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The body (cut at the first line feed when firstLineOnly is set), or why there is none.
    /// A body shorter than two bytes or holding the server's not-found page is NoAnswer.
    virtual HttpReply HttpGet(std::string_view path, bool firstLineOnly);
    /// HttpGet's body, or failureText on any failure.
    std::string HttpGetText(std::string_view path, bool firstLineOnly,
                            std::string_view failureText);
    virtual bool IsOnline() const;

    /// Asks for every path at once and keeps the replies: the next HttpGet of one of these
    /// paths answers with its kept reply instead of a request of its own. Callers that are
    /// about to request several paths in a row use it to wait for the server once, not once
    /// per path, and drop what they did not take (DropPrefetched), so a later request goes to
    /// the server again.
    void Prefetch(const std::vector<std::string>& paths);
    void DropPrefetched() { prefetched_.clear(); }

    const ServerAddress& Server() const { return server_; }

private:
    const ProgramSettings& settings_;
    ServerAddress server_;
    std::map<std::string, HttpReply, std::less<>> prefetched_;
};

} // namespace rav
