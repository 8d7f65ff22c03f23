/*
 * Converts between dotted IPv4 text with a port and sockaddr_in, resolves host names at once
 * through getaddrinfo, maps getaddrinfo failures to Windows Sockets look-up codes, and reads the
 * endpoint a socket is bound or connected to. ResolveHostNow hands dotted text back unchanged and
 * otherwise turns the first IPv4 result into text through FromSockaddr.
 */
#include "socket/socket_address.h"

#include "socket/socket_errors.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

namespace rav {

bool IsDottedAddress(const std::string& text) {
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

std::optional<std::string> ResolveHostNow(const std::string& host) {
    if (IsDottedAddress(host)) {
        return host;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    // An empty name gives nothing without a system call; any getaddrinfo failure gives nothing
    // too, its code not kept.
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        return std::nullopt;
    }
    std::optional<std::string> address;
    // Only the first entry is read; the AF_INET hint limits results to IPv4, and the port of that
    // entry is dropped.
    if (found != nullptr && found->ai_addr != nullptr) {
        sockaddr_in first{};
        std::memcpy(&first, found->ai_addr, sizeof first);
        address = FromSockaddr(first).Address;
    }
    freeaddrinfo(found);
    return address;
}

// EAI_NODATA and EAI_ADDRFAMILY share NoData (11004); any code not listed becomes NoRecovery
// (11003).
int LookupErrorCode(int eaiError) {
    switch (eaiError) {
    case EAI_NONAME:
        return SocketErrorNumber::HostNotFound;
    case EAI_AGAIN:
        return SocketErrorNumber::TryAgain;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
        return SocketErrorNumber::NoData;
    default:
        return SocketErrorNumber::NoRecovery;
    }
}

sockaddr_in ToSockaddr(const std::string& dottedAddress, std::int32_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is cut to 16 bits, so 70000 becomes 4464.
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, dottedAddress.c_str(), &address.sin_addr);
    return address;
}

SocketEndpoint FromSockaddr(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return {text, ntohs(address.sin_port)};
}

namespace {

template <typename Query>
std::optional<SocketEndpoint> EndpointBy(Query query, int handle) {
    // The query is getsockname or getpeername; a failing call or a non-IPv4 family gives nothing.
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (query(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET) {
        return std::nullopt;
    }
    return FromSockaddr(address);
}

} // namespace

std::optional<SocketEndpoint> LocalEndpoint(int handle) {
    return EndpointBy(&getsockname, handle);
}

std::optional<SocketEndpoint> PeerEndpoint(int handle) {
    return EndpointBy(&getpeername, handle);
}

} // namespace rav
