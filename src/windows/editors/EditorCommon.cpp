// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editors/EditorCommon.h"

#include "logic/RecordLogic.h"
#include "support/Lang.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/Fillers.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QValidator>

namespace {

// Builds the controls that the record editors have in common, with their object names, captions
// and limits already set. The functions create each widget under the given parent and hand it back
// by return value or reference, leaving its place in a layout to the caller. The angle validator
// refuses impossible text at once and lets unfinished text stand until ParseAngle can read it.
class TAngleValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        if (!AngleTextAcceptable(input))
            return Invalid;
        quint16 a = 0;
        return ParseAngle(input, a) ? Acceptable : Intermediate;
    }
};

} // namespace

QWidget *MakeOkCancel(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel)
{
    auto *box = new QWidget(dialog);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    ok = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogOkButton), LangText(2), box);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    cancel = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogCancelButton), LangText(3), box);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    row->addWidget(ok);
    row->addWidget(cancel);
    // Only Cancel is connected here. The caller connects OK, so that it can check the fields
    // before it accepts the dialog.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return box;
}

QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton *MakeButton(const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    // Buttons inside a dialog are auto-default unless told otherwise, and would then take Enter
    // from the OK button.
    b->setAutoDefault(false);
    return b;
}

QLabel *MakeSateliteChoice(QWidget *parent, QComboBox *&list, QPushButton *&button)
{
    list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("ComboBox7"));
    list->setMinimumWidth(160);
    // The mark has to be set before the list is filled, since the fillers read it when they
    // insert.
    SetSortedList(list, true);
    button = new QPushButton(parent->style()->standardIcon(QStyle::SP_FileIcon), LangText(11), parent);
    button->setObjectName(QStringLiteral("BitBtn3"));
    return MakeLabel(QStringLiteral("Label10"), LangText(10), parent);
}

TEditNum *Make16BitField(const QString &name, QWidget *parent)
{
    auto *field = new TEditNum(parent);
    field->setObjectName(name);
    field->SetMaxLength(0);
    // A range instead of a length: five digits alone would let 70000 through, while with this
    // maximum the field falls back to 7000.
    field->SetMaxValue(65535);
    field->SetValueAsInteger(0);
    field->setAlignment(Qt::AlignRight);
    field->setMaximumWidth(90);
    return field;
}

QString UsageText(int firstLine, int countLine, int count)
{
    return LangText(firstLine) + u'\n' + LangFormat(countLine, {QString::number(count)});
}

QValidator *MakeAngleValidator(QObject *parent)
{
    return new TAngleValidator(parent);
}
