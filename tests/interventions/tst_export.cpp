// The export document, byte for byte, written from the archive through the export table.
#include "TestSupport.h"

#include "archive/Archives.h"
#include "interventions/ExportDocument.h"
#include "interventions/ExportTable.h"
#include "common/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

using F = TSchedaIntervento;

QByteArray fixture(const char *name)
{
    // Reads a reference file from the fixtures folder whose path is built into the test through
    // VIARANDA_FIXTURES.
    return readFile(QStringLiteral(VIARANDA_FIXTURES "/") + QString::fromLatin1(name));
}

// Writes the export into memory instead of a file, so a test compares bytes without touching the
// disk; a failed write returns a marker that no fixture equals, so the comparison fails visibly.
QByteArray exportOf(const ExportTable &table, const ExportEdits &edits = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writeExport(buffer, table, edits))
        return "<failed>";
    return bytes;
}

// Appends the cards to the archive of the current program folder, then builds the table from that
// same file the way the program does; a TempProgramFolder must already exist.
ExportTable tableOf(const QList<TSchedaIntervento> &cards)
{
    InterventiArchive a(interventiArchivePath());
    a.open();
    for (const TSchedaIntervento &c : cards)
        a.append(c);
    a.close();
    ExportTable table;
    fillExportTable(interventiArchivePath(), table);
    return table;
}

// Builds a card from field-value pairs; any field not named keeps its default.
TSchedaIntervento card(std::initializer_list<std::pair<F::Field, QString>> values)
{
    TSchedaIntervento c;
    for (const auto &[f, v] : values)
        c[f] = v;
    return c;
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void emptyArchiveGivesHeaderOnly();
    void threeCardsByteForByte();
    void cellEscaping_data();
    void cellEscaping();
    void tableKeepsPositionsAndTrimmedTexts();
    void cancelledExportKeepsPreviousFile();
    void recordBytesStayOneLine();
    void cancelledFillIsNotTheArchive();
    void calcReadsEveryCellAsWritten();
};

void TestExport::emptyArchiveGivesHeaderOnly()
{
    TempProgramFolder folder;
    const QByteArray bytes = exportOf(tableOf({}));
    QCOMPARE(bytes, fixture("export_empty.xls"));
    // Even with no data rows the whole document is a single line, with no CR or LF anywhere.
    QVERIFY(!bytes.contains('\n') && !bytes.contains('\r'));
}

void TestExport::threeCardsByteForByte()
{
    TempProgramFolder folder;
    const ExportTable table = tableOf({
        card({{F::Data, "05/03/2024"}, {F::Ora, "09:05"}, {F::Operatore, "Anna Bianchi"}, {F::Utente, "Mario Rossi"},
              {F::CelUte, "0612345678"}, {F::Guasto, "Foratura"}, {F::Luogo, "  A1 km 12, Città della Pieve "},
              {F::Tipo, "Fiat Panda"}, {F::Targa, "AB123CD"}, {F::Tecnico, "Luca Verdi"}, {F::CelTec, "3207654321"},
              {F::Note, "Cliente & figli <b> \"urgente\""}, {F::Terminato, "Sì"}, {F::File01, "non esportato.pdf"}}),
        card({{F::Data, "06/03/2024"}, {F::Ora, "23:59"}, {F::Operatore, "Anna Bianchi"}, {F::Utente, "Niccolò Perù"},
              {F::CelUte, "+39 333"}, {F::Guasto, "Batteria scarica"}, {F::Luogo, "Via Emilia 1"},
              {F::Note, "Costo 80 €"}, {F::Terminato, "No"}}),
        card({{F::Data, "07/03/2024"}, {F::Ora, "00:00"}}),
    });
    const QByteArray bytes = exportOf(table);
    QCOMPARE(bytes, fixture("export_three_cards.xls"));
    // Four rows are the header plus one per card; 3 * 13 text-format cells means each card's 13
    // cells carry the format and the header's cells do not.
    QCOMPARE(bytes.count("<tr>"), 4);
    QCOMPARE(bytes.count("sdnum=\"1040;0;@\""), 3 * 13);
    QVERIFY(!bytes.contains('\n') && !bytes.contains('\r'));
}

