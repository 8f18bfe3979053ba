// The employee card screen and its photo windows.
#include "Cards.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include "archive/Archives.h"
#include "archive/PhotoFiles.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmPartitaIva.h"
#include "employees/FrameSource.h"
#include "employees/PhotoFileDialogs.h"
#include "employees/TfrmDipendenti.h"
#include "employees/TfrmSlideshow_Dipendenti.h"
#include "employees/TfrmWebCam.h"
#include "employees/TfrmZoom.h"
#include "kit/PictureBox.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>

using Kind = MessageDialog::Kind;
using F = TSchedaDipendente;

namespace {

// Drives the employee card window TfrmDipendenti, and the zoom, slide show and webcam windows it
// opens, through Qt Test by calling its click handlers and typing into its fields. Each test
// builds a Screen fixture that gives a temporary program folder and recorders for message boxes,
// shell opens and file dialogs, then checks the widgets, the recorders, the archive file and the
// photo files. Cards are stored beforehand with storeCards and employee(n), and photos with
// subSalvaFoto. FakeSource takes the camera's place through setFrameSourceFactoryForTesting, and
// cleanup clears that factory after every test so it does not carry over into the next one.
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// Message texts expected after the first save of a new card and after saving changes to a card
// already stored; the tests compare them exactly.
const QString kUpdated = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Gives every field a value unique to both field and card, e.g. field 3 of card 2 is "f3-2", so
// comparing whole field arrays catches a value shown in the wrong widget; sex and mobile are then
// set to a single letter and digits only, the forms the typing test shows those fields take.
TSchedaDipendente employee(int n)
{
    TSchedaDipendente d;
    for (int f = 0; f < F::FieldCount; ++f)
        d.fields[size_t(f)] = QStringLiteral("f%1-%2").arg(f).arg(n);
    d[F::Sesso] = "M";
    d[F::Cel] = QStringLiteral("33300000%1").arg(n);
    return d;
}

QImage filled(int w, int h, QColor colour)
{
    // RGB32 has no alpha channel, so the colour read back from a saved file depends only on the
    // fill.
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(colour);
    return i;
}

void click(QWidget *w)
{
    // Clicks the centre of the widget, so handlers reached through real mouse input are exercised
    // as well as the direct calls.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Members are built in declaration order and destroyed in reverse, so the folder and all recorders
// exist before the window w is created and outlive it.
struct Screen {
    TempProgramFolder folder;
    MessageRecorder messages;
    ShellRecorder shell;
    FileDialogRecorder files;
    QWidget menu;
    TfrmDipendenti w;
    Screen() { w.setMainMenu(&menu); }
    void show()
    {
        w.show();
        QApplication::setActiveWindow(&w);
        // On failure QVERIFY returns only from this helper, not from the calling test; waiting for
        // activation makes the later focus checks meaningful.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    void fillMandatory()
    {
        w.txtDipendente->setText("Rossi Mario");
        w.txtSesso->setText("M");
        w.txtCel->setText("3331234567");
        w.txtQualifica->setText("Autista");
        w.txtReparto->setText("Officina Nord");
    }
};

// A camera stand-in: frames pushed from a thread of its own.
class FakeSource : public FrameSource
{
public:
    // present decides available(); with false, start() never switches the source on.
    explicit FakeSource(bool present) : m_present(present) {}
    ~FakeSource() override { stop(); }
    bool available() const override { return m_present; }
    bool running() const override { return m_running; }
    void start() override
    {
        // A second start while running, or any start without a device, is ignored and not counted,
        // which the capture test checks as one start after two switch-on clicks.
        if (m_running || !m_present)
            return;
        m_running = true;
        ++starts;
    }
    void stop() override { m_running = false; }
    // Pushes frames from a worker thread as fast as it can, until stopped.
    void pushFrom(QThread *thread, const QImage &frame)
    {
        // A functor connected without a context object runs in the emitting thread, and
        // QThread::started is emitted from the new thread, so this loop runs on the worker; it
        // never returns while pushing is true, so pushing must be cleared before quit() and
        // wait(). The frame is captured by value.
        QObject::connect(thread, &QThread::started, [this, frame] {
            while (pushing)
                deliver(frame);
        });
    }
    // Written by the test thread and read by the worker's loop, hence atomic.
    std::atomic_bool pushing{true};
    // Counts real switch-ons only; it is touched only from start().
    int starts = 0;

private:
    bool m_present;
    std::atomic_bool m_running{false};
};

} // namespace

class TestDipendenti : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test slot and removes the fake camera factory the webcam tests install.
    void cleanup() { setFrameSourceFactoryForTesting({}); }

    void showingStartsANewCard();
    void saveChecksFiveMandatoryFieldsInOrder_data();
    void saveChecksFiveMandatoryFieldsInOrder();
    void saveAppendsThenUpdatesWithPhotoFile();
    void savedRecordBytesAtOffsets();
    void photoThatCannotBeWrittenIsReported();
    void browsingShowsEveryFieldAndPhoto();
    void newAndDuplicateOverEveryField();
    void typingRulesAndDigitFilters();
    void enterChainWrapsToFirstField();
    void codFiscButtonRoutes_data();
    void codFiscButtonRoutes();
    void emailGoesToTheShell();
    void bitmapLoadedThenSavedAsJpeg();
    void notAPictureGivesPlaceholder();
    void savePhotoAddsJpgExtension();
    void zoomFitsThePhoto_data();
    void zoomFitsThePhoto();
    void slideshowSequence();
    void slideshowEmptyArchive();
    void slideshowErrorPausesTheTimer();
    void webcamCaptureAndImport();
    void webcamCancelLeavesTheCard();
    void webcamSwitchOffWithFramesInFlight();
    void webcamWithoutDevice();
    void hintsAndGuide();
};

void TestDipendenti::showingStartsANewCard()
{
    Screen s;
    storeCards<TSchedaDipendente>({employee(1)});
    s.w.show();
    s.w.cmdPrimoClick();
    s.w.hide();
    s.show();
    QCOMPARE(s.w.lblPosizione->text(), QString());
    QCOMPARE(s.w.txtDipendente->text(), QString());
    QCOMPARE(s.w.imgFoto->picture(), s.w.imgBianco);
    QVERIFY(s.w.txtDipendente->hasFocus());
    QCOMPARE(s.w.panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(s.w.windowTitle(), QStringLiteral(" Viaranda - Conduttori Carroattrezzi"));
    QCOMPARE(s.w.panContainer->size(), QSize(996, 692));
}

void TestDipendenti::saveChecksFiveMandatoryFieldsInOrder_data()
{
    // Each row names the field left blank and the tail of the warning expected for it.
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("warning");
    QTest::newRow("name") << "txtDipendente" << "cognome e nome del dipendente.";
    QTest::newRow("sex") << "txtSesso" << "il sesso del dipendente (M o F).";
    QTest::newRow("mobile") << "txtCel" << "il numero di cellulare dal dipendente.";
    QTest::newRow("qualification") << "txtQualifica" << "la qualifica dal dipendente.";
    // Every row blanks with spaces, so text made only of blanks counts as missing.
    QTest::newRow("department, blanks only") << "txtReparto" << "il reparto del dipendente.";
}

void TestDipendenti::saveChecksFiveMandatoryFieldsInOrder()
{
    QFETCH(QString, blank);
    QFETCH(QString, warning);
    Screen s;
    s.show();
    s.fillMandatory();
    // Fields before the named one stay filled and it and all later ones are blanked, so the single
    // warning proves the check order; e.g. for txtCel, the mobile, qualification and department
    // fields are blank and only the mobile warning appears.
    const QStringList order = {"txtDipendente", "txtSesso", "txtCel", "txtQualifica", "txtReparto"};
    // The named field and every later one blank: the named one is warned about first.
    for (qsizetype i = order.indexOf(blank); i < order.size(); ++i)
        s.w.findChild<TextField *>(order[i])->setText("   ");
    s.w.cmdSalvaClick();
    QCOMPARE(s.messages.texts(), QStringList{"Attenzione: per salvare la scheda è necessario indicare " + warning});
    QCOMPARE(s.messages.messages[0].kind, Kind::Warning);
    // Focus is moved to the field the warning names.
    QCOMPARE(QApplication::focusWidget()->objectName(), blank);
    // A refused save writes no record: the archive is absent or empty.
    QVERIFY(!QFileInfo::exists(dipendentiArchivePath()) || QFileInfo(dipendentiArchivePath()).size() == 0);
}

void TestDipendenti::saveAppendsThenUpdatesWithPhotoFile()
{
    Screen s;
    // Five cards already stored, so a new card becomes number 6 and its photo file is named after
    // that position.
    storeCards<TSchedaDipendente>({employee(1), employee(2), employee(3), employee(4), employee(5)});
    s.show();
    s.fillMandatory();
    s.w.setPhoto(filled(120, 90, Qt::red));
    s.w.cmdSalvaClick();
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("6"));
    QCOMPARE(s.messages.texts(), QStringList{kInserted});
    QImage saved(photoPath("6"));
    QCOMPARE(saved.size(), QSize(120, 90));
    // The red channel is checked with a margin, not exactly, because photo files are written as
    // JPEG, which is lossy.
    QVERIFY(qRed(saved.pixel(60, 45)) > 200);
    s.w.txtNote->setText("aggiornata");
    s.w.setPhoto(filled(64, 48, Qt::blue));
    // Saving again with a position shown updates card 6 in place: the count stays 6, the note and
    // photo change, and no file for card 5 appears.
    s.w.cmdSalvaClick();
    QCOMPARE(s.messages.texts().last(), kUpdated);
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("6"));
    DipendentiArchive a(dipendentiArchivePath());
    a.open();
    QCOMPARE(a.count(), 6);
    QCOMPARE(a.readCard(6)[F::Note], QStringLiteral("aggiornata"));
    QCOMPARE(QImage(photoPath("6")).size(), QSize(64, 48));
    QVERIFY(!QFileInfo::exists(photoPath("5")));
}

