/*
 * Sets up the application: name, Italian locale and Qt translations, program folder from the
 * command line. It then shows the main menu maximised and keeps it in a global record that
 * windows() hands out.
 */
#include "startup.h"

#include "TfrmAvvio.h"

#include "common/ProgramFolder.h"
#include "common/Widgets.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
LongLivedWindows g_windows;
}

const LongLivedWindows &windows()
{
    return g_windows;
}

bool installItalianTranslations()
{
    // Parented to the application so it lives as long as the application does; it is deleted at
    // once when loading fails.
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void startUp()
{
    auto *app = qApp;
    app->setApplicationName(QStringLiteral("Viaranda"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    installItalianTranslations();

    ProgramFolder::initFromArguments(app->arguments());

    // The main menu stands first until the login window exists.
    g_windows.frmAvvio = new TfrmAvvio;
    // On quit the main menu is deleted and the record is reset to its defaults, so windows() no
    // longer hands out the deleted window.
    QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
        delete g_windows.frmAvvio;
        g_windows = {};
    });
    ui::showMaximised(g_windows.frmAvvio);
}
