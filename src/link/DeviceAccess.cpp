// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/DeviceAccess.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

// Opens a serial device once, closes it and turns the outcome into a TPortProblem. CheckDevice
// sorts the system's error; outside Windows, a permission error sends the path on to refusedGroup,
// which gathers the device's owner, group and mode along with this process's groups. GroupToJoin
// decides from those values alone, without asking the system anything.
QString GroupToJoin(const TDeviceOwner &owner, uint uid, const QList<uint> &groups)
{
    const uint groupReadWrite = 060;
    // Both bits must be set: 0660 leaves 060 and passes, 0640 leaves 040 and gives no group.
    if ((owner.Mode & groupReadWrite) != groupReadWrite || owner.Uid == uid || owner.Gid == 0
        || groups.contains(owner.Gid))
        return {};
    return owner.GroupName.isEmpty() ? QString::number(owner.Gid) : owner.GroupName;
}

#ifndef Q_OS_WIN
namespace {

QString groupName(gid_t gid)
{
    // The strings in entry point into this buffer, so the name is copied out before it goes.
    // Growth by four ends at 1048576 bytes.
    std::vector<char> buffer(4096);
    group entry{};
    group *found = nullptr;
    // A group database with huge entries asks for more room.
    while (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 4);
    return found && found->gr_name ? QString::fromLocal8Bit(found->gr_name) : QString();
}

QList<uint> ownGroups()
{
    // getgroups may leave out the effective group, so it is added first.
    QList<uint> out{uint(::getegid())};
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return out;
    std::vector<gid_t> list(static_cast<size_t>(count));
    const int got = ::getgroups(count, list.data());
    // A failed call gives -1, and the loop then adds nothing.
    for (int i = 0; i < got; ++i)
        out << uint(list[size_t(i)]);
    return out;
}

QString refusedGroup(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return {};
    TDeviceOwner owner;
    owner.Uid = st.st_uid;
    owner.Gid = st.st_gid;
    // Drops the file type bits: 020660 becomes 0660.
    owner.Mode = st.st_mode & 07777;
    owner.GroupName = groupName(st.st_gid);
    return GroupToJoin(owner, uint(::geteuid()), ownGroups());
}

} // namespace
#endif

TPortProblem CheckDevice(const QString &device, int port)
{
    TPortProblem p;
    p.Port = port;
    p.Device = device;
    if (device.isEmpty()) {
        p.Access = paAbsent;
        return p;
    }
#ifdef Q_OS_WIN
    // Without this prefix, COM10 and above would not open.
    const QString path = QStringLiteral("\\\\.\\") + device;
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return p;
    }
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND: p.Access = paAbsent; break;
    // A COM port that another program has open answers "access denied".
    case ERROR_ACCESS_DENIED: p.Access = paInUse; break;
    default: p.Access = paFailed; break;
    }
#else
    const QByteArray path = QFile::encodeName(device);
    // O_NONBLOCK avoids waiting for a carrier; O_NOCTTY keeps the port from becoming the
    // controlling terminal.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return p;
    }
    switch (errno) {
    // ttyS entries without a UART behind them answer EIO or ENXIO: no port.
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case EIO: p.Access = paAbsent; break;
    case EACCES:
    case EPERM:
    case EROFS:
        p.Access = paRefused;
        p.Group = refusedGroup(path);
        break;
    // Opened by another program in exclusive mode (TIOCEXCL).
    case EBUSY: p.Access = paInUse; break;
    default: p.Access = paFailed; break;
    }
#endif
    return p;
}
