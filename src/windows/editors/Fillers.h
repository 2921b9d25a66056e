// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QComboBox>
#include <QIcon>
#include <QValidator>

// Drop-down fillers shared by the editors and the wizard. They add items
// without clearing the list; every item carries its record, and the item of
// the given record is selected (none when no item is). A list marked sorted
// (SetSortedList) keeps its items in text order, letter case ignored.
void FillSatelites(QComboBox *list, const TQIRAData &db, const TSateliteRec *selected);
void FillAntenas(QComboBox *list, const TQIRAData &db, const TAntenaRec *selected);
void FillTransponders(QComboBox *list, const TQIRAData &db, const TTransponderRec *selected,
                      const TSateliteRec *sat);

void SetSortedList(QComboBox *list, bool sorted);
// The record of the chosen item, null when none is chosen.
void *ListRecord(const QComboBox *list);
template <class Rec>
Rec *ChosenRecord(const QComboBox *list)
{
    return static_cast<Rec *>(ListRecord(list));
}
// Selects the item carrying rec (none when absent).
void SelectRecord(QComboBox *list, const void *rec);

// Name fields: refuses characters a record name cannot hold. A stored name
// that already holds such characters can still be edited; only new ones are
// refused.
class TNameValidator : public QValidator {
public:
    TNameValidator(int allowedRefused, QObject *parent);
    State validate(QString &input, int &pos) const override;
    void setAllowedRefused(int n) { FAllowed = n; }

private:
    int FAllowed;
};

// Sets a name edit's text and the validator's tolerance for it.
class QLineEdit;
void SetNameText(QLineEdit *edit, const QByteArray &name, int maxLength);