void TestDipendenti::savedRecordBytesAtOffsets()
{
    Screen s;
    s.show();
    s.fillMandatory();
    s.w.txtIban->setText("IT60X0542811101000000123456");
    s.w.txtCitta->setText("  Città  ");
    s.w.setAttachments({{"a.pdf", "", ""}, {"", "", "contratto"}});
    s.w.cmdSalvaClick();
    const QByteArray record = readFile(dipendentiArchivePath());
    QCOMPARE(record.size(), 3356);
    // Each slice is a length byte followed by the text, e.g. 0x0B, eleven, before the eleven
    // characters of the name.
    QCOMPARE(record.mid(0, 12), QByteArray("\x0B" "Rossi Mario"));
    QCOMPARE(record.mid(51, 2), QByteArray("\x01" "M"));
    // The city typed with surrounding spaces is stored trimmed, five bytes long, with the accented
    // letter as a single byte.
    QCOMPARE(record.mid(287, 6), QByteArray("\x05" "Citt\xE0"));
    QCOMPARE(record.mid(804, 11), QByteArray("\x0A" "3331234567"));
    QCOMPARE(record.mid(886, 14), QByteArray("\x0D" "Officina Nord"));
    QCOMPARE(record.mid(1309, 28), QByteArray("\x1B" "IT60X0542811101000000123456"));
    // The two attachment rows land at different offsets: the first item of the first row and the
    // third item of the second row.
    QCOMPARE(record.mid(1850, 6), QByteArray("\x05" "a.pdf"));
    QCOMPARE(record.mid(3105, 10), QByteArray("\x09" "contratto"));
}

