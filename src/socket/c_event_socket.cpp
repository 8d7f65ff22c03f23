// The socket's properties and the life of its system socket: creation, options, binding,
// listening, taking over accepted connections and closing.

#include "socket/c_event_socket.h"

#include "socket/socket_address.h"
#include "socket/socket_errors.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rav {
namespace {

// Port 0 is accepted: binding to it lets the system choose the port, which BindInternal then
// records.
bool IsPortNumber(std::int32_t port) {
    return port >= 0 && port <= 65535;
}

/// The wildcard address. A socket the caller did not bind to an address of its own is bound
/// to every local address: the host name's address may be one (127.0.1.1) from which no other
/// host can be reached.
constexpr const char* AnyAddress = "0.0.0.0";

// How many connections not yet accepted listen asks the system to queue.
constexpr int ListenBacklog = 5;

} // namespace

CEventSocket::CEventSocket(CEventSocketEvents* events, MessageSink* messages)
    : events_(events)
    , messages_(messages) {
    // Paired with FinalizeProcesses in the destructor, so every object is counted once in the
    // module.
    modEventSocket::InitiateProcesses();
}

CEventSocket::~CEventSocket() {
    *alive_ = false;
    CancelLookups();
    // A holder whose connection another object took over no longer has it registered.
    if (socketHandle_ != -1 && modEventSocket::RegisteredObject(socketHandle_) == this) {
        try {
            DestroySocket();
        } catch (const SocketError&) {
            // The descriptor is released even when close reports a failure.
        }
    }
    modEventSocket::FinalizeProcesses();
}

void CEventSocket::SetRemotePort(std::int32_t port) {
    // A TCP peer is fixed once the socket leaves Closed. A UDP socket may change its target at any
    // time, because SendData sends to RemoteHost:RemotePort.
    if (protocol_ == SocketProtocol::Tcp && state_ != SocketState::Closed) {
        throw SocketError(SocketErrorNumber::InvalidOperation, "CEventSocket.RemotePort");
    }
    if (!IsPortNumber(port)) {
        throw SocketError(SocketErrorNumber::InvalidArgument, "CEventSocket.RemotePort");
    }
    remotePort_ = port;
}

void CEventSocket::SetRemoteHost(std::string host) {
    if (protocol_ == SocketProtocol::Tcp && state_ != SocketState::Closed) {
        throw SocketError(SocketErrorNumber::InvalidOperation, "CEventSocket.RemoteHost");
    }
    remoteHost_ = std::move(host);
}

void CEventSocket::SetLocalPort(std::int32_t port) {
    if (state_ != SocketState::Closed) {
        throw SocketError(SocketErrorNumber::InvalidOperation, "CEventSocket.LocalPort");
    }
    if (!IsPortNumber(port)) {
        throw SocketError(SocketErrorNumber::InvalidArgument, "CEventSocket.LocalPort");
    }
    localPort_ = port;
}

void CEventSocket::SetProtocol(SocketProtocol protocol) {
    if (state_ != SocketState::Closed) {
        throw SocketError(SocketErrorNumber::InvalidOperation, "CEventSocket.Protocol");
    }
    protocol_ = protocol;
}

std::string CEventSocket::LocalHostName() const {
    return GetLocalHostName();
}

std::string CEventSocket::LocalIP() const {
    if (state_ == SocketState::Open || state_ == SocketState::Listening) {
        return boundLocalAddress_;
    }
    return GetLocalIP();
}

std::int32_t CEventSocket::BytesReceived() const {
    if (protocol_ == SocketProtocol::Tcp) {
        return static_cast<std::int32_t>(receiveBuffer_.size());
    }
    return WaitingDatagramSize().value_or(0);
}

std::string CEventSocket::GetLocalHostName() const {
    char name[256] = {};
    // One byte is kept back so that the zero-filled buffer still ends in a terminator if the name
    // is cut short.
    if (gethostname(name, sizeof name - 1) != 0) {
        throw LastSystemError("CEventSocket.GetLocalHostName");
    }
    return name;
}

std::string CEventSocket::GetLocalIP() const {
    const std::string host = GetLocalHostName();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (const int failure = getaddrinfo(host.c_str(), nullptr, &hints, &found); failure != 0) {
        // getaddrinfo reports its own codes rather than errno, so LookupErrorCode translates them.
        throw SocketError(LookupErrorCode(failure), "CEventSocket.GetLocalIP");
    }
    // Only the first IPv4 result is used. It is copied out of the generic sockaddr before the list
    // is freed.
    sockaddr_in first{};
    std::memcpy(&first, found->ai_addr, sizeof first);
    freeaddrinfo(found);
    return FromSockaddr(first).Address;
}

