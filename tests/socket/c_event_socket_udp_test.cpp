// CEventSocket over UDP: two sockets on loopback sending datagrams to each other.

#include "socket/socket_errors.h"
#include "socket_test_support.h"

namespace rav {
namespace {

using namespace std::chrono_literals;
using test::EventRecorder;
using test::WaitUntil;

// Both sockets are switched to UDP before any bind. BindReceiver binds the receiver to loopback on
// a port the system picks and points the sender at it. Its ASSERT ends only the helper, not the
// calling test.
class UdpSocketTest : public test::SocketTest {
protected:
    UdpSocketTest() {
        receiver_.SetProtocol(SocketProtocol::Udp);
        sender_.SetProtocol(SocketProtocol::Udp);
    }
    void BindReceiver() {
        receiver_.Bind(0, "127.0.0.1");
        ASSERT_EQ(receiver_.State(), SocketState::Open);
        sender_.SetRemoteHost("127.0.0.1");
        sender_.SetRemotePort(receiver_.LocalPort());
    }

    // Each recorder is declared before the socket that holds its address, so the sockets are
    // destroyed first.
    EventRecorder receiverEvents_;
    CEventSocket receiver_{&receiverEvents_};
    EventRecorder senderEvents_;
    CEventSocket sender_{&senderEvents_};
};

TEST_F(UdpSocketTest, ADatagramArrivesWithTheSendersAddress) {
    BindReceiver();
    EXPECT_EQ(receiver_.LocalIP(), "127.0.0.1");
    EXPECT_GT(receiver_.LocalPort(), 0);
    std::string text;
    std::int32_t waiting = 0;
    // Inside the handler the datagram's 5 bytes are waiting; after GetData the count is back to 0,
    // as checked at the end.
    receiverEvents_.OnDataArrival = [&](CEventSocket& socket, std::int32_t) {
        waiting = socket.BytesReceived();
        SocketValue value = std::string();
        socket.GetData(value);
        text = std::get<std::string>(value);
    };
    sender_.SendData(std::string("hello"));
    EXPECT_EQ(sender_.State(), SocketState::Open) << "the first send binds";
    EXPECT_TRUE(senderEvents_.Events.empty()) << "no progress or completion for datagrams";

    ASSERT_TRUE(WaitUntil([&] { return !text.empty(); }));
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(waiting, 5);
    EXPECT_EQ(receiverEvents_.First("DataArrival").First, 5);
    // The receiver reports the sender's address as its RemoteHostIP and RemotePort. RemoteHost
    // stays empty because no name was involved.
    EXPECT_EQ(receiver_.RemoteHostIP(), "127.0.0.1");
    EXPECT_EQ(receiver_.RemotePort(), sender_.LocalPort());
    EXPECT_EQ(receiver_.RemoteHost(), "");
    EXPECT_EQ(receiver_.BytesReceived(), 0);
}

TEST_F(UdpSocketTest, ADatagramTheHandlerLeavesIsDroppedAndTheNextStillComes) {
    BindReceiver();
    std::vector<std::string> taken;
    // A datagram the handler does not read is gone once the handler returns, and the other two
    // each raise their own event. The extra 100 ms below shows the first one is not offered again,
    // leaving 3 events.
    receiverEvents_.OnDataArrival = [&](CEventSocket& socket, std::int32_t) {
        if (receiverEvents_.Events.size() == 1) {
            return; // leaves the first one
        }
        SocketValue value = std::string();
        socket.GetData(value);
        taken.push_back(std::get<std::string>(value));
    };
    // All three wait at the socket before the first event runs.
    for (const char* text : {"one", "two", "three"}) {
        sender_.SendData(std::string(text));
    }
    ASSERT_TRUE(WaitUntil([&] { return taken.size() == 2; }));
    EXPECT_EQ(taken, (std::vector<std::string>{"two", "three"}));
    test::RunEventsFor(100ms);
    EXPECT_EQ(receiverEvents_.Events.size(), 3u);
}

TEST_F(UdpSocketTest, ReadingLessThanTheDatagramGivesThePartAndMessageTooLong) {
    BindReceiver();
    std::string part;
    int number = 0;
    receiverEvents_.OnDataArrival = [&](CEventSocket& socket, std::int32_t) {
        SocketValue value = std::string();
        try {
            // The datagram has 17 bytes. Reading 4 fills the value with the first 4 and then
            // throws 10040, the code EMSGSIZE maps to.
            socket.GetData(value, SocketVarType::Empty, 4);
        } catch (const SocketError& error) {
            number = error.Number();
        }
        part = std::get<std::string>(value);
    };
    sender_.SendData(std::string("too long for four"));
    ASSERT_TRUE(WaitUntil([&] { return number != 0; }));
    EXPECT_EQ(number, 10040);
    EXPECT_EQ(part, "too ");
    EXPECT_EQ(receiver_.BytesReceived(), 0) << "the rest of the datagram is gone";
}

TEST_F(UdpSocketTest, SendingWithoutAUsableHostThrowsAndEmptiesTheQueue) {
    struct Case {
        std::string Host;
        int Number;
        std::string Description;
    };
    // An empty host fails with 10047. A name that does not resolve fails with 40014 and a text of
    // its own. Both are raised by the routine that sends buffered datagrams.
    const Case cases[] = {
        {"", 10047, "Address family not supported by protocol family."},
        {"nonexistent.invalid", 40014, "Invalid argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Host);
        sender_.SetRemoteHost(c.Host);
        sender_.SetRemotePort(9);
        try {
            sender_.SendData(std::string("x"));
            ADD_FAILURE() << "sent";
        } catch (const SocketError& error) {
            EXPECT_EQ(error.Number(), c.Number);
            EXPECT_EQ(error.Description(), c.Description);
            EXPECT_EQ(error.Source(), "CEventSocket.SendBufferedDataUDP");
        }
    }
    // The queue was emptied, so the next datagram goes out at once and alone.
    BindReceiver();
    sender_.SendData(std::string("next"));
    ASSERT_TRUE(WaitUntil([&] { return receiver_.BytesReceived() == 4; }));
}

// For UDP, Connect with no arguments only binds to a local port and leaves the state Open. The
// loop then runs to show that neither side raises an event.
TEST_F(UdpSocketTest, ConnectOnlyBindsAndSendsNothing) {
    BindReceiver();
    sender_.Connect();
    EXPECT_EQ(sender_.State(), SocketState::Open);
    EXPECT_GT(sender_.LocalPort(), 0);
    test::RunEventsFor(50ms);
    EXPECT_TRUE(receiverEvents_.Events.empty());
    EXPECT_TRUE(senderEvents_.Events.empty());
}

} // namespace
} // namespace rav
