/*
 * Drives the interventions screen through its fields, commands, shortcuts and pickers. The tests
 * check what the screen shows, which messages it raises, and what reaches the archive, the
 * settings and the shell. Each test builds a Screen: a temporary program folder, recorders of
 * messages and shell opens, a plain widget as main menu, and the window, with the clock pinned to
 * kNow so new cards get a known date and time. Helpers write and read cards through their own
 * InterventiArchive instances, apart from the window. Modal windows such as the calendar and the
 * guide are handled by whileModal, which queues its check before running the action that opens
 * them.
 */
#include "TestSupport.h"
#include "UiSupport.h"

#include "archive/Archives.h"
#include "archive/OperatorSettings.h"
#include "common/Clock.h"
#include "common/ShellOpen.h"
#include "kit/TextField.h"
#include "common/TfrmCalendario.h"
#include "common/TfrmGuida.h"
#include "kit/Widgets.h"
#include "interventions/DispatchMessage.h"
#include "interventions/TfrmInterventi.h"
#include "kit/ListOnlyCombo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

using Kind = MessageDialog::Kind;

namespace {

// The pinned time for every Screen: a new card gets the date 12/12/2026, hour 09 and minutes 05,
// and the seconds are not shown.
const QDateTime kNow(QDate(2026, 12, 12), QTime(9, 5, 30));
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kUpdated = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// A complete stored card numbered n. The day is n padded to two digits, odd cards are closed and
// even ones open, and each card has one attachment.
TSchedaIntervento storedCard(int n, const QString &operatore = QStringLiteral("Anna"))
{
    TSchedaIntervento c;
    c[TSchedaIntervento::Data] = QStringLiteral("%1/01/2025").arg(n, 2, 10, QChar('0'));
    c[TSchedaIntervento::Ore] = "10";
    c[TSchedaIntervento::Minuti] = "30";
    c[TSchedaIntervento::Ora] = "10:30";
    c[TSchedaIntervento::Operatore] = operatore;
    c[TSchedaIntervento::Utente] = QStringLiteral("Automobilista %1").arg(n);
    c[TSchedaIntervento::CelUte] = "3330000000";
    c[TSchedaIntervento::Guasto] = "Batteria";
    c[TSchedaIntervento::Luogo] = "Via Emilia";
    c[TSchedaIntervento::Tipo] = "Fiat Uno";
    c[TSchedaIntervento::Targa] = "AA000AA";
    c[TSchedaIntervento::Tecnico] = "Luca";
    c[TSchedaIntervento::CelTec] = "3201111111";
    c[TSchedaIntervento::Terminato] = n % 2 ? yesNo::Yes : yesNo::No;
    c[TSchedaIntervento::File01] = QStringLiteral("doc%1.pdf").arg(n);
    c[TSchedaIntervento::Desc01] = "Verbale";
    return c;
}

void fillArchive(int cards)
{
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    for (int i = 1; i <= cards; ++i)
        archive.append(storedCard(i));
    archive.close();
}

// Each helper opens its own InterventiArchive, so it reads what is on disk, independent of the
// window's state.
qint64 storedCount()
{
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    return archive.count();
}

TSchedaIntervento readStored(qint64 n)
{
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    return archive.readCard(n);
}

// The screen in a temporary program folder, with a fixed clock and recorded messages.
struct Screen {
    TempProgramFolder folder;
    MessageRecorder messages;
    ShellRecorder shell;
    QWidget menu;
    // Declared last, the window is built after the folder exists and destroyed first, before the
    // menu it was given and the temporary folder.
    TfrmInterventi w;

    // The clock is pinned in the body, after the window is built. The new card takes its date when
    // shown, as showingStartsANewCard checks.
    Screen()
    {
        Clock::setFixedForTesting(kNow);
        w.setMainMenu(&menu);
    }
    // Restores the real clock so a later test is not left pinned.
    ~Screen() { Clock::setFixedForTesting({}); }

    void show()
    {
        w.show();
        // An active window is needed for key clicks and shortcuts to reach the fields.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // Fills every field Save requires plus the operator; the note stays empty.
    void fillCompleteCard()
    {
        w.txtData->setText("05/03/2024");
        w.txtOre->setEditText("09");
        w.txtMinuti->setEditText("05");
        w.txtOperatore->setText("Anna Bianchi");
        w.txtUtente->setText("Mario Rossi");
        w.txtCelUte->setText("3331234567");
        w.txtGuasto->setText("Foratura");
        w.txtLuogo->setText("A1 km 12");
        w.txtTipo->setText("Fiat Panda");
        w.txtTarga->setText("AB123CD");
        w.txtTecnico->setText("Luca Verdi");
        w.txtCelTec->setText("3207654321");
    }

    QStringList texts() const { return messages.texts(); }
};

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Runs an action that opens a modal window; `inside` handles the window while it is shown.
template <class Window>
bool whileModal(const std::function<void()> &action, const std::function<void(Window *)> &inside)
{
    // Shared with the check, which may run after this returns when no window comes.
    auto seen = std::make_shared<bool>(false);
    // A zero-delay timer fires when an event loop next runs; if action opens a modal window, that
    // is the window's own loop.
    QTimer::singleShot(0, [seen, inside] {
        if (auto *w = qobject_cast<Window *>(QApplication::activeModalWidget())) {
            *seen = true;
            inside(w);
            // Rejected only if inside left it open, so the modal loop ends and action can return.
            if (w->isVisible())
                w->reject();
        }
    });
    action();
    QCoreApplication::processEvents(); // no window came: the check runs now, not in a later test
    return *seen;
}

QColor colourInside(QWidget *w)
{
    // Samples a pixel 6 pixels in from the right edge at mid height, inside the field's box.
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() - 6, image.height() / 2);
}

} // namespace

class TestInterventi : public QObject
{
    Q_OBJECT
private slots:
    void showingStartsANewCard();
    void saveChecksMandatoryFields_data();
    void saveChecksMandatoryFields();
    void saveWarnsInTheFixedOrder();
    void saveAppendsThenUpdates();
    void savedRecordBytes();
    void fieldsStayAsTypedAfterSave();
    void saveReportsArchiveFailure();
    void browsingLoadsEveryFieldAndFlag();
    void duplicate();
    void newAndDuplicateOverEveryField_data();
    void newAndDuplicateOverEveryField();
    void nextAfterFailureDoesNotPoisonSave();
    void hourAndMinuteOnlyFromTheList();
    void hourOutsideListKeptUntilFocusLeaves();
    void plateUpperCasedWhileTyping();
    void mobileFieldsTakeDigitsOnly();
    void longTextsShowTheirBeginning();
    void pastedTabsAndLineBreaksBecomeBlanks_data();
    void pastedTabsAndLineBreaksBecomeBlanks();
    void panelScrollsOnASmallScreen();
    void fieldRulesOnEveryEditPath_data();
    void fieldRulesOnEveryEditPath();
    void enterChain();
    void dateFieldKeys();
    void datePickerImportsDayFirst();
    void datePickerCancelLeavesField();
    void dispatchWarnings_data();
    void dispatchWarnings();
    void dispatchAddressOfCompleteCard();
    void dispatchEncodesOnlyQueryBreakers();
    void dispatchNeedsNoSave();
    void operatorRememberedOnClose();
    void closeWithUnwritableSettings();
    void hoverHints();
    void fieldHighlight();
    void keyboardShortcuts();
    void guidePage();
};

