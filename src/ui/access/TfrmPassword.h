#pragma once

#include "store/Store.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The login window, the first window of the program: a correct password leads to the main menu.
class TfrmPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr, Store &store = currentStore());

    // The main menu shown after a correct password, and the password change window.
    void setWindows(QWidget *mainMenu, QWidget *changePassword);

    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();
    // Shown again, with an empty field, when the password change window closes.
    void returnFromPasswordChange();

    QLabel *imgLogo;
    QLabel *lblRigo05;
    QLineEdit *txtPassword;
    QWidget *effPassword;
    QPushButton *cmdOK;
    QPushButton *cmdEsci;
    QPushButton *btnCambiaPassword;
    QLabel *lblMemory;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateOK();

    Store &m_store;

    QWidget *m_mainMenu = nullptr;
    QWidget *m_changePassword = nullptr;
    bool m_exiting = false;
};
