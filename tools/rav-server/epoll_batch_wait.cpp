// The HTTP library's event loop (libmicrohttpd 0.9.75, Debian 12) takes ready connections from
// epoll in batches of 128 and, after a full batch, asks for the next one with the loop's full
// time-out. When exactly 128, 256, ... connections were ready that second wait finds nothing
// and sleeps up to the connection time-out while the connections it already took wait for
// their answers: at 256 keep-alive clients the server fell from 80,000 to 200 requests a
// second. This definition comes first in the executable, so the library's calls land here:
// the wait after a full batch only looks and does not block.

#include <dlfcn.h>
#include <sys/epoll.h>

namespace {

using EpollWait = int (*)(int, epoll_event*, int, int);

EpollWait NextEpollWait() {
    static const auto next = reinterpret_cast<EpollWait>(dlsym(RTLD_NEXT, "epoll_wait"));
    return next;
}

thread_local bool lastBatchWasFull = false;

} // namespace

extern "C" int epoll_wait(int epfd, epoll_event* events, int maxevents, int timeout) {
    const int count = NextEpollWait()(epfd, events, maxevents, lastBatchWasFull ? 0 : timeout);
    lastBatchWasFull = maxevents > 0 && count == maxevents;
    return count;
}
