#include "connection_watch.h"

#include <sys/socket.h>

namespace rav::server {
namespace {

// How often the deadlines are checked; a late connection lives at most this much longer.
constexpr std::chrono::milliseconds CheckInterval{250};

} // namespace

void ClientConnection::StartWaiting() {
    WaitingSince.store(ConnectionWatch::NowMs(), std::memory_order_relaxed);
}

ConnectionWatch::ConnectionWatch(std::chrono::milliseconds headDeadline)
    : deadline_(headDeadline) {}

ConnectionWatch::~ConnectionWatch() {
    Stop();
}

std::int64_t ConnectionWatch::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ConnectionWatch::Start() {
    const std::lock_guard lock(mutex_);
    if (!thread_.joinable()) {
        stopping_ = false;
        thread_ = std::thread([this] { Watch(); });
    }
}

void ConnectionWatch::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ConnectionWatch::Add(ClientConnection& connection) {
    const std::lock_guard lock(mutex_);
    open_.insert(&connection);
}

void ConnectionWatch::Remove(ClientConnection& connection) {
    const std::lock_guard lock(mutex_);
    open_.erase(&connection);
}

int ConnectionWatch::CloseLate(std::int64_t nowMs) {
    int closed = 0;
    const std::lock_guard lock(mutex_);
    for (ClientConnection* connection : open_) {
        const std::int64_t since = connection->WaitingSince.load(std::memory_order_relaxed);
        if (since != 0 && nowMs - since >= deadline_.count()) {
            // Only shut down, never close: the socket stays the server's until it notices the
            // end of the connection and removes it here first.
            shutdown(connection->Socket, SHUT_RDWR);
            connection->StopWaiting();
            ++closed;
        }
    }
    return closed;
}

void ConnectionWatch::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, CheckInterval);
        if (stopping_) {
            break;
        }
        lock.unlock();
        CloseLate(NowMs());
        lock.lock();
    }
}

} // namespace rav::server
