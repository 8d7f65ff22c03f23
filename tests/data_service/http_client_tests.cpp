// The HTTP client against real servers on loopback: what goes out on the wire, which bodies
// come back and which become the failure text, time-outs, limits and proxies.

#include "data_service/http_client.h"
#include "data_service/http_transfer.h"
#include "data_service/user_agent.h"
#include "settings/text_scrambling.h"
#include "support/hostile_replies.h"
#include "support/network_fixture.h"
#include "support/scripted_http_server.h"
#include "support/tiny_proxy.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <chrono>

namespace rav {
namespace {

using test::ScriptedHttpServer;
using test::ScriptedReply;

// Failure text handed to HttpGetText; getting it back marks a failed get.
constexpr std::string_view Failure = "failed";

// Each test talks to its own scripted server on loopback, using the settings_ supplied by
// test::NetworkTest.
class HttpClientTest : public test::NetworkTest {
protected:
    // Builds a new client for each call and returns either the body or Failure. firstLineOnly asks
    // for the text before the first line feed.
    std::string Get(std::string_view path = "/rav/ud/news2021.php", bool firstLineOnly = false) {
        HttpClient client(settings_, server_.Address());
        return client.HttpGetText(path, firstLineOnly, Failure);
    }

    ScriptedHttpServer server_;
};

TEST(UserAgentTest, IdentityAndLocalTimeAreScrambledIntoTheAgent) {
    ProgramSettings settings;
    settings.ClientOsCode = 18;
    settings.ClientMac = "0A-00-FF-12-34-56";
    settings.ClientComputerName = "TESTPC";
    using namespace std::chrono;
    // A fixed local time, so the timestamp inside the agent is known.
    const local_seconds time{local_days{2021y / May / 22} + 15h + 30min};

    EXPECT_EQ(UnixTimestamp(time), 1621690200); // 2021-05-22 15:30 less two hours
    const std::string agent = UserAgentText(settings, time);
    // Toggle128Text flips the top bit of each byte back. The agent is a name prefix, the
    // timestamp, the OS code, the MAC and the computer name behind a separator byte.
    EXPECT_EQ(Toggle128Text(agent), "RAV2021-162169020018"
                                    "0A-00-FF-12-34-56"
                                    "\xB0"
                                    "TESTPC");
    // The sent agent has the top bit of every byte flipped, as its first byte shows.
    EXPECT_EQ(static_cast<unsigned char>(agent.front()), 'R' + 128);
    EXPECT_EQ(agent[agent.size() - 7], '0'); // the degree sign 0xB0 goes out as 0x30
}

TEST_F(HttpClientTest, SendsOneHttp11GetWithTheRawAgentAndKeepAlive) {
    const auto before = CurrentLocalTime();
    EXPECT_EQ(Get("/rav/dl/fw2021.php?s=2"), "ok");
    const auto after = CurrentLocalTime();

    ASSERT_EQ(server_.Requests().size(), 1u);
    const test::RecordedRequest& request = server_.Requests().front();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Target, "/rav/dl/fw2021.php?s=2");
    EXPECT_EQ(request.Version, "HTTP/1.1");
    // Exactly one Connection header, with the value Keep-Alive.
    EXPECT_EQ(request.HeaderValues("Connection"), std::vector<std::string>{"Keep-Alive"});

