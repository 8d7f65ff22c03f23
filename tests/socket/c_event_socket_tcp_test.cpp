// CEventSocket over TCP against real peers on loopback: a scripted peer on a thread of its own,
// or another CEventSocket in the same event loop.

#include "data_service/feedback.h"
#include "socket/socket_address.h"
#include "socket/socket_errors.h"
#include "socket_test_support.h"

#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace rav {
namespace {

using namespace std::chrono_literals;
using test::EventRecorder;
using test::LoopbackPeer;
using test::WaitUntil;

class TcpSocketTest : public test::SocketTest {};

bool IsConnected(const CEventSocket& socket) {
    return socket.State() == SocketState::Connected;
}

// The peer reads the 5-byte request and sends "abc", then waits for one byte before sending
// "defgh". The two chunks therefore arrive as separate DataArrival events, with the "k" exchange
// between them.
TEST_F(TcpSocketTest, ConnectsSendsAndReceivesInChunksUntilThePeerCloses) {
    std::string request;
    LoopbackPeer peer([&request](int connection) {
        request = test::ReadBytes(connection, 5);
        test::SendAll(connection, "abc");
        // The second chunk only after the client has seen the first, so they arrive apart.
        if (test::ReadBytes(connection, 1) == "k") {
            test::SendAll(connection, "defgh");
        }
    });
    EventRecorder events;
    CEventSocket socket(&events);
    // Sending from inside the handler is allowed, and the reply adds its own SendProgress and
    // SendComplete before the second DataArrival.
    events.OnDataArrival = [&events](CEventSocket& s, std::int32_t) {
        if (events.Events.size() == 4) { // Connect, SendProgress, SendComplete, DataArrival
            s.SendData(std::string("k"));
        }
    };

    socket.Connect("127.0.0.1", peer.Port());
    // Connect to a dotted address returns at once, and the connection completes later in the event
    // loop.
    EXPECT_EQ(socket.State(), SocketState::Connecting);
    ASSERT_TRUE(WaitUntil([&] { return IsConnected(socket); }));
    EXPECT_EQ(events.First("Connect").StateThen, SocketState::Connected);
    EXPECT_EQ(socket.RemoteHostIP(), "127.0.0.1");
    EXPECT_EQ(socket.RemotePort(), peer.Port());
    EXPECT_GT(socket.LocalPort(), 0);

    socket.SendData(std::string());
    EXPECT_EQ(events.Names().size(), 1u) << "an empty text sends nothing and raises nothing";
    socket.SendData(std::string("hello"));
    ASSERT_TRUE(WaitUntil([&] { return events.Saw("CloseSck"); }));
    EXPECT_EQ(request, "hello");

    // The totals count everything buffered, not only what the last chunk brought.
    const std::vector<std::string> expected = {"Connect",     "SendProgress", "SendComplete",
                                               "DataArrival", "SendProgress", "SendComplete",
                                               "DataArrival", "CloseSck"};
    EXPECT_EQ(events.Names(), expected);
    // Event 1 reports 5 bytes sent with 0 still waiting. Event 3 reports the 3 buffered bytes, and
    // event 6 reports 3 + 5 = 8.
    EXPECT_EQ(events.Events[1].First, 5);
    EXPECT_EQ(events.Events[1].Second, 0);
    EXPECT_EQ(events.Events[3].First, 3);
    EXPECT_EQ(events.Events[6].First, 8);
    // The peer's close is reported while the socket is in Closing, and the 8 buffered bytes can
    // still be read afterwards.
    EXPECT_EQ(events.Events[7].StateThen, SocketState::Closing);
    EXPECT_EQ(socket.BytesReceived(), 8);

    // A string variable takes all buffered bytes when no maxLen is given.
    SocketValue text = std::string();
    socket.GetData(text);
    EXPECT_EQ(std::get<std::string>(text), "abcdefgh");
    // Closing resets the handle to -1 and clears the remote address. A second CloseSck on a closed
    // socket changes nothing and raises no event.
    socket.CloseSck();
    EXPECT_EQ(socket.State(), SocketState::Closed);
    EXPECT_EQ(socket.SocketHandle(), -1);
    EXPECT_EQ(socket.RemoteHostIP(), "");
    socket.CloseSck();
    EXPECT_EQ(socket.State(), SocketState::Closed);
    EXPECT_EQ(events.Events.size(), expected.size());
}

// With a name instead of a dotted address, Connect first enters ResolvingHost. Once connected,
// RemoteHost keeps the name and RemoteHostIP holds the resolved address.
TEST_F(TcpSocketTest, AHostNameIsLookedUpWhileTheLoopRuns) {
    LoopbackPeer peer([](int connection) { test::WaitForClose(connection); });
    EventRecorder events;
    CEventSocket socket(&events);
    socket.Connect("localhost", peer.Port());
    EXPECT_EQ(socket.State(), SocketState::ResolvingHost);
    ASSERT_TRUE(WaitUntil([&] { return IsConnected(socket); }));
    EXPECT_EQ(socket.RemoteHostIP(), "127.0.0.1");
    EXPECT_EQ(socket.RemoteHost(), "localhost");
    socket.CloseSck();
}

TEST_F(TcpSocketTest, CloseSckCancelsALookupInProgress) {
    EventRecorder events;
    CEventSocket socket(&events);
    socket.Connect("localhost", 9);
    EXPECT_EQ(modEventSocket::ModuleState().PendingLookups, 1);
    // CloseSck must remove the pending lookup from the module's count. Running the loop for 200 ms
    // afterwards shows that no late result raises an event on the closed socket.
    socket.CloseSck();
    EXPECT_EQ(socket.State(), SocketState::Closed);
    EXPECT_EQ(modEventSocket::ModuleState().PendingLookups, 0);
    test::RunEventsFor(200ms);
    EXPECT_TRUE(events.Events.empty());
}

// Connection failures are not thrown from Connect. Each arrives later as a single Error event and
// leaves the socket in Error. The event names the routine that met the failure: PostSocket for a
// refused connection, ConnectToIP for a name that does not resolve.
TEST_F(TcpSocketTest, FailuresWhileConnectingArriveAsErrorEvents) {
    struct Case {
        std::string Host;
        std::int32_t Port;
        std::int32_t Number;
        std::string Description;
        std::string Source;
    };
    const Case cases[] = {
        {"127.0.0.1", test::UnusedPort(), 10061, "Connection refused.", "CEventSocket.PostSocket"},
        {"nonexistent.invalid", 80, 11001, "Host not found.", "CEventSocket.ConnectToIP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Host);
        EventRecorder events;
        CEventSocket socket(&events);
        socket.Connect(c.Host, c.Port);
        ASSERT_TRUE(WaitUntil([&] { return events.Saw("Error"); }));
        const test::SocketEventRecord error = events.First("Error");
        EXPECT_EQ(error.First, c.Number);
        EXPECT_EQ(error.Text, c.Description);
        EXPECT_EQ(error.Source, c.Source);
        EXPECT_EQ(socket.State(), SocketState::Error);
        EXPECT_EQ(events.Names(), std::vector<std::string>{"Error"});
        // CloseSck is the way out of Error and back to Closed.
        socket.CloseSck();
        EXPECT_EQ(socket.State(), SocketState::Closed);
    }
}

// After the Error event, the socket shows a message box through its MessageSink unless the handler
// set CancelDisplay. The box's text is the error description and its title is the error source.
TEST_F(TcpSocketTest, AnErrorHandlerCanAskForTheMessageBox) {
    struct Shown {
        std::string Text;
        std::string Title;
    };
    class Sink final : public MessageSink {
    public:
        void ShowMessage(MessageIcon, std::string_view text, std::string_view title) override {
            Boxes.push_back({std::string(text), std::string(title)});
        }
        std::vector<Shown> Boxes;
    };
    for (const bool cancelDisplay : {true, false}) {
        Sink sink;
        EventRecorder events;
        events.CancelDisplay = cancelDisplay;
        CEventSocket socket(&events, &sink);
        socket.Connect("127.0.0.1", test::UnusedPort());
        ASSERT_TRUE(WaitUntil([&] { return events.Saw("Error"); }));
        if (cancelDisplay) {
            EXPECT_TRUE(sink.Boxes.empty());
        } else {
            ASSERT_EQ(sink.Boxes.size(), 1u);
            EXPECT_EQ(sink.Boxes[0].Text, "Connection refused.");
            EXPECT_EQ(sink.Boxes[0].Title, "CEventSocket.PostSocket");
        }
    }
}

// Each call must throw a SocketError and leave both sockets as they were. Port setters accept 0
// but refuse -1 and 65536, while Connect refuses 0 as well. Calls that need a connection fail with
// 40006 on a closed socket, and calls that need a closed socket fail with 40020 on a listening
// one.
TEST_F(TcpSocketTest, BadArgumentsAndWrongStatesThrowAndChangeNothing) {
    CEventSocket listener;
    listener.Listen();
    ASSERT_EQ(listener.State(), SocketState::Listening);
    CEventSocket closed;
    closed.SetRemotePort(0); // allowed here, refused by Connect below
    struct Case {
        const char* Name;
        std::function<void()> Call;
        int Number;
        std::string Source;
        // Description is declared after Number, so its default initializer reads a Number that is
        // already set. The Bind-to-name case overrides it, because that failure carries the text
        // "Invalid argument" instead.
        std::string Description = SocketErrorText(Number);
    };
    const Case cases[] = {
        {"Connect port 0", [&] { closed.Connect("127.0.0.1", 0); }, 40014, "CEventSocket.Connect"},
        {"Connect port 65536", [&] { closed.Connect("127.0.0.1", 65536); }, 40014,
         "CEventSocket.Connect"},
        {"RemotePort -1", [&] { closed.SetRemotePort(-1); }, 40014, "CEventSocket.RemotePort"},
        {"LocalPort 65536", [&] { closed.SetLocalPort(65536); }, 40014, "CEventSocket.LocalPort"},
        {"Bind port -1", [&] { closed.Bind(-1); }, 40014, "CEventSocket.BindInternal"},
        {"Bind to a name without address", [&] { closed.Bind(0, "nonexistent.invalid"); }, 40014,
         "CEventSocket.BindInternal", "Invalid argument"},
        {"SendData unconnected", [&] { closed.SendData(std::string("x")); }, 40006,
         "CEventSocket.SendData"},
        {"GetData unconnected",
         [&] {
             SocketValue v;
             closed.GetData(v);
         },
         40006, "CEventSocket.GetData"},
        {"PeekData unconnected",
         [&] {
             SocketValue v;
             closed.PeekData(v);
         },
         40006, "CEventSocket.PeekData"},
        {"Accept of a socket another object owns", [&] { closed.Accept(listener.SocketHandle()); },
         40006, "CEventSocket.Accept"},
        {"Connect while listening", [&] { listener.Connect("127.0.0.1", 80); }, 40020,
         "CEventSocket.Connect"},
        {"Listen while listening", [&] { listener.Listen(); }, 40020, "CEventSocket.Listen"},
        {"Bind while listening", [&] { listener.Bind(); }, 40020, "CEventSocket.Bind"},
        {"Accept while listening", [&] { listener.Accept(3); }, 40020, "CEventSocket.Accept"},
        {"RemotePort while listening", [&] { listener.SetRemotePort(80); }, 40020,
         "CEventSocket.RemotePort"},
        {"RemoteHost while listening", [&] { listener.SetRemoteHost("x"); }, 40020,
         "CEventSocket.RemoteHost"},
        {"LocalPort while listening", [&] { listener.SetLocalPort(80); }, 40020,
         "CEventSocket.LocalPort"},
        {"Protocol while listening", [&] { listener.SetProtocol(SocketProtocol::Udp); }, 40020,
         "CEventSocket.Protocol"},
    };
    // The port is captured once so that every case can show the failed call left the listener's
    // port untouched.
    const std::int32_t listenerPort = listener.LocalPort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Call();
            ADD_FAILURE() << "no error";
        } catch (const SocketError& error) {
            EXPECT_EQ(error.Number(), c.Number);
            EXPECT_EQ(error.Source(), c.Source);
            EXPECT_EQ(error.Description(), c.Description);
        }
        EXPECT_EQ(closed.State(), SocketState::Closed);
        EXPECT_EQ(closed.RemotePort(), 0);
        EXPECT_EQ(listener.State(), SocketState::Listening);
        EXPECT_EQ(listener.LocalPort(), listenerPort);
    }
}

