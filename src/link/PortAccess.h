// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/DeviceAccess.h"

#include <QString>

class TQIRAComm;

// What to tell about a serial port that cannot be opened, by its COM number
// and for a link.

// How an open of COM port `number` fares now: CheckDevice of its device.
TPortProblem CheckPort(int number);

// The problem to tell when no receiver could be reached: that of port
// `preferred` (refused or in use) when it has one, else that of the first
// other port that another program holds or that is refused to this user
// where joining a group would let them in (the user lacks the serial ports'
// group). None (paOpen) when no port has either.
TPortProblem FindPortProblem(int preferred);

// The port problem behind the link's last failure, when its port could not be
// opened for it because the system refused it or another program held it.
TPortProblem LinkPortProblem(const TQIRAComm &link);
// The problem to tell instead of "no receiver" for a link that is not
// connected: why its port last failed to open, else FindPortProblem over its
// port (or `preferred` when it has none).
TPortProblem NoReceiverProblem(const TQIRAComm &link, int preferred);

// "sudo usermod -aG dialout $USER".
QString JoinGroupCommand(const QString &group);
// The user's message, one or more lines: the device and why, and for a
// refused one the group with the command that adds the user to it. Empty for
// anything but paRefused and paInUse.
QString PortProblemText(const TPortProblem &problem);
