// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// Why a serial port cannot be opened, told so that the user can do something
// about it: a device the system refuses to this user (and the group that would
// let them in), or one that another program holds.

enum TPortAccess {
    paOpen = 0, // it opens
    paAbsent,   // no such device, or no port behind it
    paRefused,  // the system denies this user access
    paInUse,    // another program holds it
    paFailed,   // any other failure
};

// Owner, group and permission bits of a device, as stat gives them.
struct TDeviceOwner {
    uint Uid = 0;
    uint Gid = 0;
    uint Mode = 0;
    QString GroupName; // empty when the group has no name
};

struct TPortProblem {
    TPortAccess Access = paOpen;
    int Port = 0; // COM number; 0 when only the device is known
    QString Device;
    // The group whose members may open the device; empty when joining a
    // group would not help (or the system has no such thing).
    QString Group;

    bool IsProblem() const { return Access == paRefused || Access == paInUse; }
};

// The group that user `uid`, a member of `groups` now, should join to open a
// device refused to them: the device's group when its members may read and
// write it, the user is not the owner (the owner's bits apply to them), is not
// in it already, and it is not root's group. Empty otherwise.
QString GroupToJoin(const TDeviceOwner &owner, uint uid, const QList<uint> &groups);

// How an open of `device` by this process fares now (the device is closed
// again at once). A refused device comes with the group to join, on Linux.
// `port`: the COM number the device stands for (0 when none).
TPortProblem CheckDevice(const QString &device, int port = 0);