// The listener only announces requests. Its handler passes the request ID to server.Accept, after
// which the server owns the connection and the listener keeps listening.
TEST_F(TcpSocketTest, AnAcceptedConnectionLivesInAnotherObject) {
    EventRecorder listenerEvents;
    EventRecorder serverEvents;
    EventRecorder clientEvents;
    CEventSocket listener(&listenerEvents);
    CEventSocket server(&serverEvents);
    CEventSocket client(&clientEvents);
    listener.Listen();
    listenerEvents.OnConnectionRequest = [&server](CEventSocket&, std::int32_t requestID) {
        server.Accept(requestID);
    };
    serverEvents.OnDataArrival = [](CEventSocket& s, std::int32_t) {
        SocketValue request = std::string();
        s.GetData(request);
        s.SendData(std::get<std::string>(request) == "ping" ? std::string("pong") : "?");
    };

    client.Connect("127.0.0.1", listener.LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return IsConnected(client) && IsConnected(server); }));
    // Afterwards, the request ID equals the accepting socket's handle. During the event, the
    // listener reports the peer's port and address, and both revert once the handler returns.
    const test::SocketEventRecord request = listenerEvents.First("ConnectionRequest");
    EXPECT_EQ(request.First, server.SocketHandle());
    EXPECT_EQ(request.Second, client.LocalPort()) << "the peer's port during the event";
    EXPECT_EQ(request.Text, "127.0.0.1");
    EXPECT_EQ(listener.RemotePort(), 0) << "the listener's own values are back";
    EXPECT_EQ(listener.RemoteHostIP(), "");
    EXPECT_EQ(server.RemotePort(), client.LocalPort());
    EXPECT_EQ(server.LocalPort(), listener.LocalPort());
    // Accepting removes the request from the module's accept list.
    EXPECT_EQ(modEventSocket::ModuleState().AcceptListEntries, 0);

    client.SendData(std::string("ping"));
    // The server's handler answers from inside DataArrival, and 4 waiting bytes means the whole
    // "pong" has arrived.
    ASSERT_TRUE(WaitUntil([&] { return client.BytesReceived() == 4; }));
    SocketValue reply;
    client.GetData(reply, SocketVarType::String);
    EXPECT_EQ(std::get<std::string>(reply), "pong");

    client.CloseSck();
    // The client's close reaches the server as a CloseSck event, with the server in Closing until
    // it closes too; the listener is unaffected.
    ASSERT_TRUE(WaitUntil([&] { return serverEvents.Saw("CloseSck"); }));
    EXPECT_EQ(server.State(), SocketState::Closing);
    server.CloseSck();
    EXPECT_EQ(listener.State(), SocketState::Listening);
}

