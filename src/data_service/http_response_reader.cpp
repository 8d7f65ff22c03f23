/*
 * Parses an HTTP/1.x response incrementally. Feed appends bytes and runs Step until more input is
 * needed or a final state is reached, and Close ends a body that runs to the end of the
 * connection. part_ records where the parser is: the status line, header lines, a fixed, chunked
 * or to-the-end body, chunk framing, or the trailer. Stop moves to Done with a final state and
 * drops the pending bytes, and also the body unless the state is Complete. Head lines count
 * against maxHeadBytes, while body and chunk framing each count separately against maxBodyBytes.
 */
#include "http_response_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace rav {
namespace {

// The unsigned char parameter keeps tolower defined for bytes above 0x7F.
std::string Lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view Trimmed(std::string_view text) {
    // Only spaces and tabs are trimmed; a stray CR was already removed by ReadLine.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Signs, leading whitespace, trailing characters and overflow all fail; in base 10, "1a" gives
// nothing.
std::optional<std::size_t> Number(std::string_view text, int base) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

HttpResponseReader::HttpResponseReader(std::size_t maxHeadBytes, std::size_t maxBodyBytes)
    : maxHeadBytes_(maxHeadBytes)
    , maxBodyBytes_(maxBodyBytes) {}

HttpResponseReader::State HttpResponseReader::Feed(std::string_view bytes) {
    // Once a final state is reached, further bytes are ignored.
    if (state_ != State::Reading) {
        return state_;
    }
    pending_.append(bytes);
    // Steps run until one needs more bytes or a step ends the response, so a single Feed can
    // complete several lines and body parts.
    while (state_ == State::Reading && Step()) {
    }
    return state_;
}

HttpResponseReader::State HttpResponseReader::Close() {
    if (state_ == State::Reading) {
        // Only a to-the-end body completes on close. A short fixed-length body, unfinished chunks
        // or an unfinished head all fail.
        Stop(part_ == Part::ToTheEnd ? State::Complete : State::Failed);
    }
    return state_;
}

// One step of the response; false when it needs more bytes.
bool HttpResponseReader::Step() {
    std::string line;
    switch (part_) {
    case Part::StatusLine:
    case Part::HeaderLine:
    case Part::ChunkSize:
    case Part::ChunkEnd:
    case Part::Trailer:
        // False either while waiting for a line feed or after ReadLine has stopped with TooLarge;
        // in both cases the Feed loop ends.
        if (!ReadLine(line)) {
            return false;
        }
        if (part_ == Part::StatusLine) {
            TakeStatusLine(line);
        } else if (part_ == Part::HeaderLine) {
            TakeHeaderLine(line);
        } else if (part_ == Part::ChunkSize) {
            TakeChunkSize(line);
        } else if (part_ == Part::ChunkEnd) {
            if (line.empty()) {
                part_ = Part::ChunkSize;
            } else {
                Stop(State::Failed);
            }
        } else if (line.empty()) {
            Stop(State::Complete);
        }
        return true;
    case Part::FixedBody:
    case Part::ChunkData:
        if (pending_.empty()) {
            return false;
        }
        // At most remaining_ bytes are taken, so bytes after a chunk stay pending for its framing
        // line.
        TakeBody(std::min(remaining_, pending_.size()));
        return true;
    case Part::ToTheEnd:
        if (pending_.empty()) {
            return false;
        }
        // A to-the-end body takes everything pending; TakeBody's limit is its only bound.
        TakeBody(pending_.size());
        return true;
    case Part::Done:
        break;
    }
    return false;
}

// A line of the head or of the chunk framing, without its line end. Head lines count against
// the head limit, framing lines (chunk sizes, their line ends, trailers) against the body
// limit, so neither endless header lines nor endless tiny chunks pass.
bool HttpResponseReader::ReadLine(std::string& line) {
    const bool head = part_ == Part::StatusLine || part_ == Part::HeaderLine;
    std::size_t& used = head ? headBytes_ : framingBytes_;
    const std::size_t limit = head ? maxHeadBytes_ : maxBodyBytes_;
    // A line's count includes its LF.
    const std::size_t end = pending_.find('\n');
    const std::size_t length = end == std::string::npos ? pending_.size() : end + 1;
    // The limit is checked before the line is complete, so a line without an end is stopped early.
    // Example: a head limit of 8192 with 8000 used and 300 pending bytes without LF gives
    // TooLarge.
    if (used + length > limit) {
        Stop(State::TooLarge);
        return false;
    }
    if (end == std::string::npos) {
        return false;
    }
    used += length;
    line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    // The CR is optional, so a bare LF also ends a line.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

void HttpResponseReader::TakeStatusLine(std::string_view line) {
    // "HTTP/1.x NNN reason"
    if (!line.starts_with("HTTP/1.") || line.size() < 12 || line[8] != ' ') {
        Stop(State::Failed);
        return;
    }
    // The three characters must all be decimal digits, so "2x0" fails.
    const auto status = Number(line.substr(9, 3), 10);
    if (!status || (line.size() > 12 && line[12] != ' ')) {
        Stop(State::Failed);
        return;
    }
    status_ = static_cast<int>(*status);
    // Resetting here means headers of an interim 1xx response do not carry over to the final one.
    chunked_ = false;
    lengthKnown_ = false;
    part_ = Part::HeaderLine;
}

void HttpResponseReader::TakeHeaderLine(std::string_view line) {
    if (line.empty()) {
        StartBody();
        return;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        Stop(State::Failed);
        return;
    }
    // Header names are compared in lower case; values only have surrounding blanks removed.
    const std::string name = Lower(Trimmed(line.substr(0, colon)));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (name == "transfer-encoding") {
        // Any value containing "chunked" in any case switches to chunked framing, and a later
        // Transfer-Encoding header overrides an earlier one.
        chunked_ = Lower(value).find("chunked") != std::string::npos;
    } else if (name == "content-length") {
        // An unreadable Content-Length fails the response; when the header appears twice, the
        // later value wins.
        const auto length = Number(value, 10);
        if (!length) {
            Stop(State::Failed);
            return;
        }
        lengthKnown_ = true;
        remaining_ = *length;
    }
}

void HttpResponseReader::StartBody() {
    // The order of these tests decides between competing headers: chunked framing wins over
    // Content-Length, and 204 and 304 have no body whatever the headers say.
    if (status_ >= 100 && status_ <= 199) {
        part_ = Part::StatusLine; // an interim response; the real one follows
    } else if (status_ == 204 || status_ == 304) {
        Stop(State::Complete);
    } else if (chunked_) {
        part_ = Part::ChunkSize;
    } else if (!lengthKnown_) {
        part_ = Part::ToTheEnd;
    } else if (remaining_ > maxBodyBytes_) {
        // A declared length above the limit stops before any body byte is read.
        Stop(State::TooLarge);
    } else if (remaining_ == 0) {
        Stop(State::Complete);
    } else {
        part_ = Part::FixedBody;
    }
}

void HttpResponseReader::TakeChunkSize(std::string_view line) {
    // Chunk extensions after ';' are ignored.
    const std::string_view digits = Trimmed(line.substr(0, line.find(';')));
    const auto size = Number(digits, 16);
    if (!size) {
        Stop(State::Failed);
    } else if (*size == 0) {
        // A zero-size chunk ends the data; trailer lines follow.
        part_ = Part::Trailer;
    } else if (*size > maxBodyBytes_ - body_.size()) {
        Stop(State::TooLarge);
    } else {
        remaining_ = *size;
        part_ = Part::ChunkData;
    }
}

void HttpResponseReader::TakeBody(std::size_t count) {
    // For a to-the-end body this is the only size limit.
    if (body_.size() + count > maxBodyBytes_) {
        Stop(State::TooLarge);
        return;
    }
    body_.append(pending_, 0, count);
    pending_.erase(0, count);
    // A to-the-end body has no remaining_ count to decrease.
    if (part_ == Part::ToTheEnd) {
        return;
    }
    remaining_ -= count;
    if (remaining_ == 0) {
        if (part_ == Part::ChunkData) {
            // A finished chunk must be followed by an empty line before the next size line.
            part_ = Part::ChunkEnd;
        } else {
            Stop(State::Complete);
        }
    }
}

void HttpResponseReader::Stop(State state) {
    state_ = state;
    part_ = Part::Done;
    // Pending bytes are dropped, which is why later Feed calls return at once.
    pending_.clear();
    if (state != State::Complete) {
        // The body survives only a Complete stop, so callers never see a partial body.
        body_.clear();
    }
}

} // namespace rav
