// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/settings/Preferencias.h"

#include "database/ReceiverBackups.h"
#include "import/FindQIRAData.h"
#include "import/InternetList.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/MnemonicKeys.h"
#include "windows/editors/EditorCommon.h"
#include "windows/import/ChooseCmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Runs a settings dialog without a cancel step: a changed value is checked and stored when its
// field is left or its box toggled. ShowStored() fills the widgets from GConfig(), and FUpdating
// makes the slots ignore the signals this raises. Port and language go through the FActions
// callbacks, which may be empty and are tested before use. Closing runs through done(), which
// checks the text fields once more.
QLineEdit *field(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

TFPreferencias::TFPreferencias(QWidget *parent, TPreferenciasActions actions)
    : QDialog(parent)
    , FActions(std::move(actions))
{
    setObjectName(QStringLiteral("FPreferencias"));
    SetFixedDialogFrame(this);

    auto *grid = new QGridLayout;
    Label1 = MakeLabel(QStringLiteral("Label1"), QString(), this);
    Puerto = MakeLabel(QStringLiteral("Puerto"), QString(), this);
    BitBtnPuerto = MakeButton(QStringLiteral("BitBtnPuerto"), this);
    Label1->setBuddy(BitBtnPuerto);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Puerto, 0, 1);
    grid->addWidget(BitBtnPuerto, 0, 2);

    Label2 = MakeLabel(QStringLiteral("Label2"), QString(), this);
    Idioma = new QComboBox(this);
    Idioma->setObjectName(QStringLiteral("Idioma"));
    Label2->setBuddy(Idioma);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Idioma, 1, 1, 1, 2);

    Label3 = MakeLabel(QStringLiteral("Label3"), QString(), this);
    Metodo = MakeLabel(QStringLiteral("Metodo"), QString(), this);
    BitBtnMetodo = MakeButton(QStringLiteral("BitBtnMetodo"), this);
    Label3->setBuddy(BitBtnMetodo);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Metodo, 2, 1);
    grid->addWidget(BitBtnMetodo, 2, 2);

    Label4 = MakeLabel(QStringLiteral("Label4"), QString(), this);
    Copias = field(QStringLiteral("Copias"), this);
    // Digits only; the range is told when the field is left.
    Copias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), Copias));
    // The pattern also accepts an empty field; otherwise QLineEdit would hold back editingFinished
    // and CopiasExit() would not get to judge it.
    Copias->setMaxLength(4);
    Copias->setFixedWidth(Copias->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    Copias->setAlignment(Qt::AlignRight);
    Label4->setBuddy(Copias);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Copias, 3, 1, Qt::AlignLeft);

    Comprobar = new QCheckBox(this);
    Comprobar->setObjectName(QStringLiteral("Comprobar"));
    grid->addWidget(Comprobar, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *hosts = new QGridLayout(GroupBox1);
    // Arrays and grid rows count from 0, but object names, labels and ServidorExit() count from 1:
    // i = 0 makes Servidor1 and calls ServidorExit(1).
    for (int i = 0; i < TConfig::HostCount; ++i) {
        const QString n = QString::number(i + 1);
        LabelServidor[size_t(i)] = MakeLabel(QStringLiteral("LabelServidor") + n, QString(), GroupBox1);
        Servidor[size_t(i)] = field(QStringLiteral("Servidor") + n, GroupBox1);
        Servidor[size_t(i)]->setMinimumWidth(Servidor[size_t(i)]->fontMetrics().horizontalAdvance(
                                                 QStringLiteral("https://lists.example.org:8080")));
        LabelServidor[size_t(i)]->setBuddy(Servidor[size_t(i)]);
        hosts->addWidget(LabelServidor[size_t(i)], i, 0);
        hosts->addWidget(Servidor[size_t(i)], i, 1);
        connect(Servidor[size_t(i)], &QLineEdit::editingFinished, this, [this, i] { ServidorExit(i + 1); });
    }

    Label5 = MakeLabel(QStringLiteral("Label5"), QString(), this);
    Label5->setWordWrap(true);
    Label5->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // No default button: Enter in a field takes its value, it does not close.
    BitBtn1 = MakeButton(QStringLiteral("BitBtn1"), this);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(GroupBox1);
    main->addWidget(Label5);
    auto *close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(BitBtn1);
    main->addLayout(close);

    // Connected before the first fill, so these slots already receive the signals ShowStored()
    // causes and rely on FUpdating to ignore them.
    connect(BitBtnPuerto, &QPushButton::clicked, this, [this] { BitBtnPuertoClick(); });
    connect(Idioma, &QComboBox::currentIndexChanged, this, [this] { IdiomaChange(); });
    connect(BitBtnMetodo, &QPushButton::clicked, this, [this] { BitBtnMetodoClick(); });
    connect(Copias, &QLineEdit::editingFinished, this, [this] { CopiasExit(); });
    connect(Comprobar, &QCheckBox::toggled, this, [this] { ComprobarClick(); });

    Translate();
    ShowStored();
}

void TFPreferencias::Translate()
{
    setWindowTitle(LangText(6001));
    Label1->setText(LangText(902));
    BitBtnPuerto->setText(LangText(105));
    Label2->setText(LangText(111));
    Label3->setText(LangText(3301));
    BitBtnMetodo->setText(LangText(5));
    Label4->setText(LangText(6002));
    Comprobar->setText(LangText(5120));
    GroupBox1->setTitle(LangText(6004));
    for (int i = 0; i < TConfig::HostCount; ++i)
        LabelServidor[size_t(i)]->setText(LangText(1605) + u' ' + QString::number(i + 1));
    // The file on a line of its own: a path breaks badly inside a sentence.
    Label5->setText(LangText(6005) + u'\n' + QDir::toNativeSeparators(GConfig().FileName()));
    BitBtn1->setText(LangText(1));
    // The rules' name is a catalogue text too.
    ShowStored();
}

