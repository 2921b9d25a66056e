// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class TFQrManLst;

// The report file (".QRP"): UTF-8 JSON with a format name and a version, the
// chooser's options, the orientation, every block's columns (caption, code,
// left, width) and the row texts and pictures. Read back it is laid out as
// saved, without measuring.

inline constexpr qint64 MaxReportFileBytes = 64 << 20;
inline constexpr int MaxReportRows = 100000;
inline constexpr int ReportFileVersion = 1;

QByteArray SaveReportFile(const TFQrManLst &report);
// Any bytes: false with a one-line reason, `report` untouched, when they are
// not a report file of this version or hold values no chooser can give.
bool LoadReportFile(const QByteArray &bytes, TFQrManLst &report, QString &error);
// The same from a file, reading no more than MaxReportFileBytes.
bool ReadReportFile(const QString &fileName, TFQrManLst &report, QString &error);
