#pragma once

// One GET from start to end on a QTcpSocket of the calling thread, bounded so that no server
// can hold or flood the program: the time-out setting limits the whole transfer (name lookup,
// connect, last byte), and the reply is read in small pieces as it arrives and given up once
// its head or its body exceeds the limits, whatever the transfer encoding. Window events keep
// running while it waits, and nothing of the transfer lives on after it.
//
// Not QNetworkAccessManager: it reads a reply's header one byte per system call in a thread of
// its own and only looks at an abort once the socket runs dry, so a server that keeps sending
// header lines holds that thread (and grows its memory) for as long as it likes, and the
// manager's destructor waits five seconds for it on every such request.

#include "data_service/endpoints.h"
#include "data_service/http_reply.h"
#include "settings/program_settings.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rav {

/// A reply body larger than this is a failure; reading stops there, so a runaway or hostile
/// answer cannot exhaust memory. League data is a few kilobytes.
inline constexpr std::size_t MaxReplyBytes = 8 * 1024 * 1024;

/// How much of a reply the socket may hold for us before it stops reading from the network.
inline constexpr std::size_t TransferReadBufferBytes = 64 * 1024;

/// Runs one GET of the path on the server with the settings' proxy, time-out and identity.
HttpReply RunHttpTransfer(const ProgramSettings& settings, const ServerAddress& server,
                          std::string_view path);

/// Runs a GET of every path at the same time, each on its own connection with its own
/// time-out and limits, and returns when all have ended: the replies in the order of the paths.
std::vector<HttpReply> RunHttpTransfers(const ProgramSettings& settings,
                                        const ServerAddress& server,
                                        const std::vector<std::string>& paths);

/// True for "localhost" and every loopback address: a server there is always reachable.
bool IsLoopbackHost(std::string_view host);

} // namespace rav