void TestInterventi::showingStartsANewCard()
{
    Screen s;
    // The ready text is already there when the window is built, before it is shown.
    QCOMPARE(s.w.panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // An operator in the settings and stale texts set before show test the showing step. It must
    // reload the operator, fill date and time from the clock and clear the rest.
    QVERIFY(OperatorSettings::writeOperator("Giulia"));
    s.w.txtUtente->setText("vecchio");
    s.w.lblPosizione->setText("4");
    s.show();
    QCOMPARE(s.w.txtOperatore->text(), QStringLiteral("Giulia"));
    QCOMPARE(s.w.txtData->text(), QStringLiteral("12/12/2026"));
    QCOMPARE(s.w.txtOre->currentText(), QStringLiteral("09"));
    QCOMPARE(s.w.txtMinuti->currentText(), QStringLiteral("05"));
    QCOMPARE(s.w.txtUtente->text(), QString());
    QCOMPARE(s.w.lblPosizione->text(), QString());
    QVERIFY(!s.w.chkTerminato->isChecked());
    QVERIFY(s.w.txtUtente->hasFocus());
    QCOMPARE(s.w.windowTitle(), QStringLiteral(" Viaranda - Gestione Interventi"));
}

void TestInterventi::saveChecksMandatoryFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("warning");
    const char *rows[][2] = {
        {"txtData", "la data della segnalazione."},
        {"txtOre", "l'ora della segnalazione."},
        {"txtMinuti", "i minuti dell'ora della segnalazione."},
        {"txtUtente", "il nome dell'automobilista che ha richiesto il soccorso stradale."},
        {"txtCelUte", "il numero di cellulare dell'automobilista che ha richiesto il soccorso stradale."},
        {"txtGuasto", "il problema segnalato dall'automobilista."},
        {"txtLuogo", "il luogo dell'emergenza."},
        {"txtTipo", "il veicolo da soccorrere."},
        {"txtTarga", "la targa del veicolo da soccorrere."},
        {"txtTecnico", "il nome del conduttore del carroattrezzi."},
        {"txtCelTec", "il numero di cellulare del conduttore del carroattrezzi."},
    };
    // Each warning is the shared prefix plus the ending for its field, and the row is named by the
    // field's object name.
    for (const auto &r : rows)
        QTest::newRow(r[0]) << r[0] << QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare ") + QString::fromUtf8(r[1]);
}

void TestInterventi::saveWarnsInTheFixedOrder()
{
    // Every mandatory field blank: Save names them one after another, in the fixed order,
    // each time the previous one has been filled in.
    Screen s;
    s.show();
    s.fillCompleteCard();
    const QStringList order = {"txtData", "txtOre", "txtMinuti", "txtUtente", "txtCelUte", "txtGuasto",
                               "txtLuogo", "txtTipo", "txtTarga", "txtTecnico", "txtCelTec"};
    // A single blank counts as empty, so every mandatory field starts missing.
    for (const QString &name : order) {
        QWidget *w = s.w.findChild<QWidget *>(name);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setEditText(" ");
        else
            static_cast<TextField *>(w)->setText(" ");
    }
    // Each Save names only the first missing field and moves the focus to it; filling that field
    // makes the next Save name the next one in the list.
    for (qsizetype i = 0; i < order.size(); ++i) {
        s.messages.messages.clear();
        s.w.cmdSalvaClick();
        QCOMPARE(s.messages.messages.size(), 1);
        QCOMPARE(s.messages.messages[0].kind, Kind::Warning);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
        QWidget *w = s.w.findChild<QWidget *>(order[i]);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setEditText("09");
        else
            static_cast<TextField *>(w)->setText(order[i] == u"txtData" ? QStringLiteral("05/03/2024") : QStringLiteral("1"));
    }
    // With all eleven filled, the card is inserted.
    s.messages.messages.clear();
    s.w.cmdSalvaClick();
    QCOMPARE(s.messages.texts(), QStringList{"La scheda corrente \u00E8 stata inserita in archivio."});
}

void TestInterventi::saveChecksMandatoryFields()
{
    QFETCH(QString, field);
    QFETCH(QString, warning);
    Screen s;
    s.show();
    s.fillCompleteCard();
    // Clearing the optional operator and note shows they do not block Save.
    s.w.txtOperatore->clear(); // optional
    s.w.txtNote->clear();      // optional
    QWidget *target = s.w.findChild<QWidget *>(field);
    // Blanks and a tab still count as empty after trimming.
    if (auto *combo = qobject_cast<QComboBox *>(target))
        combo->setEditText("  ");
    else
        static_cast<QLineEdit *>(target)->setText(" \t ");
    // The focus starts on the note, so the later hasFocus check proves Save moved it to the
    // missing field.
    s.w.txtNote->setFocus();
    click(s.w.cmdSalva);
    QCOMPARE(s.messages.messages.size(), 1);
    QCOMPARE(s.messages.messages[0].kind, Kind::Warning);
    QCOMPARE(s.messages.messages[0].text, warning);
    QVERIFY(target->hasFocus());
    QCOMPARE(s.w.lblPosizione->text(), QString());
    // Nothing is written: the archive either does not exist or holds no card.
    QVERIFY(!QFileInfo::exists(interventiArchivePath()) || storedCount() == 0);
}

void TestInterventi::saveAppendsThenUpdates()
{
    Screen s;
    fillArchive(7);
    s.show();
    s.fillCompleteCard();
    click(s.w.cmdSalva);
    // With seven cards stored, the first Save appends the card as number 8 and shows that
    // position.
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("8"));
    QCOMPARE(storedCount(), 8);
    s.w.txtNote->setText("Aggiornata");
    s.w.chkTerminato->setChecked(true);
    // The second Save rewrites card 8 in place, so the count stays 8 and card 7 is unchanged.
    click(s.w.cmdSalva);
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("8"));
    QCOMPARE(storedCount(), 8);
    QCOMPARE(s.texts(), (QStringList{kInserted, kUpdated}));
    QCOMPARE(s.messages.messages[1].kind, Kind::Information);
    const TSchedaIntervento c = readStored(8);
    QCOMPARE(c[TSchedaIntervento::Note], QStringLiteral("Aggiornata"));
    QCOMPARE(c[TSchedaIntervento::Terminato], yesNo::Yes);
    QCOMPARE(readStored(7)[TSchedaIntervento::Utente], QStringLiteral("Automobilista 7"));
}