    const std::vector<std::string> agents = request.HeaderValues("User-Agent");
    ASSERT_EQ(agents.size(), 1u);
    bool matchesASecondOfTheCall = false;
    // The agent carries the second of the call, so any second between before and after is
    // accepted.
    for (auto t = before; t <= after; t += std::chrono::seconds(1)) {
        matchesASecondOfTheCall |= agents.front() == UserAgentText(settings_, t);
    }
    EXPECT_TRUE(matchesASecondOfTheCall) << agents.front();
}

struct BodyCase {
    const char* Name;
    ScriptedReply Reply;
    bool FirstLineOnly;
    std::string Expected; ///< Failure for the failure text
};

// Scripted reply with a status and a body. A nonzero pieceSize sends the body in pieces of that
// many bytes.
ScriptedReply Body(std::string body, int status = 200, std::size_t pieceSize = 0) {
    ScriptedReply reply;
    reply.Status = status;
    reply.Body = std::move(body);
    reply.PieceSize = pieceSize;
    return reply;
}

// Sends the given bytes as they stand instead of a built HTTP reply, for malformed or close-ended
// answers.
ScriptedReply Raw(std::string bytes) {
    ScriptedReply reply;
    reply.Raw = std::move(bytes);
    return reply;
}

TEST_F(HttpClientTest, BodiesAndTheFailuresTheyBecome) {
    std::string longBody;
    // Numbers joined by ';' until the text reaches 5000 bytes, which is longer than one read.
    for (int i = 0; longBody.size() < 5000; ++i) {
        longBody += std::to_string(i) + ";";
    }
    const std::string failure(Failure);
    // These replies become the failure text: a body of fewer than two characters (or a first line
    // of one), a body containing the not-found text, and every non-200 status, even with a body.
    // The not-found check minds case, a first line keeps its CR, and bytes come back undecoded.
    const std::vector<BodyCase> cases = {
        {"longer than one read, in pieces", Body(longBody, 200, 700), false, longBody},
        {"empty", Body(""), false, failure},
        {"one character", Body("x"), false, failure},
        {"two characters", Body("ab"), false, "ab"},
        {"first line only", Body("2.6.2\nx"), true, "2.6.2"},
        {"first line keeps a CR", Body("2.6.2\r\nx"), true, "2.6.2\r"},
        {"first line without a line feed", Body("2.6.2"), true, "2.6.2"},
        {"first line of one character", Body("1\nlong second line"), true, failure},
        {"whole body keeps its lines", Body("a\nb\n"), false, "a\nb\n"},
        {"not-found page", Body("<h1>Seite nicht gefunden</h1>"), false, failure},
        {"not-found text differs in case", Body("seite nicht gefunden"), false,
         "seite nicht gefunden"},
        {"bytes are not decoded", Body(std::string("\x00\xFF\xB0z", 4)), false,
         std::string("\x00\xFF\xB0z", 4)},
        {"status 404 with a body", Body("Tq8#rW2eK<>5", 404), false, failure},
        {"status 500 with a body", Body("league data", 500), false, failure},
        {"status 204", Body("", 204), false, failure},
        {"body ended by closing", Raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nhello"), false,
         "hello"},
        {"no HTTP at all", Raw("hello world\r\n\r\n"), false, failure},
    };
    for (const BodyCase& c : cases) {
        server_.AlwaysReply(c.Reply);
        EXPECT_EQ(Get("/p", c.FirstLineOnly), c.Expected) << c.Name;
    }
}

TEST_F(HttpClientTest, BodiesAreLimitedInSize) {
    // A body of exactly MaxReplyBytes comes back whole; one byte more, sent in 1 MiB pieces,
    // fails.
    server_.AlwaysReplyBody(std::string(MaxReplyBytes, 'a'));
    EXPECT_EQ(Get().size(), MaxReplyBytes);

    server_.AlwaysReply(Body(std::string(MaxReplyBytes + 1, 'a'), 200, 1 << 20));
    EXPECT_EQ(Get(), Failure);
}

struct CauseCase {
    const char* Name;
    ScriptedReply Reply;
    bool FirstLineOnly;
    HttpFailure Failure;
    int Status;
    std::string Body;
};

// HttpGet keeps the cause apart instead of folding it into one text. A bad status keeps its code
// but drops the body. Short or not-found bodies are NoAnswer with status 200. An announced
// oversized body is BodyTooLarge. A reply without HTTP is NoConnection with status 0.
TEST_F(HttpClientTest, TypedReplyCarriesBodyStatusAndCause) {
    const std::vector<CauseCase> cases = {
        {"answer", Body("2.6.2\nx"), true, HttpFailure::None, 200, "2.6.2"},
        {"status 404", Body("Tq8#rW2eK", 404), false, HttpFailure::HttpStatus, 404, ""},
        {"status 503", Body("busy", 503), false, HttpFailure::HttpStatus, 503, ""},
        {"one byte", Body("x"), false, HttpFailure::NoAnswer, 200, ""},
        {"first line of one byte", Body("1\nmore"), true, HttpFailure::NoAnswer, 200, ""},
        {"not-found page", Body("Seite nicht gefunden"), false, HttpFailure::NoAnswer, 200, ""},
        {"announced too large", test::HugeBodyReply(MaxReplyBytes + 1, true), false,
         HttpFailure::BodyTooLarge, 200, ""},
        {"no HTTP at all", Raw("hello world\r\n\r\n"), false, HttpFailure::NoConnection, 0, ""},
    };
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        server_.AlwaysReply(c.Reply);
        HttpClient client(settings_, server_.Address());
        const HttpReply reply = client.HttpGet("/p", c.FirstLineOnly);
        EXPECT_EQ(reply.Failure, c.Failure) << HttpFailureName(reply.Failure);
        EXPECT_EQ(reply.Status, c.Status);
        EXPECT_EQ(reply.Body, c.Body);
    }
}

