#pragma once

#include "database/ReceiverBackups.h"

#include <QByteArray>

class QWidget;

// Keeps an image that crossed the line in the receiver backups. The first
// failure of a run is told in a box naming the folder and the reason; later
// ones are silent, and the transfer itself is never affected.
void KeepReceiverImage(const QByteArray &image, TBackupDirection direction, QWidget *parent);
// Tests: the next failure is told again, as in a new run.
void ResetBackupWarning();
