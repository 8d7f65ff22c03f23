#pragma once

// IPv4 addresses as the socket library handles them: dotted text and a port on one side, the
// system's sockaddr_in on the other, and the synchronous host-name look-up that binding and
// sending datagrams use.

#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <string>

namespace rav {

struct SocketEndpoint {
    std::string Address; ///< dotted
    std::int32_t Port = 0;
};

/// True for four decimal numbers 0..255 joined by dots, and nothing else.
bool IsDottedAddress(const std::string& text);

/// A dotted address as it is, a name resolved to its first IPv4 address now (blocking);
/// nothing when the name has none.
std::optional<std::string> ResolveHostNow(const std::string& host);

/// The Windows Sockets code of a getaddrinfo failure.
int LookupErrorCode(int eaiError);

sockaddr_in ToSockaddr(const std::string& dottedAddress, std::int32_t port);
SocketEndpoint FromSockaddr(const sockaddr_in& address);

/// The address a socket is bound to / connected to; nothing when the system cannot say.
std::optional<SocketEndpoint> LocalEndpoint(int handle);
std::optional<SocketEndpoint> PeerEndpoint(int handle);

} // namespace rav
