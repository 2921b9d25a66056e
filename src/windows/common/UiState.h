// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;
class QTimer;

// What the windows remember for the user between runs: the main window's
// place, size and state, each view's column widths and the last folder of each
// file dialog. An INI file in the user's data folder; the settings file keeps
// only language, port and matching rules. A value the same as the stored one
// is not written again; changes reach the file a moment later, so that the
// window a dialog leads to paints before the disk is waited for.
class TUiState {
public:
    explicit TUiState(const QString &fileName = DefaultFileName());
    ~TUiState(); // writes what changed
    TUiState(const TUiState &) = delete;
    TUiState &operator=(const TUiState &) = delete;

    // DataFolder()/qira-utils-ui.ini.
    static QString DefaultFileName();
    // Replaces DefaultFileName for this process (tests); empty: back to it.
    static void SetDefaultFileName(const QString &fileName);
    QString FileName() const;

    // Empty when nothing is stored.
    QByteArray WindowGeometry(const QString &window) const;
    QByteArray WindowState(const QString &window) const;
    void SetWindow(const QString &window, const QByteArray &geometry, const QByteArray &state);

    // Widths the user gave the columns of a layout (a view and its column
    // set); empty when none are stored.
    QList<int> ColumnWidths(const QString &layout) const;
    void SetColumnWidths(const QString &layout, const QList<int> &widths);

    // The folder of the file last chosen in a dialog; empty when none.
    QString LastFolder(const QString &dialog) const;
    void SetLastFolder(const QString &dialog, const QString &folder);

    // A choice the user made in a window and that stays made (a check box);
    // `fallback` while none is stored.
    bool Flag(const QString &name, bool fallback = false) const;
    void SetFlag(const QString &name, bool on);

    // Writes what changed now.
    void Sync();

private:
    QVariant get(const QString &key) const;
    void put(const QString &key, const QVariant &value);
    void flush();

    std::unique_ptr<QSettings> FSettings;
    QHash<QString, QVariant> FPending;
    std::unique_ptr<QTimer> FWriteLater;
};

// The state of this run while the main window lives, else null: windows shown
// on their own (in tests) remember nothing.
TUiState *UiState();
void SetUiState(TUiState *state);
