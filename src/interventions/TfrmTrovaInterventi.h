#pragma once

#include <QDialog>

class CardLoader;
class ListPage;
class QLabel;
class QPushButton;
class TextField;

// "Trova schede interventi in archivio": up to ten filters at once on the filter page, the
// cards found on the result page; a line brings its card into the intervention screen.
class TfrmTrovaInterventi : public QDialog
{
    Q_OBJECT
public:
    TfrmTrovaInterventi(QWidget *owner, CardLoader *screen);

    void btnCercaClick();

    QWidget *panAvvio;
    ListPage *panContainer;
    TextField *txtData, *txtOperatore, *txtUtente, *txtCelUte, *txtGuasto, *txtLuogo, *txtTipo,
        *txtTarga, *txtTecnico, *txtNote;
    QLabel *lblAttendere, *lblConta, *lblMemory;
    QPushButton *btnAnnulla, *btnCerca;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CardLoader *m_screen;
};
