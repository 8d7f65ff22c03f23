// The socket library on loopback, both ends in one event loop: a small request and its answer
// (goal: under 1 ms, so the event dispatch adds nothing a user could notice), and a transfer of
// 1 MB (goal: under 50 ms, far more than a league's few kilobytes need).

#include "socket/c_event_socket.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <memory>

namespace rav::bench {
namespace {

/// A listener, the connection it accepted and a client connected to it.
class LoopbackPair : public CEventSocketEvents {
public:
    LoopbackPair() {
        listener_.Listen();
        client_.Connect("127.0.0.1", listener_.LocalPort());
        RunUntil([this] {
            return client_.State() == SocketState::Connected &&
                   server_.State() == SocketState::Connected;
        });
    }

    /// Sends from the client and runs the loop until the server has the bytes.
    void Send(const std::string& bytes) {
        arrived_ = 0;
        client_.SendData(bytes);
        RunUntil([this, &bytes] { return arrived_ >= bytes.size(); });
    }
    /// The client sends one byte, the server answers it with one.
    void RoundTrip() {
        answered_ = false;
        client_.SendData(std::string(1, 'q'));
        RunUntil([this] { return answered_; });
    }

private:
    void ConnectionRequest(CEventSocket&, std::int32_t requestID) override {
        server_.Accept(requestID);
    }
    void DataArrival(CEventSocket& socket, std::int32_t) override {
        SocketValue bytes = SocketBytes{};
        socket.GetData(bytes);
        const std::size_t count = std::get<SocketBytes>(bytes).size();
        if (&socket == &server_) {
            arrived_ += count;
            if (count == 1) {
                server_.SendData(std::string(1, 'a'));
            }
        } else {
            answered_ = true;
        }
    }

    template <typename Condition>
    static void RunUntil(Condition condition) {
        while (!condition()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    CEventSocket listener_{this};
    CEventSocket server_{this};
    CEventSocket client_{this};
    std::size_t arrived_ = 0;
    bool answered_ = false;
};

void BM_RoundTrip(benchmark::State& state) {
    LoopbackPair pair;
    for (auto _ : state) {
        pair.RoundTrip();
    }
}
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMicrosecond);

void BM_TransferOneMegabyte(benchmark::State& state) {
    LoopbackPair pair;
    const std::string megabyte(1 << 20, 'x');
    for (auto _ : state) {
        pair.Send(megabyte);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(megabyte.size()));
}
BENCHMARK(BM_TransferOneMegabyte)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rav::bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
