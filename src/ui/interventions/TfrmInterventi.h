#pragma once

#include "archive/Records.h"
#include "kit/CardScreen.h"
#include "kit/DateReceiver.h"
#include "kit/DriverReceiver.h"
#include "store/Store.h"

#include <QWidget>

#include <memory>

class ClickableLabel;
class HintFilter;
class ListOnlyCombo;
class QCheckBox;
class QLabel;
class TextField;

// The intervention card screen: records the calls, browses and saves the cards, dispatches the
// driver through WhatsApp Web. Created once; the main menu shows it.
class TfrmInterventi : public QWidget,
                       public CardScreen<TSchedaIntervento>,
                       public DateReceiver,
                       public DriverReceiver
{
    Q_OBJECT
public:
    explicit TfrmInterventi(QWidget *parent = nullptr, Store &store = currentStore());
    ~TfrmInterventi() override;

    // The window shown again when this screen closes.
    void setMainMenu(QWidget *mainMenu) { m_mainMenu = mainMenu; }

    void cmdGuidaClick();
    void cmdFileClick();
    void cmdPendentiClick();
    void cmdTrovaClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdEsciClick();
    void impDataClick();
    void impTecnicoClick();
    void impMappaClick();
    void btnWhatsAppClick();
    // On a new card: how many earlier cards have the mobile or the plate typed, said in the
    // status text; F6 (Shift+F6 for the plate) opens them as a search result.
    void checkRepeatCaller();
    void openRepeats(bool plate);

    // What the secondary windows hand back; nothing reaches the archive before Save.
    void setCallDate(const QString &dateText) override;
    void setDriver(const QString &name, const QString &mobile) override;

    QWidget *panContainer;
    ClickableLabel *cmdNuovo, *cmdDuplica, *cmdSalva, *cmdTrova, *cmdFile, *cmdStampa, *cmdPrimo,
        *cmdIndietro, *cmdAvanti, *cmdUltimo, *cmdEsporta, *cmdPendenti, *cmdGuida, *cmdEsci,
        *impData, *impTecnico, *impMappa, *btnWhatsApp;
    QLabel *lblPosizione;
    TextField *txtData, *txtOperatore, *txtUtente, *txtCelUte, *txtGuasto, *txtLuogo, *txtTipo,
        *txtTarga, *txtTecnico, *txtCelTec, *txtNote;
    ListOnlyCombo *txtOre, *txtMinuti;
    QCheckBox *chkTerminato;
    QLabel *panInfo;
    QLabel *lblOra;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildDecorations();
    void buildCommandBar();
    void buildFields();
    void buildCard();
    void fillDateAndTime();
    bool dateKey(QKeyEvent *event);

    Store &m_store;
    struct Repeat {
        QString text;
        qsizetype count = 0;
    };
    Repeat m_repeatMobile, m_repeatPlate;
    bool m_repeatShown = false;
    QWidget *m_mainMenu = nullptr;
    HintFilter *m_hints = nullptr;
    QWidget *m_statusBar = nullptr;
};
