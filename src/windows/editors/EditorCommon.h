// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QObject;
class QValidator;
class QPushButton;
class QWidget;
class TEditNum;

// Small pieces every record editor builds its window from.

// The "Aceptar" (default) and "Cancelar" buttons, named BitBtn1 and BitBtn2.
QWidget *MakeOkCancel(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel);
// A label with a designer name.
QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent);
// A button with a designer name that Enter in the window does not press.
QPushButton *MakeButton(const QString &name, QWidget *parent);
// The satellite choice of the antenna and transponder editors and the wizard:
// label Label10, the sorted list ComboBox7 and its "Nuevo" button BitBtn3,
// for the caller to place.
QLabel *MakeSateliteChoice(QWidget *parent, QComboBox *&list, QPushButton *&button);
// A numeric field for a 16-bit record field: 0..65535, the field's full width.
TEditNum *Make16BitField(const QString &name, QWidget *parent);
// Orbital position in degrees with one decimal, 0.0 to 180.0, checked on the
// whole text (paste included).
QValidator *MakeAngleValidator(QObject *parent);
// Usage text of the "Información" frames: first line, line break, count line.
QString UsageText(int firstLine, int countLine, int count);
