// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TProgress;

// The model role that gives a row's picture as PNG bytes (asked of column 0).
// The window layer maps the list's icons onto it; a model without pictures
// simply answers nothing.
inline constexpr int RowPictureRole = Qt::UserRole + 0x5150;

// Code of the numbering pseudo-column "Núm": the row number counted from 1.
inline constexpr int NumCode = 5000;

// What a report prints of its source list, copied once when the report is
// built: the list may change or go while the preview is open.
struct TReportData {
    QStringList Headers;       // the list's column captions
    QList<QStringList> Cells;  // row by row: caption (column 0) and sub-items
    QList<int> Picture;        // per row: index into Pictures, -1 for none
    QList<QByteArray> Pictures; // PNG bytes, each picture once
    // Empty: cell k is source column k. Otherwise cell k holds source column
    // Codes[k] (a report read back from its file keeps only the printed columns).
    QList<int> Codes;

    int RowCount() const { return int(Cells.size()); }
    // Position in a row of source column `code`, -1 when it is not kept.
    int CellIndex(int code) const { return Codes.isEmpty() ? code : int(Codes.indexOf(code)); }
    // Index of a picture, adding it when new; -1 for empty bytes.
    int AddPicture(const QByteArray &png);

    // Every header and cell of `model` (top-level rows, DisplayRole) and the
    // RowPictureRole of column 0. Texts go through PrintableText.
    static TReportData FromModel(const QAbstractItemModel &model, TProgress *progress = nullptr);
};

// What a report prints for source column `code` of row `row` (from 0) whose
// cell holds `cell`: the row number for NumCode, the caption (column 0) as it
// is, a sub-item without its trailing blanks.
QString ElementText(int row, int code, const QString &cell);

// Control characters (C0, DEL and C1) become blanks: names read from foreign
// lists must not break a printed line or an exported file.
QString PrintableText(const QString &text);
// A model's cell as a report holds it (its display text through
// PrintableText): the window's report and qira-cli's streamed CSV alike.
QString ReportCellText(const QAbstractItemModel &model, int row, int column);
