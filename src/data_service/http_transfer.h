#pragma once

// Limits and address rules of the HTTP client that its callers and tests rely on.

#include <cstddef>
#include <string_view>

namespace rav {

/// A reply body larger than this is a failure; reading stops there, so a runaway or hostile
/// answer cannot exhaust memory. League data is a few kilobytes.
inline constexpr std::size_t MaxReplyBytes = 8 * 1024 * 1024;

/// The text the server's not-found page contains; a body with it is never an answer.

/// True for "localhost" and every loopback address: a server there is always reachable.
bool IsLoopbackHost(std::string_view host);

} // namespace rav