void TestInterventi::savedRecordBytes()
{
    Screen s;
    s.show();
    s.fillCompleteCard();
    s.w.txtLuogo->setText(QString::fromUtf16(u"  Località Sàn Pietro  "));
    s.w.txtNote->setText(QString(250, u'n'));
    s.w.lblFile02->setText("foto.jpg");
    s.w.lblDesc02->setText("Foto del danno");
    click(s.w.cmdSalva);
    // Each field sits at a fixed offset in a 2764-byte record, written as a length byte followed
    // by its characters. The date at offset 0 has 10 characters, so the record starts with byte 10
    // and then the date.
    const QByteArray r = readFile(interventiArchivePath());
    QCOMPARE(r.size(), 2764);
    QCOMPARE(r.mid(0, 11), QByteArray("\x0A" "05/03/2024"));
    QCOMPARE(r.mid(11, 3), QByteArray("\x02" "09"));
    QCOMPARE(r.mid(17, 6), QByteArray("\x05" "09:05"));
    QCOMPARE(r.mid(23, 13), QByteArray("\x0C" "Anna Bianchi"));
    // The location is stored trimmed: 19 characters once the blanks at both ends are removed.
    QCOMPARE(r.mid(407, 20), QByteArray("\x13Localit\xE0 S\xE0n Pietro"));
    QCOMPARE(r.mid(909, 8), QByteArray("\x07" "AB123CD"));
    // A 250-character note keeps its full length, recorded in its length byte.
    QCOMPARE(quint8(r[1004]), quint8(250));
    QCOMPARE(r.mid(1255, 3), QByteArray("\x02\x4E\x6F"));
    QCOMPARE(r.mid(1509, 9), QByteArray("\x08" "foto.jpg"));
    QCOMPARE(r.mid(2262, 15), QByteArray("\x0E" "Foto del danno"));
    // The time label shows the hour and minutes joined, as stored in Ora.
    QCOMPARE(s.w.lblOra->text(), QStringLiteral("09:05"));
}

void TestInterventi::fieldsStayAsTypedAfterSave()
{
    Screen s;
    s.show();
    s.fillCompleteCard();
    s.w.txtUtente->setText("  Mario Rossi  ");
    click(s.w.cmdSalva);
    // Trimming applies to the stored card only; the field on screen keeps the blanks typed.
    QCOMPARE(s.w.txtUtente->text(), QStringLiteral("  Mario Rossi  "));
    QCOMPARE(readStored(1)[TSchedaIntervento::Utente], QStringLiteral("Mario Rossi"));
}

void TestInterventi::saveReportsArchiveFailure()
{
    Screen s;
    // A folder where the archive file should be makes every archive access fail.
    QVERIFY(QDir().mkpath(interventiArchivePath()));
    s.show();
    s.fillCompleteCard();
    click(s.w.cmdSalva);
    QCOMPARE(s.messages.messages.size(), 1);
    QCOMPARE(s.messages.messages[0].kind, Kind::Error);
    QCOMPARE(s.messages.messages[0].text, archiveErrorText());
    // The error text separates its paragraphs with LF CR pairs.
    QVERIFY(s.messages.messages[0].text.contains("\n\r\n\r"));
    QCOMPARE(s.w.lblPosizione->text(), QString());
    // Browsing fails the same way and reports the same error.
    click(s.w.cmdUltimo);
    QCOMPARE(s.messages.messages.size(), 2);
    QCOMPARE(s.messages.messages[1].text, archiveErrorText());
}

void TestInterventi::browsingLoadsEveryFieldAndFlag()
{
    Screen s;
    s.show();
    // The archive is filled after show, so the window finds the cards only when browsing.
    fillArchive(2);
    TSchedaIntervento odd = storedCard(3);
    // A closing flag that is neither yes nor no, and an hour outside the two-digit list.
    odd[TSchedaIntervento::Terminato] = "Forse";
    odd[TSchedaIntervento::Ore] = "7";
    {
        InterventiArchive a(interventiArchivePath());
        a.open();
        a.append(odd);
    }
    click(s.w.cmdPrimo); // card 1: Sì
    QVERIFY(s.w.chkTerminato->isChecked());
    QCOMPARE(s.w.lblFile01->text(), QStringLiteral("doc1.pdf"));
    QCOMPARE(s.w.lblDesc01->text(), QStringLiteral("Verbale"));
    QCOMPARE(s.w.lblOra->text(), QStringLiteral("10:30"));
    click(s.w.cmdUltimo); // card 3: neither, the box keeps its state
    QVERIFY(s.w.chkTerminato->isChecked());
    // The odd hour is shown as stored, since the field never had the focus.
    QCOMPARE(s.w.txtOre->currentText(), QStringLiteral("7"));
    // Read back from the screen, the card equals the stored one except the flag, which takes the
    // box's state: yes, from card 1.
    QCOMPARE(s.w.cardFromScreen().fields, [&] { TSchedaIntervento c = odd; c[TSchedaIntervento::Terminato] = yesNo::Yes; return c; }().fields);
    click(s.w.cmdIndietro); // card 2: No
    QVERIFY(!s.w.chkTerminato->isChecked());
}