void TestExport::cellEscaping_data()
{
    // Each row pairs a typed text with the bytes appendCell writes between the cell tags. &, < and
    // > become references, but double quotes stay. Characters that Windows-1252 has become single
    // bytes, and the rest become one decimal reference for the whole code point. Ends are trimmed,
    // every blank after the first of a run becomes &#32;, and control characters become numeric
    // references so the record stays on one line.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("ampersand") << "A & B" << QByteArray("A &amp; B");
    QTest::newRow("a cell closed early") << "a</td><td>b" << QByteArray("a&lt;/td&gt;&lt;td&gt;b");
    QTest::newRow("double quote kept") << "\"x\"" << QByteArray("\"x\"");
    QTest::newRow("accents") << "Perù Città" << QByteArray("Per\xF9 Citt\xE0");
    QTest::newRow("euro") << "10 €" << QByteArray("10 \x80");
    QTest::newRow("outside Windows-1252") << "Łódź" << QByteArray("&#321;\xF3" "d&#378;");
    QTest::newRow("outside the basic plane") << QString::fromUcs4(U"ok \U0001F697") << QByteArray("ok &#128663;");
    // A typed &#65; is escaped like any other ampersand, so a reader sees the text as typed rather
    // than the character it names.
    QTest::newRow("typed reference stays text") << "&#65;" << QByteArray("&amp;#65;");
    QTest::newRow("trimmed") << "  AB 12  " << QByteArray("AB 12");
    QTest::newRow("inner blanks keep their run") << "spaces  inside   x" << QByteArray("spaces &#32;inside &#32;&#32;x");
    QTest::newRow("line break stays in one line") << "Via Roma 1\r\nTorino" << QByteArray("Via Roma 1&#13;&#10;Torino");
    QTest::newRow("tab and delete") << "a\tb\x7F" << QByteArray("a&#9;b&#127;");
}

void TestExport::cellEscaping()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    std::string out;
    exportdoc::appendCell(out, typed);
    QCOMPARE(QByteArray::fromStdString(out), "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + written + "</td>");
}

void TestExport::tableKeepsPositionsAndTrimmedTexts()
{
    TempProgramFolder folder;
    const ExportTable table = tableOf({card({{F::Targa, " ab1 "}}), card({{F::Terminato, "Sì"}})});
    QCOMPARE(table.rows(), 2);
    // Column 0 holds the card's position counted from 1, column 9 the plate trimmed, and column 13
    // the closing flag as stored.
    QCOMPARE(table.text(0, 0), QStringLiteral("1"));
    QCOMPARE(table.text(1, 0), QStringLiteral("2"));
    QCOMPARE(table.text(0, 9), QStringLiteral("ab1"));
    QCOMPARE(table.text(1, 13), QStringLiteral("Sì"));
    // An edit replaces the cell in the file only.
    const QByteArray edited = exportOf(table, {{{0, 9}, QStringLiteral("ZZ999ZZ")}});
    // Edits are keyed by (row, column) of the table; the written cell carries the new plate and
    // the old trimmed one is gone.
    QVERIFY(edited.contains("sdnum=\"1040;0;@\">ZZ999ZZ</td>"));
    QVERIFY(!edited.contains(">ab1<"));
}

void TestExport::cancelledExportKeepsPreviousFile()
{
    TempProgramFolder folder;
    QList<TSchedaIntervento> cards;
    // 3000 cards with 200-character notes make the write long enough for the progress callback to
    // be asked more than once.
    for (int i = 0; i < 3000; ++i)
        cards << card({{F::Utente, QString::number(i)}, {F::Note, QString(200, u'n')}});
    const ExportTable table = tableOf(cards);
    const QString path = folder.file("Riepilogo_Interventi.xls");
    writeFile(path, "<html>the export of yesterday</html>");
    int asked = 0;
    // saveToFile writes through the callback. When the progress callback refuses, writeExport
    // fails, the target keeps its old bytes, and the listing of exactly two files shows that no
    // temporary file remains.
    const bool written = fileio::saveToFile(path, [&](QIODevice &out) {
        return writeExport(out, table, {}, [&](qint64 done, qint64 total) {
            ++asked;
            return done < total / 2; // the operator cancels half way
        });
    });
    QVERIFY(!written);
    QVERIFY(asked >= 2);
    QCOMPARE(readFile(path), QByteArray("<html>the export of yesterday</html>"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"Archivio_Interventi.pro", "Riepilogo_Interventi.xls"}));
}

