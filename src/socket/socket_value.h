#pragma once

// The values SendData sends and GetData/PeekData produce. Numbers travel in memory order, low
// byte first, whatever the machine: 16-bit integer 2 bytes, 32-bit integer 4, single 4,
// double 8, currency 8 (the value times 10000 as a 64-bit integer), date 8 (its floating
// value), boolean 2 (true is all bits set), byte 1. Text is its ANSI bytes as they are; a byte
// array is its bytes. An empty value has no bytes and no type of its own: GetData then produces
// the type it is asked for.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rav {

/// The variant type numbers GetData and PeekData take as varType.
namespace SocketVarType {
inline constexpr int Empty = 0;
inline constexpr int Integer = 2;
inline constexpr int Long = 3;
inline constexpr int Single = 4;
inline constexpr int Double = 5;
inline constexpr int Currency = 6;
inline constexpr int Date = 7;
inline constexpr int String = 8;
inline constexpr int Boolean = 11;
inline constexpr int Byte = 17;
inline constexpr int ByteArray = 8192 + Byte;
} // namespace SocketVarType

struct SocketCurrency {
    std::int64_t Scaled = 0; ///< the amount times 10000
    bool operator==(const SocketCurrency&) const = default;
};

struct SocketDate {
    double Value = 0; ///< days since 30 December 1899, the time as the fraction
    bool operator==(const SocketDate&) const = default;
};

using SocketBytes = std::vector<std::uint8_t>;

/// Text is ANSI (Windows-1252) bytes.
using SocketValue =
    std::variant<std::monostate, std::int16_t, std::int32_t, float, double, SocketCurrency,
                 SocketDate, std::string, bool, std::uint8_t, SocketBytes>;

/// The variant type number of a value (SocketVarType::Empty for an empty one).
int VarTypeOf(const SocketValue& value);

/// The bytes a value is sent as; nothing for an empty value, which cannot be sent.
std::optional<SocketBytes> BytesOf(const SocketValue& value);

/// Bytes a number, date or boolean takes; 0 for text and byte arrays (they take what there is);
/// nothing for a type the socket cannot produce.
std::optional<std::size_t> FixedSizeOf(int varType);

/// The value of a type made from its bytes; bytes holds exactly FixedSizeOf(varType) bytes for
/// the fixed-size types and any number for text and byte arrays.
SocketValue ValueFromBytes(int varType, const SocketBytes& bytes);

} // namespace rav
