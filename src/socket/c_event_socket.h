#pragma once

// CEventSocket: an event-driven TCP or UDP socket on a non-blocking system socket. Nothing a
// member does waits for the network: Connect starts a connect (after an asynchronous host-name
// look-up when the host is not a dotted address) and returns; what happens later arrives as
// events on the handler (CEventSocketEvents) while the thread's Qt event loop runs. The
// process-wide module (mod_event_socket.h) watches the sockets and routes every event to the
// object its handle belongs to.
//
// Data goes out through a send queue: SendData appends to it and sends what the system takes;
// the rest follows on write events, in order. Data that arrives is appended to a receive buffer
// (TCP) and announced with DataArrival; GetData takes from the front of it, PeekData only
// looks. A UDP socket reads straight from the datagram waiting at the socket.
//
// Errors travel two ways: a call with a bad argument or in the wrong state throws SocketError;
// a failure that happens while events are dispatched sets the state to Error and raises the
// Error event. Either way the buffers stay until CloseSck, which is the only way back to
// Closed.
//
// Lifecycle of a TCP client: Closed -> (Connect to a name) ResolvingHost -> HostResolved ->
// Connecting -> Connected -> (the peer closes) Closing -> (CloseSck) Closed. A listener stays
// Listening; the connections it accepts live in other objects. A UDP socket is Open once bound.

#include "socket/c_event_socket_events.h"
#include "socket/mod_event_socket.h"
#include "socket/socket_value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rav {

class MessageSink;

/// Values of State. 3 is never set by this socket and has no name.
enum class SocketState : std::int32_t {
    Closed = 0,
    Open = 1,
    Listening = 2,
    ResolvingHost = 4,
    HostResolved = 5,
    Connecting = 6,
    Connected = 7,
    Closing = 8,
    Error = 9,
};

enum class SocketProtocol : std::int32_t { Tcp = 0, Udp = 1 };

/// The largest UDP payload over IPv4, used as both chunk sizes of a UDP socket.
inline constexpr std::int32_t MaxDatagramSize = 65507;

class CEventSocket {
public:
    /// events receives the events (may be set later); messages shows the Error event's message
    /// box when a handler asks for it (none: nothing is shown).
    explicit CEventSocket(CEventSocketEvents* events = nullptr, MessageSink* messages = nullptr);
    ~CEventSocket();
    CEventSocket(const CEventSocket&) = delete;
    CEventSocket& operator=(const CEventSocket&) = delete;

    void SetEventHandler(CEventSocketEvents* events) { events_ = events; }
    void SetMessageSink(MessageSink* messages) { messages_ = messages; }

    /// For the module only: a socket event or a finished host-name look-up.
    void WndProc(const SocketMessage& message);

    std::int32_t RemotePort() const { return remotePort_; }
    void SetRemotePort(std::int32_t port);
    const std::string& RemoteHost() const { return remoteHost_; }
    void SetRemoteHost(std::string host);
    /// Dotted address of the peer: of the connection, or of the last datagram read.
    const std::string& RemoteHostIP() const { return remoteHostIP_; }
    /// The port the system chose when bound to port 0, else the port asked for.
    std::int32_t LocalPort() const { return boundLocalPort_ != 0 ? boundLocalPort_ : localPort_; }
    void SetLocalPort(std::int32_t port);
    SocketState State() const { return state_; }
    std::string LocalHostName() const;
    /// The address bound to while Open or Listening, otherwise the host's own address.
    std::string LocalIP() const;
    /// TCP: bytes in the receive buffer; UDP: size of the datagram waiting.
    std::int32_t BytesReceived() const;
    std::int32_t SocketHandle() const { return socketHandle_; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    SocketProtocol Protocol() const { return protocol_; }
    void SetProtocol(SocketProtocol protocol);

    void CloseSck();
    /// TCP: connects (completion is the Connect event). UDP: binds, after which SendData sends
    /// to RemoteHost:RemotePort.
    void Connect(std::optional<std::string> remoteHost = std::nullopt,
                 std::optional<std::int32_t> remotePort = std::nullopt);
    void Bind(std::optional<std::int32_t> localPort = std::nullopt,
              std::optional<std::string> localIP = std::nullopt);
    void SendData(const SocketValue& data);
    /// Takes data of the type data already has (else varType, else a byte array); text and
    /// byte arrays take up to maxLen bytes (all without it).
    void GetData(SocketValue& data, int varType = SocketVarType::Empty,
                 std::optional<std::int32_t> maxLen = std::nullopt);
    /// As GetData, but the bytes stay.
    void PeekData(SocketValue& data, int varType = SocketVarType::Empty,
                  std::optional<std::int32_t> maxLen = std::nullopt);
    void Listen();
    /// Takes over the connection of a ConnectionRequest.
    void Accept(std::int32_t requestID);

private:
    /// True while the object exists; events check it after calling out to the handler.
    using LifeGuard = std::shared_ptr<bool>;

    // Creating, binding and closing the system socket (c_event_socket.cpp).
    bool SocketExists();
    void ProcessOptions();
    bool BindInternal(std::optional<std::int32_t> port = std::nullopt,
                      std::optional<std::string> ip = std::nullopt);
    void DestroySocket();
    void CancelLookups();
    std::string GetLocalHostName() const;
    std::string GetLocalIP() const;
    void BecomeHolder(std::int32_t handle);
    void TakeOverFromHolder(std::int32_t handle);

    // Connecting (c_event_socket_connect.cpp).
    std::string ResolveIfHostname(const std::string& host, bool connectWhenDone);
    void OnLookupDone(int lookupHandle, int error, const std::string& address);
    void ConnectToIP(const std::string& address, int error);

    // Events (c_event_socket_events.cpp).
    void PostSocket(int event, int error);
    void ReadEvent();
    void AcceptIncoming();
    void ConnectEvent();
    void CloseEvent();
    bool RaiseError(int number, const std::string& source);
    bool RaiseError(int number, const std::string& source, std::string description);

    // Sending and receiving (c_event_socket_data.cpp).
    void SendBufferedData();
    void SendBufferedDataUDP();
    /// One receive into the buffer; true when bytes arrived.
    bool RecvDataToBuffer();
    void RecvData(SocketValue& data, int varType, std::optional<std::int32_t> maxLen, bool peek);
    void CheckReadAllowed(bool peek, const std::string& source) const;
    std::optional<std::int32_t> WaitingDatagramSize() const;
    SocketBytes ReadDatagram(std::size_t count, bool peek, bool& truncated);
    void DropDatagram();

    CEventSocketEvents* events_ = nullptr;
    MessageSink* messages_ = nullptr;
    LifeGuard alive_ = std::make_shared<bool>(true);

    std::int32_t socketHandle_ = -1;
    SocketState state_ = SocketState::Closed;
    SocketProtocol protocol_ = SocketProtocol::Tcp;
    std::string remoteHost_;
    std::int32_t remotePort_ = 0;
    std::string remoteHostIP_;
    std::int32_t localPort_ = 0;
    std::int32_t boundLocalPort_ = 0;
    std::string boundLocalAddress_;
    std::string tag_;
    SocketBytes sendBuffer_;
    SocketBytes receiveBuffer_;
    std::int32_t sendChunkSize_ = 0;
    std::int32_t receiveChunkSize_ = 0;
    /// Look-up handle -> connect when it is done.
    std::map<int, bool> pendingLookups_;
    bool acceptHolder_ = false;
    /// Datagrams taken by GetData, so a read event can tell whether its handler took one.
    std::uint64_t datagramsTaken_ = 0;
};

} // namespace rav
