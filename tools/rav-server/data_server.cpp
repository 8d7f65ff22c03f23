/*
 * Serves the loaded season data over HTTP with libmicrohttpd. A Transport owns the listening
 * socket, the daemon and a ConnectionWatch, and keeps the current ResponseSet behind a mutex: a
 * reload swaps in a new set while requests in flight hold a shared pointer to the old one. The
 * library calls back for connection events, each request line, each request's calls and each
 * completion; OnRequest answers each request once through Answer and Choose, with a response
 * prepared per set or one built for that request. DataServer wraps the Transport: Bind first, then
 * Run blocks until Stop and shuts the daemon down.
 */
#include "data_server.h"

#include "connection_watch.h"
#include "prepared_replies.h"
#include "replies.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdarg>
#include <exception>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace rav::server {
namespace {

constexpr int StatusInternalError = 500;
constexpr std::string_view InternalErrorText = "500 - Interner Fehler";
// Body bytes of a GET read and dropped before the connection is closed instead.
constexpr std::size_t MaxIgnoredBody = 64 * 1024;
// File descriptors kept free beside the connections: listening socket, event loops, log files.
constexpr rlim_t ReservedDescriptors = 64;

/// Process-wide standard error log for servers that are not given one.
LineLog& StandardErrors() {
    // A function-local static, created on first use and shared by every server built without its
    // own error log.
    static LineLog errors(stderr);
    return errors;
}

/// A response whose body stays owned by `owner` until the library has sent it for the last
/// time, however long after that is.
template <typename Owner>
MHD_Response* SharedBodyResponse(const std::string& body, std::string_view contentType,
                                 std::shared_ptr<Owner> owner) {
    // The shared pointer is copied to the heap so the library's free callback can carry it; the
    // body is not copied, so `body` must belong to `owner`, and deleting the copy in the callback
    // drops this response's hold on it.
    auto* keepAlive = new std::shared_ptr<Owner>(std::move(owner));
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
        body.size(), const_cast<char*>(body.data()),
        [](void* kept) { delete static_cast<std::shared_ptr<Owner>*>(kept); }, keepAlive);
    if (response == nullptr) {
        // No response was made, so the hold on the owner is released here.
        delete keepAlive;
        return nullptr;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE,
                            std::string(contentType).c_str());
    return response;
}

MHD_Response* CopiedBodyResponse(std::string_view body, std::string_view contentType) {
    MHD_Response* response = MHD_create_response_from_buffer(
        body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (response != nullptr) {
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE,
                                std::string(contentType).c_str());
    }
    return response;
}

/// The loaded data, its prepared replies and a ready response object for each of them.
class ResponseSet {
public:
    // `data_` copies the parameter before it is moved into PreparedReplies; members initialise in
    // declaration order, data_ before replies_, so the copy comes first.
    explicit ResponseSet(std::shared_ptr<const ServerData> data)
        : data_(data)
        , replies_(std::make_shared<const PreparedReplies>(std::move(data))) {
        // One response per prepared slot, each holding replies_ alive, so a slot number indexes
        // both the replies and responses_.
        for (std::size_t slot = 0; slot < replies_->Count(); ++slot) {
            const Reply& reply = replies_->At(slot);
            responses_.push_back(SharedBodyResponse(reply.Body, reply.ContentType, replies_));
        }
    }
    ~ResponseSet() {
        // Responses still queued on a connection live on until they are sent.
        for (MHD_Response* response : responses_) {
            if (response != nullptr) {
                MHD_destroy_response(response);
            }
        }
    }
    ResponseSet(const ResponseSet&) = delete;
    ResponseSet& operator=(const ResponseSet&) = delete;

    const PreparedReplies& Replies() const { return *replies_; }
    const std::shared_ptr<const ServerData>& DataPointer() const { return data_; }
    // at() throws std::out_of_range for a slot beyond the prepared ones; Answer catches that and
    // sends a 500.
    MHD_Response* Response(std::size_t slot) const { return responses_.at(slot); }

private:
    std::shared_ptr<const ServerData> data_;
    std::shared_ptr<const PreparedReplies> replies_;
    std::vector<MHD_Response*> responses_;
};