void TestDipendenti::photoThatCannotBeWrittenIsReported()
{
    Screen s;
    s.show();
    // A folder stands where the photo file of card 1 would go.
    QVERIFY(QDir().mkpath(photoPath("1")));
    s.fillMandatory();
    s.w.setPhoto(filled(50, 50, Qt::green));
    s.w.cmdSalvaClick();
    QCOMPARE(s.messages.texts(), (QStringList{kInserted, photoNotSavedText()}));
    QCOMPARE(s.messages.messages[1].kind, Kind::Warning);
    QCOMPARE(s.w.imgFoto->picture(), s.w.imgBianco);
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("1"));
}

void TestDipendenti::browsingShowsEveryFieldAndPhoto()
{
    Screen s;
    storeCards<TSchedaDipendente>({employee(1), employee(2)});
    QImage photo = filled(300, 400, Qt::darkCyan);
    // Only card 2 gets a photo file, so browsing to card 1 must fall back to the placeholder.
    QVERIFY(subSalvaFoto("2", photo, QImage()));
    s.show();
    s.w.cmdUltimoClick();
    QCOMPARE(s.w.cardFromScreen().fields, employee(2).fields);
    QCOMPARE(s.w.imgFoto->picture().size(), QSize(300, 400));
    s.w.cmdPrimoClick(); // card 1 has no photo file
    QCOMPARE(s.w.cardFromScreen().fields, employee(1).fields);
    QCOMPARE(s.w.imgFoto->picture(), s.w.imgBianco);
}

