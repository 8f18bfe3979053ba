#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message the program shows goes through here, so a test can read and answer it.
namespace MessageDialog {

enum class Kind { Information, Warning, Error, Confirmation, Plain };

// OK and Annulla, OK the default; the answer is not looked at.
void information(QWidget *parent, const QString &text);
void warning(QWidget *parent, const QString &text);
void error(QWidget *parent, const QString &text);
// Sì and No; true for Sì.
bool confirm(QWidget *parent, const QString &text);
// OK only.
void plain(QWidget *parent, const QString &text);

// Replaces the dialogs: the handler gets each message and returns the answer to a
// confirmation. An empty function restores the dialogs.
using Handler = std::function<bool(Kind kind, const QString &text)>;
void setHandlerForTesting(Handler handler);

} // namespace MessageDialog