// Refills every widget from the stored state, so text typed but not yet taken is replaced.
void TFPreferencias::ShowStored()
{
    // Clearing and filling the language list moves its current index; without this flag
    // IdiomaChange() would take that for a choice by the user and switch language.
    FUpdating = true;
    const TConfig &c = GConfig();
    Puerto->setText(FActions.PortText ? FActions.PortText() : QString());
    // Needs a ChangePort action; a missing CanChangePort counts as permission.
    BitBtnPuerto->setEnabled(FActions.ChangePort && (!FActions.CanChangePort || FActions.CanChangePort()));
    Idioma->clear();
    const QList<TLengua> &lenguas = GLang().FLenguas();
    // Languages that are not loaded are left out, so rows and language indexes can differ; each
    // item carries its index as data. With 0 and 2 loaded, row 1 holds 2.
    for (int i = 0; i < lenguas.size(); ++i)
        if (lenguas.at(i).Loaded)
            Idioma->addItem(lenguas.at(i).Name, i);
    Idioma->setCurrentIndex(Idioma->findData(GLang().FCurrent()));
    Idioma->setEnabled(bool(FActions.ChooseLanguage));
    static constexpr int templateTexts[] = {3321, 3322, 3330};
    // Values outside 1 to 3 are pulled to the nearest end before indexing: 0 shows text 3321, 2
    // shows 3322 and 7 shows 3330.
    Metodo->setText(LangText(templateTexts[qBound(1, TemplateOf(c.CompareData), 3) - 1]));
    Copias->setText(QString::number(c.BackupsKept));
    Comprobar->setChecked(c.VerifyWrites);
    for (int block = 1; block <= TConfig::HostCount; ++block)
        Servidor[size_t(block - 1)]->setText(c.Host(block));
    FUpdating = false;
}

bool TFPreferencias::Store()
{
    return StoreSettings(this);
}

void TFPreferencias::Refuse(QLineEdit *field, const QString &stored, const QString &reason)
{
    // Put back before the box takes the focus, so leaving the field again
    // finds nothing to refuse.
    FUpdating = true;
    field->setText(stored);
    FUpdating = false;
    ShowError(reason, this);
    field->setFocus();
    // Selected, so typing replaces the restored value.
    field->selectAll();
}

// Accepting, Esc and the window's close button all end here, so an entry still being edited is
// taken whichever way the dialog closes. Fields that match the stored value return at once. A
// refused entry is put back and reported, and the dialog still closes.
void TFPreferencias::done(int result)
{
    CopiasExit();
    for (int block = 1; block <= TConfig::HostCount; ++block)
        ServidorExit(block);
    QDialog::done(result);
}

void TFPreferencias::BitBtnPuertoClick()
{
    if (FActions.ChangePort)
        FActions.ChangePort();
    // Read back even if the action changed nothing, since the port text and the button's state
    // come from the callbacks.
    ShowStored();
}

void TFPreferencias::IdiomaChange()
{
    if (FUpdating || !FActions.ChooseLanguage)
        return;
    // The language index comes from the item's data, not from its row.
    const int index = Idioma->currentData().toInt();
    if (index == GLang().FCurrent())
        return;
    FActions.ChooseLanguage(index);
    // This refills the combo box from within its own signal; FUpdating, set in ShowStored(), stops
    // the slot from running again.
    Translate();
    // Comes after Translate(), which has just replaced the captions.
    ApplyMnemonics(this);
}

void TFPreferencias::BitBtnMetodoClick()
{
    // Stored only when the editor reports success; the rules' name is refreshed either way.
    if (EditStoredRules(this))
        Store();
    ShowStored();
}

void TFPreferencias::CopiasExit()
{
    if (FUpdating)
        return;
    // Compared as text, so merely leaving the field writes nothing, while 07 against a stored 7
    // goes on to the parser.
    const QString stored = QString::number(GConfig().BackupsKept);
    if (Copias->text() == stored)
        return;
    int count = 0;
    if (!TConfig::ParseBackupsKept(Copias->text(), count)) {
        Refuse(Copias, stored,
               LangFormat(6003, {QString::number(TConfig::MinBackupsKept), QString::number(TConfig::MaxBackupsKept)}));
        return;
    }
    GConfig().BackupsKept = count;
    // The backup code is told the count separately, so the new limit reaches it without a restart.
    TReceiverBackups::SetKeptCount(count);
    Store();
    // Shows the number as parsed, dropping leading zeros, so the next comparison with the stored
    // text matches.
    Copias->setText(QString::number(count));
}

void TFPreferencias::ComprobarClick()
{
    // A toggle that ends at the stored value needs no write.
    if (FUpdating || Comprobar->isChecked() == GConfig().VerifyWrites)
        return;
    GConfig().VerifyWrites = Comprobar->isChecked();
    Store();
}

void TFPreferencias::ServidorExit(int block)
{
    if (FUpdating)
        return;
    // Blocks count from 1 and the arrays from 0: block 3 uses Servidor[2] and Hosts[2].
    QLineEdit *edit = Servidor[size_t(block - 1)];
    const QString stored = GConfig().Host(block);
    const QString host = edit->text().trimmed();
    if (host == stored)
        return;
    QString why;
    if (!HostSettingAcceptable(host, why)) {
        // The label and number come before the reason, because done() checks all the hosts in a
        // row and the user must see which one is meant.
        Refuse(edit, stored, LangText(1605) + u' ' + QString::number(block) + QStringLiteral(": ") + why);
        return;
    }
    GConfig().Hosts[size_t(block - 1)] = host;
    Store();
    // Shows the trimmed text that was stored.
    edit->setText(host);
}
