// The reply reader fed with bytes: every framing of a body, replies cut into any pieces, and
// the ways a server can send too much or something that is not HTTP.

#include "data_service/http_response_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rav {
namespace {

using State = HttpResponseReader::State;

// The head limit given to every reader; the two flood cases put HeadLimit bytes into one header
// line, so the head passes the limit whether or not that line ever ends.
constexpr std::size_t HeadLimit = 256;
// With 64, "Content-Length: 65" is one byte too many and fails before any body arrives; chunk size
// hex 41 is 65; hex 20 and 21 are 32 and 33, which together make 65.
constexpr std::size_t BodyLimit = 64;

// One scenario: the bytes fed to a fresh reader, and the state, status and body expected
// afterwards.
struct ReaderCase {
    const char* Name;
    std::string Bytes;
    bool Closed; ///< the connection ends after the bytes
    // Compared with what Close() returns when Closed is set, and otherwise with Current().
    State Expected;
    // Checked for a Failed case only when the reader did obtain a status, so the 200 of "cut in
    // the head" is only checked if the status line was already read.
    int Status;
    std::string Body;
};

// The given header lines must bring their own CRLF; the appended CRLF ends the head. Head("") has
// neither a length nor chunked encoding, so its body runs until the connection closes.
std::string Head(const std::string& headers) {
    return "HTTP/1.1 200 OK\r\n" + headers + "\r\n";
}

TEST(HttpResponseReader, ReadsEveryFramingAndStopsAtEveryFault) {
    // One byte over BodyLimit. The case that uses it is not closed, so TooLarge must come as soon
    // as the 65th byte arrives and not at Close().
    const std::string big(BodyLimit + 1, 'x');
    const std::vector<ReaderCase> cases = {
        {"announced length", Head("Content-Length: 5\r\n") + "hello", false, State::Complete, 200,
         "hello"},
        {"bytes after the announced length are not body", Head("Content-Length: 2\r\n") + "hello",
         false, State::Complete, 200, "he"},
        {"header names in any case, values trimmed", Head("content-LENGTH:  3 \r\n") + "abc", false,
         State::Complete, 200, "abc"},
        {"chunked", Head("Transfer-Encoding: chunked\r\n") + "3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n",
         false, State::Complete, 200, "abcde"},
        {"chunked with trailers",
         Head("Transfer-Encoding: chunked\r\n") + "1\r\na\r\n0\r\nX-T: 1\r\n\r\n", false,
         State::Complete, 200, "a"},
        {"chunked wins over a length",
         Head("Content-Length: 99\r\nTransfer-Encoding: chunked\r\n") + "1\r\na\r\n0\r\n\r\n",
         false, State::Complete, 200, "a"},
        {"to the end of the connection", Head("Connection: close\r\n") + "until closed", true,
         State::Complete, 200, "until closed"},
        {"bare line feeds", "HTTP/1.0 200 OK\nContent-Length: 2\n\nok", false, State::Complete, 200,
         "ok"},
        {"interim reply first",
         "HTTP/1.1 100 Continue\r\n\r\n" + Head("Content-Length: 2\r\n") + "ok", false,
         State::Complete, 200, "ok"},
        {"no body for 204", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Complete, 204, ""},
        {"error status with body", "HTTP/1.1 404 Not Found\r\nContent-Length: 1\r\n\r\nx", false,
         State::Complete, 404, "x"},
        {"still waiting", Head("Content-Length: 5\r\n") + "hel", false, State::Reading, 200, ""},
        {"cut short", Head("Content-Length: 5\r\n") + "hel", true, State::Failed, 200, ""},
        {"cut in the head", "HTTP/1.1 200 OK\r\nContent-Le", true, State::Failed, 200, ""},
        {"chunk cut short", Head("Transfer-Encoding: chunked\r\n") + "5\r\nab", true, State::Failed,
         200, ""},
        {"not HTTP", "hello world\r\n\r\n", false, State::Failed, 0, ""},
        {"status without digits", "HTTP/1.1 2x0 OK\r\n\r\n", false, State::Failed, 0, ""},
        {"header without colon", Head("nonsense\r\n"), false, State::Failed, 200, ""},
        {"length no number", Head("Content-Length: -1\r\n"), false, State::Failed, 200, ""},
        {"chunk size no number", Head("Transfer-Encoding: chunked\r\n") + "zz\r\n", false,
         State::Failed, 200, ""},
        {"chunk without its line end",
         Head("Transfer-Encoding: chunked\r\n") + "1\r\naXY\r\n0\r\n\r\n", false, State::Failed,
         200, ""},
        {"announced length beyond the limit", Head("Content-Length: 65\r\n"), false,
         State::TooLarge, 200, ""},
        {"body beyond the limit by closing", Head("") + big, false, State::TooLarge, 200, ""},
        {"chunk beyond the limit", Head("Transfer-Encoding: chunked\r\n") + "41\r\n", false,
         State::TooLarge, 200, ""},
        {"chunks beyond the limit together",
         Head("Transfer-Encoding: chunked\r\n") + "20\r\n" + std::string(32, 'a') + "\r\n21\r\n",
         false, State::TooLarge, 200, ""},
        {"head beyond the limit", Head("X-Flood: " + std::string(HeadLimit, 'h') + "\r\n"), false,
         State::TooLarge, 200, ""},
        {"endless header line", "HTTP/1.1 200 OK\r\nX: " + std::string(HeadLimit, 'h'), false,
         State::TooLarge, 200, ""},
        {"framing beyond the limit",
         Head("Transfer-Encoding: chunked\r\n") + "1;" + std::string(BodyLimit, 'e') + "\r\n",
         false, State::TooLarge, 200, ""},
    };
    // Each case runs twice, and each run gets a fresh reader, so no state carries over between
    // runs.
    for (const ReaderCase& c : cases) {
        // Whole, and byte by byte: where the pieces end must not matter.
        for (const std::size_t piece : {c.Bytes.size(), std::size_t{1}}) {
            SCOPED_TRACE(std::string(c.Name) + (piece == 1 ? ", byte by byte" : ", whole"));
            HttpResponseReader reader(HeadLimit, BodyLimit);
            // With piece equal to the size this loop runs once; with 1 it runs once per byte.
            // substr shortens the last piece at the end of the bytes.
            for (std::size_t at = 0; at < c.Bytes.size(); at += piece) {
                reader.Feed(std::string_view(c.Bytes).substr(at, piece));
            }
            // Close() tells the reader that no more bytes will come: for "to the end of the
            // connection" this completes the body, and for "cut short" it turns Reading into
            // Failed.
            const State state = c.Closed ? reader.Close() : reader.Current();
            EXPECT_EQ(state, c.Expected);
            // A status is skipped only for a failure that left Status() at 0, meaning no status
            // line was read.
            if (c.Expected != State::Failed || reader.Status() != 0) {
                EXPECT_EQ(reader.Status(), c.Status);
            }
            // The body counts only once the reply is Complete; while Reading it may hold part of
            // the body and is not checked, and Failed or TooLarge must expose none.
            if (state == State::Complete) {
                EXPECT_EQ(reader.Body(), c.Body);
            } else if (state != State::Reading) {
                EXPECT_TRUE(reader.Body().empty());
            }
        }
    }
}

} // namespace
} // namespace rav
