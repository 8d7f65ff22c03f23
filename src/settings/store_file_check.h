#pragma once

// What the settings store finds when it opens its file, and the rescue of a file it cannot
// use: a store that is damaged (cut short, garbage), unreadable or read-only is renamed with a
// ".damaged" suffix and kept, never overwritten, and the program starts with a store it can
// write. A read-only store's values are carried over into the new file.
//
// Also the clean-up of a lock file left by a process that died between creating the lock and
// writing its id into it: such a lock would hold every save for half a minute.

#include <QString>

namespace rav {

enum class StoreFileState {
    Fine,       ///< missing (a first start) or a store that reads and can be written
    Damaged,    ///< cut short or not a store at all
    Unreadable, ///< cannot be read (no permission, not a file)
    ReadOnly,   ///< readable, but saves would fail
};

struct StoreOpening {
    StoreFileState State = StoreFileState::Fine;
    /// Where the unusable file was put; empty when it could not be moved (or was fine).
    QString KeptAs;
};

/// Looks at the store file before it is opened and moves an unusable one aside.
StoreOpening RescueStoreFile(const QString& iniFile);

/// Removes "<iniFile>.lock" when it is empty (or holds no process id) and older than a
/// moment: a live writer fills its lock at once, so only a dead one leaves it like that.
void RemoveStaleLockFile(const QString& iniFile);

} // namespace rav
