/*
 * Declares the employee card screen, a widget that is also a CardScreen over TSchedaDipendente and
 * a PhotoReceiver, so the webcam and file windows can hand a photo back through setPhoto. Every
 * command handler is a public member, and the child widgets are public pointers. The screen keeps
 * a Store reference taken at construction and a main-menu pointer that stays null until
 * setMainMenu is called. The private build steps assemble the decorations, commands, fields and
 * card.
 */
#pragma once

#include "archive/Records.h"
#include "kit/CardScreen.h"
#include "kit/PhotoReceiver.h"
#include "store/Store.h"

#include <QImage>
#include <QWidget>

#include <memory>

class ClickableLabel;
class HintFilter;
class PictureBox;
class QLabel;
class TextField;

// The employee card screen: the drivers' register with their photos. Created once; the main
// menu shows it.
class TfrmDipendenti : public QWidget, public CardScreen<TSchedaDipendente>, public PhotoReceiver
{
    Q_OBJECT
public:
    // The store defaults to currentStore() and is held by reference in m_store, so it must outlive
    // the screen.
    explicit TfrmDipendenti(QWidget *parent = nullptr, Store &store = currentStore());
    ~TfrmDipendenti() override;

    // The pointer is not owned and stays null until this is called.
    void setMainMenu(QWidget *mainMenu) { m_mainMenu = mainMenu; }

    void cmdSlideshowClick();
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdGuidaClick();
    void cmdFileClick();
    void cmdEsciClick();
    void btnCaricaFotoClick();
    void btnWebcamClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnIbanClick();
    void btnEmailClick();

    // What the secondary windows hand back; nothing reaches the archive before Save.
    void setPhoto(const QImage &photo) override;

    QWidget *panContainer;
    ClickableLabel *cmdNuovo, *cmdDuplica, *cmdSalva, *cmdTrova, *cmdFile, *cmdAnteprima, *cmdStampa,
        *cmdPrimo, *cmdIndietro, *cmdAvanti, *cmdUltimo, *cmdSlideshow, *cmdGuida, *cmdEsci,
        *btnCaricaFoto, *btnWebcam, *btnSalvaFoto, *btnCancFoto, *btnZoomFoto, *btnCodFisc,
        *btnPartitaIva, *btnEmail, *btnIban;
    QLabel *lblPosizione;
    TextField *txtDipendente, *txtSesso, *txtDataNasc, *txtCittadinanza, *txtLuogoNasc, *txtIndirizzo,
        *txtCitta, *txtCap, *txtNazione, *txtCodFisc, *txtCivile, *txtPartitaIva, *txtStudio, *txtLingue,
        *txtEmail, *txtTel, *txtCel, *txtQualifica, *txtReparto, *txtDisponibilita, *txtMansioni,
        *txtIban, *txtDataAss, *txtRetribuzione, *txtNote;
    PictureBox *imgFoto;
    QImage imgBianco;
    QLabel *panInfo;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildDecorations();
    void buildCommands();
    void buildFields();
    void buildCard();

    // Bound once in the constructor; every archive read and write of this screen goes through it.
    Store &m_store;
    QWidget *m_mainMenu = nullptr;
    // Stays null until something assigns it; the shown declarations never set it.
    HintFilter *m_hints = nullptr;
    // Pairs a widget with the member handler of this class that it runs, so field buttons can be
    // wired from one table.
    QList<std::pair<QWidget *, void (TfrmDipendenti::*)()>> m_fieldButtons;
};

// The warning after a saved card whose photo could not be written.
QString photoNotSavedText();