void TestInterventi::duplicate()
{
    Screen s;
    s.show();
    click(s.w.cmdDuplica);
    // Before any card is saved there is nothing to duplicate, and only a warning is shown.
    QCOMPARE(s.texts(), QStringList{QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.")});
    QCOMPARE(s.messages.messages[0].kind, Kind::Warning);

    fillArchive(3);
    click(s.w.cmdUltimo);
    // An unsaved edit to the note must be carried into the duplicate.
    s.w.txtNote->setText("nota");
    s.messages.messages.clear();
    click(s.w.cmdDuplica);
    QCOMPARE(s.texts(), QStringList{QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine premere Salva per inserire la scheda in archivio.")});
    QCOMPARE(s.messages.messages[0].kind, Kind::Information);
    // The duplicate has no position yet and loses its attachments and flag. It takes date and time
    // from the clock and keeps the rest, operator included.
    QCOMPARE(s.w.lblPosizione->text(), QString());
    QCOMPARE(s.w.lblFile01->text(), QString());
    QCOMPARE(s.w.lblDesc01->text(), QString());
    QVERIFY(!s.w.chkTerminato->isChecked());
    QCOMPARE(s.w.txtData->text(), QStringLiteral("12/12/2026"));
    QCOMPARE(s.w.txtOre->currentText(), QStringLiteral("09"));
    QCOMPARE(s.w.txtMinuti->currentText(), QStringLiteral("05"));
    QCOMPARE(s.w.txtUtente->text(), QStringLiteral("Automobilista 3"));
    QCOMPARE(s.w.txtNote->text(), QStringLiteral("nota"));
    QCOMPARE(s.w.txtOperatore->text(), QStringLiteral("Anna"));
    QVERIFY(s.w.txtUtente->hasFocus());
    click(s.w.cmdSalva);
    // Saving it appends after the three stored cards.
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("4"));
    QCOMPARE(storedCount(), 4);
}

void TestInterventi::newAndDuplicateOverEveryField_data()
{
    using F = TSchedaIntervento;
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("cleared");
    QTest::addColumn<QList<int>>("clock"); // set to the current date and time
    const QList<int> attachments = {F::File01, F::File02, F::File03, F::Desc01, F::Desc02, F::Desc03};
    // Fields in cleared must come back empty, or no for the flag, and those in clock take today's
    // date, hour and minutes. Every field in neither list must keep the value loaded from the
    // archive.
    QTest::newRow("New") << "cmdNuovo"
                         << (QList<int>{F::Utente, F::CelUte, F::Guasto, F::Luogo, F::Tipo, F::Targa,
                                        F::Tecnico, F::CelTec, F::Note, F::Terminato} + attachments)
                         << QList<int>{F::Data, F::Ore, F::Minuti};
    QTest::newRow("Duplicate") << "cmdDuplica" << (QList<int>{F::Terminato} + attachments)
                               << QList<int>{F::Data, F::Ore, F::Minuti};
}

void TestInterventi::newAndDuplicateOverEveryField()
{
    using F = TSchedaIntervento;
    QFETCH(QString, command);
    QFETCH(QList<int>, cleared);
    QFETCH(QList<int>, clock);
    Screen s;
    s.show();
    TSchedaIntervento full;
    // Each field gets its own text, v plus its index, so a value landing in another field is
    // caught. Hour, minutes and the flag get values their widgets accept.
    for (int f = 0; f < F::FieldCount; ++f)
        full.fields[size_t(f)] = QStringLiteral("v%1").arg(f);
    full[F::Ore] = "07";
    full[F::Minuti] = "44";
    full[F::Terminato] = yesNo::Yes;
    {
        InterventiArchive a(interventiArchivePath());
        a.open();
        a.append(full);
    }
    click(s.w.cmdPrimo);
    // Before the command, the screen must round-trip every field of the loaded card.
    QCOMPARE(s.w.cardFromScreen().fields, full.fields);
    click(s.w.findChild<QWidget *>(command));
    const TSchedaIntervento after = s.w.cardFromScreen();
    const QString nowText[] = {QStringLiteral("12/12/2026"), QStringLiteral("09"), QStringLiteral("05")};
    for (int f = 0; f < F::FieldCount; ++f) {
        const QString name = QString::fromLatin1(F::Layout[size_t(f)].name);
        QString expected = full.fields[size_t(f)];
        if (cleared.contains(f))
            expected = f == F::Terminato ? yesNo::No : QString();
        if (clock.contains(f))
            expected = nowText[clock.indexOf(f)];
        // On a mismatch the message names the field from Layout with the value found and the one
        // expected.
        QVERIFY2(after.fields[size_t(f)] == expected,
                 qPrintable(QStringLiteral("%1: %2 instead of %3").arg(name, after.fields[size_t(f)], expected)));
    }
    QCOMPARE(s.w.lblPosizione->text(), QString());
    QVERIFY(s.w.txtUtente->hasFocus());
}

void TestInterventi::nextAfterFailureDoesNotPoisonSave()
{
    Screen s;
    s.show();
    // The archive is unreachable: a folder stands where the file should be.
    QVERIFY(QDir().mkpath(interventiArchivePath()));
    click(s.w.cmdAvanti);
    QCOMPARE(s.texts(), QStringList{archiveErrorText()});
    // A failed move leaves the position empty, so the next Save appends instead of updating a card
    // that was never loaded.
    QCOMPARE(s.w.lblPosizione->text(), QString());
    // The share is back: Save appends the new card as card 1.
    QVERIFY(QDir().rmdir(interventiArchivePath()));
    s.fillCompleteCard();
    click(s.w.cmdSalva);
    QCOMPARE(s.texts().last(), kInserted);
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(storedCount(), 1);
}

void TestInterventi::hourAndMinuteOnlyFromTheList()
{
    Screen s;
    s.show();
    // Typing, Backspace, Delete and Up leave both combos as they were; only picking an item from
    // the list changes them.
    for (QComboBox *combo : {s.w.txtOre, s.w.txtMinuti}) {
        combo->setFocus();
        const QString before = combo->currentText();
        QTest::keyClicks(combo, "17");
        QTest::keyClick(combo, Qt::Key_Backspace);
        QTest::keyClick(combo, Qt::Key_Delete);
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentText(), before);
        combo->setCurrentIndex(combo->findText("17"));
        QCOMPARE(combo->currentText(), QStringLiteral("17"));
    }
    // 24 hours and 60 minutes, the last minute being 59.
    QCOMPARE(s.w.txtOre->count(), 24);
    QCOMPARE(s.w.txtMinuti->count(), 60);
    QCOMPARE(s.w.txtMinuti->itemText(59), QStringLiteral("59"));
}

void TestInterventi::hourOutsideListKeptUntilFocusLeaves()
{
    // Text set from code outside the list is kept until the field has had and then lost the focus.
    // After that, anything not in the list becomes 00: 7 lacks the leading zero, 24 is past 23,
    // and empty and x are not entries.
    const struct { QString text; QString after; } rows[] = {
        {"7", "00"}, {"24", "00"}, {"", "00"}, {"x", "00"}, {"23", "23"}, {"07", "07"},
    };
    for (const auto &row : rows) {
        Screen s;
        s.show();
        s.w.txtOre->setEditText(row.text);
        QCOMPARE(s.w.txtOre->currentText(), row.text); // kept while the field never had the focus
        s.w.txtOre->setFocus();
        s.w.txtOperatore->setFocus();
        QCOMPARE(s.w.txtOre->currentText(), row.after);
    }
    Screen s;
    s.show();
    s.fillCompleteCard();
    // Minutes of 75 that were never focused stay as set, are saved as they are, and go into the
    // joined time 09:75.
    s.w.txtMinuti->setEditText("75");
    click(s.w.cmdSalva);
    QCOMPARE(readStored(1)[TSchedaIntervento::Minuti], QStringLiteral("75"));
    QCOMPARE(readStored(1)[TSchedaIntervento::Ora], QStringLiteral("09:75"));
}

void TestInterventi::plateUpperCasedWhileTyping()
{
    Screen s;
    s.show();
    s.w.txtTarga->setFocus();
    // A blank typed at either end is dropped and letters are upper-cased.
    QTest::keyClicks(s.w.txtTarga, " ab");
    QCOMPARE(s.w.txtTarga->text(), QStringLiteral("AB"));
    QTest::keyClicks(s.w.txtTarga, "12 ");
    QCOMPARE(s.w.txtTarga->text(), QStringLiteral("AB12"));
    // The plate takes 12 characters at most: AB12 plus CD-EF-GH fills them, and ijk is refused.
    QTest::keyClicks(s.w.txtTarga, "cd-ef-ghijk");
    QCOMPARE(s.w.txtTarga->text(), QStringLiteral("AB12CD-EF-GH")); // 12 characters at most
}

void TestInterventi::mobileFieldsTakeDigitsOnly()
{
    Screen s;
    s.show();
    for (TextField *f : {s.w.txtCelUte, s.w.txtCelTec}) {
        f->setFocus();
        // Only digits survive typing: +39 333-12a4 gives 39333124.
        QTest::keyClicks(f, "+39 333-12a4");
        QCOMPARE(f->text(), QStringLiteral("39333124"));
        QGuiApplication::clipboard()->setText("abc 55 x6");
        // A paste keeps the clipboard's digits 5, 5 and 6 and adds them at the cursor, at the end.
        QTest::keySequence(f, QKeySequence::Paste);
        QCOMPARE(f->text(), QStringLiteral("3933312455" "6"));
        QTest::keyClick(f, Qt::Key_Left);
        // Left puts the cursor before the final 6 and Backspace removes the 5 before it:
        // 39333124556 becomes 3933312456.
        QTest::keyClick(f, Qt::Key_Backspace);
        QCOMPARE(f->text(), QStringLiteral("393331245" "6"));
    }
}

void TestInterventi::longTextsShowTheirBeginning()
{
    Screen s;
    s.show();
    TSchedaIntervento card = storedCard(1);
    card[TSchedaIntervento::Guasto] = "Spia olio accesa, il motore perde potenza in salita e fuma dal cofano";
    // loadCard puts a card on screen without going through the archive.
    s.w.loadCard(1, card);
    // Loaded: the beginning is what the field shows.
    QCOMPARE(s.w.txtGuasto->cursorPosition(), 0);
    // Typed to its end, then left: the beginning again.
    s.w.txtLuogo->setFocus();
    QTest::keyClicks(s.w.txtLuogo, " e poi ancora avanti fino al casello di Modena Nord");
    QVERIFY(s.w.txtLuogo->cursorPosition() > 0);
    QTest::keyClick(s.w.txtLuogo, Qt::Key_Return);
    QVERIFY(!s.w.txtLuogo->hasFocus());
    QCOMPARE(s.w.txtLuogo->cursorPosition(), 0);
    // A driver brought in by the pick shows the start of the name too.
    s.w.setDriver("Bartolomeo Alessandro Rossi di Montelupo Fiorentino", "3201234567");
    QCOMPARE(s.w.txtTecnico->cursorPosition(), 0);
}

void TestInterventi::pastedTabsAndLineBreaksBecomeBlanks_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    QTest::newRow("line feed") << "Via Roma 1\nTorino" << "Via Roma 1 Torino";
    QTest::newRow("CR LF") << "Via Roma 1\r\nTorino" << "Via Roma 1 Torino";
    QTest::newRow("tab") << "Via Roma 1\tTorino" << "Via Roma 1 Torino";
    // Tabs and line breaks become one blank each, with CR LF counting as one break; other control
    // characters are removed.
    QTest::newRow("other control characters dropped") << "Via\x01 Roma" << "Via Roma";
}

void TestInterventi::pastedTabsAndLineBreaksBecomeBlanks()
{
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    Screen s;
    s.show();
    s.w.txtLuogo->setFocus();
    s.w.txtLuogo->pasteText(pasted);
    QCOMPARE(s.w.txtLuogo->text(), stored);
    // The card read from the screen has the same text, so the cleaning happens in the field
    // itself.
    QCOMPARE(s.w.cardFromScreen()[TSchedaIntervento::Luogo], stored);
    // A mobile field keeps its digits only.
    s.w.txtCelUte->setFocus();
    s.w.txtCelUte->pasteText("333\t123\n4567");
    QCOMPARE(s.w.txtCelUte->text(), QStringLiteral("3331234567"));
}

void TestInterventi::panelScrollsOnASmallScreen()
{
    Screen s;
    s.show();
    auto *scroll = s.w.findChild<QScrollArea *>("scrPannello");
    QVERIFY(scroll);
    // Room enough: no scroll bar, the panel in the middle.
    s.w.resize(1400, 900);
    QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible());
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    // A 994 by 692 panel is centred above the 24-pixel status bar of a 1400 by 900 window: ((1400
    // - 994) / 2, (900 - 24 - 692) / 2) gives (203, 92).
    QCOMPARE(s.w.panContainer->mapTo(&s.w, QPoint(0, 0)), QPoint((1400 - 994) / 2, (900 - 24 - 692) / 2));
    // A 1366 x 768 laptop at 125 %: the panel scrolls, the status bar stays in sight.
    s.w.resize(1093, 560);
    // At 1093 by 560 only the vertical bar appears, and the status bar stays at the bottom with
    // its top at 560 - 24 = 536.
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QCOMPARE(s.w.panInfo->mapTo(&s.w, QPoint(0, 0)).y(), 560 - 24);
    // The field that takes the focus is scrolled into view, whichever end of the panel it is at.
    for (QWidget *field : {static_cast<QWidget *>(s.w.txtNote), static_cast<QWidget *>(s.w.txtData),
                           static_cast<QWidget *>(s.w.chkTerminato)}) {
        field->setFocus();
        QTRY_VERIFY2(scroll->viewport()->rect().contains(QRect(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size())),
                     qPrintable(field->objectName()));
    }
    // Every command can still be reached: the bar scrolls into view when Tab reaches it.
    s.w.cmdEsci->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(scroll->viewport()->rect().contains(QRect(s.w.cmdEsci->mapTo(scroll->viewport(), QPoint(0, 0)), s.w.cmdEsci->size())));
}