void TestDipendenti::newAndDuplicateOverEveryField()
{
    Screen s;
    storeCards<TSchedaDipendente>({employee(1)});
    s.show();
    // Runs once for New and once for Duplicate, starting each time from card 1 with a photo set
    // and no messages recorded.
    for (const char *command : {"cmdNuovo", "cmdDuplica"}) {
        s.w.cmdPrimoClick();
        s.w.setPhoto(filled(10, 10, Qt::red));
        s.messages.messages.clear();
        click(s.w.findChild<QWidget *>(command));
        const bool duplicate = QByteArray(command) == "cmdDuplica";
        const TSchedaDipendente after = s.w.cardFromScreen();
        for (int f = 0; f < F::FieldCount; ++f) {
            const bool attachment = f >= F::File01;
            // New empties every field; Duplicate keeps every field of card 1 except the attachment
            // fields, from File01 on, which it empties.
            const QString expected = attachment || !duplicate ? QString() : employee(1).fields[size_t(f)];
            QVERIFY2(after.fields[size_t(f)] == expected, F::Layout[size_t(f)].name);
        }
        QCOMPARE(s.w.lblPosizione->text(), QString());
        QCOMPARE(s.w.imgFoto->picture(), s.w.imgBianco);
        QVERIFY(s.w.txtDipendente->hasFocus());
        // Duplicate records one message, New none.
        QCOMPARE(s.messages.messages.size(), duplicate ? 1 : 0);
    }
    // The copy has no position, so saving appends it as card 2 and a photo file is written even
    // though the photo is the placeholder.
    s.w.cmdSalvaClick(); // the copy is appended, with the placeholder as its photo file
    QCOMPARE(s.w.lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(QFileInfo::exists(photoPath("2")));
    // Duplicate of a new card warns and changes nothing.
    s.w.cmdNuovoClick();
    s.w.txtNote->setText("x");
    s.messages.messages.clear();
    s.w.cmdDuplicaClick();
    QCOMPARE(s.messages.texts(), QStringList{"Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio."});
    QCOMPARE(s.w.txtNote->text(), QStringLiteral("x"));
}

void TestDipendenti::typingRulesAndDigitFilters()
{
    Screen s;
    s.show();
    QTest::keyClicks(s.w.txtSesso, "m");
    QCOMPARE(s.w.txtSesso->text(), QStringLiteral("M"));
    QTest::keyClicks(s.w.txtSesso, "f");
    QCOMPARE(s.w.txtSesso->text(), QStringLiteral("M")); // one character at most
    QTest::keyClicks(s.w.txtCodFisc, " mrtmtt25d09f205z ");
    QCOMPARE(s.w.txtCodFisc->text(), QStringLiteral("MRTMTT25D09F205Z"));
    QTest::keyClicks(s.w.txtIban, "it60 x");
    QCOMPARE(s.w.txtIban->text(), QStringLiteral("IT60X"));
    QTest::keyClicks(s.w.txtEmail, " Mario@Example.it ");
    QCOMPARE(s.w.txtEmail->text(), QStringLiteral("Mario@Example.it"));
    // Mobile and VAT number keep digits only, both when typed and when pasted: "12a b.3" gives
    // "123", and pasting " 4x5 " adds "45" to give "12345".
    for (TextField *f : {s.w.txtCel, s.w.txtPartitaIva}) {
        QTest::keyClicks(f, "12a b.3");
        QCOMPARE(f->text(), QStringLiteral("123"));
        QGuiApplication::clipboard()->setText(" 4x5 ");
        QTest::keySequence(f, QKeySequence::Paste);
        QCOMPARE(f->text(), QStringLiteral("12345"));
    }
    QTest::keyClicks(s.w.txtNote, "  Libero: si ");
    QCOMPARE(s.w.txtNote->text(), QStringLiteral("  Libero: si ")); // other fields take any text
}

void TestDipendenti::enterChainWrapsToFirstField()
{
    Screen s;
    s.show();
    const QStringList chain = {"txtDipendente", "txtSesso", "txtDataNasc", "txtCittadinanza", "txtLuogoNasc",
                               "txtIndirizzo", "txtCitta", "txtCap", "txtNazione", "txtCodFisc", "txtCivile",
                               "txtPartitaIva", "txtStudio", "txtLingue", "txtEmail", "txtTel", "txtCel",
                               "txtQualifica", "txtReparto", "txtDisponibilita", "txtMansioni", "txtIban",
                               "txtDataAss", "txtRetribuzione", "txtNote", "txtDipendente"};
    s.w.txtDipendente->setFocus();
    // Starts at 1 because focus is already on chain[0].
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain[i]);
    }
}

