// The intervention list routines: summary line, pending filling, search filters, find.
#include "Cards.h"
#include "TestSupport.h"

#include "archive/Archives.h"
#include "archive/PaddedLine.h"
#include "common/LineList.h"
#include "interventions/InterventiLists.h"
#include "interventions/SummaryLine.h"

#include <QDir>
#include <QtTest>

namespace {

using F = TSchedaIntervento;

// Copies each line's text out of the LineList, in list order, so that a whole list can be checked
// with one QCOMPARE.
QStringList linesOf(const LineList &l)
{
    QStringList out;
    for (qsizetype i = 0; i < l.size(); ++i)
        out << l.line(i);
    return out;
}

// Collects each line's archive position, in list order. The tests use these 1-based record
// positions to tell which cards a fill or a search picked.
QList<qint64> positionsOf(const LineList &l)
{
    QList<qint64> out;
    for (qsizetype i = 0; i < l.size(); ++i)
        out << l.position(i);
    return out;
}

} // namespace

class TestLists : public QObject
{
    Q_OBJECT
private slots:
    void summaryLine_data();
    void summaryLine();
    void pendingListsExactlyTheNoCards();
    void pendingOfMissingArchiveIsEmptyAndCreatesIt();
    void search_data();
    void search();
    void searchWithoutFiltersListsEverything();
    void lineOfManyWideFieldsIsWhole();
    void find_data();
    void find();
    void lineListKeepsEveryLineAcrossBlocksAndReorders();
};

// Each row pairs a card with its exact summary line: fixed labels, each piece padded with blanks
// to its width or cut to it, two blanks between pieces, and the technician last with no padding.
void TestLists::summaryLine_data()
{
    QTest::addColumn<TSchedaIntervento>("card");
    QTest::addColumn<QString>("line");
    const TSchedaIntervento plain = interventionCard("Mario Rossi");
    QTest::newRow("padded pieces")
        << plain
        << "Data: 05/03/2024  Cliente: Mario Rossi                 Cel. 3331234567      Mezzo: Fiat Panda"
           "                      Targa: AB123CD     Luca Verdi";
    // These values show the cut widths: the name keeps 26 characters, the phone 14, the vehicle 30
    // and the plate 10, so every column still starts at the same place.
    TSchedaIntervento longer = plain;
    longer[F::Utente] = "Bartolomeo Alessandro Giuseppe Maria Rossi"; // 42: cut to 26
    longer[F::CelUte] = "0039 333 1234567 99";                       // cut to 14
    longer[F::Tipo] = "Autocarro Iveco Daily 35C15 cassonato";     // cut to 30
    longer[F::Targa] = "AB123CDXYZ12";                              // cut to 10
    QTest::newRow("cut pieces")
        << longer
        << "Data: 05/03/2024  Cliente: Bartolomeo Alessandro Gius  Cel. 0039 333 12345  Mezzo: Autocarro Iveco Daily 35C15 ca"
           "  Targa: AB123CDXYZ  Luca Verdi";
    // With an empty technician, the line ends with the plate's padding and separator and has
    // nothing after them.
    TSchedaIntervento noDriver = plain;
    noDriver[F::Tecnico] = "";
    QTest::newRow("no driver")
        << noDriver
        << "Data: 05/03/2024  Cliente: Mario Rossi                 Cel. 3331234567      Mezzo: Fiat Panda"
           "                      Targa: AB123CD     ";
    TSchedaIntervento blanks = plain;
    blanks[F::Utente] = "  Niccolò Perù  ";
    blanks[F::Tecnico] = " Né ";
    // Euro and trade-mark signs are one UTF-16 unit each but several bytes in UTF-8. The expected
    // line still cuts the name at 26 signs and keeps all 50 trailing signs, so widths count
    // characters, not bytes.
    TSchedaIntervento euros = plain;
    euros[F::Utente] = QString(50, QChar(0x20AC));
    euros[F::Tecnico] = QString(50, QChar(0x2122));
    QTest::newRow("widest characters everywhere")
        << euros
        << "Data: 05/03/2024  Cliente: " + QString(26, QChar(0x20AC)) + "  Cel. 3331234567      Mezzo: Fiat Panda"
           "                      Targa: AB123CD     " + QString(50, QChar(0x2122));
    // Blanks around the name and the technician are dropped before padding, and an accented letter
    // takes one column: "Niccolò Perù" is 12 characters followed by 14 blanks.
    QTest::newRow("trimmed, accents count as one")
        << blanks
        << "Data: 05/03/2024  Cliente: Niccolò Perù                Cel. 3331234567      Mezzo: Fiat Panda"
           "                      Targa: AB123CD     Né";
}

