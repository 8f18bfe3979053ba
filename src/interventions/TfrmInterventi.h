#pragma once

#include "archive/Records.h"
#include "common/TfrmCalendario.h"

#include <QHash>
#include <QKeySequence>
#include <QWidget>

class ClickableLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class TextField;

// The intervention card screen: records the calls, browses and saves the cards, dispatches the
// driver through WhatsApp Web. Created once; the main menu shows it.
class TfrmInterventi : public QWidget, public DateReceiver
{
    Q_OBJECT
public:
    explicit TfrmInterventi(QWidget *parent = nullptr);

    // The window shown again when this screen closes.
    void setMainMenu(QWidget *mainMenu) { m_mainMenu = mainMenu; }

    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void impDataClick();
    void btnWhatsAppClick();

    // What the secondary windows hand back; nothing reaches the archive before Save.
    void setCallDate(const QString &dateText) override;
    void setDriver(const QString &name, const QString &mobile);
    void loadCard(qint64 position, const TSchedaIntervento &card);
    // The card as Save would store it (texts as shown, before trimming and cutting).
    TSchedaIntervento cardFromScreen() const;

    QWidget *panContainer;
    ClickableLabel *cmdNuovo, *cmdDuplica, *cmdSalva, *cmdTrova, *cmdFile, *cmdStampa, *cmdPrimo,
        *cmdIndietro, *cmdAvanti, *cmdUltimo, *cmdEsporta, *cmdPendenti, *cmdGuida, *cmdEsci,
        *impData, *impTecnico, *btnWhatsApp;
    QLabel *lblPosizione;
    TextField *txtData, *txtOperatore, *txtUtente, *txtCelUte, *txtGuasto, *txtLuogo, *txtTipo,
        *txtTarga, *txtTecnico, *txtCelTec, *txtNote;
    QComboBox *txtOre, *txtMinuti;
    QCheckBox *chkTerminato;
    QLabel *panInfo;
    QLabel *lblOra, *lblFile01, *lblFile02, *lblFile03, *lblDesc01, *lblDesc02, *lblDesc03;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildCommandBar();
    void buildFields();
    void buildDecorations();
    void wireKeys();
    void prepareNewCard();
    void fillDateAndTime();
    void clearCard();
    bool dateKey(QKeyEvent *event);
    bool listKey(QComboBox *combo, QKeyEvent *event);
    void normaliseListField(QComboBox *combo);
    bool pointerOverCommand(QObject *watched, QEvent *event) const;
    // A field that must not be blank and the end of its warning.
    struct Required {
        QWidget *field;
        QString text;
        const char *what;
    };
    // Warns about the first blank field and gives it the focus; false when there was one.
    bool requireFilled(std::initializer_list<Required> fields, const QString &warning);
    // Runs an archive command; a failure is reported with the archive error.
    template <class Command>
    void withArchive(Command &&command);

    QWidget *m_mainMenu = nullptr;
    QHash<QObject *, QString> m_hints;  // commands and their hover hints
    QList<QObject *> m_backgrounds;     // what clears the hint
    QWidget *m_statusBar = nullptr;
    QList<QKeySequence> m_shortcuts;
};