void TestDipendenti::codFiscButtonRoutes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("partitaIva");
    QTest::newRow("eleven digits") << "12345670637" << true;
    QTest::newRow("letters and digits") << "MRTMTT25D09F205Z" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDipendenti::codFiscButtonRoutes()
{
    QFETCH(QString, typed);
    QFETCH(bool, partitaIva);
    Screen s;
    s.show();
    s.w.txtCodFisc->setText(typed);
    QString opened, field;
    // A zero timer fires inside the modal dialog's own event loop, records which dialog is open
    // and what its line edit holds, then rejects it so btnCodFiscClick returns; if no dialog
    // opens, opened stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        opened = w ? QString::fromLatin1(w->metaObject()->className()) : QString();
        if (auto *line = w ? w->findChild<QLineEdit *>() : nullptr)
            field = line->text();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
    s.w.btnCodFiscClick();
    QCOMPARE(opened, partitaIva ? QStringLiteral("TfrmPartitaIva") : QStringLiteral("TfrmCodFisc"));
    QCOMPARE(field, typed);
}

void TestDipendenti::emailGoesToTheShell()
{
    Screen s;
    s.show();
    s.w.btnEmailClick();
    s.w.txtEmail->setText(" mario@example.it ");
    click(s.w.btnEmail);
    QCOMPARE(s.shell.opened, (QStringList{"\"mailto:\"", "\"mailto:mario@example.it\""}));
}

void TestDipendenti::bitmapLoadedThenSavedAsJpeg()
{
    Screen s;
    s.show();
    const QString bmp = s.folder.file("foto.bmp");
    QVERIFY(filled(160, 120, Qt::yellow).save(bmp, "BMP"));
    s.files.answers = {bmp};
    s.w.btnCaricaFotoClick();
    QCOMPARE(s.files.requests.size(), 1);
    QCOMPARE(s.files.requests[0].title, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
    QVERIFY(s.files.requests[0].filter.contains("Immagine JPEG (*.jpg *.jpeg)"));
    QVERIFY(s.files.requests[0].filter.contains("Immagine Bitmap (*.bmp)"));
    QCOMPARE(s.w.imgFoto->picture().size(), QSize(160, 120));
    s.fillMandatory();
    s.w.cmdSalvaClick();
    QImageReader reader(photoPath("1"));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(160, 120));
    // A cancelled dialog changes nothing.
    s.w.btnCaricaFotoClick();
    QCOMPARE(s.w.imgFoto->picture().size(), QSize(160, 120));
}

void TestDipendenti::notAPictureGivesPlaceholder()
{
    Screen s;
    s.show();
    s.w.setPhoto(filled(10, 10, Qt::red));
    writeFile(s.folder.file("testo.jpg"), "non sono una foto");
    s.files.answers = {s.folder.file("testo.jpg")};
    s.w.btnCaricaFotoClick();
    QCOMPARE(s.w.imgFoto->picture(), s.w.imgBianco);
    QVERIFY(s.messages.messages.isEmpty());
}

void TestDipendenti::savePhotoAddsJpgExtension()
{
    Screen s;
    s.show();
    s.w.setPhoto(filled(30, 20, Qt::blue));
    s.files.answers = {s.folder.file("ritratto"), s.folder.file("altra.jpg")};
    s.w.btnSalvaFotoClick();
    s.w.btnSalvaFotoClick();
    QCOMPARE(s.files.requests[0].proposed, QStringLiteral("Foto.jpg"));
    QCOMPARE(s.files.requests[0].filter, QStringLiteral("File Jpeg (*.jpg)"));
    QVERIFY(s.files.requests[0].save);
    QCOMPARE(QImage(s.folder.file("ritratto.jpg")).size(), QSize(30, 20));
    QCOMPARE(QImage(s.folder.file("altra.jpg")).size(), QSize(30, 20));
    // Writing fails (a folder in the way): the card keeps its photo, and the operator is told.
    QVERIFY(QDir().mkpath(s.folder.file("cartella.jpg")));
    s.files.answers = {s.folder.file("cartella.jpg")};
    s.w.btnSalvaFotoClick();
    // The picture must still equal the exact blue image set before the failed write.
    QCOMPARE(s.w.imgFoto->picture(), filled(30, 20, Qt::blue));
    QCOMPARE(s.messages.texts(), QStringList{photofiles::photoExportFailedText()});
    QCOMPARE(s.messages.messages[0].kind, MessageDialog::Kind::Warning);
}