void TestLists::summaryLine()
{
    QFETCH(TSchedaIntervento, card);
    QFETCH(QString, line);
    // The line is built twice, once from the card in memory and once by fillPending from the
    // archive's stored bytes, and both must equal the same expected text.
    QCOMPARE(::summaryLine(card), line);
    // The archive scan builds the same line from the stored bytes.
    TempProgramFolder folder;
    storeCards<TSchedaIntervento>({card});
    LineList list;
    fillPending(interventiArchivePath(), list);
    QCOMPARE(linesOf(list), QStringList{line});
    // The technician starts at column 134: the date piece ends at 18, the 26-wide name and its
    // separator at 55, the phone at 76, the vehicle at 115 and the plate at 134. With no
    // technician the search is for "@", which these lines never hold, so -1 is expected.
    QCOMPARE(line.indexOf(card[F::Tecnico].trimmed().isEmpty() ? QStringLiteral("@") : card[F::Tecnico].trimmed()),
             card[F::Tecnico].trimmed().isEmpty() ? -1 : 134);
}

void TestLists::pendingListsExactlyTheNoCards()
{
    TempProgramFolder folder;
    storeCards<TSchedaIntervento>({interventionCard("uno", "No"), interventionCard("due", " No "), interventionCard("tre", "no"), interventionCard("quattro", "NO"),
           interventionCard("cinque", ""), interventionCard("sei", yesNo::Yes), interventionCard("sette", "No")});
    LineList list;
    fillPending(interventiArchivePath(), list);
    // Only the "No", " No " and last "No" cards are pending: the value is trimmed but its case is
    // kept, so "no", "NO", empty and Yes cards are all left out.
    QCOMPARE(positionsOf(list), (QList<qint64>{1, 2, 7}));
    QVERIFY(list.line(0).contains("Cliente: uno "));
    QVERIFY(list.line(2).contains("Cliente: sette "));
}

void TestLists::pendingOfMissingArchiveIsEmptyAndCreatesIt()
{
    TempProgramFolder folder;
    LineList list;
    // A missing archive gives no lines, and afterwards an empty file exists at the archive path.
    fillPending(interventiArchivePath(), list);
    QVERIFY(list.isEmpty());
    QVERIFY(QFileInfo(interventiArchivePath()).isFile());
    QCOMPARE(QFileInfo(interventiArchivePath()).size(), 0);
}

void TestLists::search_data()
{
    // Each filter is written as "index=text": the number before the first '=' picks the
    // SearchFilters slot, and the rest is the typed text.
    QTest::addColumn<QStringList>("filters"); // index=text
    QTest::addColumn<QList<qint64>>("found");
    // Matching is by contained text with ASCII letters folded: "ab1" finds AB123CD on card 1,
    // ab100xx on card 2 and XAB1 on card 4, but not ZZ999ZZ on card 3.
    QTest::newRow("plate, other case") << QStringList{"7=ab1"} << QList<qint64>{1, 2, 4};
    // "05/2024" is part of 12/05/2024 (card 1) and 01/05/2024 (card 3). The other two cards keep
    // the default date 05/03/2024.
    QTest::newRow("date piece") << QStringList{"0=05/2024"} << QList<qint64>{1, 3};
    QTest::newRow("untrimmed typed text") << QStringList{"2=rossi "} << QList<qint64>{1};
    // A leading blank is kept as well: " nord" occurs inside "Officina Nord" but not at the start
    // of "Nord Est ...".
    QTest::newRow("leading blank") << QStringList{"5= nord"} << QList<qint64>{3};
    // A filter made only of blanks counts as unused, so all four cards come back.
    QTest::newRow("spaces only: not in use") << QStringList{"9=   "} << QList<qint64>{1, 2, 3, 4};
    // Filters combine: only cards 1 and 4 have both a name containing "ross" and a plate
    // containing "AB1". Card 3's "Rossini" fails on its plate.
    QTest::newRow("two filters together") << QStringList{"2=ross", "7=AB1"} << QList<qint64>{1, 4};
    // Only ASCII letters fold, so lower-case "è" does not find "ÈVA Bianchi", while the exact
    // capital in the next row does.
    QTest::newRow("accented letter kept") << QStringList{"2=è"} << QList<qint64>{};
    QTest::newRow("accented letter exact") << QStringList{"2=È"} << QList<qint64>{2};
    // A character that Windows-1252 cannot hold finds nothing, even when the rest of the typed
    // text would match "Rossi".
    QTest::newRow("character outside Windows-1252") << QStringList{"2=\u0141"} << QList<qint64>{};
    QTest::newRow("character outside Windows-1252 inside a word") << QStringList{"2=ross\u0141"} << QList<qint64>{};
    // Long values are folded eight bytes at a time: a Z in every part of the word and the tail.
    QTest::newRow("Z folded in long values") << QStringList{"5=zamboni zz, zola"} << QList<qint64>{2};
    // Card 4's value is 35 bytes: four 8-byte words and a 3-byte tail. The 26 lower-case letters
    // find its capital run, so every letter folds, in whole words and in the tail alike.
    QTest::newRow("every letter folded in long values") << QStringList{"5=abcdefghijklmnopqrstuvwxyz"} << QList<qint64>{4};
    // '@' and '[' sit just before 'A' and just after 'Z'. Card 1's value holds them, and they
    // match only themselves.
    QTest::newRow("bytes beside A-Z stay") << QStringList{"5=[@"} << QList<qint64>{1};
    // '`' and '{' sit next to a-z. Folding them into '@' and '[' would wrongly find card 1, so no
    // card may match.
    QTest::newRow("bytes beside A-Z are not folded") << QStringList{"5={`"} << QList<qint64>{};
    QTest::newRow("terminated found too") << QStringList{"8=luca"} << QList<qint64>{1, 2, 3, 4};
}

