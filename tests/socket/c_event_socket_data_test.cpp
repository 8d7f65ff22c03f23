// What GetData and PeekData make of the bytes a real peer sent, type by type, and the
// conversions of the values themselves.

#include "socket/socket_errors.h"
#include "socket_test_support.h"

namespace rav {
namespace {

using test::LoopbackPeer;
using test::WaitUntil;

class SocketDataTest : public test::SocketTest {};

// Each int becomes one char, so values from 128 to 255 yield bytes with the high bit set, such as
// 0xFF.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

TEST(SocketValue, SendsEveryTypeInMemoryOrderLowByteFirst) {
    struct Case {
        SocketValue Value;
        std::string Bytes;
        int VarType;
    };
    // Wire format by example: 0x1234 goes out as 0x34 then 0x12. As 16 bits, -2 is 0xFFFE. A
    // currency of 123456 (0x01E240) fills eight bytes, low byte first. True is sent as 16 bits,
    // all set. Each case is also rebuilt from its bytes and type code.
    const Case cases[] = {
        {std::int16_t{0x1234}, Bytes({0x34, 0x12}), SocketVarType::Integer},
        {std::int16_t{-2}, Bytes({0xFE, 0xFF}), SocketVarType::Integer},
        {std::int32_t{0x12345678}, Bytes({0x78, 0x56, 0x34, 0x12}), SocketVarType::Long},
        {std::int32_t{-1}, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), SocketVarType::Long},
        {1.5f, Bytes({0x00, 0x00, 0xC0, 0x3F}), SocketVarType::Single},
        {-2.25, Bytes({0, 0, 0, 0, 0, 0, 0x02, 0xC0}), SocketVarType::Double},
        {SocketCurrency{123456}, Bytes({0x40, 0xE2, 0x01, 0, 0, 0, 0, 0}), SocketVarType::Currency},
        {SocketDate{1.0}, Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), SocketVarType::Date},
        {true, Bytes({0xFF, 0xFF}), SocketVarType::Boolean},
        {false, Bytes({0x00, 0x00}), SocketVarType::Boolean},
        {std::uint8_t{0xA7}, Bytes({0xA7}), SocketVarType::Byte},
        {std::string("K\xF6ln"), "K\xF6ln", SocketVarType::String},
        {SocketBytes{0, 1, 255}, Bytes({0, 1, 255}), SocketVarType::ByteArray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.VarType);
        // BytesOf yields no value for an empty SocketValue, so this assertion guards the
        // dereferences below.
        const std::optional<SocketBytes> bytes = BytesOf(c.Value);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.Bytes);
        EXPECT_EQ(VarTypeOf(c.Value), c.VarType);
        EXPECT_EQ(ValueFromBytes(c.VarType, *bytes), c.Value) << "and back";
    }
    EXPECT_FALSE(BytesOf(SocketValue{})) << "an empty value has no bytes";
    // Type code 9 has no fixed size, and GetData below refuses the same code with 40018.
    EXPECT_FALSE(FixedSizeOf(9)) << "objects cannot be received";
}

TEST(SocketErrorTexts, CodesAndErrnoValuesHaveTheirTexts) {
    struct Case {
        int Number;
        std::string Text;
    };
    // Besides the 40000-range codes, the numbers produced by WinsockCodeFromErrno below have
    // texts. 10064 falls back to the unknown text, and an unmapped errno offset by
    // UnmappedErrnoBase still gets a text.
    const Case cases[] = {
        {40006, "Wrong protocol or connection state for the requested transaction or request"},
        {40014, "The argument passed to a function was not in the correct format or in the "
                "specified range."},
        {40018, "Unsupported variant type."},
        {40020, "Invalid operation at current state"},
        {7, "Out of memory"},
        {10035, "Resource temporarily unavailable."},
        {10061, "Connection refused."},
        {11004, "Valid name, no data record of requested type."},
        {10064, "Unknown error."},
        {UnmappedErrnoBase + EIO, "Input/output error."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocketErrorText(c.Number), c.Text) << c.Number;
    }
    const std::pair<int, int> errnoCodes[] = {
        {ECONNREFUSED, 10061},
        {ECONNRESET, 10054},
        {EADDRINUSE, 10048},
        {EADDRNOTAVAIL, 10049},
        {EAGAIN, 10035},
        {EINPROGRESS, 10036},
        {EBADF, 10038},
        {EMSGSIZE, 10040},
        {ETIMEDOUT, 10060},
        {EPIPE, 10058},
        {EIO, UnmappedErrnoBase + EIO},
    };
    // An errno without a mapping comes back as UnmappedErrnoBase plus the errno, the same form
    // SocketErrorText accepts above.
    for (const auto& [error, code] : errnoCodes) {
        EXPECT_EQ(WinsockCodeFromErrno(error), code) << error;
    }
}

