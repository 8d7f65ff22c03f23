#pragma once

// One GET from start to end over Qt Network, bounded so that no server can hold or flood the
// program: the time-out setting limits the whole transfer (connect to last byte), and the body
// is taken in small pieces as it arrives and given up once it exceeds MaxReplyBytes, whatever
// the transfer encoding. Window events keep running while it waits.

#include "data_service/endpoints.h"
#include "data_service/http_reply.h"
#include "settings/program_settings.h"

#include <cstddef>
#include <string_view>

namespace rav {

/// A reply body larger than this is a failure; reading stops there, so a runaway or hostile
/// answer cannot exhaust memory. League data is a few kilobytes.
inline constexpr std::size_t MaxReplyBytes = 8 * 1024 * 1024;

/// How much of a body Qt may hold for us before it stops reading from the socket.
inline constexpr std::size_t TransferReadBufferBytes = 64 * 1024;

/// Runs one GET of the path on the server with the settings' proxy, time-out and identity.
HttpReply RunHttpTransfer(const ProgramSettings& settings, const ServerAddress& server,
                          std::string_view path);

/// True for "localhost" and every loopback address: a server there is always reachable.
bool IsLoopbackHost(std::string_view host);

} // namespace rav
