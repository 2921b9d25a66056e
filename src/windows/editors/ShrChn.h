// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <vector>

class QAction;
class QDropEvent;
class QKeyEvent;
class QPushButton;
class QTreeView;
class TShrChnModel;

// A read-only list of channel records: the channels of one transponder, the
// favourites organiser's floating list, the wizard's candidates.
class TFShrChn : public QDialog {
    Q_OBJECT
public:
    explicit TFShrChn(QWidget *parent = nullptr);
    ~TFShrChn() override;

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

    // ---- As the favourites organiser's floating list ----
    // Several rows can be selected at once.
    void SetMultiSelect();
    // Rows can be dragged out as ChannelRowsMimeType naming DragSource(); a
    // drop never removes them from here.
    void SetDraggable();
    quint64 DragSource() const { return FDragSource; }
    // Handlers the owner installs on ListaCan; an empty one leaves its events
    // to the list.
    struct THooks {
        std::function<void()> DblClick;                  // a row double-clicked
        std::function<bool(QKeyEvent *)> KeyDown;        // true: the key is taken
        std::function<bool(const QDropEvent *)> DragOver; // true: a drop here is taken
        std::function<void(QDropEvent *)> DragDrop;      // only after DragOver took it
    };
    void SetHooks(THooks hooks);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateMustSelect();

    const TQIRAData *FData = nullptr;
    QList<TChannelRec *> FRecords;
    TShrChnModel *FModel;
    bool FHideOnClose = false;
    bool FMustSelect = false;
    quint64 FDragSource = 0;
    THooks FHooks;
    bool FHooked = false;

    QTreeView *ListaCan;
    QPushButton *BitBtn1;
    QAction *Buscar1;
};
