/*
 * Runs one request and reply synchronously over a CEventSocket. GetData resets the state and
 * connects, then WaitFor runs the event loop until the Connect callback sets connected_. It then
 * sends one byte and waits until DataArrival or CloseSck sets finished_. The callbacks run inside
 * WaitFor's processEvents and set the flags it polls. The socket is closed at the end of every
 * call.
 */
#include "socket/cls_download.h"

#include "socket/socket_errors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace rav {

clsDownload::clsDownload(std::string host, std::int32_t port)
    : host_(std::move(host))
    , port_(port)
    , socket_(this) {}

clsDownload::~clsDownload() {
    if (socket_.State() != SocketState::Closed) {
        socket_.CloseSck();
    }
}

// The league byte is eLiga + 1 as a char, so eLiga 0 sends byte 1. A wait that runs out discards
// whatever partial data has arrived.
std::string clsDownload::GetData(std::int32_t eLiga) {
    if (socket_.State() != SocketState::Closed) {
        socket_.CloseSck();
    }
    previousLength_ = 0;
    received_.clear();
    finished_ = false;
    connected_ = false;
    try {
        socket_.Connect(host_, port_);
        if (!WaitFor(connected_)) {
            received_.clear();
        }
        if (connected_) {
            socket_.SendData(std::string(1, static_cast<char>(eLiga + 1)));
            if (!WaitFor(finished_)) {
                received_.clear();
            }
        }
    } catch (const SocketError&) {
        // A host or port the socket refuses to use: there is nothing to wait for.
        received_.clear();
    }
    std::string result = std::move(received_);
    received_.clear();
    socket_.CloseSck();
    return result;
}

// The timer is started for the time left plus 1 ms, so the blocking processEvents wakes by the
// deadline. The loop then re-checks both the flag and the clock.
bool clsDownload::WaitFor(const bool& flag) const {
    using std::chrono::milliseconds;
    const auto end = std::chrono::steady_clock::now() + SocketDownloadWait;
    // Wakes the loop when the time is up, in case nothing else happens.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    while (!flag) {
        const auto left = end - std::chrono::steady_clock::now();
        if (left < std::chrono::steady_clock::duration::zero()) {
            return false;
        }
        if (!deadline.isActive()) {
            deadline.start(std::chrono::duration_cast<milliseconds>(left) + milliseconds(1));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void clsDownload::Connect(CEventSocket&) {
    connected_ = true;
}

// The end is found by size: chunks of 1024, 1024 and 300 end at the 300. The first chunk cannot
// end the transfer, because previousLength_ starts at 0.
void clsDownload::DataArrival(CEventSocket& socket, std::int32_t) {
    SocketValue chunk = std::string();
    socket.GetData(chunk);
    const std::string* text = std::get_if<std::string>(&chunk);
    const auto length = static_cast<std::int32_t>(text != nullptr ? text->size() : 0);
    if (text != nullptr) {
        received_ += *text;
    }
    if (length < previousLength_ && previousLength_ > 0) {
        finished_ = true;
    }
    previousLength_ = length;
}

void clsDownload::CloseSck(CEventSocket&) {
    finished_ = true;
}

} // namespace rav
