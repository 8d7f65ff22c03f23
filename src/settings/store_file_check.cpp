#include "store_file_check.h"

#include "ini_text.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>

namespace rav {
namespace {

// A live QLockFile writes its process id right after creating the file; a lock still empty
// after this long belongs to a process that died in between.
constexpr qint64 EmptyLockGraceMs = 100;

// The writer always ends the file with a line feed, so a file without one was cut short.
bool LooksLikeStore(const QByteArray& bytes) {
    if (bytes.isEmpty() || !bytes.endsWith('\n')) {
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return !text.isEmpty() && !utf8.hasError();
}

bool ParsesAsStore(const QString& iniFile) {
    const QSettings settings(iniFile, StoreFormat());
    return settings.status() == QSettings::NoError;
}

QString FreeAsidePath(const QString& iniFile) {
    const QString base = iniFile + QStringLiteral(".damaged");
    QString candidate = base;
    for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n) {
        candidate = base + QLatin1Char('.') + QString::number(n);
    }
    return candidate;
}

QString MoveAside(const QString& iniFile) {
    const QString aside = FreeAsidePath(iniFile);
    return QFile::rename(iniFile, aside) ? aside : QString();
}

// The bytes go into a new file of the same name, so the store stays as it was but writable.
void CarryOver(const QByteArray& bytes, const QString& iniFile) {
    QFile fresh(iniFile);
    if (fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        fresh.write(bytes);
    }
}

StoreFileState StateOf(const QString& iniFile, QByteArray& bytes) {
    const QFileInfo info(iniFile);
    if (!info.exists() && !info.isSymLink()) {
        return StoreFileState::Fine;
    }
    QFile file(iniFile);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        return StoreFileState::Unreadable;
    }
    bytes = file.readAll();
    if (!LooksLikeStore(bytes) || !ParsesAsStore(iniFile)) {
        return StoreFileState::Damaged;
    }
    return info.isWritable() ? StoreFileState::Fine : StoreFileState::ReadOnly;
}

} // namespace

StoreOpening RescueStoreFile(const QString& iniFile) {
    QByteArray bytes;
    StoreOpening opening;
    opening.State = StateOf(iniFile, bytes);
    if (opening.State == StoreFileState::Fine) {
        return opening;
    }
    opening.KeptAs = MoveAside(iniFile);
    if (opening.State == StoreFileState::ReadOnly && !opening.KeptAs.isEmpty()) {
        CarryOver(bytes, iniFile);
    }
    return opening;
}

// A lock with a process id is QLockFile's own business: it sees itself whether that process
// still runs. Without one it would wait half a minute before calling the lock stale.
bool HoldsProcessId(const QString& lockPath) {
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return true; // gone meanwhile, or not ours to judge
    }
    bool isNumber = false;
    const qint64 pid = file.readLine().trimmed().toLongLong(&isNumber);
    return isNumber && pid > 0;
}

void RemoveStaleLockFile(const QString& iniFile) {
    const QString lockPath = iniFile + QStringLiteral(".lock");
    const QFileInfo lock(lockPath);
    if (!lock.isFile() || HoldsProcessId(lockPath)) {
        return;
    }
    // A lock this young may be a live writer's that has not written its id yet.
    const qint64 ageMs = lock.lastModified().msecsTo(QDateTime::currentDateTime());
    if (ageMs < EmptyLockGraceMs) {
        QThread::msleep(static_cast<unsigned long>(EmptyLockGraceMs - std::max<qint64>(ageMs, 0)));
        if (HoldsProcessId(lockPath)) {
            return;
        }
    }
    QFile::remove(lockPath);
}

} // namespace rav