// Creates the system socket on first need. If socket() fails, it reports through the Error event
// and returns false. If setting the options fails, it throws.
bool CEventSocket::SocketExists() {
    if (socketHandle_ != -1) {
        return true;
    }
    const bool tcp = protocol_ == SocketProtocol::Tcp;
    const int handle =
        socket(AF_INET, (tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_NONBLOCK | SOCK_CLOEXEC,
               tcp ? IPPROTO_TCP : IPPROTO_UDP);
    if (handle < 0) {
        state_ = SocketState::Error;
        RaiseError(WinsockCodeFromErrno(errno), "CEventSocket.SocketExists");
        return false;
    }
    socketHandle_ = handle;
    try {
        ProcessOptions();
    } catch (const SocketError&) {
        // The new descriptor is closed and the handle reset, so the next call starts afresh. The
        // module never saw it, because registration comes after this.
        close(handle);
        socketHandle_ = -1;
        throw;
    }
    modEventSocket::RegisterSocket(handle, *this);
    return true;
}

void CEventSocket::ProcessOptions() {
    const auto read = [this](int option, std::int32_t& size) {
        int value = 0;
        socklen_t length = sizeof value;
        if (getsockopt(socketHandle_, SOL_SOCKET, option, &value, &length) != 0) {
            throw LastSystemError("CEventSocket.ProcessOptions");
        }
        size = value;
    };
    // TCP takes the system's buffer sizes as its chunk sizes. UDP enables broadcast and uses the
    // largest datagram.
    if (protocol_ == SocketProtocol::Tcp) {
        read(SO_SNDBUF, sendChunkSize_);
        read(SO_RCVBUF, receiveChunkSize_);
        return;
    }
    const int enable = 1;
    if (setsockopt(socketHandle_, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable) != 0) {
        throw LastSystemError("CEventSocket.ProcessOptions");
    }
    sendChunkSize_ = MaxDatagramSize;
    receiveChunkSize_ = MaxDatagramSize;
}

bool CEventSocket::BindInternal(std::optional<std::int32_t> port, std::optional<std::string> ip) {
    // Listen may be called on an Open socket; it then skips binding again.
    if (state_ == SocketState::Open) {
        return true;
    }
    const std::string source = "CEventSocket.BindInternal";
    if (port && !IsPortNumber(*port)) {
        throw SocketError(SocketErrorNumber::InvalidArgument, source);
    }
    // Without a port it uses LocalPort(), which after an earlier bind to 0 is the port the system
    // chose.
    const std::int32_t bindPort = port.value_or(LocalPort());
    std::string address = AnyAddress;
    if (ip && !ip->empty()) {
        // The name is resolved here and now, before any socket is created, so a bad address fails
        // without leaving a descriptor.
        std::optional<std::string> resolved = ResolveHostNow(*ip);
        if (!resolved) {
            throw SocketError(SocketErrorNumber::InvalidArgument, source,
                              std::string(InvalidAddressText));
        }
        address = std::move(*resolved);
    }
    if (!SocketExists()) {
        return false;
    }
    const sockaddr_in local = ToSockaddr(address, bindPort);
    if (bind(socketHandle_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        throw LastSystemError(source);
    }
    boundLocalAddress_ = address;
    // A chosen port goes into localPort_. For port 0 the system's choice is kept apart in
    // boundLocalPort_: bind(0), system picks 50123, LocalPort() reports 50123 while localPort_
    // stays 0.
    if (bindPort != 0) {
        localPort_ = bindPort;
    } else if (const std::optional<SocketEndpoint> bound = LocalEndpoint(socketHandle_)) {
        boundLocalPort_ = bound->Port;
    }
    return true;
}

void CEventSocket::DestroySocket() {
    if (socketHandle_ == -1) {
        return;
    }
    const int handle = socketHandle_;
    // The handle is cleared before close, so a throw below leaves no descriptor that a later call
    // would close again.
    socketHandle_ = -1;
    // An accepted connection may have been switched to another object, and only the registered
    // owner unregisters it.
    if (modEventSocket::RegisteredObject(handle) == this) {
        modEventSocket::UnregisterSocket(handle);
    }
    modEventSocket::RemoveFromAcceptList(handle, *this);
    // EINTR is not reported as a failure.
    if (close(handle) != 0 && errno != EINTR) {
        state_ = SocketState::Error;
        throw LastSystemError("CEventSocket.DestroySocket");
    }
}

void CEventSocket::CancelLookups() {
    // The connect flag does not matter here; every pending look-up is cancelled alike.
    for (const auto& [lookup, connect] : pendingLookups_) {
        modEventSocket::CancelLookup(lookup);
    }
    pendingLookups_.clear();
}

void CEventSocket::CloseSck() {
    if (socketHandle_ == -1) {
        return;
    }
    // Closing marks the teardown. If DestroySocket throws, the state is Error and the buffers stay
    // until a later CloseSck.
    state_ = SocketState::Closing;
    CancelLookups();
    DestroySocket();
    acceptHolder_ = false;
    boundLocalPort_ = 0;
    remoteHostIP_.clear();
    sendBuffer_.clear();
    receiveBuffer_.clear();
    sendChunkSize_ = 0;
    receiveChunkSize_ = 0;
    state_ = SocketState::Closed;
}

void CEventSocket::Bind(std::optional<std::int32_t> localPort, std::optional<std::string> localIP) {
    if (state_ != SocketState::Closed) {
        throw SocketError(SocketErrorNumber::InvalidOperation, "CEventSocket.Bind");
    }
    if (BindInternal(localPort, std::move(localIP))) {
        state_ = SocketState::Open;
        // Datagrams arrive without a connection, so a bound UDP socket is watched at once. A bound
        // TCP socket waits for Listen or Connect.
        if (protocol_ == SocketProtocol::Udp) {
            modEventSocket::WatchReads(socketHandle_);
        }
    }
}

void CEventSocket::Listen() {
    if (state_ != SocketState::Closed && state_ != SocketState::Open) {
        throw SocketError(SocketErrorNumber::InvalidOperation, "CEventSocket.Listen");
    }
    if (!SocketExists() || !BindInternal()) {
        return;
    }
    if (listen(socketHandle_, ListenBacklog) != 0) {
        throw LastSystemError("CEventSocket.Listen");
    }
    state_ = SocketState::Listening;
    modEventSocket::WatchReads(socketHandle_);
}

void CEventSocket::Accept(std::int32_t requestID) {
    const std::string source = "CEventSocket.Accept";
    // requestID is the descriptor announced by ConnectionRequest. Listed: another object holds it
    // and is taken over. Unregistered: this object becomes its holder. Registered but not listed:
    // refused.
    if (state_ != SocketState::Closed) {
        throw SocketError(SocketErrorNumber::InvalidOperation, source);
    }
    const bool listed = modEventSocket::IsOnAcceptList(requestID);
    const bool registered = modEventSocket::IsRegistered(requestID);
    // Checked before the handle is taken: an object must never take a socket another one owns.
    if (registered && !listed) {
        throw SocketError(SocketErrorNumber::WrongProtocolOrState, source);
    }
    // Accepted connections are always TCP, whatever Protocol was before.
    protocol_ = SocketProtocol::Tcp;
    socketHandle_ = requestID;
    try {
        // If the options fail, the handle is dropped without closing, because the descriptor still
        // belongs to whoever handed it out.
        ProcessOptions();
    } catch (const SocketError&) {
        socketHandle_ = -1;
        throw;
    }
    if (!listed) {
        BecomeHolder(requestID);
    } else {
        TakeOverFromHolder(requestID);
    }
}

// Registered and watched so that data arriving meanwhile is buffered. Listed on the accept list so
// a later Accept of the same handle can take the connection over.
void CEventSocket::BecomeHolder(std::int32_t handle) {
    acceptHolder_ = true;
    state_ = SocketState::Connected;
    modEventSocket::RegisterSocket(handle, *this);
    modEventSocket::WatchReads(handle);
    modEventSocket::AddToAcceptList(handle, *this);
}

void CEventSocket::TakeOverFromHolder(std::int32_t handle) {
    const std::optional<SocketEndpoint> local = LocalEndpoint(handle);
    // The throw comes before the take from the list, so the holder keeps the connection when the
    // endpoint cannot be read.
    if (!local) {
        const int failure = errno;
        socketHandle_ = -1;
        throw SocketError(WinsockCodeFromErrno(failure), "CEventSocket.Accept");
    }
    modEventSocket::TakenHolder taken = modEventSocket::TakeFromAcceptList(handle);
    boundLocalPort_ = local->Port;
    boundLocalAddress_ = local->Address;
    if (const std::optional<SocketEndpoint> peer = PeerEndpoint(handle)) {
        remotePort_ = peer->Port;
        remoteHostIP_ = peer->Address;
    }
    state_ = SocketState::Connected;
    CEventSocket& holder = *taken.Holder;
    // Bytes the holder buffered before the take-over move to this object. The moved-from buffer is
    // cleared to a known empty state.
    receiveBuffer_ = std::move(holder.receiveBuffer_);
    holder.receiveBuffer_.clear();
    modEventSocket::SwitchSocket(handle, *this);
    const bool holderClosing = holder.state_ == SocketState::Closing;
    // Released without closing: the socket is this object's now.
    holder.socketHandle_ = -1;
    holder.acceptHolder_ = false;
    holder.state_ = SocketState::Closed;
    // Reset last, because holder is not used after this point.
    taken.Owned.reset();

    // A handler may destroy this object inside DataArrival. The copied guard lets the method
    // return without touching its members.
    const LifeGuard alive = alive_;
    if (!receiveBuffer_.empty() && events_ != nullptr) {
        events_->DataArrival(*this, static_cast<std::int32_t>(receiveBuffer_.size()));
        if (!*alive) {
            return;
        }
    }
    // If the holder was already Closing, the peer had closed, so that state and its CloseSck event
    // pass on to this object.
    if (holderClosing) {
        state_ = SocketState::Closing;
        if (events_ != nullptr) {
            events_->CloseSck(*this);
        }
    }
}

} // namespace rav
