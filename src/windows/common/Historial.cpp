// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/Historial.h"

#include "windows/common/Dialogs.h"
#include "support/Lang.h"
#include "support/Version.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows the version history as a table in a dialog, with one entry in full on request. The
// TFHistorial constructor builds the widgets and then calls FormCreate, which sets the texts and
// adds a row for each element of History(). A row's position in the tree is therefore its index in
// History(), and LDblClick relies on this when it hands the position to DetailsText. NewReportList
// sets up the bare table and knows nothing of the history.
QTreeWidget *NewReportList(QWidget *parent, const QString &name, int columns)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(columns);
    list->setRootIsDecorated(false);
    // With uniform heights the view measures one row and applies the result to the rest, so cells
    // should stay one line high.
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    return list;
}

TFHistorial::TFHistorial(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FHistorial"));
    // Dialog border without a system menu: only the Close button ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(425, 383);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);

    L = NewReportList(this, QStringLiteral("L"), 4);
    connect(L, &QTreeWidget::itemDoubleClicked, this, [this] { LDblClick(); });

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addWidget(L, 1);
    main->addLayout(buttons);

    // This comes last because FormCreate uses the label, the list and the button created above.
    FormCreate();
}

void TFHistorial::FormCreate()
{
    QStringList headers;
    // Messages 1203 to 1206 are the four column captions in order. DetailsText uses the same
    // numbers as its field labels.
    for (int i = 0; i < 4; ++i)
        headers << LangText(1203 + i);
    L->setHeaderLabels(headers);
    setWindowTitle(LangText(1201));
    Label1->setText(LangText(1202));
    Button1->setText(LangText(1));

    // The rows must keep the order of History(). Sorting the tree would make DetailsText describe
    // the wrong entry.
    for (const Linea &l : History()) {
        auto *item = new QTreeWidgetItem(L);
        item->setText(0, VersionNumberText(l.major, l.minor));
        item->setText(1, QString::number(l.revision));
        item->setText(2, l.date);
        item->setText(3, ArreglaComentario(l.comment(), QStringLiteral(" ")));
        item->setToolTip(3, ArreglaComentario(l.comment(), QStringLiteral("\n")));
    }
    // The widths are taken after filling, so that they allow for the cells as well as the headers.
    for (int i = 0; i < 4; ++i)
        L->resizeColumnToContents(i);
}

QString TFHistorial::DetailsText(int row)
{
    // The entry is read from History() again, not from the cells, and a row outside it, such as
    // -1, gives an empty text.
    const QList<Linea> &h = History();
    if (row < 0 || row >= h.size())
        return QString();
    const Linea &l = h.at(row);
    return LangText(1203) + u": " + VersionNumberText(l.major, l.minor) + u'\n' + LangText(1204) + u": " +
           QString::number(l.revision) + u'\n' + LangText(1205) + u": " + l.date + u'\n' + LangText(1206) +
           u": " + u'\n' + ArreglaComentario(l.comment(), QStringLiteral("\n"));
}

void TFHistorial::LDblClick()
{
    // An item can be current without being selected, so both conditions are checked before the box
    // opens.
    QTreeWidgetItem *item = L->currentItem();
    if (!item || !item->isSelected())
        return;
    ShowInfo(DetailsText(L->indexOfTopLevelItem(item)), this);
}

void TFHistorial::Button1Click()
{
    accept();
}
