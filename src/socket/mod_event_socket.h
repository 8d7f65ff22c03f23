#pragma once

// The process-wide side of the socket library. Every CEventSocket counts itself in and out;
// the first one starts the module and the last one releases everything it holds. The module
// watches each registered socket with a pair of QSocketNotifiers and turns readiness into the
// events a socket object understands (read, write, accept, connect, close), and it runs the
// host-name look-ups through QHostInfo. Both arrive at the object the handle is registered to,
// through its WndProc, on the thread that runs the event loop.
//
// Events come one at a time, as a message queue would deliver them: once a read, accept or
// close event has been handed out, the next one waits until the object has read from the
// socket again (RequestNextRead), and a write event comes only after a send that would have
// blocked (RequestWriteEvent) or when a connect completes (WatchConnect). A socket whose object
// does not read therefore costs no time while it waits.
//
// Connections a listening socket accepts are held by holder objects on the accept list until
// a user object takes them with Accept or the listener closes them.

#include <cstdint>
#include <memory>
#include <string>

namespace rav {

class CEventSocket;

/// Message numbers an object's WndProc receives.
inline constexpr int LookupDoneMessage = 2048;
inline constexpr int SocketEventMessage = 2049;

/// Socket events, one per message; together the events every socket is watched for.
namespace SocketEvent {
inline constexpr int Read = 1;
inline constexpr int Write = 2;
inline constexpr int Accept = 8;
inline constexpr int Connect = 16;
inline constexpr int Close = 32;
inline constexpr int All = Read | Write | Accept | Connect | Close;
} // namespace SocketEvent

struct SocketMessage {
    int Message = 0;
    /// The socket handle, or the look-up handle of LookupDoneMessage.
    int Handle = -1;
    /// One of SocketEvent (SocketEventMessage only).
    int Event = 0;
    /// 0, or the Windows Sockets code of the failure.
    int Error = 0;
    /// The first IPv4 address found, dotted (LookupDoneMessage without error only).
    std::string Address;
};

/// Counts that show what the module holds, for tests and diagnostics.
struct EventSocketModuleState {
    int LiveObjects = 0;
    bool Started = false;
    int RegisteredSockets = 0;
    int PendingLookups = 0;
    int AcceptListEntries = 0;
    /// Entries of the handle tables, free ones included.
    int SocketTableEntries = 0;
    int LookupTableEntries = 0;
};

namespace modEventSocket {

void InitiateProcesses();
void FinalizeProcesses();

/// Events of the socket go to the object from now on; the socket is watched for nothing yet.
void RegisterSocket(int handle, CEventSocket& object);
/// Forgets the socket (it is not closed here) and stops watching it.
void UnregisterSocket(int handle);
bool IsRegistered(int handle);
/// The object the socket's events go to, or nullptr.
CEventSocket* RegisteredObject(int handle);
/// Sends the socket's events to another object (a connection taken over from its holder).
void SwitchSocket(int handle, CEventSocket& object);

/// Read, accept and close events of a connected, listening or bound datagram socket.
void WatchReads(int handle);
/// One connect event when the connect that was started completes; read events follow a
/// successful one.
void WatchConnect(int handle);
/// The object has read (recv, accept): the next read, accept or close event may come.
void RequestNextRead(int handle);
/// A send would have blocked: a write event comes when sending is possible again.
void RequestWriteEvent(int handle);

/// Starts the look-up of a host name for the object; returns its handle. The result arrives as
/// LookupDoneMessage unless the look-up is cancelled first.
int StartLookup(const std::string& hostName, CEventSocket& object);
void CancelLookup(int lookupHandle);

/// Creates a holder object for an accepted connection and puts it on the accept list.
void CreateHolder(int handle);
/// Puts an object that holds a connection nobody has taken yet on the accept list.
void AddToAcceptList(int handle, CEventSocket& holder);
bool IsOnAcceptList(int handle);
/// Takes the holder of a connection off the accept list; the caller owns it from then on if
/// the module created it. Nothing when the handle is not on the list.
struct TakenHolder {
    CEventSocket* Holder = nullptr;
    std::unique_ptr<CEventSocket> Owned;
};
TakenHolder TakeFromAcceptList(int handle);
/// Removes an entry without touching the object (a holder object that is destroyed).
void RemoveFromAcceptList(int handle, const CEventSocket& holder);
/// Closes a connection nobody took and releases its holder.
void CloseUnaccepted(int handle);

EventSocketModuleState ModuleState();

} // namespace modEventSocket
} // namespace rav
