/*
 * Shows every message through one place. show either passes the message to an installed handler,
 * or builds a modal QMessageBox. Its title, icon and buttons come from the Kind, and its result is
 * whether the default accept button was clicked. The public functions are thin wrappers around
 * show, and only confirm returns that answer.
 */
#include "MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace MessageDialog {

namespace {

// Empty until setHandlerForTesting installs a function; while empty, real dialogs are shown.
Handler g_handler;

QString titleOf(Kind kind)
{
    switch (kind) {
    case Kind::Information: return QStringLiteral(" Informazione");
    case Kind::Warning: return QStringLiteral(" Attenzione");
    case Kind::Error: return QStringLiteral(" Errore");
    case Kind::Confirmation: return QStringLiteral(" Conferma");
    case Kind::Plain: break;
    }
    // Plain, the one case with no title of its own, gets the program name as its title and no
    // icon.
    return QStringLiteral(" Viaranda");
}

QMessageBox::Icon iconOf(Kind kind)
{
    switch (kind) {
    case Kind::Information: return QMessageBox::Information;
    case Kind::Warning: return QMessageBox::Warning;
    case Kind::Error: return QMessageBox::Critical;
    case Kind::Confirmation: return QMessageBox::Question;
    case Kind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

bool show(QWidget *parent, Kind kind, const QString &text)
{
    // With a handler set, no dialog is built, and the handler's return value is the answer.
    if (g_handler)
        return g_handler(kind, text);
    QMessageBox box(iconOf(kind), titleOf(kind), text, QMessageBox::NoButton, parent);
    QPushButton *accept = nullptr;
    switch (kind) {
    case Kind::Confirmation:
        accept = box.addButton(QStringLiteral("S\u00EC"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        break;
    case Kind::Plain:
        accept = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    // Information, Warning and Error get OK and Annulla.
    default:
        accept = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
        break;
    }
    box.setDefaultButton(accept);
    box.exec();
    // Closing the box any other way than with the accept button gives false. For a confirmation,
    // that includes No and closing the window.
    return box.clickedButton() == accept;
}

} // namespace

void information(QWidget *parent, const QString &text) { show(parent, Kind::Information, text); }
void warning(QWidget *parent, const QString &text) { show(parent, Kind::Warning, text); }
void error(QWidget *parent, const QString &text) { show(parent, Kind::Error, text); }
bool confirm(QWidget *parent, const QString &text) { return show(parent, Kind::Confirmation, text); }
void plain(QWidget *parent, const QString &text) { show(parent, Kind::Plain, text); }

// Passing an empty function clears the handler, and real dialogs come back.
void setHandlerForTesting(Handler handler) { g_handler = std::move(handler); }

} // namespace MessageDialog
