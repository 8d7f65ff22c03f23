#pragma once

// Reads one HTTP/1.1 response from the bytes as they arrive, holding no more than the limits
// allow: the status line and header lines together at most a head limit, the body at most a
// body limit, whether its length is announced, chunked, or runs to the end of the connection.
// It sees only bytes, no socket, so every way a server can misbehave can be fed to it.

#include <cstddef>
#include <string>
#include <string_view>

namespace rav {

class HttpResponseReader {
public:
    enum class State {
        Reading,  ///< more bytes are needed
        Complete, ///< the response is whole
        Failed,   ///< not HTTP, or cut short
        TooLarge, ///< the head or the body exceeded its limit
    };

    HttpResponseReader(std::size_t maxHeadBytes, std::size_t maxBodyBytes);

    /// Takes the next bytes of the connection.
    State Feed(std::string_view bytes);
    /// The connection has ended: completes a body that runs to the end.
    State Close();

    State Current() const { return state_; }
    /// The status of the final response, 0 before its status line.
    int Status() const { return status_; }
    /// The body as far as it has been read.
    const std::string& Body() const { return body_; }

private:
    enum class Part {
        StatusLine,
        HeaderLine,
        FixedBody,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailer,
        ToTheEnd,
        Done
    };

    bool Step();
    bool ReadLine(std::string& line);
    void TakeStatusLine(std::string_view line);
    void TakeHeaderLine(std::string_view line);
    void StartBody();
    void TakeChunkSize(std::string_view line);
    void TakeBody(std::size_t count);
    void Stop(State state);

    std::size_t maxHeadBytes_;
    std::size_t maxBodyBytes_;
    State state_ = State::Reading;
    Part part_ = Part::StatusLine;
    std::string pending_;
    std::size_t headBytes_ = 0;
    std::size_t framingBytes_ = 0;
    std::size_t remaining_ = 0;
    int status_ = 0;
    bool chunked_ = false;
    bool lengthKnown_ = false;
    std::string body_;
};

} // namespace rav
