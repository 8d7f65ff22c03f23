#pragma once

// The errors of the socket library. A call that is made with a bad argument or in the wrong
// state throws SocketError to its caller; what fails later, while events are dispatched, reaches
// the object's handler as an Error event instead. Both carry a number, a source
// ("CEventSocket.<operation>") and an English description.
//
// System failures are numbered with the Windows Sockets codes the program has always shown, so
// an errno is mapped to its code first (WinsockCodeFromErrno). An errno without such a code
// gets UnmappedErrnoBase + errno, described by the C library's English text.

#include <stdexcept>
#include <string>
#include <string_view>

namespace rav {

namespace SocketErrorNumber {
inline constexpr int OutOfMemory = 7;
inline constexpr int WrongProtocolOrState = 40006;
inline constexpr int InvalidArgument = 40014;
inline constexpr int UnsupportedType = 40018;
inline constexpr int InvalidOperation = 40020;
// The Windows Sockets codes the library itself reports.
inline constexpr int WouldBlock = 10035;
inline constexpr int MessageTooLong = 10040;
inline constexpr int AddressFamilyNotSupported = 10047;
inline constexpr int AddressNotAvailable = 10049;
inline constexpr int HostNotFound = 11001;
inline constexpr int TryAgain = 11002;
inline constexpr int NoRecovery = 11003;
inline constexpr int NoData = 11004;
} // namespace SocketErrorNumber

/// Codes from here on are errno values without a Windows Sockets code (12000 + errno).
inline constexpr int UnmappedErrnoBase = 12000;

/// Description of 40014 where an address cannot be used.
inline constexpr std::string_view InvalidAddressText = "Invalid argument";

/// The English description of an error number: the library's own errors, the Windows Sockets
/// codes, the errno values beyond UnmappedErrnoBase; "Unknown error." for anything else.
std::string SocketErrorText(int number);

/// The Windows Sockets code of an errno value.
int WinsockCodeFromErrno(int error);

class SocketError : public std::runtime_error {
public:
    SocketError(int number, std::string source, std::string description);
    /// The error with the standard description of its number.
    SocketError(int number, std::string source);

    int Number() const { return number_; }
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }

private:
    int number_;
    std::string source_;
    std::string description_;
};

/// The error of the last failed system call (errno) raised from source.
SocketError LastSystemError(std::string source);

} // namespace rav
