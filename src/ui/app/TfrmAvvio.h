#pragma once

#include <QWidget>

class ClickableLabel;

// The main menu: pictures that lead to the two card screens, the help windows and the exit.
class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget *parent = nullptr);

    // The card screens the two areas lead to; a screen not given yet leaves its area inert.
    void setScreens(QWidget *dipendenti, QWidget *interventi);

    void imgApp01Click();
    void imgApp02Click();
    void imgInfoClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();

    QWidget *panContainer;
    ClickableLabel *imgInfo, *imgGuida, *icoTitolo01, *imgSottotitolo, *imgApp01, *btnApp01,
        *imgApp02, *btnApp02, *imgSito, *imgCopyright, *imgEsci;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showScreen(QWidget *screen);

    QWidget *m_dipendenti = nullptr;
    QWidget *m_interventi = nullptr;
};