void TestExport::recordBytesStayOneLine()
{
    TempProgramFolder folder;
    // The same escapes hold on the whole path from archive through table to file: CR, LF and tab
    // never appear raw, and the blank run keeps its second blank as &#32;.
    const QByteArray bytes = exportOf(tableOf({card({{F::Note, "prima\r\nseconda\triga  fine"}})}));
    QVERIFY(!bytes.contains('\n') && !bytes.contains('\r') && !bytes.contains('\t'));
    QVERIFY(bytes.contains(">prima&#13;&#10;seconda&#9;riga &#32;fine</td>"));
}

void TestExport::cancelledFillIsNotTheArchive()
{
    TempProgramFolder folder;
    QList<TSchedaIntervento> cards;
    for (int i = 0; i < 9000; ++i)
        cards << card({{F::Utente, QString::number(i)}});
    // Only writes the archive; the table it returns is not used.
    tableOf(cards);
    ExportTable table;
    // A callback that refuses at once stops the fill part way and makes it return false, so the
    // caller can tell a partial table from the whole archive.
    QVERIFY(!fillExportTable(interventiArchivePath(), table, [](qint64, qint64) { return false; }));
    QVERIFY(table.rows() < 9000);
    ExportTable whole;
    QVERIFY(fillExportTable(interventiArchivePath(), whole, [](qint64, qint64) { return true; }));
    QCOMPARE(whole.rows(), 9000);
}

namespace {

// The cells of a CSV written by Calc: comma-separated, every text in double quotes.
QList<QStringList> csvRows(const QString &csv)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        // Inside quotes a doubled quote is one literal quote and a single quote closes the text;
        // commas and line feeds inside quotes stay in the cell, which keeps a note with a line
        // break in one cell.
        if (quoted) {
            if (c == u'"' && i + 1 < csv.size() && csv[i + 1] == u'"')
                cell += csv[++i];
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            rows << (row << cell);
            row.clear();
            cell.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    return rows;
}

} // namespace

void TestExport::calcReadsEveryCellAsWritten()
{
    // Needs LibreOffice's soffice on the path; without it the test is skipped, not failed.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    TempProgramFolder folder;
    // These texts are ones a reader could alter: blank runs, a leading zero, a date-shaped text,
    // accents and the euro sign, markup characters and a line break. Each must come back exactly.
    const QStringList texts = {"spaces  inside", "a   b    c", "0612345678", "05/03/2024", "Città €",
                               "& <b> \"quoted\"", "riga uno\r\nriga due"};
    QList<TSchedaIntervento> cards;
    for (const QString &t : texts)
        cards << card({{F::Note, t}, {F::Targa, "AB123CD"}});
    const QString xls = folder.file("Riepilogo_Interventi.xls");
    writeFile(xls, exportOf(tableOf(cards)));
    QProcess calc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", folder.path()); // a profile of its own, left in the temporary folder
    calc.setProcessEnvironment(env);
    calc.setWorkingDirectory(folder.path());
    // Converts the export to CSV in the same folder; the output takes the input's base name,
    // Riepilogo_Interventi.csv.
    calc.start(soffice, {"--headless", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true",
                         "--outdir", folder.path(), xls});
    // Waits up to 180000 ms, three minutes, for the conversion to end.
    QVERIFY(calc.waitForFinished(180000));
    const QList<QStringList> rows = csvRows(QString::fromUtf8(readFile(folder.file("Riepilogo_Interventi.csv"))));
    // There is one header row plus one row per text. The file has 13 columns, one fewer than the
    // table, so the note is column 11 and the plate column 8, each one left of its table position.
    QCOMPARE(rows.size(), 1 + texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QCOMPARE(rows[i + 1].size(), 13);
        // The office suite gives the line break back as a bare LF, so the typed CR LF is compared
        // as LF.
        QCOMPARE(rows[i + 1][11], QString(texts[i]).replace("\r\n", "\n"));
        QCOMPARE(rows[i + 1][8], QStringLiteral("AB123CD"));
    }
}

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