// When the ConnectionRequest handler does not call Accept, the request is dropped. The client sees
// its connection close, the accept list empties, and only the listener and the client stay
// registered.
TEST_F(TcpSocketTest, AConnectionNobodyAcceptsIsClosedRightAfterTheRequest) {
    EventRecorder listenerEvents;
    EventRecorder clientEvents;
    CEventSocket listener(&listenerEvents);
    CEventSocket client(&clientEvents);
    listener.Listen();
    client.Connect("127.0.0.1", listener.LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return clientEvents.Saw("CloseSck"); }));
    EXPECT_TRUE(listenerEvents.Saw("ConnectionRequest"));
    EXPECT_EQ(modEventSocket::ModuleState().AcceptListEntries, 0);
    EXPECT_EQ(modEventSocket::ModuleState().RegisteredSockets, 2); // listener and client
    EXPECT_EQ(listener.State(), SocketState::Listening);
}

TEST_F(TcpSocketTest, ASecondSendOnlyQueuesAndTheBytesLeaveInOrder) {
    // Far more than the loopback buffers hold while the peer does not read yet.
    const std::string first(16 << 20, 'a');
    const std::string second = "the end";
    // Written by the test thread and read by the peer's thread, so it is atomic.
    std::atomic<bool> go = false;
    std::string received;
    auto peer = std::make_unique<LoopbackPeer>([&](int connection) {
        // The peer reads nothing until go is set, so the first send fills the loopback buffers and
        // stalls.
        while (!go) {
            std::this_thread::sleep_for(10ms);
        }
        received = test::ReadBytes(connection, first.size() + second.size());
    });
    EventRecorder events;
    CEventSocket socket(&events);
    socket.Connect("127.0.0.1", peer->Port());
    ASSERT_TRUE(WaitUntil([&] { return IsConnected(socket); }));

    socket.SendData(first);
    // The first SendData writes what fits at once and reports it, with the number of bytes still
    // waiting in Second.
    ASSERT_EQ(events.Names(), (std::vector<std::string>{"Connect", "SendProgress"}));
    EXPECT_GT(events.Events[1].Second, 0) << "the first send must not fit at once";
    socket.SendData(second);
    EXPECT_EQ(events.Events.size(), 2u) << "the second send only queues";
    go = true;
    // Allows 30 seconds because 16 MiB must drain through the peer.
    ASSERT_TRUE(WaitUntil([&] { return events.Saw("SendComplete"); }, std::chrono::seconds(30)));

    // The SendProgress counts must add up to 16,777,216 + 7 bytes, showing the queued second send
    // went out behind the first.
    std::int64_t sent = 0;
    for (const test::SocketEventRecord& event : events.Events) {
        if (event.Name == "SendProgress") {
            sent += event.First;
        }
    }
    EXPECT_EQ(sent, static_cast<std::int64_t>(first.size() + second.size()));
    EXPECT_EQ(events.Events.back().Name, "SendComplete");
    // The last progress event before SendComplete reports nothing left.
    EXPECT_EQ(events.Events[events.Events.size() - 2].Second, 0);
    socket.CloseSck();
    // The peer object is destroyed before received is inspected.
    peer.reset();
    EXPECT_EQ(received.size(), first.size() + second.size());
    EXPECT_TRUE(received == first + second);
}

