/*
 * Drives the program through its real windows with a fixed clock and a temporary data folder:
 * login, the main menu, the interventions screen, its exit and a second entry, checking which
 * fields the screen keeps between visits.
 */
#include "TestSupport.h"
#include "UiSupport.h"

#include "access/TfrmPassword.h"
#include "app/TfrmAvvio.h"
#include "app/startup.h"
#include "common/Clock.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"
#include "interventions/TfrmInterventi.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The program as a user meets it: login, main menu, intervention screen and back.
class TestFlow : public QObject
{
    Q_OBJECT
private slots:
    void loginMenuInterventionsAndBack();
};

void TestFlow::loginMenuInterventionsAndBack()
{
    // The program's data folder is pointed at a fresh temporary directory holding only a copy of
    // this file from the program folder.
    QTemporaryDir data;
    QVERIFY(QFile::copy(VIARANDA_PROGRAM_DIR "/unins000.dll", data.filePath("unins000.dll")));
    qputenv("VIARANDA_DATA_DIR", data.path().toLocal8Bit());
    // Fixed so that the date field below reads 12/12/2026.
    Clock::setFixedForTesting(QDateTime(QDate(2026, 12, 12), QTime(8, 30)));
    MessageRecorder messages;

    startUp();
    const LongLivedWindows &w = windows();
    QVERIFY(w.frmPassword->isVisible());
    QVERIFY(!w.frmAvvio->isVisible());
    QCOMPARE(w.frmPassword->windowTitle(), QStringLiteral(" Viaranda - Accesso"));

    QApplication::setActiveWindow(w.frmPassword);
    w.frmPassword->txtPassword->setFocus();
    // The password is typed in mixed case and still logs in.
    QTest::keyClicks(w.frmPassword->txtPassword, "BroLumiPessavo");
    QTest::keyClick(w.frmPassword->txtPassword, Qt::Key_Return);
    QVERIFY(w.frmAvvio->isVisible());
    QVERIFY(!w.frmPassword->isVisible());

    QTest::mouseClick(w.frmAvvio->btnApp02, Qt::LeftButton);
    QVERIFY(w.frmInterventi->isVisible());
    QVERIFY(!w.frmAvvio->isVisible());
    QCOMPARE(w.frmInterventi->txtData->text(), QStringLiteral("12/12/2026"));
    w.frmInterventi->txtOperatore->setText("Anna");
    w.frmInterventi->txtUtente->setText("da non tenere");
    w.frmInterventi->cmdEsciClick();
    QVERIFY(!w.frmInterventi->isVisible());
    QVERIFY(w.frmAvvio->isVisible());

    // The image opens the same screen as the button at the start.
    QTest::mouseClick(w.frmAvvio->imgApp02, Qt::LeftButton);
    QVERIFY(w.frmInterventi->isVisible());
    QCOMPARE(w.frmInterventi->txtOperatore->text(), QStringLiteral("Anna"));
    // The operator survives leaving the screen, the user field does not.
    QCOMPARE(w.frmInterventi->txtUtente->text(), QString());
    QVERIFY(messages.messages.isEmpty());
    QVERIFY(QFileInfo::exists(data.filePath("Segnalazioni.ini")));
    // Reset so that tests run after this one see the real clock.
    Clock::setFixedForTesting({});
}

QTEST_MAIN(TestFlow)
#include "tst_flow.moc"
