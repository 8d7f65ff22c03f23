/*
 * Keeps process-wide tables that link socket descriptors and host-name look-ups to CEventSocket
 * objects, and turns Qt socket notifiers and QHostInfo results into WndProc messages. Each
 * registered descriptor has a read and a write notifier, both off at first. A notifier is enabled
 * only when an event is wanted and is disabled as it fires, so each event has to be asked for
 * again (RequestNextRead, RequestWriteEvent, WatchConnect). Incoming connections wait on an accept
 * list in a holder object until they are taken or closed. InitiateProcesses and FinalizeProcesses
 * count live objects, and the tables are cleared when the count falls to zero.
 */
#include "socket/mod_event_socket.h"

#include "socket/c_event_socket.h"
#include "socket/socket_errors.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QObject>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <map>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace rav::modEventSocket {
namespace {

/// A handle table entry; a freed entry gets handle -1 and is used again before the table grows.
struct HandleEntry {
    int Handle = -1;
    CEventSocket* Object = nullptr;
};

// Decides what readability of the descriptor is delivered as.
enum class ReadKind { Stream, Datagram, Listener };

/// What the module watches of one registered socket.
struct Watch {
    std::unique_ptr<QSocketNotifier> Readable;
    std::unique_ptr<QSocketNotifier> Writable;
    ReadKind Kind = ReadKind::Stream;
    bool Reading = false;    ///< read events wanted at all
    bool Connecting = false; ///< the next writability completes a connect
    // Once a close has been delivered, RequestNextRead stops re-enabling reads, so the close is
    // reported only once.
    bool CloseDelivered = false;
};

// Holder is recorded by AddToAcceptList; Owned is the holder CreateHolder made. One entry can
// carry both.
struct AcceptEntry {
    CEventSocket* Holder = nullptr;
    std::unique_ptr<CEventSocket> Owned;
};

struct Module {
    int liveObjects = 0;
    bool started = false;
    std::vector<HandleEntry> sockets;
    std::vector<HandleEntry> lookups;
    std::map<int, Watch> registered;
    std::map<int, AcceptEntry> acceptList;
};

Module& TheModule() {
    static Module module;
    return module;
}

// A linear search; searching for handle -1 finds a free slot.
HandleEntry* FindEntry(std::vector<HandleEntry>& table, int handle) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [handle](const HandleEntry& e) { return e.Handle == handle; });
    return it == table.end() ? nullptr : &*it;
}

// A handle already present is only pointed at the new object. The table therefore never holds a
// handle twice, and free slots are filled before it grows.
void StoreEntry(std::vector<HandleEntry>& table, int handle, CEventSocket& object) {
    if (HandleEntry* existing = FindEntry(table, handle)) {
        existing->Object = &object;
        return;
    }
    if (HandleEntry* free = FindEntry(table, -1)) {
        *free = {handle, &object};
        return;
    }
    table.push_back({handle, &object});
}

// The slot becomes free ({-1, nullptr}); the table never shrinks.
void FreeEntry(std::vector<HandleEntry>& table, int handle) {
    if (HandleEntry* entry = FindEntry(table, handle)) {
        *entry = {};
    }
}

Watch* FindWatch(int handle) {
    auto& registered = TheModule().registered;
    const auto it = registered.find(handle);
    return it == registered.end() ? nullptr : &it->second;
}

// A descriptor with no entry or no object is dropped without a message.
void Deliver(int handle, int event, int error) {
    HandleEntry* entry = FindEntry(TheModule().sockets, handle);
    if (entry == nullptr || entry->Object == nullptr) {
        return;
    }
    entry->Object->WndProc({SocketEventMessage, handle, event, error, {}});
}

