// What the socket does with the messages the module routes to it: socket events and finished
// look-ups become the object's events.

#include "data_service/feedback.h"
#include "socket/c_event_socket.h"
#include "socket/socket_address.h"
#include "socket/socket_errors.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace rav {
namespace {

/// Closes an incoming connection that no object took when its request event is over, also when
/// the handler ended with an error.
class CloseIfUnaccepted {
public:
    explicit CloseIfUnaccepted(int handle)
        : handle_(handle) {}
    // Accept removes the handle from the list, so only a connection no object took is closed here.
    // As a destructor, this also runs when the handler throws.
    ~CloseIfUnaccepted() {
        if (modEventSocket::IsOnAcceptList(handle_)) {
            modEventSocket::CloseUnaccepted(handle_);
        }
    }
    CloseIfUnaccepted(const CloseIfUnaccepted&) = delete;
    CloseIfUnaccepted& operator=(const CloseIfUnaccepted&) = delete;

private:
    int handle_;
};

} // namespace

// Routes finished look-ups and socket events. A SocketError thrown while handling becomes an Error
// event, but only while the object still exists.
void CEventSocket::WndProc(const SocketMessage& message) {
    const LifeGuard alive = alive_;
    try {
        if (message.Message == LookupDoneMessage) {
            OnLookupDone(message.Handle, message.Error, message.Address);
        } else if (message.Message == SocketEventMessage) {
            PostSocket(message.Event, message.Error);
        }
    } catch (const SocketError& error) {
        // Nobody called: what would have been thrown to a caller is reported as an event.
        if (*alive) {
            RaiseError(error.Number(), error.Source(), error.Description());
        }
    }
}

// A non-zero error sets Error and raises it, whatever the event. Write only drains a non-empty TCP
// queue while Connected. Accept only counts while Listening.
void CEventSocket::PostSocket(int event, int error) {
    if (error != 0) {
        state_ = SocketState::Error;
        RaiseError(error, "CEventSocket.PostSocket");
        return;
    }
    switch (event) {
    case SocketEvent::Read:
        ReadEvent();
        break;
    case SocketEvent::Write:
        if (protocol_ == SocketProtocol::Tcp && state_ == SocketState::Connected &&
            !sendBuffer_.empty()) {
            SendBufferedData();
        }
        break;
    case SocketEvent::Accept:
        if (state_ == SocketState::Listening) {
            AcceptIncoming();
        }
        break;
    case SocketEvent::Connect:
        ConnectEvent();
        break;
    case SocketEvent::Close:
        CloseEvent();
        break;
    default:
        break;
    }
}

// TCP reports DataArrival only when new bytes came, with the total now buffered.
void CEventSocket::ReadEvent() {
    if (protocol_ == SocketProtocol::Tcp) {
        if (state_ == SocketState::Connected && RecvDataToBuffer() && events_ != nullptr) {
            events_->DataArrival(*this, static_cast<std::int32_t>(receiveBuffer_.size()));
        }
        return;
    }
    if (state_ != SocketState::Open) {
        return;
    }
    const std::optional<std::int32_t> waiting = WaitingDatagramSize();
    const std::uint64_t takenBefore = datagramsTaken_;
    const LifeGuard alive = alive_;
    if (waiting && *waiting > 0 && events_ != nullptr) {
        events_->DataArrival(*this, *waiting);
        if (!*alive) {
            return;
        }
    }
    // A datagram the handler left would come back as the next event for ever. One it took
    // is gone, and the next one waiting must not be thrown away in its place.
    if (waiting && datagramsTaken_ == takenBefore) {
        DropDatagram();
    }
    if (socketHandle_ != -1) {
        modEventSocket::RequestNextRead(socketHandle_);
    }
}

// Takes the connection as non-blocking and re-arms the listener first, so a later throw does not
// stop further accept events. EAGAIN, EINTR and ECONNABORTED are ignored. A holder socket is
// created for the new descriptor. If that throws, the descriptor is closed.
void CEventSocket::AcceptIncoming() {
    const int listener = socketHandle_;
    const int incoming = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    const int failure = errno;
    modEventSocket::RequestNextRead(listener);
    if (incoming < 0) {
        if (failure == EAGAIN || failure == EINTR || failure == ECONNABORTED) {
            return;
        }
        throw SocketError(WinsockCodeFromErrno(failure), "CEventSocket.PostSocket");
    }
    try {
        modEventSocket::CreateHolder(incoming);
    } catch (const SocketError&) {
        close(incoming);
        throw;
    }
    const CloseIfUnaccepted unaccepted(incoming);
    const std::int32_t ownPort = remotePort_;
    const std::string ownHostIP = remoteHostIP_;
    const std::string ownHost = remoteHost_;
    // While ConnectionRequest runs, the remote fields show the caller, so the handler can read the
    // peer's address.
    if (const std::optional<SocketEndpoint> peer = PeerEndpoint(incoming)) {
        remotePort_ = peer->Port;
        remoteHostIP_ = peer->Address;
    }
    remoteHost_.clear();
    const LifeGuard alive = alive_;
    if (events_ != nullptr) {
        events_->ConnectionRequest(*this, incoming);
    }
    // They are put back only if the socket still exists and still listens; a handler that closed
    // or reused it keeps what it set.
    if (*alive && state_ == SocketState::Listening) {
        remotePort_ = ownPort;
        remoteHostIP_ = ownHostIP;
        remoteHost_ = ownHost;
    }
}

// Events that arrive when not Connecting are ignored, for example after a close. A failed connect
// never gets here, because PostSocket handles the error first.
void CEventSocket::ConnectEvent() {
    if (state_ != SocketState::Connecting) {
        return;
    }
    // The peer's actual address and port replace the stored ones.
    if (const std::optional<SocketEndpoint> peer = PeerEndpoint(socketHandle_)) {
        remotePort_ = peer->Port;
        remoteHostIP_ = peer->Address;
    }
    state_ = SocketState::Connected;
    if (events_ != nullptr) {
        events_->Connect(*this);
    }
}

// Only the first close of a connected socket is reported; the state moves to Closing.
void CEventSocket::CloseEvent() {
    if (state_ != SocketState::Connected) {
        return;
    }
    state_ = SocketState::Closing;
    if (events_ != nullptr) {
        events_->CloseSck(*this);
    }
}

bool CEventSocket::RaiseError(int number, const std::string& source) {
    return RaiseError(number, source, SocketErrorText(number));
}

// cancelDisplay starts true. The message box appears only if the handler sets it to false and the
// socket still exists. The return value tells callers whether the socket survived the handler.
bool CEventSocket::RaiseError(int number, const std::string& source, std::string description) {
    const LifeGuard alive = alive_;
    bool cancelDisplay = true;
    if (events_ != nullptr) {
        events_->Error(*this, number, description, 0, source, std::string(), 0, cancelDisplay);
    }
    if (*alive && !cancelDisplay && messages_ != nullptr) {
        messages_->ShowMessage(MessageIcon::Exclamation, description, source);
    }
    return *alive;
}

} // namespace rav
