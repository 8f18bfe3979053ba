/*
 * Sets up the application once at start: Italian locale and Qt translations, the data folder, one
 * shared store, and the five long-lived top-level windows. With no database option the folder
 * store is installed and the daily backup runs before any window exists. With a database, the
 * PostgreSQL store must open, or startUp() returns false with no window created. The windows are
 * linked to each other once all exist, kept in g_windows for windows(), and deleted when the
 * application is about to quit.
 */
#include "startup.h"

#include "TfrmAvvio.h"

#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "employees/TfrmDipendenti.h"
#include "interventions/TfrmInterventi.h"

#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "desk/DailyBackup.h"
#include "store/FolderStore.h"
#include "pg/PgStore.h"
#include "pg/StoreCommandLine.h"
#include "kit/MessageDialog.h"
#include "kit/Widgets.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QTranslator>

namespace {
// Holds every pointer as null until startUp() fills it, and again after the quit handler clears
// it.
LongLivedWindows g_windows;
} // namespace

const LongLivedWindows &windows()
{
    return g_windows;
}

bool installItalianTranslations()
{
    // Parented to the application, so it lives as long as the application does; with the Italian
    // locale the load looks for a qtbase file, an underscore and the locale's name, in Qt's
    // translations folder.
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that found no file is dropped rather than installed.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void runDailyBackup()
{
    const QString dataDir = ProgramFolder::dataDir();
    const QDate today = Clock::now().date();
    if (!backup::needed(dataDir, today))
        return;
    // Shown only when the copy takes more than half a second.
    QProgressDialog progress(QStringLiteral("Copia di sicurezza giornaliera dei dati in corso..."), QString(), 0, 1000);
    progress.setWindowTitle(QStringLiteral(" Copia di sicurezza"));
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(500);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setValue(0);
    int shown = 0;
    // The copy reports bytes done out of a total, turned into permille: 250 of 1000 bytes gives
    // 250, and a zero total counts as finished. setValue runs only when the permille changes, and
    // the value is held at 999 so the dialog does not reset itself at its maximum before the copy
    // ends.
    const backup::Outcome outcome = backup::makeCopy(dataDir, today, [&](qint64 done, qint64 total) {
        const int permille = total > 0 ? int(done * 1000 / total) : 1000;
        if (permille != shown) {
            shown = permille;
            progress.setValue(std::min(permille, 999));
        }
    });
    // Closes the progress window before any warning appears.
    progress.reset();
    if (!outcome.ok)
        MessageDialog::warning(nullptr, QStringLiteral(
            "Attenzione: la copia di sicurezza giornaliera dei dati non \u00E8 riuscita (%1).\n\n"
            "Il lavoro pu\u00F2 continuare normalmente; la copia sar\u00E0 ritentata al prossimo avvio del programma.")
                                            .arg(outcome.error));
}

bool startUp()
{
    auto *app = qApp;
    app->setApplicationName(QStringLiteral("Viaranda"));
    app->setWindowIcon(ui::applicationIcon());
    app->setDesktopFileName(QStringLiteral("viaranda"));
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    installItalianTranslations();
    // The program ends only through its exit commands, not when a window happens to be last.
    app->setQuitOnLastWindowClosed(false);

    ProgramFolder::initFromArguments(app->arguments());
    // One store for every window: the installation's folder, or the database named.
    const QString database = storecli::databaseOption(app->arguments());
    // The daily backup belongs only to the folder store.
    if (database.isEmpty()) {
        installStore(std::make_unique<FolderStore>());
        runDailyBackup();
    } else {
        auto store = std::make_unique<PgStore>(database);
        try {
            store->open();
        } catch (const pg::ConnectError &e) {
            MessageDialog::error(nullptr, QStringLiteral("Impossibile collegarsi al database del server %1.\n\nMotivo (PostgreSQL): %2")
                                              .arg(e.server, e.reason));
            return false;
        } catch (const ArchiveError &e) {
            MessageDialog::error(nullptr, QStringLiteral("Il database del server %1 non si pu\u00F2 usare: %2.")
                                              .arg(store->serverName(), QString::fromStdString(e.what())));
            return false;
        }
        installStore(std::move(store));
    }
    Store &store = currentStore();

    // The login window is the main window; the others are shown from it.
    g_windows.frmPassword = new TfrmPassword(nullptr, store);
    g_windows.frmAvvio = new TfrmAvvio;
    g_windows.frmCambiaPassword = new TfrmCambiaPassword(nullptr, store);
    g_windows.frmDipendenti = new TfrmDipendenti(nullptr, store);
    g_windows.frmDipendenti->setMainMenu(g_windows.frmAvvio);
    g_windows.frmInterventi = new TfrmInterventi(nullptr, store);
    g_windows.frmInterventi->setMainMenu(g_windows.frmAvvio);
    g_windows.frmAvvio->setScreens(g_windows.frmDipendenti, g_windows.frmInterventi);
    g_windows.frmPassword->setWindows(g_windows.frmAvvio, g_windows.frmCambiaPassword);
    QObject::connect(g_windows.frmCambiaPassword, &TfrmCambiaPassword::closed,
                     g_windows.frmPassword, &TfrmPassword::returnFromPasswordChange);
    // Deletes the windows in the reverse order of creation, then resets the struct so that
    // windows() gives null pointers afterwards.
    QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
        delete g_windows.frmInterventi;
        delete g_windows.frmDipendenti;
        delete g_windows.frmCambiaPassword;
        delete g_windows.frmAvvio;
        delete g_windows.frmPassword;
        g_windows = {};
    });
    g_windows.frmPassword->show();
    return true;
}