/// Readability of a connection means data, the peer's close or a failure; a peek tells which.
void OnReadable(int handle) {
    Watch* watch = FindWatch(handle);
    if (watch == nullptr) {
        return;
    }
    // A listener's readability is a connection to accept. A datagram socket's is a read, without
    // peeking. On a stream, a peek of 0 bytes is an orderly close with no error, and a failure is
    // a close with the translated code. EAGAIN or EINTR is spurious and leaves the notifier
    // enabled.
    int event = SocketEvent::Read;
    int error = 0;
    if (watch->Kind == ReadKind::Listener) {
        event = SocketEvent::Accept;
    } else if (watch->Kind == ReadKind::Stream) {
        char byte = 0;
        const ssize_t peeked = recv(handle, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (peeked < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        }
        if (peeked <= 0) {
            event = SocketEvent::Close;
            error = peeked < 0 ? WinsockCodeFromErrno(errno) : 0;
            watch->CloseDelivered = true;
        }
    }
    // It is disabled before delivery, because the handler may re-enable it through RequestNextRead
    // or unregister the descriptor, which destroys this Watch.
    watch->Readable->setEnabled(false);
    Deliver(handle, event, error);
}

// While Connecting, writability ends the connect, and SO_ERROR holds its result. Success turns on
// read events. A failure is delivered as a Connect event with an error, which PostSocket turns
// into an Error event.
void OnWritable(int handle) {
    Watch* watch = FindWatch(handle);
    if (watch == nullptr) {
        return;
    }
    watch->Writable->setEnabled(false);
    if (!watch->Connecting) {
        Deliver(handle, SocketEvent::Write, 0);
        return;
    }
    watch->Connecting = false;
    int failure = 0;
    socklen_t length = sizeof failure;
    if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &failure, &length) != 0) {
        failure = errno;
    }
    if (failure == 0) {
        watch->Reading = true;
        watch->Readable->setEnabled(true);
    }
    Deliver(handle, SocketEvent::Connect, failure == 0 ? 0 : WinsockCodeFromErrno(failure));
}

// The entry is freed before WndProc runs; a result whose entry was already freed by CancelLookup
// is dropped. HostNotFound and other failures map to separate numbers. The first IPv4 address is
// used, and a host with none gives NoData.
void OnLookupDone(const QHostInfo& info) {
    Module& module = TheModule();
    HandleEntry* entry = FindEntry(module.lookups, info.lookupId());
    if (entry == nullptr) {
        return;
    }
    CEventSocket* object = entry->Object;
    *entry = {};
    SocketMessage message{LookupDoneMessage, info.lookupId(), 0, 0, {}};
    if (info.error() == QHostInfo::HostNotFound) {
        message.Error = SocketErrorNumber::HostNotFound;
    } else if (info.error() != QHostInfo::NoError) {
        message.Error = SocketErrorNumber::NoRecovery;
    } else {
        const auto addresses = info.addresses();
        const auto v4 = std::find_if(addresses.begin(), addresses.end(), [](const QHostAddress& a) {
            return a.protocol() == QAbstractSocket::IPv4Protocol;
        });
        if (v4 == addresses.end()) {
            message.Error = SocketErrorNumber::NoData;
        } else {
            message.Address = v4->toString().toStdString();
        }
    }
    object->WndProc(message);
}

// Clearing registered destroys every notifier, and clearing acceptList destroys the holders it
// owns.
void Release(Module& module) {
    module.started = false;
    module.registered.clear();
    module.acceptList.clear();
    module.sockets = {};
    module.lookups = {};
}

} // namespace

void InitiateProcesses() {
    Module& module = TheModule();
    ++module.liveObjects;
    module.started = true;
}

// The count never goes below zero, so an extra call does nothing.
void FinalizeProcesses() {
    Module& module = TheModule();
    if (module.liveObjects > 0 && --module.liveObjects == 0 && module.started) {
        Release(module);
    }
}

// Registering a descriptor again only binds it to the new object and keeps its notifiers and their
// state.
void RegisterSocket(int handle, CEventSocket& object) {
    Module& module = TheModule();
    StoreEntry(module.sockets, handle, object);
    if (module.registered.contains(handle)) {
        return;
    }
    Watch& watch = module.registered[handle];
    watch.Readable = std::make_unique<QSocketNotifier>(handle, QSocketNotifier::Read);
    watch.Writable = std::make_unique<QSocketNotifier>(handle, QSocketNotifier::Write);
    watch.Readable->setEnabled(false);
    watch.Writable->setEnabled(false);
    // Each notifier is its own context, so its connection ends when the notifier is destroyed.
    QObject::connect(watch.Readable.get(), &QSocketNotifier::activated, watch.Readable.get(),
                     [handle] { OnReadable(handle); });
    QObject::connect(watch.Writable.get(), &QSocketNotifier::activated, watch.Writable.get(),
                     [handle] { OnWritable(handle); });
}

void UnregisterSocket(int handle) {
    Module& module = TheModule();
    FreeEntry(module.sockets, handle);
    const auto it = module.registered.find(handle);
    if (it == module.registered.end()) {
        return;
    }
    it->second.Readable->setEnabled(false);
    it->second.Writable->setEnabled(false);
    module.registered.erase(it);
}

bool IsRegistered(int handle) {
    return TheModule().registered.contains(handle);
}

CEventSocket* RegisteredObject(int handle) {
    HandleEntry* entry = FindEntry(TheModule().sockets, handle);
    return entry == nullptr ? nullptr : entry->Object;
}

