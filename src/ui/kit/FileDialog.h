#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

// Every file dialog the program shows goes through here, so a test can answer it.
namespace FileDialog {

// The chosen path, or an empty text when the user cancels.
QString openFile(QWidget *parent, const QString &title, const QString &filter,
                 const QString &folder = {});
// With the proposed name; the dialog asks before replacing an existing file only when
// confirmOverwrite is true.
QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                 const QString &proposed, bool confirmOverwrite = true);

struct Request {
    bool save;
    QString title;
    QString filter;
    QString proposed;
};
// Where a dialog opens: a proposed name or a relative folder is taken inside the user's
// documents folder, nothing at all is that folder, an absolute path is kept.
QString startPath(const QString &proposed);
// The dialog shown for a request, Italian whatever the system (not yet shown).
std::unique_ptr<QFileDialog> makeDialog(QWidget *parent, const Request &request, bool confirmOverwrite);

// Replaces the dialogs: the handler gets each request and returns the answer (empty: cancel).
// An empty function restores the dialogs.
using Handler = std::function<QString(const Request &request)>;
void setHandlerForTesting(Handler handler);

} // namespace FileDialog