void TestLists::search()
{
    QFETCH(QStringList, filters);
    QFETCH(QList<qint64>, found);
    TempProgramFolder folder;
    // Card 2 is a Yes card, yet the search rows still return it when it matches; only the pending
    // list leaves such cards out.
    TSchedaIntervento c1 = interventionCard(""), c2 = interventionCard("ÈVA Bianchi", yesNo::Yes),
                      c3 = interventionCard("Luisa Rossini"), c4 = interventionCard("Gino Rossi");
    c1[F::Data] = "12/05/2024";
    c3[F::Data] = "01/05/2024";
    c3[F::Targa] = "ZZ999ZZ";
    c3[F::Luogo] = "Officina Nord";
    c4[F::Luogo] = "Nord Est ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    c2[F::Luogo] = "Via Zamboni ZZ, Zola";
    c1[F::Luogo] = "x[@x[@x[@x[@x[@x"; // sixteen bytes: two whole words, no tail
    c2[F::Targa] = "ab100xx";
    c4[F::Targa] = "XAB1";
    c1[F::Utente] = "Mario Rossi Jr"; // the only name with "rossi " and its blank inside
    storeCards<TSchedaIntervento>({c1, c2, c3, c4});
    SearchFilters f;
    // The index picks the slot, so a later pair with the same index overwrites an earlier one.
    for (const QString &pair : filters)
        f[size_t(pair.section(u'=', 0, 0).toInt())] = pair.section(u'=', 1);
    LineList list;
    searchInterventi(interventiArchivePath(), f, list);
    QCOMPARE(positionsOf(list), found);
}

void TestLists::searchWithoutFiltersListsEverything()
{
    TempProgramFolder folder;
    storeCards<TSchedaIntervento>({interventionCard("a"), interventionCard("b", yesNo::Yes), interventionCard("c", "")});
    LineList list;
    SearchFilters none;
    // With no slot in use, searchInterventi lists every card in archive order, whether it is
    // pending or not.
    QCOMPARE(filtersInUse(none), 0);
    searchInterventi(interventiArchivePath(), none, list);
    QCOMPARE(positionsOf(list), (QList<qint64>{1, 2, 3}));
    // filtersInUse counts only slots whose text is not blank: " 3 " counts and a lone blank does
    // not, which gives 1.
    none[3] = " 3 ";
    none[4] = " ";
    QCOMPARE(filtersInUse(none), 1);
}

