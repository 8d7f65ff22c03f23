/*
 * Turns SocketValue alternatives into the little-endian bytes they are sent as, and bytes of a
 * named type back into a value. BytesOf visits the value with ToBytes. Floating values go through
 * their bit pattern as same-sized integers, so the byte order never depends on the machine.
 * VarTypeOf maps the variant index to a type number, and FixedSizeOf tells a caller how many bytes
 * ValueFromBytes needs for that type.
 */
#include "socket/socket_value.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace rav {
namespace {

// Casting to unsigned first keeps right shifts free of sign extension; byte i holds bits 8i to
// 8i+7, so int16 -2 (0xFFFE) gives FE FF.
template <typename T>
SocketBytes LittleEndianBytes(T value) {
    using Unsigned = std::make_unsigned_t<T>;
    const auto bits = static_cast<Unsigned>(value);
    SocketBytes bytes(sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return bytes;
}

// Reads exactly sizeof(T) bytes, putting byte i at bits 8i upward: FE FF for int16 builds 0xFFFE,
// cast back to -2.
template <typename T>
T FromLittleEndian(const SocketBytes& bytes) {
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bits = static_cast<Unsigned>(bits | static_cast<Unsigned>(Unsigned{bytes[i]} << (8 * i)));
    }
    return static_cast<T>(bits);
}

// bit_cast keeps the IEEE pattern: 1.0f is 0x3F800000, sent as 00 00 80 3F.
SocketBytes FloatBytes(float value) {
    return LittleEndianBytes(std::bit_cast<std::int32_t>(value));
}
SocketBytes DoubleBytes(double value) {
    return LittleEndianBytes(std::bit_cast<std::int64_t>(value));
}

struct ToBytes {
    // An empty value gives nothing, which sets it apart from an empty string, whose result is an
    // empty vector.
    std::optional<SocketBytes> operator()(std::monostate) const { return std::nullopt; }
    std::optional<SocketBytes> operator()(std::int16_t v) const { return LittleEndianBytes(v); }
    std::optional<SocketBytes> operator()(std::int32_t v) const { return LittleEndianBytes(v); }
    std::optional<SocketBytes> operator()(float v) const { return FloatBytes(v); }
    std::optional<SocketBytes> operator()(double v) const { return DoubleBytes(v); }
    // Currency sends its scaled integer, so 1.5 travels as the 64-bit integer 15000.
    std::optional<SocketBytes> operator()(SocketCurrency v) const {
        return LittleEndianBytes(v.Scaled);
    }
    std::optional<SocketBytes> operator()(SocketDate v) const { return DoubleBytes(v.Value); }
    std::optional<SocketBytes> operator()(const std::string& v) const {
        return SocketBytes(v.begin(), v.end());
    }
    std::optional<SocketBytes> operator()(bool v) const {
        // True is -1, so both bytes are FF; false is 00 00.
        return LittleEndianBytes(static_cast<std::int16_t>(v ? -1 : 0));
    }
    std::optional<SocketBytes> operator()(std::uint8_t v) const { return SocketBytes{v}; }
    std::optional<SocketBytes> operator()(const SocketBytes& v) const { return v; }
};

} // namespace

int VarTypeOf(const SocketValue& value) {
    // In the order of the alternatives of SocketValue.
    constexpr int types[] = {
        SocketVarType::Empty,  SocketVarType::Integer,  SocketVarType::Long,
        SocketVarType::Single, SocketVarType::Double,   SocketVarType::Currency,
        SocketVarType::Date,   SocketVarType::String,   SocketVarType::Boolean,
        SocketVarType::Byte,   SocketVarType::ByteArray};
    // Ties the table length to the number of alternatives, so adding an alternative without its
    // type number stops compilation.
    static_assert(std::size(types) == std::variant_size_v<SocketValue>);
    return types[value.index()];
}

std::optional<SocketBytes> BytesOf(const SocketValue& value) {
    return std::visit(ToBytes{}, value);
}

// Empty and any unknown number fall to the default and give nothing, since the socket cannot
// produce them.
std::optional<std::size_t> FixedSizeOf(int varType) {
    switch (varType) {
    case SocketVarType::String:
    case SocketVarType::ByteArray:
        return 0;
    case SocketVarType::Byte:
        return 1;
    case SocketVarType::Integer:
    case SocketVarType::Boolean:
        return 2;
    case SocketVarType::Long:
    case SocketVarType::Single:
        return 4;
    case SocketVarType::Double:
    case SocketVarType::Currency:
    case SocketVarType::Date:
        return 8;
    default:
        return std::nullopt;
    }
}

SocketValue ValueFromBytes(int varType, const SocketBytes& bytes) {
    switch (varType) {
    case SocketVarType::String:
        return std::string(bytes.begin(), bytes.end());
    case SocketVarType::Byte:
        return bytes[0];
    case SocketVarType::Integer:
        return FromLittleEndian<std::int16_t>(bytes);
    // Any nonzero pair reads as true, so 01 00 is true as well as FF FF.
    case SocketVarType::Boolean:
        return FromLittleEndian<std::int16_t>(bytes) != 0;
    case SocketVarType::Long:
        return FromLittleEndian<std::int32_t>(bytes);
    case SocketVarType::Single:
        return std::bit_cast<float>(FromLittleEndian<std::int32_t>(bytes));
    case SocketVarType::Double:
        return std::bit_cast<double>(FromLittleEndian<std::int64_t>(bytes));
    case SocketVarType::Currency:
        return SocketCurrency{FromLittleEndian<std::int64_t>(bytes)};
    case SocketVarType::Date:
        return SocketDate{std::bit_cast<double>(FromLittleEndian<std::int64_t>(bytes))};
    // ByteArray and any type not listed keep the bytes as they are.
    default:
        return bytes;
    }
}

} // namespace rav