// Binds the descriptor's events to another object without touching its notifiers.
void SwitchSocket(int handle, CEventSocket& object) {
    StoreEntry(TheModule().sockets, handle, object);
}

// The kind comes from SO_TYPE and SO_ACCEPTCONN. If getsockopt fails, the defaults make it a
// stream. Once Reading is set, further calls return early, so the kind is fixed by the first call.
void WatchReads(int handle) {
    Watch* watch = FindWatch(handle);
    if (watch == nullptr || watch->Reading) {
        return;
    }
    int type = SOCK_STREAM;
    int listening = 0;
    socklen_t length = sizeof type;
    getsockopt(handle, SOL_SOCKET, SO_TYPE, &type, &length);
    length = sizeof listening;
    getsockopt(handle, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length);
    watch->Kind = type == SOCK_DGRAM ? ReadKind::Datagram
                  : listening != 0   ? ReadKind::Listener
                                     : ReadKind::Stream;
    watch->Reading = true;
    watch->Readable->setEnabled(true);
}

void WatchConnect(int handle) {
    if (Watch* watch = FindWatch(handle)) {
        watch->Connecting = true;
        watch->Writable->setEnabled(true);
    }
}

// Has no effect before WatchReads (or a successful connect) and after a delivered close.
void RequestNextRead(int handle) {
    Watch* watch = FindWatch(handle);
    if (watch != nullptr && watch->Reading && !watch->CloseDelivered) {
        watch->Readable->setEnabled(true);
    }
}

void RequestWriteEvent(int handle) {
    if (Watch* watch = FindWatch(handle)) {
        watch->Writable->setEnabled(true);
    }
}

int StartLookup(const std::string& hostName, CEventSocket& object) {
    // The application is the context because it outlives every look-up: Qt loses the callback
    // of a look-up whose context goes away before the result arrives.
    const int lookup = QHostInfo::lookupHost(QString::fromStdString(hostName),
                                             QCoreApplication::instance(), &OnLookupDone);
    StoreEntry(TheModule().lookups, lookup, object);
    return lookup;
}

void CancelLookup(int lookupHandle) {
    // Forgetting the handle is enough: a result nobody waits for is dropped on arrival. Qt's own
    // abort loses the callback of a look-up that had not started yet.
    FreeEntry(TheModule().lookups, lookupHandle);
}

// If Accept throws, the holder is destroyed and nothing is listed; AcceptIncoming then closes the
// descriptor.
void CreateHolder(int handle) {
    auto holder = std::make_unique<CEventSocket>();
    holder->Accept(handle);
    TheModule().acceptList[handle].Owned = std::move(holder);
}

void AddToAcceptList(int handle, CEventSocket& holder) {
    TheModule().acceptList[handle].Holder = &holder;
}

bool IsOnAcceptList(int handle) {
    return TheModule().acceptList.contains(handle);
}

// Returns an empty TakenHolder when the handle is not listed; otherwise ownership of any holder
// moves to the caller.
TakenHolder TakeFromAcceptList(int handle) {
    auto& list = TheModule().acceptList;
    const auto it = list.find(handle);
    if (it == list.end()) {
        return {};
    }
    TakenHolder taken{it->second.Holder, std::move(it->second.Owned)};
    list.erase(it);
    return taken;
}

void RemoveFromAcceptList(int handle, const CEventSocket& holder) {
    auto& list = TheModule().acceptList;
    const auto it = list.find(handle);
    // Holders the module owns are only destroyed after they left the list.
    if (it != list.end() && it->second.Holder == &holder && !it->second.Owned) {
        list.erase(it);
    }
}

// The descriptor is closed only while it is still registered to the listed holder. One bound to
// another object stays open. The taken holder is destroyed when this function returns, after the
// close.
void CloseUnaccepted(int handle) {
    TakenHolder taken = TakeFromAcceptList(handle);
    if (RegisteredObject(handle) == taken.Holder) {
        UnregisterSocket(handle);
        close(handle);
    }
}

// The look-up in-use count skips free slots. The last two values are table sizes with free slots
// included.
EventSocketModuleState ModuleState() {
    const Module& module = TheModule();
    const auto used = [](const std::vector<HandleEntry>& table) {
        return static_cast<int>(std::count_if(table.begin(), table.end(),
                                              [](const HandleEntry& e) { return e.Handle != -1; }));
    };
    return {module.liveObjects,
            module.started,
            static_cast<int>(module.registered.size()),
            used(module.lookups),
            static_cast<int>(module.acceptList.size()),
            static_cast<int>(module.sockets.size()),
            static_cast<int>(module.lookups.size())};
}

} // namespace rav::modEventSocket
