// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/wizard/AddModCanal.h"

#include "database/ListDocument.h"
#include "database/ListHistory.h"
#include "logic/RecordLogic.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/ListGuards.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/EditorCommon.h"
#include "windows/editors/Fillers.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ShrChn.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Runs a modal dialog that gathers a satellite, a transponder and a channel in one window and
// writes them into FWork, a private copy of the list. Load fills that copy and has to come before
// the dialog is shown, since the satellite list and the button handlers work on it. Edits to the
// required fields run the check that enables the forward button; accepting writes the channel into
// the copy and leaves its row in FRecIndex. Execute then copies FWork over the caller's list, and
// RunAddModCanal wraps each such copy in a history step.
QComboBox *makeList(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    // Adding items to an empty combo box makes the first one current, so this reset has to follow
    // addItems.
    list->setCurrentIndex(-1); // nothing chosen until the user chooses
    return list;
}

} // namespace

TFAddModCanal::TFAddModCanal(QWidget *parent)
    : QDialog(parent)
    , FWork(std::make_unique<TQIRAData>())
{
    setObjectName(QStringLiteral("FAddModCanal"));
    FormCreate();
}

TFAddModCanal::~TFAddModCanal() = default;

void TFAddModCanal::FormCreate()
{
    setWindowTitle(LangText(2520));
    auto *main = new QVBoxLayout(this);
    // The layout holds the dialog at its size hint; the user can't resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // The three steps share one grid, so that their fields line up.
    auto *grid = new QGridLayout;
    // Columns 0-1 and 3-4 hold the left and right label/field pairs; column 2 is only the gap
    // between them.
    grid->setColumnMinimumWidth(2, 12);
    int row = 0;
    // Advances the shared row counter. The first heading takes rows 0 and 1, so the satellite
    // fields sit in row 2; the next one starts at row 3 with a 6-pixel spacer, then takes 4 and 5,
    // leaving row 6 for its fields.
    const auto heading = [&](const QString &name, int caption) {
        if (row > 0)
            grid->setRowMinimumHeight(row++, 6);
        QLabel *label = MakeLabel(name, LangText(caption), this);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        grid->addWidget(label, row++, 0, 1, 5);
        auto *rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        grid->addWidget(rule, row++, 0, 1, 5);
    };
    const auto label = [&](const QString &name, int caption, int r, int column) {
        grid->addWidget(MakeLabel(name, LangText(caption), this), r, column);
    };
    // Every number is a 16-bit field of the records.
    const auto number = [&](const QString &labelName, int caption, TEditNum *&field, const QString &name, int r,
                            int column) {
        label(labelName, caption, r, column);
        // `field` is a reference to the member pointer, so this call is what sets EditNum1 and its
        // siblings; Input and the connections below depend on it.
        field = Make16BitField(name, this);
        grid->addWidget(field, r, column + 1);
    };

    // Step 1: the satellite.
    heading(QStringLiteral("Label1"), 2501);
    // Sets ComboBox7 and BitBtn3 as well as returning the widget for column 0, so it must run
    // before the lines that use them.
    grid->addWidget(MakeSateliteChoice(this, ComboBox7, BitBtn3), row, 0);
    ComboBox7->setMinimumWidth(220);
    grid->addWidget(ComboBox7, row, 1, 1, 3);
    grid->addWidget(BitBtn3, row++, 4);

    // Step 2: the transponder.
    heading(QStringLiteral("Label2"), 2504);
    number(QStringLiteral("Label3"), 2505, EditNum1, QStringLiteral("EditNum1"), row, 0);
    label(QStringLiteral("Label4"), 2507, row, 3);
    ComboBox1 = makeList(QStringLiteral("ComboBox1"), {LangText(2516), LangText(2517)}, this);
    grid->addWidget(ComboBox1, row++, 4);
    number(QStringLiteral("Label5"), 2506, EditNum2, QStringLiteral("EditNum2"), row++, 0);

    // Step 3: the channel.
    heading(QStringLiteral("Label6"), 2508);
    label(QStringLiteral("Label12"), 2509, row, 0);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The limit is taken from the record's own name field, so the two stay in step if that field
    // changes size.
    Edit1->setMaxLength(decltype(TChannelRec::Name)::MaxLength);
    Edit1->setValidator(new TNameValidator(0, Edit1)); // the channel editor's rule
    Edit1->setMinimumWidth(160);
    grid->addWidget(Edit1, row, 1);
    label(QStringLiteral("Label13"), 2511, row, 3);
    ComboBox2 = makeList(QStringLiteral("ComboBox2"), {LangText(2518), LangText(2519)}, this);
    grid->addWidget(ComboBox2, row++, 4);
    number(QStringLiteral("Label14"), 2510, EditNum7, QStringLiteral("EditNum7"), row++, 0);
    number(QStringLiteral("Label7"), 2512, EditNum6, QStringLiteral("EditNum6"), row, 0);
    number(QStringLiteral("Label9"), 2513, EditNum3, QStringLiteral("EditNum3"), row++, 3);
    number(QStringLiteral("Label8"), 2514, EditNum5, QStringLiteral("EditNum5"), row, 0);
    number(QStringLiteral("Label11"), 2515, EditNum4, QStringLiteral("EditNum4"), row++, 3);
    main->addLayout(grid);
    main->addSpacing(6);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), LangText(8), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setEnabled(false);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), LangText(3), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    main->addLayout(buttons);

    // Connected only after all widgets exist, because CheckClick reads every field through Input.
    for (QComboBox *list : {ComboBox7, ComboBox1, ComboBox2})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { CheckClick(); });
    // The list type is spelled out because Edit1 and the number fields have different pointer
    // types. The service and PID fields don't trigger the check.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{Edit1, EditNum1, EditNum2})
        connect(edit, &QLineEdit::textChanged, this, [this] { CheckClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFAddModCanal::Load(const TQIRAData &db)
{
    FWork->Assign(db);
    // -1 means no channel has been written yet; BitBtn1Click replaces it just before accepting.
    FRecIndex = -1;
    ComboBox7->clear();
    FillSatelites(ComboBox7, *FWork, nullptr);
    CheckClick();
}

// Returns false only when the wizard itself is left without accepting, and db is untouched then.
// Once the channel is created the result is true, even if the editor is cancelled.
bool TFAddModCanal::Execute(TQIRAData &db, const TApply &apply)
{
    // Replaces the whole of db with FWork. With an `apply` the assignment is handed over as a
    // callback, so the caller can act before and after it.
    const auto put = [&](int step) {
        if (apply)
            apply(step, [&] { db.Assign(*FWork); });
        else
            db.Assign(*FWork);
    };
    Load(db);
    if (exec() != QDialog::Accepted)
        return false;
    // The box says the channel has been created: so it has, whatever the
    // editor that follows ends with.
    put(StepName::Wizard);
    // The wizard is closed now: what follows belongs to its caller's window.
    ShowInfo(LangText(2521), parentWidget());
    TFModChannel editor(parentWidget());
    // The editor works on FWork, where FRecIndex is valid; db receives its changes only when it is
    // accepted.
    if (editor.Execute(*FWork, FRecIndex))
        put(StepName::EditChannel);
    return true;
}

TWizardInput TFAddModCanal::Input() const
{
    // The combo box positions are passed on raw, -1 while nothing is chosen, so an unfinished form
    // can be checked too.
    TWizardInput in;
    in.Satelite = ChosenRecord<TSateliteRec>(ComboBox7);
    in.Frequency = Field16(EditNum1->GetValueAsInteger(), 0);
    in.PolarItem = ComboBox1->currentIndex();
    in.Symbol = Field16(EditNum2->GetValueAsInteger(), 0);
    in.Name = Edit1->text();
    in.TypeItem = ComboBox2->currentIndex();
    in.ServiceID = Field16(EditNum7->GetValueAsInteger(), 0);
    in.VideoPid = Field16(EditNum6->GetValueAsInteger(), 0);
    in.PcrPid = Field16(EditNum3->GetValueAsInteger(), 0);
    in.AudioPid = Field16(EditNum5->GetValueAsInteger(), 0);
    in.TxtPid = Field16(EditNum4->GetValueAsInteger(), 0);
    return in;
}

void TFAddModCanal::CheckClick()
{
    // The `::` is needed: the member of the same name would hide the free function.
    BitBtn1->setEnabled(::CheckClick(Input()));
}

void TFAddModCanal::BitBtn3Click()
{
    // The new satellite goes into FWork, so cancelling the wizard drops it along with the rest.
    NewSateliteInto(ComboBox7, *FWork, this);
    CheckClick();
}

void TFAddModCanal::BitBtn1Click()
{
    const TWizardInput in = Input();
    if (!::CheckClick(in))
        return;
    const QList<int> matches = WizardCandidates(*FWork, in);
    const TWizardDecision decision = DecideCandidates(matches);
    int index = decision.Index;
    if (decision.Choice == TWizardChoice::Choose) {
        // Declared before the dialog that keeps a pointer to it, so it is destroyed after that
        // dialog.
        TChannelRec newRow = NewChannelRow(in.Radio());
        TFShrChn list(this);
        list.setWindowTitle(LangText(2523));
        list.Button()->setText(LangText(2524));
        list.Button()->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        list.Lista()->setSelectionMode(QAbstractItemView::SingleSelection);
        // The new channel goes first, then the matches in order: for matches 4 and 9 the records
        // are new, 4, 9. CandidateOfRow needs that same `matches` list to turn the chosen row back
        // into an index.
        list.Records().append(&newRow);
        for (int i : matches)
            list.Records().append(FWork->Channels.Get(i));
        list.BuildLista();
        list.MustSelectOne();
        if (list.exec() != QDialog::Accepted)
            return;
        const QModelIndexList rows = list.Lista()->selectionModel()->selectedRows();
        // -2 means no usable row; the handler then returns and the wizard stays open with its
        // fields as they were.
        index = rows.isEmpty() ? -2 : CandidateOfRow(matches, rows.first().row());
        if (index == -2)
            return;
    }
    int written = -1;
    const TCrearResult r = CrearMoficiarCanal(*FWork, index, in, written);
    if (r == TCrearResult::Ok) {
        FRecIndex = written;
        accept();
        return;
    }
    // A message number of 0 shows nothing. On any failure the wizard stays open, so the input can
    // be corrected.
    if (const int message = CrearMessage(r))
        ShowError(LangText(message), this);
}

bool RunAddModCanal(TListDocument &document, QWidget *parent)
{
    if (!CheckListLoaded(document, parent))
        return false;
    TFAddModCanal wizard(parent);
    // The creation and the editor's changes are two steps back.
    return wizard.Execute(document.Data(), [&document](int step, const std::function<void()> &change) {
        // The step has to open before the list is replaced and the notification has to follow it,
        // so that one step spans the whole change.
        document.BeginStep(step);
        change();
        document.NotifyChanged();
    });
}
