/*
 * Login window: OK, or Enter with a non-blank password, checks the text against the store and, on
 * a match, shows the main menu maximised and hides itself. setWindows supplies the main menu and
 * the change window; while either is null its action does not show it. The window refuses to close
 * except through Esci, which also quits the application. returnFromPasswordChange brings it back,
 * empty and focused, after a password change.
 */
#include "TfrmPassword.h"

#include "access/AccessFile.h"
#include "PasswordField.h"

#include "kit/MessageDialog.h"
#include "common/TextUtil.h"
#include "kit/Widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


TfrmPassword::TfrmPassword(QWidget *parent, Store &store) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral(" Viaranda - Accesso"));
    ui::makeTitleOnly(this);
    setFixedSize(388, 405);

    imgLogo = makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("login_banner"), {0, 8, 388, 160}, false);

    lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(QFont(QStringLiteral("Verdana"), 11));
    lblRigo05->setGeometry(24, 184, 340, 24);

    txtPassword = makePasswordField(this, QStringLiteral("txtPassword"), {24, 216, 340, 40});
    effPassword = makeFocusFrame(txtPassword, QStringLiteral("effPassword"));

    cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), {24, 284, 164, 36});
    cmdOK->setEnabled(false);
    cmdEsci = makeButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"), {200, 284, 164, 36});
    btnCambiaPassword = makeButton(this, QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia password"), {24, 336, 340, 36});

    lblMemory = makeHiddenLabel(this, QStringLiteral("lblMemory"));

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    txtPassword->installEventFilter(this);
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateOK);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
    ui::centreOn(this, nullptr);
}

void TfrmPassword::setWindows(QWidget *mainMenu, QWidget *changePassword)
{
    m_mainMenu = mainMenu;
    m_changePassword = changePassword;
}

void TfrmPassword::updateOK()
{
    // Only the field's text decides; text that text::isBlank judges blank keeps OK disabled.
    cmdOK->setEnabled(!text::isBlank(txtPassword->text()));
}

bool TfrmPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPassword) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A blank field swallows Enter without any message; the filter returns true either
                // way, so the field never acts on Enter itself.
                if (!text::isBlank(txtPassword->text()))
                    cmdOKClick();
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            // Together with textChanged this keeps OK current after each keystroke.
            updateOK();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPassword::cmdOKClick()
{
    switch (m_store.checkPassword(txtPassword->text())) {
    case AccessFile::Result::Match:
        // The menu is shown before this window hides, so a window stays on view; with no main menu
        // set, a match only hides the login.
        if (m_mainMenu)
            ui::showMaximised(m_mainMenu);
        hide();
        break;
    case AccessFile::Result::Mismatch:
        MessageDialog::plain(this, QStringLiteral("Attenzione: password errata."));
        // Clearing also disables OK through textChanged.
        txtPassword->clear();
        txtPassword->setFocus(Qt::OtherFocusReason);
        break;
    case AccessFile::Result::Damaged:
        MessageDialog::plain(this, QStringLiteral(
            "Attenzione: si \u00E8 verificato un errore durante la procedura di lettura della password. "
            "Si consiglia di reinstallare il software."));
        // Damaged keeps the typed text in the field.
        break;
    }
}

void TfrmPassword::cmdEsciClick()
{
    // Set before close so that closeEvent accepts this one close.
    m_exiting = true;
    close();
    // quit ends the event loop, so the program stops even when other windows are still open.
    QCoreApplication::quit();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    // With no change window set, the button does nothing and the login stays on view.
    if (!m_changePassword)
        return;
    m_changePassword->show();
    hide();
}

void TfrmPassword::returnFromPasswordChange()
{
    // Emptying the field also disables OK through textChanged.
    txtPassword->clear();
    lblMemory->clear();
    show();
    activateWindow();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus is set after the base show, so it lands on the password field each time the window
    // appears.
    txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    // Without title-bar buttons the window closes only through "Esci".
    if (m_exiting)
        event->accept();
    else
        event->ignore();
}

void TfrmPassword::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
