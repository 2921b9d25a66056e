// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/About.h"

#include "windows/common/Dialogs.h"
#include "windows/common/Historial.h"
#include "support/Lang.h"
#include "support/Version.h"
#include "windows/common/Icons.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Builds a fixed-size window of labels, a list of translations and two buttons, then fills in most
// of its texts from the current language as the constructor's last step. Each list item carries,
// under this role, its index in GLang().FLenguas(), since skipped translations make list rows and
// indexes differ. A double click reads that index back and shows the translation's details in a
// box. The address label acts as a link through the dialog's event filter, and the history button
// opens a second modal dialog over this one.
constexpr int LenguaRole = Qt::UserRole + 1;

// The parent owns the label; the caller sets the text and font.
QLabel *centred(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

TFAbout::TFAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FAbout"));
    SetFixedDialogFrame(this);
    setFixedSize(318, 435);

    Image1 = centred(QStringLiteral("Image1"), this);
    Image1->setPixmap(ProgramIcon("about-banner").pixmap(145, 32));
    Image1->setFixedHeight(34);

    Label1 = centred(QStringLiteral("Label1"), this);
    QFont big(QStringLiteral("Arial"));
    // Pixel sizes, unlike point sizes, do not grow with the screen's logical resolution, which
    // matters in a window that cannot be resized.
    big.setPixelSize(27);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setText(QStringLiteral("QIRA UTILS"));

    Version = centred(QStringLiteral("Version"), this);
    QFont heading = font();
    heading.setPixelSize(16);
    Version->setFont(heading);
    Label3 = centred(QStringLiteral("Label3"), this);
    QFont bold = font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label2 = centred(QStringLiteral("Label2"), this);
    Label2->setWordWrap(true);
    Label7 = centred(QStringLiteral("Label7"), this);

    Label6 = centred(QStringLiteral("Label6"), this);
    Label6->setText(HomePage());
    QFont link = font();
    link.setUnderline(true);
    Label6->setFont(link);
    {
        // palette() gives a read-only reference, so a copy is changed and set back. A label draws
        // its text in WindowText, which is why the link colour goes into that role.
        QPalette pal = Label6->palette();
        pal.setColor(QPalette::WindowText, pal.color(QPalette::Link));
        Label6->setPalette(pal);
    }
    Label6->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal and this text is not a rich-text link, so the mouse release is
    // caught in eventFilter.
    Label6->installEventFilter(this);

    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setIcon(ProgramIcon("menu-history"));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont small = font();
    small.setPixelSize(13);
    small.setBold(true);
    Label4->setFont(small);

    ListAutores = NewReportList(this, QStringLiteral("ListAutores"), 2);
    ListAutores->header()->setStretchLastSection(true);
    ListAutores->setColumnWidth(0, 100);
    connect(ListAutores, &QTreeWidget::itemDoubleClicked, this, [this] { ListAutoresDblClick(); });

    Label5 = centred(QStringLiteral("Label5"), this);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *main = new QVBoxLayout(this);
    main->setSpacing(4);
    main->addWidget(Image1);
    main->addWidget(Label1);
    main->addWidget(Version);
    main->addWidget(Label3);
    main->addSpacing(4);
    main->addWidget(Label2);
    main->addWidget(Label7);
    main->addWidget(Label6);
    auto *history = new QHBoxLayout;
    history->addStretch(1);
    history->addWidget(BitBtn2);
    history->addStretch(1);
    main->addLayout(history);
    main->addSpacing(4);
    main->addWidget(Label4);
    main->addWidget(ListAutores, 1);
    main->addWidget(Label5);
    auto *close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(BitBtn1);
    close->addStretch(1);
    main->addLayout(close);

    // Must stay after all the widgets are created: FormCreate writes to them, and the members are
    // null until then.
    FormCreate();
}

QString TFAbout::HomePage()
{
    // No public project page yet: a reserved documentation domain, never someone
    // else's site.
    return QStringLiteral("https://example.org/qira-utils");
}

// Texts are read once, so a language change does not reach an open window. Meant for a single
// call: a second would append every translation to the list again.
void TFAbout::FormCreate()
{
    Label3->setText(VersionText());
    BitBtn1->setText(LangText(1));
    BitBtn2->setText(LangText(502));
    Version->setText(LangText(501));
    Label5->setText(LangText(509));
    Label2->setText(LangText(6055));
    Label7->setText(LangText(510));
    setWindowTitle(LangText(503));
    Label4->setText(LangText(504));
    ListAutores->setHeaderLabels({LangText(505), LangText(506)});

    const QList<TLengua> &lenguas = GLang().FLenguas();
    for (int i = 0; i < lenguas.size(); ++i) {
        const TLengua &l = lenguas.at(i);
        // With translations 0 and 2 loaded and 1 not, list rows 0 and 1 carry the indexes 0 and 2.
        if (!l.Loaded)
            continue;
        auto *item = new QTreeWidgetItem(ListAutores);
        item->setText(0, l.Name);
        item->setText(1, l.Author);
        item->setData(0, LenguaRole, i);
    }
}

// The version number holds its last two decimal digits as the minor part: 215 is split into 2 and
// 15. A file name of "*" is shown as N/A. Each comment gets its own indented line, and with no
// comments the text ends at the 508 caption.
QString TFAbout::LanguageDetails(const TLengua &l)
{
    QString text = LangText(505) + u": " + l.Name + u'\n' + LangText(506) + u": " + l.Author + u'\n' +
                   LangText(501) + u": " + VersionNumberText(l.Version / 100, l.Version % 100) + u'\n' +
                   LangText(507) + u": " + (l.FileName == u"*" ? QStringLiteral("N/A") : l.FileName) + u'\n' +
                   LangText(508) + u": " + u'\n';
    for (const QString &comment : l.Comments())
        text += QStringLiteral("      - ") + comment + u'\n';
    return text;
}

// Uses the current item, not the one the signal names. An item can stay current after being
// deselected, so both are checked.
void TFAbout::ListAutoresDblClick()
{
    QTreeWidgetItem *item = ListAutores->currentItem();
    if (!item || !item->isSelected())
        return;
    const int index = item->data(0, LenguaRole).toInt();
    const QList<TLengua> &lenguas = GLang().FLenguas();
    // The index was stored when the window was built, so it is checked against the list as it is
    // now.
    if (index < 0 || index >= lenguas.size())
        return;
    ShowInfo(LanguageDetails(lenguas.at(index)), this);
}

// Opens the label's own text, so the address shown and the one opened cannot differ.
void TFAbout::Label6Click()
{
    QDesktopServices::openUrl(QUrl(Label6->text()));
}

// exec() blocks until the history is closed, which lets the dialog live on the stack.
void TFAbout::BitBtn2Click()
{
    TFHistorial history(this);
    history.exec();
}

// Takes only a left-button release on Label6 and ends it there by returning true; every other
// event goes on to QDialog.
bool TFAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label6 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label6Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