void TestDipendenti::zoomFitsThePhoto_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<bool>("ownSize");
    QTest::newRow("200 x 150, own size") << QSize(200, 150) << true;
    QTest::newRow("4000 x 3000, scaled down") << QSize(4000, 3000) << false;
}

void TestDipendenti::zoomFitsThePhoto()
{
    QFETCH(QSize, photo);
    QFETCH(bool, ownSize);
    TfrmZoom w(nullptr, filled(photo.width(), photo.height(), Qt::red));
    w.show();
    const QSize screen = w.screen()->size();
    // The photo area depends on the size of the screen the zoom window is on, so expectations are
    // computed from it rather than fixed.
    const QSize area = photoAreaFor(screen);
    QCOMPARE(w.imgFoto->size(), area);
    const QRect shown = w.imgFoto->shownRect();
    if (ownSize) {
        QCOMPARE(shown.size(), photo);
    } else {
        QVERIFY(shown.width() <= area.width() && shown.height() <= area.height());
        QVERIFY(shown.width() == area.width() || shown.height() == area.height());
        // 4000 by 3000 is 4:3, so 3 x width and 4 x height must agree within rounding; e.g. an
        // area 1000 by 700 gives 933 by 700, and 2799 against 2800 differs by 1.
        QVERIFY(qAbs(shown.width() * 3 - shown.height() * 4) <= 4); // proportions kept
    }
    // Whichever size is used, the shown picture is centred in the area.
    QCOMPARE(shown.center(), QRect(QPoint(), area).center());
    click(w.imgFoto);
    QVERIFY(!w.isVisible());
}

void TestDipendenti::slideshowSequence()
{
    TempProgramFolder folder;
    MessageRecorder messages;
    storeCards<TSchedaDipendente>({employee(1), employee(2), employee(3)});
    QImage one = filled(40, 40, Qt::red), three = filled(60, 60, Qt::blue);
    QVERIFY(subSalvaFoto("1", one, QImage()));
    QVERIFY(subSalvaFoto("3", three, QImage()));
    TfrmSlideshow_Dipendenti w(nullptr);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Slide show foto dipendenti"));
    QVERIFY(w.Timer->isActive());
    QCOMPARE(w.Timer->interval(), 6000);
    QCOMPARE(w.imgFoto->picture(), w.imgBianco);
    QList<QSize> shown;
    for (int tick = 0; tick < 6; ++tick) {
        w.cmdAvantiClick(); // what each timer tick runs
        shown << w.imgFoto->picture().size();
    }
    const QSize none = w.imgBianco.size();
    // Card 2 shows the placeholder instead of being skipped; this order, with the repeated 60 by
    // 60 photo, is exactly what six advances must produce.
    QCOMPARE(shown, (QList<QSize>{{40, 40}, none, {60, 60}, {60, 60}, {40, 40}, none}));
    QVERIFY(messages.messages.isEmpty());
    click(w.imgFoto);
    QVERIFY(!w.isVisible());
}

void TestDipendenti::slideshowEmptyArchive()
{
    TempProgramFolder folder;
    MessageRecorder messages;
    TfrmSlideshow_Dipendenti w(nullptr);
    w.show();
    w.cmdAvantiClick();
    QCOMPARE(messages.texts(), QStringList{"L'archivio non contiene nessuna scheda."});
    QVERIFY(!w.Timer->isActive());
    QVERIFY(!w.isVisible());
}

void TestDipendenti::slideshowErrorPausesTheTimer()
{
    TempProgramFolder folder;
    QVERIFY(QDir().mkpath(dipendentiArchivePath()));
    TfrmSlideshow_Dipendenti w(nullptr);
    w.show();
    bool activeDuringMessage = true;
    // The handler records whether the timer was running while the message was up and answers it,
    // so the test sees the timer paused during the message and running again afterwards.
    MessageDialog::setHandlerForTesting([&](MessageDialog::Kind, const QString &) {
        activeDuringMessage = w.Timer->isActive();
        return true;
    });
    w.cmdAvantiClick();
    failOnUnscriptedMessages();
    QVERIFY(!activeDuringMessage);
    QVERIFY(w.Timer->isActive()); // the show goes on after the message
}