struct HostileCase {
    const char* Name;
    ScriptedReply Reply;
    HttpFailure Failure;
};

// Each hostile server is cut off by the size limit or by the deadline of the whole transfer,
// never by a pause in the flow (a dripping body never pauses long).
TEST_F(HttpClientTest, HostileServersAreCutOffBySizeOrDeadline) {
    // 1500 ms keeps each case short, and the bound below is this time-out plus a second.
    settings_.ServerTimeoutMs = 1500;
    // Oversized bodies fail as BodyTooLarge whether announced, chunked or ended by closing, and so
    // does an endless header. Only the dripping body runs into the deadline.
    const std::vector<HostileCase> cases = {
        {"endless chunked body", test::EndlessChunkedReply(), HttpFailure::BodyTooLarge},
        {"100 MB announced", test::HugeBodyReply(100u << 20, true), HttpFailure::BodyTooLarge},
        {"100 MB ended by closing", test::HugeBodyReply(100u << 20, false),
         HttpFailure::BodyTooLarge},
        {"one byte every 200 ms", test::DrippingReply(200), HttpFailure::TimedOut},
        {"header lines without end", test::HeaderFloodReply(), HttpFailure::BodyTooLarge},
        {"reset in the body", test::ResetInBodyReply(), HttpFailure::NoConnection},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        server_.AlwaysReply(c.Reply);
        HttpClient client(settings_, server_.Address());
        const auto start = std::chrono::steady_clock::now();
        const HttpReply reply = client.HttpGet("/p", false);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(reply.Failure, c.Failure) << HttpFailureName(reply.Failure);
        // No failed case returns any part of the body.
        EXPECT_TRUE(reply.Body.empty());
        EXPECT_LT(took, std::chrono::milliseconds(settings_.ServerTimeoutMs + 1000))
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    ScriptedReply silence;
    silence.NeverAnswer = true;
    server_.AlwaysReply(silence);
    settings_.ServerTimeoutMs = 300;

    EXPECT_EQ(Get(), Failure);
    // One recorded request after the first get, so it was not repeated while waiting for the
    // silent server.
    EXPECT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(HttpClient(settings_, server_.Address()).HttpGet("/p", false).Failure,
              HttpFailure::TimedOut);
}

TEST_F(HttpClientTest, PrefetchedRepliesAnswerTheNextGetOfTheirPath) {
    // The handler echoes the target, so each reply shows which path it answers.
    server_.SetHandler([](const test::RecordedRequest& request) {
        ScriptedReply reply;
        reply.Body = "reply to " + request.Target;
        return reply;
    });
    HttpClient client(settings_, server_.Address());
    client.Prefetch({"/a", "/b"});
    // Prefetch has already sent both requests before any get.
    EXPECT_EQ(server_.Requests().size(), 2u);

    // Kept replies answer in any order without a new request.
    EXPECT_EQ(client.HttpGetText("/b", false, Failure), "reply to /b");
    EXPECT_EQ(client.HttpGetText("/a", false, Failure), "reply to /a");
    EXPECT_EQ(server_.Requests().size(), 2u);
    // A kept reply answers once; other paths are asked for as ever.
    EXPECT_EQ(client.HttpGetText("/a", false, Failure), "reply to /a");
    EXPECT_EQ(client.HttpGetText("/c", false, Failure), "reply to /c");
    EXPECT_EQ(server_.Requests().size(), 4u);
    // Dropped replies are asked for again.
    client.Prefetch({"/d"});
    client.DropPrefetched();
    EXPECT_EQ(client.HttpGetText("/d", false, Failure), "reply to /d");
    EXPECT_EQ(server_.Requests().size(), 6u);
}

TEST_F(HttpClientTest, PrefetchRunsTheTransfersSideBySide) {
    ScriptedReply silence;
    silence.NeverAnswer = true;
    server_.AlwaysReply(silence);
    settings_.ServerTimeoutMs = 400;
    HttpClient client(settings_, server_.Address());

    const auto start = std::chrono::steady_clock::now();
    // Four silent paths each wait out 400 ms, so finishing under 800 ms shows they waited
    // together.
    client.Prefetch({"/a", "/b", "/c", "/d"});
    const auto took = std::chrono::steady_clock::now() - start;
    // One after the other they would take four time-outs.
    EXPECT_LT(took, std::chrono::milliseconds(2 * settings_.ServerTimeoutMs))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(server_.Requests().size(), 4u);
    for (const char* path : {"/a", "/b", "/c", "/d"}) {
        // Each later get of these paths also reports TimedOut.
        EXPECT_EQ(client.HttpGet(path, false).Failure, HttpFailure::TimedOut) << path;
    }
}

TEST_F(HttpClientTest, ClosedPortIsAFailure) {
    quint16 closedPort = 0;
    {
        // Listens on a free loopback port and closes it at the end of the block, leaving a port
        // that nobody listens on.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    HttpClient client(settings_, ServerAddress{"127.0.0.1", closedPort});
    EXPECT_EQ(client.HttpGetText("/p", false, Failure), Failure);
    EXPECT_EQ(client.HttpGet("/p", false).Failure, HttpFailure::NoConnection);

    // A name in the reserved .invalid domain never resolves, which also counts as NoConnection.
    HttpClient nowhere(settings_, ServerAddress{"no-such-host.invalid", 80});
    EXPECT_EQ(nowhere.HttpGet("/p", false).Failure, HttpFailure::NoConnection);
}

TEST_F(HttpClientTest, WithoutProxyTheEnvironmentProxyIsNotUsed) {
    // A proxy nobody listens on: using it would fail the request.
    qputenv("http_proxy", "http://127.0.0.1:9");
    qputenv("HTTP_PROXY", "http://127.0.0.1:9");
    // The client must ignore http_proxy and HTTP_PROXY when its settings use no proxy. Both are
    // removed before checking, so a failed check does not leave them set for later tests.
    const std::string result = Get();
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    EXPECT_EQ(result, "ok");
}

TEST(LoopbackHostTest, LoopbackServersAreAlwaysReachable) {
    for (const char* host : {"127.0.0.1", "127.8.0.1", "localhost", "LocalHost", "::1"}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    for (const char* host : {"192.168.1.10", "rav-tabelle.example", "", "10.0.0.1"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
    ProgramSettings settings;
    // A client for a loopback server reports itself online with default settings.
    EXPECT_TRUE(HttpClient(settings, ServerAddress{"127.0.0.1", 8021}).IsOnline());
}

class HttpProxyTest : public HttpClientTest {
protected:
    // Points the settings at a local tinyproxy that asks for a user and password; each test sets
    // the password itself.
    void SetUp() override {
        if (!test::TinyProxy::IsInstalled()) {
            GTEST_SKIP() << "tinyproxy is not installed (scripts install it)";
        }
        proxy_ = std::make_unique<test::TinyProxy>("raver", "s3cret");
        ASSERT_TRUE(proxy_->Running()) << proxy_->Output();
        settings_.UseProxy = true;
        settings_.ProxyAddress = "127.0.0.1";
        settings_.ProxyPort = proxy_->Port();
        settings_.ProxyUser = "raver";
    }

    std::unique_ptr<test::TinyProxy> proxy_;
};

TEST_F(HttpProxyTest, RightCredentialsReachTheServerThroughTheProxy) {
    settings_.ProxyPassword = "s3cret";
    server_.AlwaysReplyBody("through the proxy");

    EXPECT_EQ(Get("/rav/ud/gd2021.php?l=1&ui=-1"), "through the proxy");
    ASSERT_EQ(server_.Requests().size(), 1u);
    // The path is checked by containment, not equality, since the target the server sees came
    // through the proxy.
    EXPECT_NE(server_.Requests().front().Target.find("/rav/ud/gd2021.php?l=1&ui=-1"),
              std::string::npos);
}

TEST_F(HttpProxyTest, WrongCredentialsFailWithoutReachingTheServer) {
    settings_.ProxyPassword = "wrong";
    // A wrong password gives the failure text, and as a typed reply ProxyRefused; the server never
    // sees a request.
    EXPECT_EQ(Get(), Failure);
    EXPECT_EQ(HttpClient(settings_, server_.Address()).HttpGet("/p", false).Failure,
              HttpFailure::ProxyRefused);
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpClientTest, ProxyThatIsNotThereIsAFailure) {
    settings_.UseProxy = true;
    settings_.ProxyAddress = "127.0.0.1";
    // Port 9 has no proxy listening, so the connection fails as NoConnection before the server is
    // asked.
    settings_.ProxyPort = 9;
    EXPECT_EQ(Get(), Failure);
    EXPECT_EQ(HttpClient(settings_, server_.Address()).HttpGet("/p", false).Failure,
              HttpFailure::NoConnection);
    EXPECT_TRUE(server_.Requests().empty());
}

} // namespace
} // namespace rav