void TestLists::lineOfManyWideFieldsIsWhole()
{
    // Twelve full fields of three-byte characters: far more than any list line the screens
    // build, and more than a small fixed buffer holds.
    constexpr std::array<FieldSpec, 12> layout = {{{"a", 250}, {"b", 250}, {"c", 250}, {"d", 250}, {"e", 250}, {"f", 250},
                                                   {"g", 250}, {"h", 250}, {"i", 250}, {"j", 250}, {"k", 250}, {"l", 250}}};
    std::vector<LinePiece> pieces;
    QList<QString> values;
    for (int f = 0; f < 12; ++f) {
        pieces.push_back(linePiece(layout, "Campo: ", f, f % 2 ? 0 : 250));
        values << QString(250, QChar(0x20AC)); // the euro sign: one byte stored, three in UTF-8
    }
    // Twelve slots of 251 bytes each, into which storeRecord writes the 250-sign values.
    std::vector<char> record(12 * 251);
    field::storeRecord(layout, values, record.data());
    std::string line;
    appendPaddedLine(pieces, record.data(), line);
    // Each piece is the 7-byte "Campo: " label plus 250 three-byte signs, which makes 757 bytes.
    // Twelve pieces give 9084, so appendPaddedLine must keep growing the string rather than stop
    // at a fixed size.
    QCOMPARE(line.size(), std::size_t(12 * (7 + 250 * 3)));
    // The byte-level builder, reading the stored record, must agree with paddedLine built from the
    // QString values.
    QCOMPARE(QString::fromStdString(line), paddedLine(pieces, values));
}

void TestLists::find_data()
{
    // selected is the line the search starts from, repeated says whether it continues an earlier
    // search, and expected is the index found or -1.
    QTest::addColumn<qsizetype>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<qsizetype>("expected");
    // lines: 0 "Alfa AB123CD", 1 "beta", 2 "Gamma ab123cd", 3 "Delta è", 4 "Epsilon È"
    QTest::newRow("new search starts at the top") << qsizetype(3) << "ab123" << false << qsizetype(0);
    QTest::newRow("repeated moves on") << qsizetype(0) << "ab123" << true << qsizetype(2);
    QTest::newRow("repeated wraps") << qsizetype(2) << "ab123" << true << qsizetype(0);
    // The only match is the selected line itself, so the repeated search comes back to it.
    QTest::newRow("alone: back to itself") << qsizetype(1) << "beta" << true << qsizetype(1);
    QTest::newRow("capitals find lower case") << qsizetype(0) << "GAMMA" << false << qsizetype(2);
    QTest::newRow("accent is not folded") << qsizetype(0) << "è" << false << qsizetype(3);
    QTest::newRow("capital accent exact") << qsizetype(0) << "È" << false << qsizetype(4);
    // An empty text finds nothing instead of matching every line.
    QTest::newRow("empty text finds nothing") << qsizetype(0) << "" << false << qsizetype(-1);
    QTest::newRow("no match") << qsizetype(2) << "zeta" << false << qsizetype(-1);
}

void TestLists::find()
{
    QFETCH(qsizetype, selected);
    QFETCH(QString, text);
    QFETCH(bool, repeated);
    QFETCH(qsizetype, expected);
    LineList lines;
    const QStringList texts = {"Alfa AB123CD", "beta", "Gamma ab123cd", "Delta è", "Epsilon È"};
    for (qsizetype i = 0; i < texts.size(); ++i)
        lines.append(i + 1, texts[i]);
    QCOMPARE(findInList(lines, selected, text, repeated), expected);
    // An empty list gives -1 whatever the row's text and flags.
    QCOMPARE(findInList(LineList(), 0, text, repeated), qsizetype(-1));
}

// Lines that cross the 1 MiB blocks, one larger than a block, an empty one; moving the list and
// reordering it keep every text with its position.
void TestLists::lineListKeepsEveryLineAcrossBlocksAndReorders()
{
    LineList lines;
    std::vector<std::string> texts;
    // Line i is its own number plus i % 97 copies of one letter, so lengths vary and many lines
    // fall across block edges.
    for (int i = 0; i < 30000; ++i)
        texts.push_back(std::to_string(i) + std::string(std::size_t(i % 97), char('a' + i % 26)));
    texts[7] = std::string((1 << 20) + 5, 'x');
    texts[8].clear();
    for (std::size_t i = 0; i < texts.size(); ++i)
        lines.append(qint64(i + 1), texts[i]);
    std::vector<std::uint32_t> order(texts.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = std::uint32_t((k * 7919) % order.size()); // 7919 is prime to 30000
    // Moving the list first checks that the moved-to list keeps every block it took over.
    LineList reordered = std::move(lines);
    reordered.reorder(order);
    QCOMPARE(reordered.size(), qsizetype(texts.size()));
    for (std::size_t k = 0; k < order.size(); ++k) {
        // utf8 gives the stored bytes as a view, so they are compared with the original text
        // without building a QString.
        QCOMPARE(reordered.utf8(qsizetype(k)), std::string_view(texts[order[k]]));
        QCOMPARE(reordered.position(qsizetype(k)), qint64(order[k] + 1));
    }
}

QTEST_GUILESS_MAIN(TestLists)
#include "tst_lists.moc"