void TestDipendenti::webcamCaptureAndImport()
{
    Screen s;
    FakeSource *source = nullptr;
    // The factory keeps a pointer to each fake it creates, so the test can drive and inspect the
    // source the webcam window uses.
    setFrameSourceFactoryForTesting([&] {
        auto fake = std::make_unique<FakeSource>(true);
        source = fake.get();
        return fake;
    });
    TfrmWebCam cam(&s.w, &s.w);
    // The import test shows that only this tag sends the photo to the card: with another tag
    // import leaves the card untouched and the window open.
    cam.lblMemory->setText("euro_01");
    cam.show();
    QCOMPARE(cam.windowTitle(), QStringLiteral(" Cattura foto con webcam"));
    QCOMPARE(cam.size(), QSize(807, 405));
    cam.btnCatturaClick(); // before the camera was on: the webcam placeholder
    QCOMPARE(cam.imgTarget->picture(), cam.imgCamera->picture());
    cam.btnAccendiClick();
    cam.btnAccendiClick();
    QCOMPARE(source->starts, 1);
    QImage frame = filled(640, 480, Qt::magenta);
    // One pixel differs from the fill, so the exact comparisons below prove the captured and
    // imported image is the frame pixel for pixel.
    frame.setPixel(10, 10, qRgb(1, 2, 3));
    QThread worker;
    source->pushFrom(&worker, frame);
    worker.start();
    // Frames come from the worker thread, so the test waits until one reaches the picture.
    QTRY_COMPARE(cam.imgCamera->picture().size(), QSize(640, 480));
    cam.btnCatturaClick();
    // The worker loop is stopped before quit() and wait(); otherwise it never returns and wait()
    // never ends.
    source->pushing = false;
    worker.quit();
    worker.wait();
    QCOMPARE(cam.imgTarget->picture(), frame);
    cam.btnImportaFotoClick();
    // Import switches the camera off, closes the window and puts the captured frame on the card.
    QVERIFY(!source->running());
    QVERIFY(!cam.isVisible());
    QCOMPARE(s.w.imgFoto->picture(), frame); // pixel for pixel
}

void TestDipendenti::webcamCancelLeavesTheCard()
{
    Screen s;
    s.w.setPhoto(filled(20, 20, Qt::green));
    const QImage before = s.w.imgFoto->picture();
    setFrameSourceFactoryForTesting([] { return std::make_unique<FakeSource>(true); });
    TfrmWebCam cam(&s.w, &s.w);
    cam.lblMemory->setText("euro_01");
    cam.show();
    cam.btnAccendiClick();
    // A frame delivered straight from the test thread; the waiting compare allows for it reaching
    // the picture later.
    cam.source()->deliver(filled(8, 8, Qt::red));
    QTRY_COMPARE(cam.imgCamera->picture().size(), QSize(8, 8));
    cam.btnCatturaClick();
    // Closing switches the camera off and hides the window, leaving the card's photo as it was.
    cam.btnCloseClick();
    QVERIFY(!cam.isVisible());
    QVERIFY(!cam.source()->running());
    QCOMPARE(s.w.imgFoto->picture(), before);
    // Another tag: import switches off and stays open, the card untouched.
    TfrmWebCam other(&s.w, &s.w);
    other.lblMemory->setText("altro");
    other.show();
    other.btnImportaFotoClick();
    QVERIFY(other.isVisible());
    QCOMPARE(s.w.imgFoto->picture(), before);
}

void TestDipendenti::webcamSwitchOffWithFramesInFlight()
{
    Screen s;
    FakeSource *source = nullptr;
    setFrameSourceFactoryForTesting([&] {
        auto fake = std::make_unique<FakeSource>(true);
        source = fake.get();
        return fake;
    });
    QThread worker;
    {
        // The webcam window lives only in this block; the worker is stopped and joined inside it,
        // before the window is destroyed.
        TfrmWebCam cam(&s.w, &s.w);
        cam.show();
        cam.btnAccendiClick();
        source->pushFrom(&worker, filled(320, 240, Qt::cyan));
        worker.start();
        QTRY_VERIFY(!cam.imgCamera->picture().isNull() && cam.imgCamera->picture().size() == QSize(320, 240));
        // Switched off on the screen's thread while the worker keeps pushing: no wait, no deadlock.
        cam.btnSpegniClick();
        QTest::qWait(50);
        // After switch-off the picture is cleared and checked again after a wait; frames still
        // pushed by the worker must not reappear.
        cam.imgCamera->setPicture(QImage());
        QTest::qWait(50);
        QVERIFY(cam.imgCamera->picture().isNull()); // nothing shown once off
        source->pushing = false;
        worker.quit();
        worker.wait();
    }
    QCoreApplication::processEvents(); // queued hand-overs to a window that is gone do nothing
}