// The DataArrival handler destroys the socket that raised it. The loop then runs a while longer to
// show no further event, such as CloseSck, follows for the destroyed object.
TEST_F(TcpSocketTest, AHandlerMayDestroyItsSocket) {
    bool closedByClient = false;
    LoopbackPeer peer([&closedByClient](int connection) {
        test::SendAll(connection, "bye");
        closedByClient = test::WaitForClose(connection);
    });
    EventRecorder events;
    auto socket = std::make_unique<CEventSocket>(&events);
    events.OnDataArrival = [&socket](CEventSocket&, std::int32_t) { socket.reset(); };
    socket->Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(WaitUntil([&] { return socket == nullptr; }));
    test::RunEventsFor(50ms);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"Connect", "DataArrival"}));
}

TEST_F(TcpSocketTest, AnErrorInsideAnEventBecomesAnErrorEvent) {
    EventRecorder listenerEvents;
    EventRecorder clientEvents;
    CEventSocket listener(&listenerEvents);
    CEventSocket busy;
    busy.Listen();
    CEventSocket client(&clientEvents);
    listener.Listen();
    // Accept on a socket that is not closed throws, and nothing in the handler catches it.
    listenerEvents.OnConnectionRequest = [&busy](CEventSocket&, std::int32_t requestID) {
        busy.Accept(requestID);
    };
    // The SocketError that escapes the handler becomes an Error event on the listener, carrying
    // 40020 and the source of the failed Accept. The request is then dropped like an unaccepted
    // one, so the client sees its connection close.
    client.Connect("127.0.0.1", listener.LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return clientEvents.Saw("CloseSck"); }));
    const test::SocketEventRecord error = listenerEvents.First("Error");
    EXPECT_EQ(error.First, 40020);
    EXPECT_EQ(error.Source, "CEventSocket.Accept");
    EXPECT_EQ(listener.State(), SocketState::Listening);
    EXPECT_EQ(modEventSocket::ModuleState().AcceptListEntries, 0);
}

