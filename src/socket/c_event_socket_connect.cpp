// Connecting: the host-name look-up that runs while the event loop goes on, and the
// non-blocking connect whose completion arrives as a connect event.

#include "socket/c_event_socket.h"
#include "socket/socket_address.h"
#include "socket/socket_errors.h"

#include <cerrno>
#include <sys/socket.h>

namespace rav {

// Stores any host and port given and keeps the earlier ones for what is omitted; the port must be
// 1 to 65535. It may only be called while Closed. UDP does no connect: it binds, turns Open and
// starts read events at once. TCP connects directly to a dotted address. For a host name,
// ConnectToIP runs later from OnLookupDone.
void CEventSocket::Connect(std::optional<std::string> remoteHost,
                           std::optional<std::int32_t> remotePort) {
    const std::string source = "CEventSocket.Connect";
    if (state_ != SocketState::Closed) {
        throw SocketError(SocketErrorNumber::InvalidOperation, source);
    }
    if (remotePort && (*remotePort < 1 || *remotePort > 65535)) {
        throw SocketError(SocketErrorNumber::InvalidArgument, source);
    }
    if (remoteHost) {
        remoteHost_ = std::move(*remoteHost);
    }
    if (remotePort) {
        remotePort_ = *remotePort;
    }
    // Without a socket, only the stored host and port change.
    if (!SocketExists()) {
        return;
    }
    if (protocol_ == SocketProtocol::Udp) {
        if (BindInternal()) {
            state_ = SocketState::Open;
            modEventSocket::WatchReads(socketHandle_);
        }
        return;
    }
    // An empty result means a look-up is running, and its completion will connect.
    const std::string address = ResolveIfHostname(remoteHost_, true);
    if (!address.empty()) {
        ConnectToIP(address, 0);
    }
}

// A dotted address comes back unchanged. Otherwise it starts a look-up, records under the
// look-up's handle whether the result should connect, and returns "". Callers must read the empty
// string as "pending", not as an address.
std::string CEventSocket::ResolveIfHostname(const std::string& host, bool connectWhenDone) {
    if (IsDottedAddress(host)) {
        return host;
    }
    state_ = SocketState::ResolvingHost;
    const int lookup = modEventSocket::StartLookup(host, *this);
    pendingLookups_[lookup] = connectWhenDone;
    return {};
}

// An unknown handle is ignored. The entry is removed before the state check, so a result that
// arrives after a close or another connect is dropped and does not stay in pendingLookups_. A
// look-up failure reaches ConnectToIP as an error code, which turns it into an Error event.
void CEventSocket::OnLookupDone(int lookupHandle, int error, const std::string& address) {
    const auto pending = pendingLookups_.find(lookupHandle);
    if (pending == pendingLookups_.end()) {
        return;
    }
    const bool connect = pending->second;
    pendingLookups_.erase(pending);
    if (state_ != SocketState::ResolvingHost) {
        return;
    }
    if (error != 0) {
        if (connect) {
            ConnectToIP({}, error);
        }
        return;
    }
    state_ = SocketState::HostResolved;
    if (connect) {
        ConnectToIP(address, 0);
    }
}

// A non-zero error skips the connect and reports the error as an event. On a zero error it binds,
// then starts a non-blocking connect whose result arrives later through WatchConnect as a connect
// event.
void CEventSocket::ConnectToIP(const std::string& address, int error) {
    const std::string source = "CEventSocket.ConnectToIP";
    if (error != 0) {
        state_ = SocketState::Error;
        RaiseError(error, source);
        return;
    }
    if (!BindInternal()) {
        return;
    }
    state_ = SocketState::Connecting;
    const sockaddr_in remote = ToSockaddr(address, remotePort_);
    if (connect(socketHandle_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0 ||
        errno == EINPROGRESS || errno == EAGAIN) {
        // Even a connect that is done at once reports through the event, as callers expect.
        modEventSocket::WatchConnect(socketHandle_);
        return;
    }
    // Only AddressNotAvailable is thrown to the caller; other failures become Error events.
    const int code = WinsockCodeFromErrno(errno);
    if (code == SocketErrorNumber::AddressNotAvailable) {
        throw SocketError(code, source);
    }
    state_ = SocketState::Error;
    RaiseError(code, source);
}

} // namespace rav