/// A reply chosen for a request: a prepared response, or one made for this request only.
struct ChosenReply {
    int Status = StatusNotFound;
    MHD_Response* Response = nullptr;
    std::size_t Bytes = 0;
    // Marks a response Answer must destroy after queueing; prepared responses belong to the
    // ResponseSet and are never destroyed per request.
    bool MadeForRequest = false;
};

ChosenReply Prepared(const ResponseSet& set, std::size_t slot) {
    const Reply& reply = set.Replies().At(slot);
    return {reply.Status, set.Response(slot), reply.Body.size(), false};
}

ChosenReply MadeFor(const Reply& reply) {
    // The body is copied into the response, so `reply` may go away right after; if creation fails
    // the response is null, but the status and byte count are still set.
    return {reply.Status, CopiedBodyResponse(reply.Body, reply.ContentType), reply.Body.size(),
            true};
}

/// Query parameters as the library decoded them; what went wrong on the way is kept for the
/// caller, as the library's callback must not throw.
struct QueryCollector {
    QueryParams Params;
    std::exception_ptr Failure;
};

MHD_Result AddQueryParam(void* target, MHD_ValueKind, const char* key, std::size_t keySize,
                         const char* value, std::size_t valueSize) noexcept {
    auto& collector = *static_cast<QueryCollector*>(target);
    try {
        // A key without a value reaches here with a null value and is stored as an empty string.
        collector.Params.emplace(std::string(key, keySize),
                                 value == nullptr ? std::string() : std::string(value, valueSize));
        return MHD_YES;
    } catch (...) {
        collector.Failure = std::current_exception();
        // Returning MHD_NO ends the library's iteration, so parameters after the failing one are
        // not collected.
        return MHD_NO;
    }
}

QueryParams QueryOf(MHD_Connection* connection) {
    QueryCollector collector;
    MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, &AddQueryParam, &collector);
    if (collector.Failure) {
        // Rethrown on the request's own call path, inside Answer's try block, where it becomes a
        // 500 reply.
        std::rethrow_exception(collector.Failure);
    }
    return std::move(collector.Params);
}

void DescribeClient(const sockaddr* address, ClientConnection& client) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address == nullptr) {
        return;
    }
    // Families other than IPv4 and IPv6 leave the text empty and the port unchanged at 0, so such
    // clients are logged without an address.
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        client.Port = ntohs(v4->sin_port);
    } else if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        client.Port = ntohs(v6->sin6_port);
    }
    client.Address = text;
}

/// Connections the open-file limit leaves room for.
unsigned ConnectionRoom(unsigned wanted) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) {
        return wanted;
    }
    // With a limit of 1024 descriptors the room is 1024 - 64 = 960; with 100, which is not above
    // 128, it is 100 / 2 = 50. An unreadable or unlimited limit keeps the wanted count.
    const rlim_t room = files.rlim_cur > 2 * ReservedDescriptors
                            ? files.rlim_cur - ReservedDescriptors
                            : files.rlim_cur / 2;
    return static_cast<unsigned>(std::min<rlim_t>(wanted, room));
}

} // namespace

/// The HTTP library's daemon around the listening socket, and the request handling.
class DataServer::Transport {
public:
    Transport(std::shared_ptr<const ServerData> data, LineLog& log, LineLog& errors,
              const ServerLimits& limits)
        : log_(log)
        , errors_(errors)
        , limits_(limits)
        , watch_(std::chrono::seconds(limits.TimeoutSeconds))
        , responses_(std::make_shared<const ResponseSet>(std::move(data))) {
        // Adjusts the copy in limits_: the connection limit is cut to what the open-file limit
        // leaves room for, and 0 threads means one per hardware thread, at least one because
        // hardware_concurrency may report 0.
        limits_.MaxConnections = ConnectionRoom(limits.MaxConnections);
        if (limits_.Threads == 0) {
            limits_.Threads = std::max(1u, std::thread::hardware_concurrency());
        }
    }

