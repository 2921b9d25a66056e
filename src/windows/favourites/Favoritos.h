// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"
#include "logic/FavoritosLogic.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <vector>

class QAbstractItemView;
class QAction;
class QButtonGroup;
class QComboBox;
class QDropEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeView;
class TFavoritosList;
class TFavoritosModel;
class TFShrChn;
class TL7Segment;

// "Organizar Favoritos": the eight favourite lists of a database, edited on a
// working copy in two ways. Mode 0 shows the members of one list, added from
// a floating list of the others and removed again; mode 1 shows every channel
// of the type with a check mark. Only Favorites[1..8] change. Created for one
// use.
class TFFavoritos : public QDialog {
    Q_OBJECT
public:
    explicit TFFavoritos(QWidget *parent = nullptr);
    ~TFFavoritos() override;

    // Runs the dialog on a copy of db; on "Aceptar" db takes the copy. True
    // when accepted.
    bool Execute(TQIRAData &db);
    // Execute up to the modal run: the copy made, group, type and mode 0, the
    // lists built.
    void Prepare(const TQIRAData &db);

    const TQIRAData &WorkingCopy() const { return *FWork; }
    // The channels shown in Lista, row by row.
    const QList<TChannelRec *> &Rows() const { return FRows; }
    TFavoritosView View() const;
    TFShrChn *Floating() const { return FFloating.get(); }
    // Selected rows of Lista, ascending.
    std::vector<int> SelectedRows() const;
    // Where row's check mark is drawn in Lista's viewport (mode 1); empty when
    // the row shows none.
    QRect CheckMarkRect(int row) const;

    // Handlers, named after the form's components.
    void ComboBox1Change();
    void ComboBox2Change();
    void RadioGroup1Click();
    void CreateList();
    void FillShrChnList();
    void AadirCanal1Click();
    void ListaExtDblClick();
    void BorraCanales();
    void Buscar1Click();
    void Imprimir1Click();
    void PopupMenuPopup();
    // Space: every selected row toggled once (mode 1).
    void ListaKeySpace();
    // A press on a row's check mark toggles it (mode 1); true when it was one.
    bool ListaMouseDown(const QPoint &pos);
    // Drops: Lista takes rows of its floating list, the floating list rows of
    // Lista, nothing else.
    bool ListaDragOver(const QDropEvent *event) const;
    void ListaDragDrop(QDropEvent *event);
    bool ListaExtDragOver(const QDropEvent *event) const;
    void ListaExtDragDrop(QDropEvent *event);

    QLabel *Label1;
    QComboBox *ComboBox1;
    QFrame *Panel1;
    TL7Segment *L7Segment1;
    QLabel *Label2;
    QComboBox *ComboBox2;
    QLabel *Image1;
    QLabel *Image2;
    QTreeView *Lista;
    QGroupBox *RadioGroup1;
    QRadioButton *RadioGroup1Items[2];
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QMenu *PopupMenu;
    QAction *AadirCanal1;
    QAction *BorrarCanal1;
    QAction *Buscar1;
    QAction *Imprimir1;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void BuildLista();
    void fillFloating();
    void fitFloating();
    void placeFloating();
    // The channels of a list's selected rows.
    static QList<TChannelRec *> chosen(const QList<TChannelRec *> &rows, const std::vector<int> &selected);
    // What a list has chosen, by channel: chosen again after it is rebuilt
    // where those channels are still listed.
    struct TChosen {
        QList<TChannelRec *> Rows;
        TChannelRec *Current = nullptr;
    };
    static TChosen chosenIn(const QList<TChannelRec *> &rows, const QAbstractItemView *list);
    static void chooseAgain(QAbstractItemView *list, const QList<TChannelRec *> &rows, const TChosen &c);
    // Every row from `rows` repainted, a run of neighbours as one range.
    void repaintRows(const std::vector<int> &rows);
    bool dropFrom(const QDropEvent *event, quint64 source, const QObject *list) const;

    // The floating list, declared last, goes before the working copy whose
    // records it shows.
    std::unique_ptr<TQIRAData> FWork;
    QList<TChannelRec *> FRows;
    TFavoritosModel *FModel;
    TFavoritosList *FList;
    QButtonGroup *FModes;
    quint64 FListaSource;
    std::unique_ptr<TFShrChn> FFloating;
};
