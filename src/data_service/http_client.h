#pragma once

// The one way the program talks to its data server: a blocking HTTP/1.1 GET of a path that
// returns the body as ANSI text, or the caller's failure text on any failure. Callers tell
// failures from answers by comparing with the failure text they passed. Window events keep
// running while the call waits, so the interface stays live during a download.

#include "data_service/endpoints.h"
#include "settings/program_settings.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace rav {

/// Returned by every server operation on failure, and compared against by every caller.
inline constexpr std::string_view ConnectFailedText = "Verbindung konnte nicht hergestellt werden.";

class HttpClient {
public:
    /// Reads proxy, time-out and identity from the settings at every call, so changes made in
    /// the options window apply to the next request.
    HttpClient(const ProgramSettings& settings, ServerAddress server);
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    virtual std::string HttpGetText(std::string_view path, bool firstLineOnly,
                                    std::string_view failureText);
    virtual bool IsOnline() const;

    const ServerAddress& Server() const { return server_; }

private:
    const ProgramSettings& settings_;
    ServerAddress server_;
};

} // namespace rav