    ~Transport() {
        Shutdown();
        // The socket is still this object's only if Start never succeeded; a successful Start sets
        // listenSocket_ to -1.
        if (listenSocket_ >= 0) {
            close(listenSocket_);
        }
    }

    int Bind(const std::string& address, int port);
    bool Start();
    void Shutdown();

    void Replace(std::shared_ptr<const ServerData> data) {
        // The new set and all its responses are built before the lock is taken, so readers of
        // Current wait only for the pointer swap.
        auto next = std::make_shared<const ResponseSet>(std::move(data));
        const std::lock_guard lock(responsesMutex_);
        responses_ = std::move(next);
    }
    std::shared_ptr<const ResponseSet> Current() const {
        const std::lock_guard lock(responsesMutex_);
        return responses_;
    }

    const std::string& ListenAddress() const { return listenAddress_; }
    const ServerLimits& Limits() const { return limits_; }

private:
    static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url,
                                const char* method, const char* version, const char* uploadData,
                                std::size_t* uploadSize, void** requestContext) noexcept;
    static void OnConnection(void* self, MHD_Connection* connection, void** socketContext,
                             MHD_ConnectionNotificationCode event) noexcept;
    static void* OnRequestLine(void* self, const char* target, MHD_Connection* connection) noexcept;
    static void OnRequestDone(void* self, MHD_Connection* connection, void** requestContext,
                              MHD_RequestTerminationCode code) noexcept;
    static void OnLibraryError(void* self, const char* format, va_list args) noexcept;

    MHD_Result Answer(MHD_Connection* connection, std::string_view path, std::string_view method,
                      ClientConnection* client);
    ChosenReply Choose(const ResponseSet& set, MHD_Connection* connection, std::string_view path,
                       std::string_view method) const;
    void ReportFailure(std::string_view what) noexcept;

    LineLog& log_;
    LineLog& errors_;
    ServerLimits limits_;
    ConnectionWatch watch_;
    mutable std::mutex responsesMutex_;
    std::shared_ptr<const ResponseSet> responses_;
    int listenSocket_ = -1;
    bool listenIpv6_ = false;
    std::string listenAddress_;
    MHD_Daemon* daemon_ = nullptr;
};

// Tries each address getaddrinfo returns until one binds and listens, and returns the port
// actually bound, which differs from `port` when 0 lets the kernel choose; -1 when resolution or
// every candidate fails.
int DataServer::Transport::Bind(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return -1;
    }
    int bound = -1;
    for (const addrinfo* candidate = found; candidate != nullptr && bound < 0;
         candidate = candidate->ai_next) {
        // CLOEXEC keeps the listening socket out of programs started by this process.
        const int fd = socket(candidate->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            continue;
        }
        const int on = 1;
        // SO_REUSEADDR lets a restarted server bind the port while old connections on it are still
        // in TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_storage local{};
        socklen_t localSize = sizeof local;
        // A big backlog: a burst of connects waits in the kernel instead of timing out.
        if (bind(fd, candidate->ai_addr, candidate->ai_addrlen) != 0 ||
            listen(fd, limits_.ListenBacklog) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) {
            close(fd);
            continue;
        }
        listenIpv6_ = candidate->ai_family == AF_INET6;
        bound = ntohs(listenIpv6_ ? reinterpret_cast<const sockaddr_in6*>(&local)->sin6_port
                                  : reinterpret_cast<const sockaddr_in*>(&local)->sin_port);
        // A second Bind replaces the socket of the first one.
        if (listenSocket_ >= 0) {
            close(listenSocket_);
        }
        listenSocket_ = fd;
    }
    freeaddrinfo(found);
    if (bound > 0) {
        // A colon marks an IPv6 literal, which is bracketed: "::1" bound to 8080 gives
        // "[::1]:8080".
        const bool ipv6 = address.find(':') != std::string::npos;
        listenAddress_ = (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(bound);
    }
    return bound > 0 ? bound : -1;
}