void TestInterventi::fieldRulesOnEveryEditPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    const QStringList paths = {"Ctrl+V", "Shift+Insert", "context menu", "middle click",
                               "drag and drop", "input method"};
    // Six paths for three fields give eighteen rows. Each paste of " ab 12 " must end up as the
    // field's rule allows: digits only in the mobiles, upper case with trimmed ends in the plate.
    for (const QString &path : paths) {
        QTest::addRow("%s into txtCelUte", qPrintable(path)) << path << "txtCelUte" << "12";
        QTest::addRow("%s into txtCelTec", qPrintable(path)) << path << "txtCelTec" << "12";
        QTest::addRow("%s into txtTarga", qPrintable(path)) << path << "txtTarga" << "AB 12";
    }
}

void TestInterventi::fieldRulesOnEveryEditPath()
{
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const QString pasted = QStringLiteral(" ab 12 ");
    Screen s;
    s.show();
    auto *f = s.w.findChild<TextField *>(field);
    QVERIFY(f);
    f->setFocus();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(pasted);
    if (path == "Ctrl+V") {
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    } else if (path == "Shift+Insert") {
        QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (path == "context menu") {
        // What a click on the menu's paste entry does, whatever that entry is called.
        std::unique_ptr<QMenu> menu(f->createStandardContextMenu());
        // The entry is found by its text with the & mnemonic removed and must start with Paste, so
        // an English menu is needed.
        QAction *paste = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().remove(u'&').startsWith(QStringLiteral("Paste")))
                paste = a;
        QVERIFY(paste);
        paste->trigger();
    } else if (path == "middle click") {
        // Middle-click paste reads the selection clipboard, which only some platforms have;
        // elsewhere the row is skipped.
        if (!clipboard->supportsSelection())
            QSKIP("this platform has no selection to paste");
        clipboard->setText(pasted, QClipboard::Selection);
        QTest::mouseClick(f, Qt::MiddleButton, {}, f->rect().center());
    } else if (path == "drag and drop") {
        QMimeData data;
        data.setText(pasted);
        const QPointF at = f->rect().center();
        // Enter and then drop events are sent straight to the field, as a drag from outside
        // delivers them.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(f, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(f, &drop);
    } else if (path == "input method") {
        QInputMethodEvent ime;
        // A committed input-method string must go through the same rule as a paste.
        ime.setCommitString(pasted);
        QCoreApplication::sendEvent(f, &ime);
    }
    QCOMPARE(f->text(), expected);
}

