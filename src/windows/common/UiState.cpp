// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/UiState.h"

#include "support/DataFolder.h"

#include <QSettings>
#include <QStringList>

namespace {

TUiState *gState = nullptr;

QString &defaultOverride()
{
    static QString name;
    return name;
}

// Names from windows and dialogs become one key each, never a group path.
QString keyOf(const QString &group, const QString &name)
{
    QString plain = name;
    plain.replace(u'/', u'_').replace(u'\\', u'_');
    return group + u'/' + plain;
}

} // namespace

TUiState::TUiState(const QString &fileName)
    : FSettings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

TUiState::~TUiState()
{
    if (gState == this)
        gState = nullptr;
    FSettings->sync();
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
    return FSettings->value(keyOf(QStringLiteral("Geometry"), window)).toByteArray();
}

QByteArray TUiState::WindowState(const QString &window) const
{
    return FSettings->value(keyOf(QStringLiteral("State"), window)).toByteArray();
}

void TUiState::SetWindow(const QString &window, const QByteArray &geometry, const QByteArray &state)
{
    FSettings->setValue(keyOf(QStringLiteral("Geometry"), window), geometry);
    FSettings->setValue(keyOf(QStringLiteral("State"), window), state);
}

QList<int> TUiState::ColumnWidths(const QString &layout) const
{
    QList<int> widths;
    const QStringList parts = FSettings->value(keyOf(QStringLiteral("Columns"), layout)).toString().split(
        u',', Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        bool ok = false;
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
    FSettings->setValue(keyOf(QStringLiteral("Columns"), layout), parts.join(u','));
}

QString TUiState::LastFolder(const QString &dialog) const
{
    return FSettings->value(keyOf(QStringLiteral("Folders"), dialog)).toString();
}

void TUiState::SetLastFolder(const QString &dialog, const QString &folder)
{
    FSettings->setValue(keyOf(QStringLiteral("Folders"), dialog), folder);
}

bool TUiState::Flag(const QString &name, bool fallback) const
{
    const QVariant v = FSettings->value(keyOf(QStringLiteral("Options"), name));
    return v.isValid() ? v.toBool() : fallback;
}

void TUiState::SetFlag(const QString &name, bool on)
{
    FSettings->setValue(keyOf(QStringLiteral("Options"), name), on);
}

void TUiState::Sync()
{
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
