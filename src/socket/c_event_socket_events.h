#pragma once

// The events of a CEventSocket. An object hands them to one handler, which overrides the ones
// it cares about; each event names the socket it comes from, so one handler can serve several
// sockets (a listener and the connections it accepted, for example). A handler may call any
// member of the socket, also CloseSck, and may even destroy it; the socket checks for that
// before it goes on.

#include <cstdint>
#include <string>

namespace rav {

class CEventSocket;

class CEventSocketEvents {
public:
    virtual ~CEventSocketEvents() = default;

    /// The peer closed the connection; the socket stays open until the handler calls CloseSck.
    virtual void CloseSck(CEventSocket&) {}
    virtual void Connect(CEventSocket&) {}
    /// A listening socket was connected to; Accept(requestID) on a closed socket takes the
    /// connection, otherwise it is closed when the handler returns.
    virtual void ConnectionRequest(CEventSocket&, std::int32_t /*requestID*/) {}
    /// TCP: bytes now waiting in the receive buffer (all of them, not only the new ones).
    /// UDP: the size of the datagram waiting.
    virtual void DataArrival(CEventSocket&, std::int32_t /*bytesTotal*/) {}
    /// A failure that happened asynchronously. cancelDisplay starts true; setting it to false
    /// shows the description in a message box titled with the source. The number is 32 bits
    /// wide so that the library's own numbers (40006 and up) arrive intact.
    virtual void Error(CEventSocket&, std::int32_t /*number*/, std::string& /*description*/,
                       std::int32_t /*sCode*/, const std::string& /*source*/,
                       const std::string& /*helpFile*/, std::int32_t /*helpContext*/,
                       bool& /*cancelDisplay*/) {}
    virtual void SendComplete(CEventSocket&) {}
    virtual void SendProgress(CEventSocket&, std::int32_t /*bytesSent*/,
                              std::int32_t /*bytesRemaining*/) {}
};

} // namespace rav