bool DataServer::Transport::Start() {
    if (listenSocket_ < 0) {
        errors_.Write("rav-server: not bound to an address");
        return false;
    }
    // The library runs its own epoll thread; more than one thread adds a thread pool below.
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG;
    if (listenIpv6_) {
        flags |= MHD_USE_IPv6;
    }
    // Every callback receives `this`, so the Transport must outlive the daemon; the destructor
    // calls Shutdown first for that reason.
    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&OnLibraryError), this},
        {MHD_OPTION_LISTEN_SOCKET, listenSocket_, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(limits_.MaxConnections), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(limits_.TimeoutSeconds), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(limits_.MemoryPerConnection),
         nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&OnConnection), this},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&OnRequestLine), this},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&OnRequestDone), this},
    };
    if (limits_.Threads > 1) {
        options.push_back(
            {MHD_OPTION_THREAD_POOL_SIZE, static_cast<intptr_t>(limits_.Threads), nullptr});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    // The watch starts before the daemon, so connections added from the first callback are already
    // watched; it is stopped again if the daemon does not start.
    watch_.Start();
    daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &OnRequest, this, MHD_OPTION_ARRAY,
                               options.data(), MHD_OPTION_END);
    if (daemon_ == nullptr) {
        watch_.Stop();
        errors_.Write("rav-server: the HTTP server could not be started");
        return false;
    }
    listenSocket_ = -1; // the daemon closes it when it stops
    return true;
}

void DataServer::Transport::Shutdown() {
    if (daemon_ != nullptr) {
        // The watch stops before the daemon, so it makes no more shutdown calls while the daemon
        // closes its connections.
        watch_.Stop();
        MHD_stop_daemon(daemon_);
        daemon_ = nullptr;
    }
}

// Called from library callbacks, which must not throw, so any exception from Write ends here.
void DataServer::Transport::ReportFailure(std::string_view what) noexcept {
    try {
        errors_.Write("rav-server: " + std::string(what));
    } catch (...) {
        // No memory left for the message: say at least that something was lost.
        std::fputs("rav-server: an error could not be reported (out of memory)\n", stderr);
    }
}

void DataServer::Transport::OnLibraryError(void* self, const char* format, va_list args) noexcept {
    char text[512];
    // Messages longer than 511 characters are cut, since vsnprintf writes at most the buffer and
    // always terminates it; trailing line breaks are stripped so the report stays one line.
    std::vsnprintf(text, sizeof text, format, args);
    std::string_view message(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.remove_suffix(1);
    }
    static_cast<Transport*>(self)->ReportFailure(message);
}

void DataServer::Transport::OnConnection(void* self, MHD_Connection* connection,
                                         void** socketContext,
                                         MHD_ConnectionNotificationCode event) noexcept {
    auto& transport = *static_cast<Transport*>(self);
    // The record leaves the watch before it is deleted, and the watch's set is changed under its
    // mutex, so CloseLate never reaches a freed record.
    if (event == MHD_CONNECTION_NOTIFY_CLOSED) {
        auto* client = static_cast<ClientConnection*>(*socketContext);
        if (client != nullptr) {
            transport.watch_.Remove(*client);
            delete client;
            *socketContext = nullptr;
        }
        return;
    }
    try {
        // Any other event is the opening of a connection: the record's waiting clock starts now,
        // so the head deadline counts from the open.
        auto client = std::make_unique<ClientConnection>();
        if (const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)) {
            DescribeClient(info->client_addr, *client);
        }
        if (const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)) {
            client->Socket = info->connect_fd;
        }
        client->StartWaiting();
        transport.watch_.Add(*client);
        *socketContext = client.release();
    } catch (const std::exception& error) {
        // The socket context then stays null: the connection is still served, but it is not
        // watched, a body on it ends the connection, and its log line has no address or raw
        // target.
        transport.ReportFailure(std::string("cannot keep a new connection: ") + error.what());
    }
}

