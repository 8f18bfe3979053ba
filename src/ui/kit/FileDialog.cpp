/*
 * Sends every open and save dialog through one run(), which either calls a test handler or shows a
 * QFileDialog built by makeDialog. The dialog uses the Italian locale and a proxy over its file
 * model that rewrites the size, type and date columns in Italian. It starts at a path resolved
 * against the user's documents folder. The handler is one function object for the whole file: once
 * set, it answers every later request until an empty one is set.
 */
#include "FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStandardPaths>

namespace FileDialog {

namespace {
// Empty at start, so the real dialogs are shown.
Handler g_handler;

// Qt's own file list speaks the system's language in its type, size and date columns; the
// desk speaks Italian whatever the system.
class ItalianFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Only the display text of columns 1 to 3 is replaced, and only over a QFileSystemModel.
        // Names and all other roles pass through.
        if (!files || role != Qt::DisplayRole || index.column() == 0)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        switch (index.column()) {
        case 1:
            return info.isDir() ? QString() : italian.formattedDataSize(info.size());
        case 2:
            if (info.isDir())
                return QStringLiteral("Cartella");
            // "report.pdf" shows "File PDF", a name without a suffix shows "File", and a directory
            // shows "Cartella".
            return info.suffix().isEmpty() ? QStringLiteral("File")
                                           : QStringLiteral("File ") + info.suffix().toUpper();
        case 3:
            return info.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when Qt reports no documents location or it is not an existing
    // directory.
    return documents.isEmpty() || !QFileInfo(documents).isDir() ? QDir::homePath() : documents;
}

} // namespace

// An empty text gives the documents folder, an absolute path is kept, and "report.csv" becomes
// report.csv inside the documents folder.
QString startPath(const QString &proposed)
{
    if (proposed.isEmpty())
        return documentsFolder();
    if (QDir::isAbsolutePath(proposed))
        return proposed;
    return QDir(documentsFolder()).filePath(proposed);
}

std::unique_ptr<QFileDialog> makeDialog(QWidget *parent, const Request &request, bool confirmOverwrite)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.title, startPath(request.proposed), request.filter);
    dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The option is the inverse of the argument: confirmOverwrite true clears
    // DontConfirmOverwrite.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    dialog->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    // The dialog is the proxy's parent, so the proxy is deleted with it.
    dialog->setProxyModel(new ItalianFileColumns(dialog.get()));
    dialog->resize(860, 520); // room for the Italian column titles
    return dialog;
}

namespace {
QString run(QWidget *parent, const Request &request, bool confirmOverwrite)
{
    // With a handler set, no dialog is built, and parent and confirmOverwrite play no part.
    if (g_handler)
        return g_handler(request);
    const std::unique_ptr<QFileDialog> dialog = makeDialog(parent, request, confirmOverwrite);
    // A cancel or an empty selection gives an empty text. With several files selected, the first
    // is returned.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}
} // namespace

QString openFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    // The folder goes in as the proposed path, so startPath resolves it the same way as a save
    // name.
    return run(parent, {false, title, filter, folder}, false);
}

QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                 const QString &proposed, bool confirmOverwrite)
{
    return run(parent, {true, title, filter, proposed}, confirmOverwrite);
}

void setHandlerForTesting(Handler handler)
{
    g_handler = std::move(handler);
}

} // namespace FileDialog
