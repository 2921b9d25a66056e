#pragma once

#include "database/QIRAData.h"

#include <QDialog>
#include <QList>

class QAction;
class QPushButton;
class QTreeView;
class TShrChnModel;

// A read-only list of channel records: the channels of one transponder, the
// favourites organiser's floating list, the wizard's candidates.
class TFShrChn : public QDialog {
    Q_OBJECT
public:
    explicit TFShrChn(QWidget *parent = nullptr);

    // The channels of the database that use the transponder, in table order.
    void ExecuteChn(const TQIRAData &db, const TTransponderRec *tp);
    // (Re)builds the columns and takes the row count from the record list.
    void BuildLista();
    // The button hides the window (shown without being modal).
    void SetClose();
    // The button is enabled only while a row is selected.
    void MustSelectOne();

    QList<TChannelRec *> &Records() { return FRecords; }
    QTreeView *Lista() const { return ListaCan; }
    QPushButton *Button() const { return BitBtn1; }

    void Buscar1Click();
    void BitBtn1Click();

private:
    void updateMustSelect();

    const TQIRAData *FData = nullptr;
    QList<TChannelRec *> FRecords;
    TShrChnModel *FModel;
    bool FHideOnClose = false;
    bool FMustSelect = false;

    QTreeView *ListaCan;
    QPushButton *BitBtn1;
    QAction *Buscar1;
};