// Reads back the record OnConnection stored as the socket context; null when that store failed.
ClientConnection* ClientOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info == nullptr ? nullptr : static_cast<ClientConnection*>(info->socket_context);
}

void* DataServer::Transport::OnRequestLine(void* self, const char* target,
                                           MHD_Connection* connection) noexcept {
    if (ClientConnection* client = ClientOf(connection)) {
        try {
            // Keeps the full request target, which the log shows in place of the path the library
            // passes to OnRequest.
            client->Target = target;
        } catch (const std::exception& error) {
            client->Target.clear();
            static_cast<Transport*>(self)->ReportFailure(
                std::string("cannot keep a request target: ") + error.what());
        }
    }
    // The returned pointer becomes the request's first context; returning null keeps OnRequest's
    // first-call test working.
    return nullptr;
}

void DataServer::Transport::OnRequestDone(void*, MHD_Connection* connection, void**,
                                          MHD_RequestTerminationCode) noexcept {
    // Runs once each request ends, whichever way it ended.
    if (ClientConnection* client = ClientOf(connection)) {
        // Keep-alive: the next request has its own deadline, counted from now.
        client->StartWaiting();
    }
}

MHD_Result DataServer::Transport::OnRequest(void* self, MHD_Connection* connection, const char* url,
                                            const char* method, const char*, const char*,
                                            std::size_t* uploadSize,
                                            void** requestContext) noexcept {
    // Where the request stands; the library keeps the pointer for us per request.
    static char headReceived;
    // Only the addresses of these two statics matter: stored as the request context they mark the
    // stage, head received or answered.
    static char answered;
    auto& transport = *static_cast<Transport*>(self);
    ClientConnection* client = ClientOf(connection);
    const std::string_view methodText(method);
    // HEAD is handled exactly like GET.
    const bool get = methodText == "GET" || methodText == "HEAD";
    // The library calls once when the head is complete with a null context, then once per body
    // chunk, then once more with a zero upload size.
    if (*requestContext == &answered) {
        // The body of a request that is answered already: not wanted.
        *uploadSize = 0;
        return MHD_YES;
    }
    // First call of this request: the head is complete, so its deadline stops and the body counter
    // restarts.
    if (*requestContext == nullptr) {
        *requestContext = &headReceived;
        if (client != nullptr) {
            client->StopWaiting();
            client->BodyBytes = 0;
        }
        // A GET is answered once the library has the whole request: a reply queued before
        // that makes it close the connection, which would end keep-alive and drop pipelined
        // requests. Any other method is refused at once, without reading its body.
        if (get) {
            return MHD_YES;
        }
    }
    // Body bytes only arrive here for a GET or HEAD, because any other method was answered on its
    // first call, whose upload size is 0.
    if (*uploadSize > 0) {
        // A GET with a body: read past it, but only so far.
        if (client == nullptr || client->BodyBytes + *uploadSize > MaxIgnoredBody) {
            // With the 64 KiB limit, a body totalling 65537 bytes returns MHD_NO here, which makes
            // the library close the connection.
            return MHD_NO;
        }
        client->BodyBytes += *uploadSize;
        *uploadSize = 0;
        return MHD_YES;
    }
    *requestContext = &answered;
    // Reached on the last call of a GET or the first call of any other method; marking the request
    // answered first makes later body chunks be discarded above.
    return transport.Answer(connection, url, methodText, client);
}

