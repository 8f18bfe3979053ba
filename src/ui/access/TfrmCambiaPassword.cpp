/*
 * Password change window: the old password must match the store before the new one, typed twice,
 * is checked and stored. OK stays disabled until all three fields hold non-blank text, and this is
 * checked again on every text change and key release. Enter moves round the three fields instead
 * of confirming. Each showing starts with empty fields, and each hide made by the program, such as
 * Chiudi or a completed change, emits closed.
 */
#include "TfrmCambiaPassword.h"

#include "access/AccessFile.h"
#include "access/Crypt.h"
#include "PasswordField.h"

#include "kit/MessageDialog.h"
#include "common/TextUtil.h"
#include "kit/Widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shown both when the stored password cannot be checked and when the new one cannot be written.
const QString kChangeError = QStringLiteral(
    "Attenzione: si \u00E8 verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent, Store &store) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    ui::makeTitleOnly(this);
    setFixedSize(411, 418);

    imgLogo = makePicture(this, QStringLiteral("imgLogo"), QStringLiteral("change_banner"), {0, 4, 411, 110}, false);

    // One row per field; member pointers say where each created widget is kept, and the loop
    // builds the caption, the field and its focus frame from each row.
    const struct { QLabel *TfrmCambiaPassword::*label; QLineEdit *TfrmCambiaPassword::*field;
                   QWidget *TfrmCambiaPassword::*frame; const char *labelName; const char *fieldName;
                   const char *frameName; const char *caption; int y; } rows[] = {
        {&TfrmCambiaPassword::lblRigo05, &TfrmCambiaPassword::txtPasswordOld, &TfrmCambiaPassword::effPasswordOld,
         "lblRigo05", "txtPasswordOld", "effPasswordOld", "Vecchia password:", 122},
        {&TfrmCambiaPassword::lblRigo06, &TfrmCambiaPassword::txtPasswordNew, &TfrmCambiaPassword::effPasswordNew,
         "lblRigo06", "txtPasswordNew", "effPasswordNew", "Nuova password:", 194},
        {&TfrmCambiaPassword::lblRigo07, &TfrmCambiaPassword::txtConferma, &TfrmCambiaPassword::effConferma,
         "lblRigo07", "txtConferma", "effConferma", "Conferma nuova password:", 266},
    };
    for (const auto &row : rows) {
        auto *label = new QLabel(QString::fromLatin1(row.caption), this);
        label->setObjectName(QString::fromLatin1(row.labelName));
        label->setFont(QFont(QStringLiteral("Verdana"), 11));
        label->setGeometry(26, row.y, 360, 22);
        this->*row.label = label;
        // Each field sits 26 px below its caption: the first caption is at y 122, so its field is
        // at 148.
        QLineEdit *field = makePasswordField(this, QString::fromLatin1(row.fieldName), {26, row.y + 26, 359, 36});
        // The filter drives the Enter cycle and checks OK again on key release.
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &TfrmCambiaPassword::updateOK);
        this->*row.field = field;
        this->*row.frame = makeFocusFrame(field, QString::fromLatin1(row.frameName));
    }

    cmdEsci = makeButton(this, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), {26, 356, 170, 36});
    cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), {215, 356, 170, 36});
    // Stays disabled until updateOK finds all three fields filled.
    cmdOK->setEnabled(false);

    lblMemory = makeHiddenLabel(this, QStringLiteral("lblMemory"));

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);

    // close() hides the window without a spontaneous event, so hideEvent emits closed.
    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    ui::centreOn(this, nullptr);
}

void TfrmCambiaPassword::updateOK()
{
    cmdOK->setEnabled(!text::isBlank(txtPasswordOld->text()) && !text::isBlank(txtPasswordNew->text())
                      && !text::isBlank(txtConferma->text()));
}

bool TfrmCambiaPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        updateOK();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The three fields form a closed Enter cycle; Enter never presses OK here.
            QLineEdit *next = watched == txtPasswordOld ? txtPasswordNew
                : watched == txtPasswordNew             ? txtConferma
                                                        : txtPasswordOld;
            next->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Checks run in a fixed order and stop at the first failure: the old password, then the
// confirmation, then whether the new one can be stored, and only then the write.
void TfrmCambiaPassword::cmdOKClick()
{
    switch (m_store.checkPassword(txtPasswordOld->text())) {
    // Damaged leaves all three fields as they are.
    case AccessFile::Result::Damaged:
        MessageDialog::plain(this, kChangeError);
        return;
    case AccessFile::Result::Mismatch:
        MessageDialog::plain(this, QStringLiteral("Attenzione: vecchia password errata."));
        // Clearing the field also disables OK again through textChanged.
        txtPasswordOld->clear();
        txtPasswordOld->setFocus(Qt::OtherFocusReason);
        return;
    case AccessFile::Result::Match:
        break;
    }
    // The two entries are compared after text::trimmed, not as typed; on a mismatch both are
    // emptied and focus goes back to the new password.
    if (text::trimmed(txtPasswordNew->text()) != text::trimmed(txtConferma->text())) {
        MessageDialog::plain(this, QStringLiteral(
            "Attenzione: la nuova password non \u00E8 stata confermata correttamente. "
            "E' necessario reinserire entrambi i valori."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The check runs on AccessFile::normalise of the new text; on failure the fields are kept so
    // the user can edit them.
    if (!isStorablePassword(AccessFile::normalise(txtPasswordNew->text()))) {
        MessageDialog::plain(this, QStringLiteral(
            "Attenzione: la nuova password non pu\u00F2 superare 255 caratteri e pu\u00F2 contenere "
            "soltanto lettere, cifre e simboli dell'alfabeto occidentale."));
        return;
    }
    // storePassword receives the field's text as typed.
    if (!m_store.storePassword(txtPasswordNew->text())) {
        MessageDialog::plain(this, kChangeError);
        return;
    }
    MessageDialog::plain(this, QStringLiteral("Modifica della password completata con successo."));
    // Closing here emits closed through hideEvent.
    close();
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
{
    // Clearing on every show means a reopened window never shows an earlier attempt, and through
    // textChanged it also disables OK.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    QWidget::showEvent(event);
    // The window is activated before setFocus so that focus lands on the old password field of the
    // now active window.
    activateWindow();
    txtPasswordOld->setFocus(Qt::OtherFocusReason);
}

void TfrmCambiaPassword::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, such as minimising; only hides made by the
    // program count as closing.
    if (!event->spontaneous())
        emit closed();
}

void TfrmCambiaPassword::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
