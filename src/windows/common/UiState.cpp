// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/UiState.h"

#include "support/DataFolder.h"

#include <QSettings>
#include <QStringList>
#include <QTimer>

namespace {

// Remembers window geometry, column widths, folders and options in an INI file. Setters compare
// with the stored value and pass only changes to put, which keeps them in FPending and starts a
// one-second timer. flush then moves them to QSettings, and until then get finds them in FPending.
// The shared pointer here is set by SetUiState and does not own the object.
TUiState *gState = nullptr;

QString &defaultOverride()
{
    static QString name;
    return name;
}

// Names from windows and dialogs become one key each, never a group path.
QString keyOf(const QString &group, const QString &name)
{
    // For example, "Main/Left" in group "Geometry" gives the key "Geometry/Main_Left".
    QString plain = name;
    plain.replace(u'/', u'_').replace(u'\\', u'_');
    return group + u'/' + plain;
}

} // namespace

TUiState::TUiState(const QString &fileName)
    : FSettings(std::make_unique<QSettings>(fileName, QSettings::IniFormat)), FWriteLater(std::make_unique<QTimer>())
{
    FWriteLater->setSingleShot(true);
    FWriteLater->setInterval(1000);
    // The lambda captures this without a context object, which works because the timer belongs to
    // this object.
    QObject::connect(FWriteLater.get(), &QTimer::timeout, [this] { flush(); });
}

TUiState::~TUiState()
{
    // The shared pointer is cleared only if it still names this object, so another state set
    // meanwhile stays in use.
    if (gState == this)
        gState = nullptr;
    // Changes still waiting for the timer would be lost without this.
    Sync();
}

QVariant TUiState::get(const QString &key) const
{
    const auto pending = FPending.constFind(key);
    // Pending values take precedence, otherwise a read within the delay would return the old
    // setting.
    return pending != FPending.constEnd() ? *pending : FSettings->value(key);
}

void TUiState::put(const QString &key, const QVariant &value)
{
    FPending.insert(key, value);
    // Starting a running timer restarts it. Changes at 0 and 600 ms are thus moved together at
    // about 1600 ms.
    FWriteLater->start();
}

void TUiState::flush()
{
    // Sync can call this before the timer fires, and the pending shot would then have nothing to
    // do.
    FWriteLater->stop();
    for (auto it = FPending.constBegin(); it != FPending.constEnd(); ++it)
        FSettings->setValue(it.key(), it.value());
    FPending.clear();
}

void TUiState::SetDefaultFileName(const QString &fileName)
{
    defaultOverride() = fileName;
}

QString TUiState::DefaultFileName()
{
    if (!defaultOverride().isEmpty())
        return defaultOverride();
    return DataFolder() + QStringLiteral("/qira-utils-ui.ini");
}

QString TUiState::FileName() const
{
    return FSettings->fileName();
}

QByteArray TUiState::WindowGeometry(const QString &window) const
{
    return get(keyOf(QStringLiteral("Geometry"), window)).toByteArray();
}

QByteArray TUiState::WindowState(const QString &window) const
{
    return get(keyOf(QStringLiteral("State"), window)).toByteArray();
}

void TUiState::SetWindow(const QString &window, const QByteArray &geometry, const QByteArray &state)
{
    if (WindowGeometry(window) != geometry)
        put(keyOf(QStringLiteral("Geometry"), window), geometry);
    if (WindowState(window) != state)
        put(keyOf(QStringLiteral("State"), window), state);
}

QList<int> TUiState::ColumnWidths(const QString &layout) const
{
    QList<int> widths;
    const QStringList parts = get(keyOf(QStringLiteral("Columns"), layout)).toString().split(
        u',', Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        bool ok = false;
        // One bad entry rejects the whole list: "120, 80" gives 120 and 80, while "120,5" gives an
        // empty list because 5 is below 8.
        const int w = p.trimmed().toInt(&ok);
        // A hand-edited file must not give a column no width or a huge one.
        if (!ok || w < 8 || w > 4000)
            return {};
        widths << w;
    }
    return widths;
}

void TUiState::SetColumnWidths(const QString &layout, const QList<int> &widths)
{
    QStringList parts;
    for (int w : widths)
        parts << QString::number(w);
    const QString key = keyOf(QStringLiteral("Columns"), layout), text = parts.join(u',');
    if (get(key).toString() != text)
        put(key, text);
}

QString TUiState::LastFolder(const QString &dialog) const
{
    return get(keyOf(QStringLiteral("Folders"), dialog)).toString();
}

void TUiState::SetLastFolder(const QString &dialog, const QString &folder)
{
    if (LastFolder(dialog) != folder)
        put(keyOf(QStringLiteral("Folders"), dialog), folder);
}

bool TUiState::Flag(const QString &name, bool fallback) const
{
    const QVariant v = get(keyOf(QStringLiteral("Options"), name));
    // An invalid value means the option was not stored, which differs from a stored false.
    return v.isValid() ? v.toBool() : fallback;
}

void TUiState::SetFlag(const QString &name, bool on)
{
    // Using the opposite as fallback makes an option that is not stored look different, so it is
    // written even when it equals the caller's usual default.
    if (Flag(name, !on) != on)
        put(keyOf(QStringLiteral("Options"), name), on);
}

void TUiState::Sync()
{
    // QSettings knows nothing of FPending, so the values must be handed over before sync writes
    // the file.
    flush();
    FSettings->sync();
}

TUiState *UiState()
{
    return gState;
}

void SetUiState(TUiState *state)
{
    gState = state;
}