void TestDipendenti::webcamWithoutDevice()
{
    Screen s;
    setFrameSourceFactoryForTesting([] { return std::make_unique<FakeSource>(false); });
    TfrmWebCam cam(&s.w, &s.w);
    cam.show();
    QVERIFY(cam.lblNessuna->isVisible());
    QCOMPARE(cam.lblNessuna->text(), QStringLiteral("Nessuna webcam collegata"));
    const QImage placeholder = cam.imgCamera->picture();
    cam.btnAccendiClick();
    QVERIFY(!cam.source()->running());
    QCOMPARE(cam.imgCamera->picture(), placeholder);
}

void TestDipendenti::hintsAndGuide()
{
    Screen s;
    s.show();
    // Hovering each control must put its hint in the info panel, and moving over the photo must
    // clear it again.
    const struct { const char *control; const char *hint; } rows[] = {
        {"cmdNuovo", "Prepara la schermata per l'inserimento di una nuova scheda. (Ctrl+N)"},
        {"cmdTrova", "Trova una scheda in archivio. (Ctrl+F)"},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda. (Ctrl+Maiusc+P)"},
        {"cmdSlideshow", "Esegui lo slide show. (F5)"},
        {"btnCaricaFoto", "Carica una foto esistente. (Ctrl+O)"},
        {"btnWebcam", "Cattura la foto con una webcam. (Ctrl+Maiusc+W)"},
        {"btnSalvaFoto", "Salva la foto su disco. (Ctrl+Maiusc+S)"},
        {"btnCancFoto", "Cancella la foto. (Ctrl+Maiusc+Canc)"},
        {"btnZoomFoto", "Visualizza la foto nelle sue dimensioni reali. (F11)"},
        {"btnCodFisc", "Controlla il codice fiscale. (F2)"},
        {"btnPartitaIva", "Controlla il numero di partita IVA. (F2)"},
        {"btnEmail", "Invia una e-mail all'indirizzo indicato. (F2)"},
        {"btnIban", "Controlla l'IBAN. (F2)"},
    };
    // x grows with every move, so no move goes back to a position already used.
    int x = 5;
    for (const auto &r : rows) {
        QWidget *control = s.w.findChild<QWidget *>(r.control);
        QVERIFY2(control, r.control);
        QTest::mouseMove(control);
        QCOMPARE(s.w.panInfo->text(), QString::fromUtf8(r.hint));
        QTest::mouseMove(s.w.imgFoto, QPoint(x++, 5));
        QTest::mouseMove(s.w.imgFoto, QPoint(x++, 5));
        QCOMPARE(s.w.panInfo->text(), QString());
    }
    bool seen = false;
    // The guide is checked from a zero timer inside its modal loop, then rejected so cmdGuidaClick
    // returns; seen proves a dialog was open at all, and a failed QCOMPARE here returns only from
    // the lambda.
    QTimer::singleShot(0, [&] {
        if (auto *g = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            seen = true;
            const QString text = g->findChild<QPlainTextEdit *>() ? g->findChild<QPlainTextEdit *>()->toPlainText() : QString();
            QCOMPARE(g->findChild<QLabel *>("lblTitolo")->text(), QStringLiteral("App Conduttori Carroattrezzi"));
            // Ten paragraphs separated by blank lines.
            QCOMPARE(text.split("\n\n").size(), 10);
            QVERIFY(text.contains("Si tenga presente che i campi riguardanti il cognome e nome del conduttore, il sesso, il numero di cellulare, la qualifica e il reparto di appartenenza sono a compilazione obbligatoria."));
            QVERIFY(text.contains("Il pulsante Slide Show mostra in sequenza, ad intervalli di sei secondi e a schermo intero, tutte le foto dei dipendenti in archivio."));
            g->reject();
        }
    });
    s.w.cmdGuidaClick();
    QVERIFY(seen);
}

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDipendenti)
#include "tst_dipendenti.moc"
