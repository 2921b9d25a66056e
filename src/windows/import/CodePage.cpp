// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/import/CodePage.h"

#include "database/formats/SdxFormat.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/editors/EditorCommon.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int PreviewCount = 8;

// Holds at most one queued answer, shared by all TFCodePage objects: AnswerNext writes it and
// Execute empties it.
std::optional<TCodePage> &answer()
{
    static std::optional<TCodePage> next;
    return next;
}

} // namespace

// One SDX record that does not come out as UTF-8 is enough to ask. Other lines are passed over, so
// an empty list gives false.
bool AsksCodePage(const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines)
        if (IsSdxRecord(line) && SdxFormat::RecordCodePage(line, {}) != TCodePage::Utf8)
            return true;
    return false;
}

// `lines` is kept by reference and read again at each change of the combo box, so the caller's
// list must outlive the dialog.
TFCodePage::TFCodePage(const QList<QByteArray> &lines, QWidget *parent)
    : QDialog(parent)
    , FLines(lines)
{
    setObjectName(QStringLiteral("FCodePage"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(LangText(3062));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Captions 3065 onwards, in the order of TCodePage; 1252 first and chosen.
    for (int i = 0; i < CodePageCount; ++i)
        ComboBox1->addItem(LangText(3065 + i), i);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::NoSelection);
    QWidget *buttons = MakeOkCancel(this, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only after the combo box is filled: the first addItem selects that entry by itself
    // and would call ComboBox1Change while ListBox1 is still null. The call at the end of the
    // constructor makes the first preview.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });

    auto *main = new QVBoxLayout(this);
    main->addWidget(new QLabel(LangText(3063), this));
    main->addWidget(ComboBox1);
    main->addWidget(new QLabel(LangText(3064), this));
    main->addWidget(ListBox1, 1);
    main->addWidget(buttons);
    resize(320, 300);
    ComboBox1Change();
}

TCodePage TFCodePage::CodePage() const
{
    return TCodePage(ComboBox1->currentData().toInt());
}

void TFCodePage::ComboBox1Change()
{
    ListBox1->clear();
    ListBox1->addItems(SdxFormat::PreviewNames(FLines, CodePage(), PreviewCount));
}

void TFCodePage::AnswerNext(TCodePage page)
{
    answer() = page;
}

bool TFCodePage::Execute()
{
    // A queued answer is taken even when the hook is off. The index equals the TCodePage value
    // because the constructor adds the entries in that order.
    if (answer() || TDialogHook::active() || TDialogHook::silent()) {
        ComboBox1->setCurrentIndex(int(answer().value_or(TCodePage::Windows1252)));
        // Emptied so that the next dialog does not take the same answer again.
        answer().reset();
        return true;
    }
    return exec() == QDialog::Accepted;
}