TEST_F(TcpSocketTest, AnObjectHoldingAConnectionHandsItOverWithItsBytes) {
    LoopbackPeer peer([](int connection) {
        test::SendAll(connection, "hi");
        test::WaitForClose(connection);
    });
    // A plain connected socket, made with POSIX calls outside any CEventSocket.
    const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(peer.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    EventRecorder holderEvents;
    CEventSocket holder(&holderEvents);
    // Accepting a raw handle puts it on the module's accept list and connects the holder at once.
    holder.Accept(handle);
    EXPECT_EQ(holder.State(), SocketState::Connected);
    EXPECT_TRUE(modEventSocket::IsOnAcceptList(handle));
    ASSERT_TRUE(WaitUntil([&] { return holder.BytesReceived() == 2; }));

    EventRecorder takerEvents;
    CEventSocket taker(&takerEvents);
    // A second Accept of a handle on the accept list takes it over, unlike the listener's handle
    // in the bad-arguments test. The taker gets the 2 buffered bytes in one DataArrival, and the
    // holder is left Closed with handle -1.
    taker.Accept(handle);
    EXPECT_EQ(takerEvents.Names(), std::vector<std::string>{"DataArrival"});
    EXPECT_EQ(takerEvents.First("DataArrival").First, 2);
    EXPECT_EQ(taker.State(), SocketState::Connected);
    EXPECT_EQ(taker.RemotePort(), peer.Port());
    EXPECT_EQ(holder.SocketHandle(), -1);
    EXPECT_EQ(holder.State(), SocketState::Closed);
    SocketValue text = std::string();
    taker.GetData(text);
    EXPECT_EQ(std::get<std::string>(text), "hi");
    taker.CloseSck();
}

TEST_F(TcpSocketTest, LocalNamesAndAddresses) {
    // The buffer is zero-filled and gethostname is given one byte less than its size, so the name
    // stays terminated even if it is truncated.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    CEventSocket socket;
    EXPECT_EQ(socket.LocalHostName(), name);
    // Even before any bind, LocalIP gives a dotted address.
    EXPECT_TRUE(IsDottedAddress(socket.LocalIP())) << socket.LocalIP();
    socket.SetTag("free text");
    EXPECT_EQ(socket.Tag(), "free text");
    // Listen with no prior Bind takes a port the system chooses, on all local addresses.
    socket.Listen();
    EXPECT_EQ(socket.LocalIP(), "0.0.0.0") << "bound to every local address";
    EXPECT_GT(socket.LocalPort(), 0);
    socket.CloseSck();
    EXPECT_EQ(socket.LocalPort(), 0) << "the port the system chose is forgotten";
}

} // namespace
} // namespace rav