void TestInterventi::enterChain()
{
    Screen s;
    s.show();
    // Enter walks the fields in this order and wraps from the note back to the date.
    const QStringList chain = {"txtData", "txtOre", "txtMinuti", "txtOperatore", "txtUtente", "txtCelUte",
                               "txtGuasto", "txtLuogo", "txtTipo", "txtTarga", "txtTecnico", "txtCelTec",
                               "txtNote", "txtData"};
    QWidget *current = s.w.txtData;
    current->setFocus();
    for (qsizetype i = 1; i < chain.size(); ++i) {
        // Odd steps press Return and even ones the keypad Enter, so both keys must advance.
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Enter);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        // An editable combo's line edit may hold the focus on its behalf.
        const QString name = qobject_cast<QComboBox *>(focused->parentWidget()) ? focused->parentWidget()->objectName()
                                                                              : focused->objectName();
        QCOMPARE(name, chain[i]);
    }
    // Enter raises no message anywhere along the chain.
    QVERIFY(s.messages.messages.isEmpty());
}

void TestInterventi::dateFieldKeys()
{
    Screen s;
    s.show();
    // The date field is read-only, and a letter key opens the calendar in its data mode, parented
    // to the window.
    QVERIFY(s.w.txtData->isReadOnly());
    s.w.txtData->setFocus();
    const bool opened = whileModal<TfrmCalendario>([&] { QTest::keyClick(s.w.txtData, Qt::Key_A); },
                                                    [&](TfrmCalendario *c) {
                                                        QCOMPARE(c->lblMemory->text(), QStringLiteral("data"));
                                                        QCOMPARE(c->parentWidget(), &s.w);
                                                    });
    QVERIFY(opened);
    // whileModal rejected the calendar, so the date is still today's.
    QCOMPARE(s.w.txtData->text(), QStringLiteral("12/12/2026"));
    // Backspace and Delete empty the whole field.
    QTest::keyClick(s.w.txtData, Qt::Key_Backspace);
    QCOMPARE(s.w.txtData->text(), QString());
    s.w.txtData->setText("01/01/2020");
    QTest::keyClick(s.w.txtData, Qt::Key_Delete);
    QCOMPARE(s.w.txtData->text(), QString());
    s.fillCompleteCard();
    s.w.txtData->clear();
    click(s.w.cmdSalva);
    QCOMPARE(s.texts(), QStringList{"Attenzione: per salvare la scheda è necessario indicare la data della segnalazione."});
    // The command keys keep their meaning in the date field: F9 dispatches, no calendar opens.
    s.messages.messages.clear();
    // The window is made active again before the next key, after the modal and the warning.
    QApplication::setActiveWindow(&s.w);
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    s.w.txtData->setFocus();
    const bool calendar = whileModal<TfrmCalendario>([&] { QTest::keyClick(s.w.txtData, Qt::Key_F9); },
                                                      [](TfrmCalendario *) {});
    QVERIFY(!calendar);
    // F9 with an empty date warns about the date, the first missing field for dispatch.
    QCOMPARE(s.texts(), QStringList{"Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare la data della segnalazione."});
}

void TestInterventi::datePickerImportsDayFirst()
{
    Screen s;
    s.show();
    const QLocale before;
    // An English default locale shows that the picker uses its own Italian month names and that
    // the field gets the date day first whatever the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    s.w.txtData->setText("01/01/2025");
    const bool opened = whileModal<TfrmCalendario>([&] { click(s.w.impData); }, [&](TfrmCalendario *c) {
        QCOMPARE(c->windowTitle(), QStringLiteral(" Importazione data"));
        QCOMPARE(c->size(), QSize(253, 294));
        QCOMPARE(c->calAppuntamenti->selectedDate(), kNow.date()); // today, not the card's date
        QCOMPARE(c->calAppuntamenti->locale().monthName(3), QStringLiteral("marzo"));
        c->calAppuntamenti->setSelectedDate(QDate(2024, 3, 5));
        click(c->btnImportaData);
        QVERIFY(!c->isVisible());
    });
    // The locale is restored before the checks, so a failure here does not change later tests.
    QLocale::setDefault(before);
    QVERIFY(opened);
    QCOMPARE(s.w.txtData->text(), QStringLiteral("05/03/2024"));
    QCOMPARE(s.w.txtOre->currentText(), QStringLiteral("09")); // time untouched
}

void TestInterventi::datePickerCancelLeavesField()
{
    // Both with a date and with an empty field, Cancel leaves the text as it was, even after a new
    // date was picked.
    for (const QString &date : {QStringLiteral("01/01/2025"), QString()}) {
        Screen s;
        s.show();
        s.w.txtData->setText(date);
        QVERIFY(whileModal<TfrmCalendario>([&] { click(s.w.impData); }, [&](TfrmCalendario *c) {
            c->calAppuntamenti->setSelectedDate(QDate(2024, 3, 5));
            click(c->btnAnnulla);
        }));
        QCOMPARE(s.w.txtData->text(), date);
    }
    // A picker without the "data" mode writes nothing and stays open.
    Screen s;
    s.show();
    TfrmCalendario picker(&s.w, &s.w);
    picker.show();
    // Built directly, the picker is not in data mode: import writes nothing and leaves the picker
    // open.
    picker.btnImportaDataClick();
    QVERIFY(picker.isVisible());
    QCOMPARE(s.w.txtData->text(), QStringLiteral("12/12/2026"));
}

