/*
 * Open and save file dialogs that a test can replace: while a handler is set, each call returns
 * whatever the handler answers and no system dialog opens. The handler gets false for open and
 * true for save, then the title, the filter and the starting folder or proposed path;
 * confirmOverwrite is not passed to it.
 */
#include "FileDialog.h"

#include <QFileDialog>

namespace FileDialog {

namespace {
Handler g_handler;
}

QString openFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    if (g_handler)
        return g_handler({false, title, filter, folder});
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                 const QString &proposed, bool confirmOverwrite)
{
    if (g_handler)
        return g_handler({true, title, filter, proposed});
    return QFileDialog::getSaveFileName(parent, title, proposed, filter, nullptr,
                                        confirmOverwrite ? QFileDialog::Options()
                                                         : QFileDialog::DontConfirmOverwrite);
}

void setHandlerForTesting(Handler handler)
{
    // Setting an empty handler brings back the system dialogs.
    g_handler = std::move(handler);
}

} // namespace FileDialog
