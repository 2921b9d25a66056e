// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Config.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the window asks of the main window: its own port and language
// commands, so that a change here takes effect at once, as from the menus.
struct TPreferenciasActions {
    std::function<void()> ChangePort;        // the port window of "Configurar Puerto"
    std::function<QString()> PortText;       // the port in use, as shown
    std::function<bool()> CanChangePort;     // as "Configurar Puerto" is enabled
    std::function<void(int index)> ChooseLanguage; // as a click in "Idioma"
};

// "Preferencias": the settings file's choices in one window. Each change is
// saved at once and used from then on; a value that cannot be used is refused
// with its reason and changes nothing. Created for one use.
class TFPreferencias : public QDialog {
    Q_OBJECT
public:
    explicit TFPreferencias(QWidget *parent = nullptr, TPreferenciasActions actions = {});

    // The texts from the catalogue: at creation and after a language change.
    void Translate();

    QLabel *Label1 = nullptr; // "Puerto"
    QLabel *Puerto = nullptr;
    QPushButton *BitBtnPuerto = nullptr;
    QLabel *Label2 = nullptr; // "Idioma"
    QComboBox *Idioma = nullptr;
    QLabel *Label3 = nullptr; // "Método"
    QLabel *Metodo = nullptr;
    QPushButton *BitBtnMetodo = nullptr;
    QLabel *Label4 = nullptr; // backups kept
    QLineEdit *Copias = nullptr;
    QCheckBox *Comprobar = nullptr;
    QGroupBox *GroupBox1 = nullptr; // the list service's hosts
    std::array<QLabel *, TConfig::HostCount> LabelServidor = {};
    std::array<QLineEdit *, TConfig::HostCount> Servidor = {};
    QLabel *Label5 = nullptr; // where the settings are saved
    QPushButton *BitBtn1 = nullptr; // "Cerrar"

protected:
    // A field still being typed in counts as left when the window closes.
    void done(int result) override;

private:
    void BitBtnPuertoClick();
    void IdiomaChange();
    void BitBtnMetodoClick();
    void CopiasExit();
    void ComprobarClick();
    void ServidorExit(int block);
    // The fields as the settings hold them now.
    void ShowStored();
    // Saves the settings; false, told in a box, when the file cannot be written.
    bool Store();
    // A refused value: the field back to the stored one, then the reason.
    void Refuse(QLineEdit *field, const QString &stored, const QString &reason);

    TPreferenciasActions FActions;
    bool FUpdating = false;
};