void TestInterventi::dispatchWarnings_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("warning");
    // Ten fields are needed for dispatch, checked in this order. The driver's name is not among
    // them, and the motorist's two warnings are worded differently from Save's.
    const char *rows[][2] = {
        {"txtData", "la data della segnalazione."},
        {"txtOre", "l'ora della segnalazione."},
        {"txtMinuti", "i minuti dell'ora della segnalazione."},
        {"txtUtente", "il nome dell'automobilista segnalatore."},
        {"txtCelUte", "il numero di cellulare dell'automobilista segnalatore."},
        {"txtGuasto", "il problema segnalato dall'automobilista."},
        {"txtLuogo", "il luogo dell'emergenza."},
        {"txtTipo", "il veicolo da soccorrere."},
        {"txtTarga", "la targa del veicolo da soccorrere."},
        {"txtCelTec", "il numero di cellulare del conduttore del carroattrezzi."},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << r[0] << QString::fromUtf8("Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare ") + QString::fromUtf8(r[1]);
}

void TestInterventi::dispatchWarnings()
{
    QFETCH(QString, field);
    QFETCH(QString, warning);
    Screen s;
    s.show();
    s.fillCompleteCard();
    // Every field from this one on is empty: the first of them is named.
    const QStringList order = {"txtData", "txtOre", "txtMinuti", "txtUtente", "txtCelUte", "txtGuasto",
                               "txtLuogo", "txtTipo", "txtTarga", "txtCelTec"};
    // The field and every later one are cleared while the earlier ones stay filled. That makes it
    // the first empty field, the one the warning must name.
    for (qsizetype i = order.indexOf(field); i < order.size(); ++i) {
        QWidget *w = s.w.findChild<QWidget *>(order[i]);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setEditText("");
        else
            static_cast<QLineEdit *>(w)->clear();
    }
    click(s.w.btnWhatsApp);
    QCOMPARE(s.texts(), QStringList{warning});
    QCOMPARE(s.messages.messages[0].kind, Kind::Warning);
    QVERIFY(s.w.findChild<QWidget *>(field)->hasFocus());
    // Nothing is opened when a warning is shown.
    QVERIFY(s.shell.opened.isEmpty());
}

void TestInterventi::dispatchAddressOfCompleteCard()
{
    Screen s;
    s.show();
    s.fillCompleteCard();
    s.w.txtTecnico->clear(); // the driver's name is not needed
    s.w.txtLuogo->setText("  A1 km 12, l'uscita di Orte ");
    click(s.w.btnWhatsApp);
    QVERIFY(s.messages.messages.isEmpty());
    // The driver's mobile gains 39, and the place is trimmed but keeps its comma and apostrophe.
    // Spaces are not encoded in the address passed to the shell.
    QCOMPARE(s.shell.opened, QStringList{
        "https://web.whatsapp.com/send?phone=393207654321&text=Si richiede di prestare soccorso al veicolo "
        "Fiat Panda targato AB123CD presso A1 km 12, l'uscita di Orte per il seguente problema: Foratura "
        "segnalato in data 05/03/2024 alle ore 09:05 dall'automobilista Mario Rossi reperibile al "
        "cellulare 3331234567"});
}

