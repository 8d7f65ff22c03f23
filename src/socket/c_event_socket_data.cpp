// Sending and receiving: the send queue that drains as the system takes data, the receive
// buffer of a connection, and reading datagrams straight from the socket.

#include "socket/c_event_socket.h"
#include "socket/socket_address.h"
#include "socket/socket_errors.h"

#include <algorithm>
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace rav {
namespace {

// EINTR counts with EAGAIN as "try again later", so an interrupted call waits for the next event
// instead of failing the socket.
bool WouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

// UDP binds and starts read events on every call; TCP must be Connected. The bytes go to the end
// of sendBuffer_, and sending starts here only when the queue was empty. Otherwise the pending
// write event sends them after the older bytes. Empty data leaves the queue untouched.
void CEventSocket::SendData(const SocketValue& data) {
    const std::string source = "CEventSocket.SendData";
    if (protocol_ == SocketProtocol::Udp) {
        if (!SocketExists() || !BindInternal()) {
            return;
        }
        state_ = SocketState::Open;
        modEventSocket::WatchReads(socketHandle_);
    } else if (state_ != SocketState::Connected) {
        throw SocketError(SocketErrorNumber::WrongProtocolOrState, source);
    }
    const std::optional<SocketBytes> bytes = BytesOf(data);
    if (!bytes) {
        throw SocketError(SocketErrorNumber::UnsupportedType, source);
    }
    if (bytes->empty()) {
        return;
    }
    const bool idle = sendBuffer_.empty();
    sendBuffer_.insert(sendBuffer_.end(), bytes->begin(), bytes->end());
    // With data still queued a write event is due, and it sends the new bytes after the old.
    if (!idle) {
        return;
    }
    if (protocol_ == SocketProtocol::Udp) {
        SendBufferedDataUDP();
    } else {
        SendBufferedData();
    }
}

// Sends in pieces of sendChunkSize_ (at least 1) until the queue is empty or send fails, then
// erases what went out. For example, 10000 bytes with a chunk of 4096 go out as 4096, 4096 and
// 1808. If everything went out, it reports SendProgress(sent, 0) and then SendComplete. If the
// send would block, it asks for a write event and reports the bytes still queued. Any other
// failure sets Error and raises an event.
void CEventSocket::SendBufferedData() {
    std::size_t sent = 0;
    int failure = 0;
    while (sent < sendBuffer_.size()) {
        const std::size_t chunk = std::min(sendBuffer_.size() - sent,
                                           static_cast<std::size_t>(std::max(sendChunkSize_, 1)));
        const ssize_t accepted =
            send(socketHandle_, sendBuffer_.data() + sent, chunk, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (accepted < 0) {
            failure = errno;
            break;
        }
        sent += static_cast<std::size_t>(accepted);
    }
    sendBuffer_.erase(sendBuffer_.begin(), sendBuffer_.begin() + static_cast<std::ptrdiff_t>(sent));
    const auto sentCount = static_cast<std::int32_t>(sent);
    // The guard is copied before any handler runs, so a handler that destroys the socket is
    // noticed before SendComplete.
    const LifeGuard alive = alive_;
    if (failure == 0) {
        if (events_ != nullptr) {
            events_->SendProgress(*this, sentCount, 0);
            if (*alive) {
                events_->SendComplete(*this);
            }
        }
        return;
    }
    if (!WouldBlock(failure)) {
        state_ = SocketState::Error;
        RaiseError(WinsockCodeFromErrno(failure), "CEventSocket.SendBufferedData");
        return;
    }
    modEventSocket::RequestWriteEvent(socketHandle_);
    if (sent > 0 && events_ != nullptr) {
        events_->SendProgress(*this, sentCount, static_cast<std::int32_t>(sendBuffer_.size()));
    }
}

// The whole queue goes out as one datagram to remoteHost_, resolved on the spot. An empty or
// unresolvable host clears the queue before throwing, so the bytes are not sent with the next
// call.
void CEventSocket::SendBufferedDataUDP() {
    const std::string source = "CEventSocket.SendBufferedDataUDP";
    if (remoteHost_.empty()) {
        sendBuffer_.clear();
        throw SocketError(SocketErrorNumber::AddressFamilyNotSupported, source);
    }
    const std::optional<std::string> address = ResolveHostNow(remoteHost_);
    if (!address) {
        sendBuffer_.clear();
        throw SocketError(SocketErrorNumber::InvalidArgument, source,
                          std::string(InvalidAddressText));
    }
    const SocketBytes datagram = std::move(sendBuffer_);
    // A moved-from vector has no guaranteed contents. Clearing it makes the queue empty, so the
    // next SendData sees it idle and sends.
    sendBuffer_.clear();
    const sockaddr_in remote = ToSockaddr(*address, remotePort_);
    if (sendto(socketHandle_, datagram.data(), datagram.size(), MSG_NOSIGNAL | MSG_DONTWAIT,
               reinterpret_cast<const sockaddr*>(&remote), sizeof remote) < 0) {
        state_ = SocketState::Error;
        RaiseError(WinsockCodeFromErrno(errno), source);
    }
}

// Reads at most what FIONREAD reports, kept within 1 and receiveChunkSize_. For example, 300 bytes
// waiting with a chunk of 8192 reads 300. With nothing reported it still asks for 1 byte, so a
// close or failure is seen. The buffer grows before recv and shrinks back to what actually came.
// It returns true only when bytes arrived, and it re-arms read events either way.
bool CEventSocket::RecvDataToBuffer() {
    // Only what is there, so a large receive chunk does not mean a large allocation.
    int available = 0;
    ioctl(socketHandle_, FIONREAD, &available);
    const std::size_t want =
        static_cast<std::size_t>(std::clamp(available, 1, std::max(receiveChunkSize_, 1)));
    const std::size_t before = receiveBuffer_.size();
    receiveBuffer_.resize(before + want);
    const ssize_t received =
        recv(socketHandle_, receiveBuffer_.data() + before, want, MSG_DONTWAIT);
    // errno is saved at once, before the resize can change it.
    const int failure = errno;
    receiveBuffer_.resize(before + static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
    if (received < 0 && !WouldBlock(failure)) {
        state_ = SocketState::Error;
        throw SocketError(WinsockCodeFromErrno(failure), "CEventSocket.RecvDataToBuffer");
    }
    modEventSocket::RequestNextRead(socketHandle_);
    return received > 0;
}

// TCP reads are allowed while Connected, and while Closing so the peer's last bytes can still be
// read. GetData, but not PeekData, is also allowed when acceptHolder_ is set. UDP needs Open.
void CEventSocket::CheckReadAllowed(bool peek, const std::string& source) const {
    // After the peer's close the bytes it sent before are still the caller's to read.
    const bool tcpReadable = state_ == SocketState::Connected || state_ == SocketState::Closing;
    const bool allowed = protocol_ == SocketProtocol::Tcp ? tcpReadable || (!peek && acceptHolder_)
                                                          : state_ == SocketState::Open;
    if (!allowed) {
        throw SocketError(SocketErrorNumber::WrongProtocolOrState, source);
    }
}

void CEventSocket::GetData(SocketValue& data, int varType, std::optional<std::int32_t> maxLen) {
    const std::string source = "CEventSocket.GetData";
    CheckReadAllowed(false, source);
    // With no datagram waiting, data is left as it was.
    if (protocol_ == SocketProtocol::Udp && !WaitingDatagramSize()) {
        return;
    }
    if (maxLen && *maxLen < 0) {
        throw SocketError(SocketErrorNumber::InvalidArgument, source);
    }
    RecvData(data, varType, maxLen, false);
}

void CEventSocket::PeekData(SocketValue& data, int varType, std::optional<std::int32_t> maxLen) {
    const std::string source = "CEventSocket.PeekData";
    CheckReadAllowed(true, source);
    if (protocol_ == SocketProtocol::Udp && !WaitingDatagramSize()) {
        return;
    }
    if (maxLen && *maxLen < 0) {
        throw SocketError(SocketErrorNumber::InvalidArgument, source);
    }
    RecvData(data, varType, maxLen, true);
}

// The type comes from data's current type, then from varType, else a byte array. A fixed size of 0
// takes a variable count. For example, 100 bytes buffered with maxLen 40 gives 40 and leaves 60. A
// type of non-zero size needs that many bytes and otherwise returns, leaving data unchanged. TCP
// removes what it read unless peeking; UDP reads from the socket.
void CEventSocket::RecvData(SocketValue& data, int varType, std::optional<std::int32_t> maxLen,
                            bool peek) {
    const std::string source = "CEventSocket.RecvData";
    const int type = VarTypeOf(data) != SocketVarType::Empty ? VarTypeOf(data)
                     : varType != SocketVarType::Empty       ? varType
                                                             : SocketVarType::ByteArray;
    const std::optional<std::size_t> fixedSize = FixedSizeOf(type);
    if (!fixedSize) {
        throw SocketError(SocketErrorNumber::UnsupportedType, source);
    }
    const bool tcp = protocol_ == SocketProtocol::Tcp;
    const auto available =
        static_cast<std::size_t>(tcp ? receiveBuffer_.size() : WaitingDatagramSize().value_or(0));
    std::size_t count = *fixedSize;
    if (count == 0) {
        // A zero maxLen, or nothing available, gives empty data. For UDP the datagram is also
        // discarded and MessageTooLong is thrown.
        if (maxLen && (*maxLen == 0 || available == 0)) {
            data = SocketBytes{};
            if (!tcp) {
                DropDatagram();
                throw SocketError(SocketErrorNumber::MessageTooLong, source);
            }
            return;
        }
        if (available == 0) {
            data = SocketBytes{};
            return;
        }
        count = maxLen ? std::min(available, static_cast<std::size_t>(*maxLen)) : available;
    } else if (available < count) {
        return;
    }
    bool truncated = false;
    SocketBytes bytes;
    if (tcp) {
        bytes.assign(receiveBuffer_.begin(),
                     receiveBuffer_.begin() + static_cast<std::ptrdiff_t>(count));
        if (!peek) {
            receiveBuffer_.erase(receiveBuffer_.begin(),
                                 receiveBuffer_.begin() + static_cast<std::ptrdiff_t>(count));
        }
    } else {
        bytes = ReadDatagram(count, peek, truncated);
    }
    data = ValueFromBytes(type, bytes);
    // data is assigned before the throw, so the caller keeps the truncated part.
    if (truncated) {
        throw SocketError(SocketErrorNumber::MessageTooLong, source);
    }
}

// MSG_TRUNC with MSG_PEEK returns the full length of the next datagram while reading only one byte
// and taking nothing. It gives nullopt when nothing is waiting or the socket is not UDP, and 0 for
// an empty datagram.
std::optional<std::int32_t> CEventSocket::WaitingDatagramSize() const {
    if (socketHandle_ == -1 || protocol_ != SocketProtocol::Udp) {
        return std::nullopt;
    }
    char byte = 0;
    const ssize_t size = recv(socketHandle_, &byte, 1, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (size < 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(size);
}

// Reads up to count bytes of the next datagram and sets truncated when the datagram was longer. A
// real read, not a peek, counts the datagram as taken and re-arms read events. The sender's port
// and IP replace the remote fields, and remoteHost_ is cleared.
SocketBytes CEventSocket::ReadDatagram(std::size_t count, bool peek, bool& truncated) {
    SocketBytes bytes(count);
    sockaddr_in sender{};
    iovec part{bytes.data(), bytes.size()};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    const ssize_t received = recvmsg(socketHandle_, &message, (peek ? MSG_PEEK : 0) | MSG_DONTWAIT);
    if (received < 0) {
        throw LastSystemError("CEventSocket.RecvData");
    }
    if (!peek) {
        ++datagramsTaken_;
        modEventSocket::RequestNextRead(socketHandle_);
    }
    bytes.resize(static_cast<std::size_t>(received));
    truncated = (message.msg_flags & MSG_TRUNC) != 0;
    const SocketEndpoint from = FromSockaddr(sender);
    remotePort_ = from.Port;
    remoteHostIP_ = from.Address;
    remoteHost_.clear();
    return bytes;
}

// A one-byte recv takes the whole datagram off the queue. The counter tells ReadEvent it is gone.
void CEventSocket::DropDatagram() {
    char byte = 0;
    recv(socketHandle_, &byte, 1, MSG_DONTWAIT);
    ++datagramsTaken_;
    modEventSocket::RequestNextRead(socketHandle_);
}

} // namespace rav