MHD_Result DataServer::Transport::Answer(MHD_Connection* connection, std::string_view path,
                                         std::string_view method, ClientConnection* client) {
    ChosenReply chosen;
    // Held until the response is queued: a reload may drop the last other reference to this
    // set in the meantime, and with it the prepared response chosen from it.
    std::shared_ptr<const ResponseSet> set;
    try {
        set = Current();
        chosen = Choose(*set, connection, path, method);
    } catch (const std::exception& error) {
        ReportFailure("request " + std::string(path) + " failed: " + error.what());
        chosen = MadeFor(Reply{StatusInternalError, std::string(InternalErrorText)});
    } catch (...) {
        ReportFailure("request " + std::string(path) + " failed with an unknown exception");
        chosen = MadeFor(Reply{StatusInternalError, std::string(InternalErrorText)});
    }
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(chosen.Status), chosen.Response);
    // Destroying here drops only this function's reference to the response just made; the queued
    // use keeps it until it is sent.
    if (chosen.MadeForRequest && chosen.Response != nullptr) {
        MHD_destroy_response(chosen.Response);
    }
    try {
        // Logged after queueing, even if queueing failed; the status and byte count are those
        // chosen, not what reached the client.
        log_.Write(RequestLogLine(client != nullptr ? client->Address : std::string_view(),
                                  client != nullptr ? client->Port : 0, method,
                                  client != nullptr ? client->Target : path, chosen.Status,
                                  chosen.Bytes));
    } catch (const std::exception& error) {
        ReportFailure(std::string("cannot log a request: ") + error.what());
    }
    return queued;
}

ChosenReply DataServer::Transport::Choose(const ResponseSet& set, MHD_Connection* connection,
                                          std::string_view path, std::string_view method) const {
    // Other methods get the prepared not-found reply, without their body having been read.
    if (method != "GET" && method != "HEAD") {
        return Prepared(set, PreparedReplies::NotFoundSlot);
    }
    const PreparedReplies& replies = set.Replies();
    // Only league data requests use prepared responses: the parsed query picks a slot, and a query
    // that does not parse gets not found.
    if (path == LeagueDataPath) {
        const std::optional<LeagueQuery> query = ParseLeagueQuery(QueryOf(connection));
        return Prepared(set, query ? replies.LeagueSlot(*query) : PreparedReplies::NotFoundSlot);
    }
    const char* host =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST);
    // Every other path is answered afresh by AnswerRequest, with the Host header (empty when
    // absent) and the listen address.
    return MadeFor(AnswerRequest(replies.Data(), path, QueryOf(connection),
                                 host == nullptr ? std::string_view() : host, listenAddress_));
}

// Uses default limits and the process-wide standard error log.
DataServer::DataServer(std::shared_ptr<const ServerData> data, LineLog& log)
    : DataServer(std::move(data), log, StandardErrors(), ServerLimits{}) {}

DataServer::DataServer(std::shared_ptr<const ServerData> data, LineLog& log, LineLog& errors,
                       const ServerLimits& limits)
    : transport_(std::make_unique<Transport>(std::move(data), log, errors, limits)) {}

DataServer::~DataServer() = default;

int DataServer::Bind(const std::string& address, int port) {
    return transport_->Bind(address, port);
}

// A Stop before Run makes it return true without starting; false only when the daemon does not
// start; otherwise it waits for Stop and shuts the daemon down on this thread.
bool DataServer::Run() {
    {
        const std::lock_guard lock(runMutex_);
        if (stopRequested_) {
            return true;
        }
    }
    if (!transport_->Start()) {
        return false;
    }
    {
        std::unique_lock lock(runMutex_);
        stopped_.wait(lock, [this] { return stopRequested_; });
    }
    transport_->Shutdown();
    return true;
}

void DataServer::Stop() {
    {
        const std::lock_guard lock(runMutex_);
        // The flag is set under the lock before notifying, so a Run that has not begun waiting yet
        // still sees it.
        stopRequested_ = true;
    }
    stopped_.notify_all();
}

// Requests that call Current after the swap get the new data; requests already in Answer keep the
// set they took.
void DataServer::ReplaceData(std::shared_ptr<const ServerData> data) {
    transport_->Replace(std::move(data));
}

std::shared_ptr<const ServerData> DataServer::Data() const {
    // Returns the data of the set current at the call; a later ReplaceData does not change what
    // the caller holds.
    return transport_->Current()->DataPointer();
}

// Empty until a Bind succeeds.
const std::string& DataServer::ListenAddress() const {
    return transport_->ListenAddress();
}

const ServerLimits& DataServer::Limits() const {
    return transport_->Limits();
}

} // namespace rav::server