TEST_F(SocketDataTest, GetDataTakesEachTypeAndNothingWhenTooFewBytesWait) {
    // The peer sends 2 + 4 + 2 + 1 + 4 + 8 + 8 + 4 + 3 = 36 bytes and keeps the connection open
    // until the client closes, so every case reads from one buffer.
    const std::string sent = Bytes({0x34, 0x12}) + Bytes({0x78, 0x56, 0x34, 0x12}) +
                             Bytes({0xFF, 0xFF}) + Bytes({0x7F}) + Bytes({0, 0, 0xC0, 0x3F}) +
                             Bytes({0, 0, 0, 0, 0, 0, 0x02, 0xC0}) +
                             Bytes({0x40, 0xE2, 0x01, 0, 0, 0, 0, 0}) + "K\xF6ln" + "xyz";
    LoopbackPeer peer([&sent](int connection) {
        test::SendAll(connection, sent);
        test::WaitForClose(connection);
    });
    CEventSocket socket;
    socket.Connect("127.0.0.1", peer.Port());
    // Reading starts only once all 36 bytes are buffered, so each case's remaining count is exact.
    ASSERT_TRUE(WaitUntil([&] { return socket.BytesReceived() == static_cast<int>(sent.size()); }));

    struct Case {
        const char* Name;
        SocketValue Start;
        int VarType;
        std::optional<std::int32_t> MaxLen;
        SocketValue Expected;
        std::int32_t LeftAfter;
    };
    // The cases run in order, each reading from the front, and the count falls from 36 to 34, 30,
    // 28, 27, 23, 15, 7 and 3. A type held by the variable wins over varType, as the byte case
    // shows. With 3 bytes left, no fixed-size type takes anything and the variable keeps its
    // value. With neither a held type nor a varType, the bytes come back as a byte array.
    const Case cases[] = {
        {"16-bit by the variable's type",
         std::int16_t{0},
         SocketVarType::Empty,
         {},
         std::int16_t{0x1234},
         34},
        {"32-bit by varType", SocketValue{}, SocketVarType::Long, {}, std::int32_t{0x12345678}, 30},
        {"boolean", false, SocketVarType::Empty, {}, true, 28},
        {"byte, the variable's type before varType",
         std::uint8_t{0},
         SocketVarType::Long,
         {},
         std::uint8_t{0x7F},
         27},
        {"single", 0.0f, SocketVarType::Empty, {}, 1.5f, 23},
        {"double", 0.0, SocketVarType::Empty, {}, -2.25, 15},
        {"currency", SocketCurrency{}, SocketVarType::Empty, {}, SocketCurrency{123456}, 7},
        {"text up to maxLen", std::string(), SocketVarType::Empty, 4, std::string("K\xF6ln"), 3},
        {"32-bit with only 3 bytes: nothing taken",
         std::int32_t{7},
         SocketVarType::Empty,
         {},
         std::int32_t{7},
         3},
        {"double with only 3 bytes: nothing taken", 9.5, SocketVarType::Empty, {}, 9.5, 3},
        {"single by varType with only 3 bytes",
         SocketValue{},
         SocketVarType::Single,
         {},
         SocketValue{},
         3},
        {"currency with only 3 bytes",
         SocketCurrency{5},
         SocketVarType::Empty,
         {},
         SocketCurrency{5},
         3},
        {"date with only 3 bytes", SocketDate{2.5}, SocketVarType::Empty, {}, SocketDate{2.5}, 3},
        {"bytes by default, all without maxLen",
         SocketValue{},
         SocketVarType::Empty,
         {},
         SocketBytes{'x', 'y', 'z'},
         0},
        {"text with nothing left: an empty byte array",
         std::string("old"),
         SocketVarType::Empty,
         {},
         SocketBytes{},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // PeekData runs first, on a copy, and must leave the count unchanged and produce exactly
        // what GetData then takes.
        SocketValue peeked = c.Start;
        const std::int32_t before = socket.BytesReceived();
        socket.PeekData(peeked, c.VarType, c.MaxLen);
        EXPECT_EQ(socket.BytesReceived(), before) << "PeekData leaves the bytes";
        SocketValue value = c.Start;
        socket.GetData(value, c.VarType, c.MaxLen);
        EXPECT_EQ(peeked, value);
        EXPECT_EQ(value, c.Expected);
        EXPECT_EQ(socket.BytesReceived(), c.LeftAfter);
    }

    SocketValue value;
    try {
        // No bytes remain at this point, yet the object type is still refused with 40018 rather
        // than yielding nothing.
        socket.GetData(value, 9);
        ADD_FAILURE() << "an object type was accepted";
    } catch (const SocketError& error) {
        EXPECT_EQ(error.Number(), 40018);
        EXPECT_EQ(error.Source(), "CEventSocket.RecvData");
    }
    try {
        socket.GetData(value, SocketVarType::String, -1);
        ADD_FAILURE() << "a negative maxLen was accepted";
    } catch (const SocketError& error) {
        EXPECT_EQ(error.Number(), 40014);
    }
    try {
        // An empty value has no bytes (see BytesOf above), so sending one fails with the same
        // 40018 as a type that cannot be received.
        socket.SendData(SocketValue{});
        ADD_FAILURE() << "an empty value was sent";
    } catch (const SocketError& error) {
        EXPECT_EQ(error.Number(), 40018);
        EXPECT_EQ(error.Source(), "CEventSocket.SendData");
    }
}

} // namespace
} // namespace rav
