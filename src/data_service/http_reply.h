#pragma once

// What one GET to the data server came to: the body and status when it worked, and otherwise
// the reason it did not. Code that must react differently to a refused proxy and an overloaded
// server decides on this; the text interface of HttpClient folds it into one failure text.

#include <string>
#include <string_view>

namespace rav {

enum class HttpFailure {
    None,
    /// No network, the host unknown or unreachable, or the connection broke.
    NoConnection,
    /// The whole transfer, connect to last byte, took longer than the time-out setting.
    TimedOut,
    /// The server answered with a status outside 200..299.
    HttpStatus,
    /// The reply grew beyond its limits: a body beyond MaxReplyBytes, or a head (status and
    /// header lines) beyond what any real reply needs.
    BodyTooLarge,
    /// The proxy could not be reached or would not take the credentials.
    ProxyRefused,
    /// A body that is no answer: shorter than two bytes, or the server's not-found page.
    NoAnswer,
};

struct HttpReply {
    HttpFailure Failure = HttpFailure::None;
    /// The HTTP status, 0 when none arrived.
    int Status = 0;
    /// The body as ANSI bytes; empty on failure.
    std::string Body;

    bool Ok() const { return Failure == HttpFailure::None; }
};

/// Judges the body of a transfer that worked as an answer of the data server: with
/// firstLineOnly only its first line counts. A body shorter than two bytes or the server's
/// not-found page is no answer; the reply then fails with NoAnswer and an empty body.
void JudgeAnswerBody(HttpReply& reply, bool firstLineOnly);

/// A short English name of the cause, for logs and the command-line tool's diagnostics.
std::string_view HttpFailureName(HttpFailure failure);

} // namespace rav