void TestInterventi::dispatchEncodesOnlyQueryBreakers()
{
    // The fields in order are date, hour, minutes, motorist, motorist's mobile, problem, place,
    // vehicle, plate and driver's mobile, as the checks below read them.
    DispatchFields f{"05/03/2024", "09", "05", "Mario & figli", "333", "Gomma 100% a terra #2",
                     "Via Roma & Via Po #3", "Fiat 500+", "AB123CD", "320"};
    const QString address = dispatchAddress(f);
    // Only &, %, # and + are encoded, as %26, %25, %23 and %2B. Left raw, they would end the
    // value, start an escape, start a fragment or be read as a space; everything else stays as
    // typed.
    QVERIFY(address.contains("presso Via Roma %26 Via Po %233 per"));
    QVERIFY(address.contains("Gomma 100%25 a terra %232"));
    QVERIFY(address.contains("Fiat 500%2B targato"));
    QVERIFY(address.contains(" dall'automobilista Mario %26 figli"));
    // What the browser receives, read back by the rules of web addresses.
    ShellRecorder shell;
    // Parsed strictly, the address must give exactly two query items, and the decoded text must
    // equal dispatchText, so the encoding loses nothing.
    const QUrl url(TMisc::targetUrl(address), QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.host(), QStringLiteral("web.whatsapp.com"));
    QCOMPARE(url.path(), QStringLiteral("/send"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 2);
    QCOMPARE(query.queryItems()[0].first, QStringLiteral("phone"));
    // A 3-digit mobile is sent as typed.
    QCOMPARE(query.queryItemValue("phone", QUrl::FullyDecoded), QStringLiteral("320"));
    QCOMPARE(query.queryItemValue("text", QUrl::FullyDecoded), dispatchText(f));
    QVERIFY(dispatchText(f).endsWith("presso Via Roma & Via Po #3 per il seguente problema: Gomma 100% a terra #2 "
                                     "segnalato in data 05/03/2024 alle ore 09:05 dall'automobilista Mario & figli "
                                     "reperibile al cellulare 333"));
}

void TestInterventi::dispatchNeedsNoSave()
{
    Screen s;
    s.show();
    s.fillCompleteCard();
    click(s.w.btnWhatsApp);
    // Dispatch opens one address and neither creates the archive nor gives the card a position.
    QCOMPARE(s.shell.opened.size(), 1);
    QVERIFY(!QFileInfo::exists(interventiArchivePath()));
    QCOMPARE(s.w.lblPosizione->text(), QString());
}

void TestInterventi::operatorRememberedOnClose()
{
    Screen s;
    s.show();
    s.w.txtOperatore->setText("  Paolo  ");
    // Exit hides the window, shows the main menu and stores the operator trimmed.
    click(s.w.cmdEsci);
    QVERIFY(!s.w.isVisible());
    QVERIFY(s.menu.isVisible());
    QCOMPARE(OperatorSettings::readOperator(), QStringLiteral("Paolo"));
    s.w.txtOperatore->setText("cambiato");
    // Showing again reloads the operator from the settings, replacing what was typed.
    s.show();
    QCOMPARE(s.w.txtOperatore->text(), QStringLiteral("Paolo"));
    QCOMPARE(s.w.lblPosizione->text(), QString());

    // A card of another operator, browsed to, is what is remembered.
    TSchedaIntervento other = storedCard(1, "Marta");
    InterventiArchive a(interventiArchivePath());
    a.open();
    a.append(other);
    a.close();
    // Browsing to a card of another operator puts that name in the field, and closing the window
    // with close() stores it.
    click(s.w.cmdPrimo);
    s.w.close();
    QCOMPARE(OperatorSettings::readOperator(), QStringLiteral("Marta"));
    QVERIFY(s.messages.messages.isEmpty());
}

void TestInterventi::closeWithUnwritableSettings()
{
    Screen s;
    // A folder named like the settings file makes writing fail. The error names the file, and the
    // window still closes to the menu.
    QVERIFY(QDir().mkpath(s.folder.file("Segnalazioni.ini")));
    s.show();
    s.w.txtOperatore->setText("Paolo");
    click(s.w.cmdEsci);
    QCOMPARE(s.messages.messages.size(), 1);
    QCOMPARE(s.messages.messages[0].kind, Kind::Error);
    QVERIFY(s.messages.messages[0].text.contains("Segnalazioni.ini"));
    QVERIFY(!s.w.isVisible());
    QVERIFY(s.menu.isVisible());
}

void TestInterventi::hoverHints()
{
    Screen s;
    s.show();
    // The pointer resting where the window opens is no move: the opening text stays.
    const QString ready = QStringLiteral("Pronto per archiviare una nuova scheda...");
    QCOMPARE(s.w.panInfo->text(), ready);
    // A second move to the same point still changes nothing.
    QTest::mouseMove(s.w.panContainer, QPoint(5, 5));
    QTest::mouseMove(s.w.panContainer, QPoint(5, 5));
    QCOMPARE(s.w.panInfo->text(), ready);

    const struct { const char *control; const char *hint; } rows[] = {
        {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda. (Ctrl+N)"},
        {"cmdDuplica", "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti. (Ctrl+D)"},
        {"cmdSalva", "Salva la scheda in archivio. (Ctrl+S)"},
        {"cmdTrova", "Trova una scheda in archivio. (Ctrl+F)"},
        {"cmdFile", "Allega file alla scheda. (Ctrl+L)"},
        {"cmdStampa", "Stampa la scheda. (Ctrl+P)"},
        {"cmdPrimo", "Visualizza la prima scheda in archivio. (Ctrl+Inizio)"},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio. (Pag\u2191)"},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio. (Pag\u2193)"},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio. (Ctrl+Fine)"},
        {"cmdEsporta", "Esporta archivio in Excel. (Ctrl+E)"},
        {"cmdPendenti", "Visualizza il riepilogo degli interventi in corso. (F5)"},
        {"cmdGuida", "Visualizza la guida. (F1)"},
        {"cmdEsci", "Esci da questa schermata di lavoro. (Esc)"},
        {"impData", "Importa la data dal calendario. (F3)"},
        {"impTecnico", "Importa i dati dall'archivio dei tecnici. (F2)"},
        {"btnWhatsApp", "Invia al conduttore del carroattrezzi un messaggio di WhatsApp con la richiesta di pronto intervento. (F9)"},
        {"chkTerminato", "Spunta questa casella per annotare che l'intervento è stato completato."},
    };
    int corner = 5;
    for (const auto &row : rows) {
        QWidget *control = s.w.findChild<QWidget *>(row.control);
        QVERIFY2(control, row.control);
        QTest::mouseMove(control);
        QCOMPARE(s.w.panInfo->text(), QString::fromUtf8(row.hint));
        QTest::mouseMove(s.w.panContainer, QPoint(corner, 5));
        // The corner alternates between 5 and 6 so each move lands on a new point and clears the
        // hint.
        corner = corner == 5 ? 6 : 5;
        QCOMPARE(s.w.panInfo->text(), QString());
    }
    QTest::mouseMove(s.w.cmdSalva);
    // Moving from a hinted command to imgTecnico, which has no hint, leaves the bar empty.
    QTest::mouseMove(s.w.findChild<QWidget *>("imgTecnico"));
    QCOMPARE(s.w.panInfo->text(), QString());
}

void TestInterventi::fieldHighlight()
{
    Screen s;
    s.show();
    const QStringList highlighted = {"txtUtente", "txtCelUte", "txtGuasto", "txtLuogo", "txtTipo",
                                     "txtTarga", "txtTecnico", "txtCelTec", "txtNote"};
    // Each field is emptied first. Without focus it must show the resting colour, and with focus
    // the highlight.
    for (const QString &name : highlighted) {
        auto *f = s.w.findChild<QLineEdit *>(name);
        f->clear();
        s.w.txtOperatore->setFocus();
        QCOMPARE(colourInside(f), QColor(0xF0, 0xF8, 0xFF));
        f->setFocus();
        QCOMPARE(colourInside(f), QColor(0xFF, 0xFF, 0x00));
    }
    s.w.txtUtente->setFocus();
    // The operator field takes neither colour, with or without focus.
    QVERIFY(colourInside(s.w.txtOperatore) != QColor(0xF0, 0xF8, 0xFF));
    s.w.txtOperatore->setFocus();
    QVERIFY(colourInside(s.w.txtOperatore) != QColor(0xFF, 0xFF, 0x00));
}

void TestInterventi::keyboardShortcuts()
{
    Screen s;
    s.show();
    // With three cards stored, each shortcut is pressed in whatever widget holds the focus, a
    // combo box included.
    fillArchive(3);
    s.w.txtUtente->setFocus();
    QTest::keyClick(s.w.txtUtente, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("2"));
    s.w.txtOre->setFocus();
    // PageDown works from the hour combo too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("1"));
    s.w.txtNote->setFocus();
    QTest::keyClick(s.w.txtNote, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(s.w.lblPosizione->text(), QString());
    s.fillCompleteCard();
    // Ctrl+S appends the filled card as card 4, then Ctrl+D duplicates it and clears the position.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(s.w.lblPosizione->text(), QString());
    QCOMPARE(s.texts().size(), 2); // inserted, duplicated
}

void TestInterventi::guidePage()
{
    Screen s;
    s.show();
    QVERIFY(whileModal<TfrmGuida>([&] { click(s.w.cmdGuida); }, [&](TfrmGuida *g) {
        QCOMPARE(g->lblTitolo->text(), QStringLiteral("App Gestione Interventi"));
        const QStringList paragraphs = g->txtGuida->toPlainText().split("\n\n");
        // The guide has thirteen paragraphs separated by blank lines, and its parent must be the
        // window.
        QCOMPARE(paragraphs.size(), 13);
        // Every keyboard command is named in the guide.
        for (const char *key : {"Ctrl+N", "Ctrl+D", "Ctrl+S", "Ctrl+Inizio", "Pag\u2191", "Pag\u2193", "Ctrl+Fine", "F2", "F9"})
            QVERIFY2(paragraphs.last().contains(QString::fromUtf8(key)), key);
        QCOMPARE(g->parentWidget(), &s.w);
    }));
}

QTEST_MAIN(TestInterventi)
#include "tst_interventi.moc"
