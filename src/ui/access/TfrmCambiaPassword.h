#pragma once

#include "store/Store.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Replaces the stored password once the old one has been given.
class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget *parent = nullptr, Store &store = currentStore());

    void cmdOKClick();

    QLabel *imgLogo;
    QLabel *lblRigo05, *lblRigo06, *lblRigo07;
    QLineEdit *txtPasswordOld, *txtPasswordNew, *txtConferma;
    QWidget *effPasswordOld, *effPasswordNew, *effConferma;
    QPushButton *cmdEsci;
    QPushButton *cmdOK;
    QLabel *lblMemory;

signals:
    // Emitted every time the window closes, whether the change succeeded or not.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateOK();

    Store &m_store;
};
