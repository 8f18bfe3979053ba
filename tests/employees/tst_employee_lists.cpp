// The employee result line, its ordering and the search filters.
#include "TestSupport.h"

#include "archive/Archives.h"
#include "employees/EmployeeLists.h"

#include <QtTest>

namespace {

using F = TSchedaDipendente;

// The card fixes sex, mobile, qualification and availability, so in these tests the result lines
// differ only by name, department and birth date.
TSchedaDipendente employee(const QString &name, const QString &reparto = QStringLiteral("Officina"),
                           const QString &dataNasc = QStringLiteral("01/01/1980"))
{
    TSchedaDipendente d;
    d[F::Dipendente] = name;
    d[F::Sesso] = "M";
    d[F::DataNasc] = dataNasc;
    d[F::Cel] = "3331234567";
    d[F::Qualifica] = "Autista";
    d[F::Reparto] = reparto;
    d[F::Disponibilita] = "Sempre";
    return d;
}

// Writes the cards to a fresh employees archive in their given order, runs the search and returns
// the name column of each result line. Each line's archive position is appended to positions when
// that pointer is given.
QStringList searched(const QList<TSchedaDipendente> &cards, const EmployeeFilters &filters, QList<qint64> *positions = nullptr)
{
    // Removing the file first means cards from an earlier call in the same folder do not pile up
    // in front of these ones.
    QFile::remove(dipendentiArchivePath());
    {
        DipendentiArchive a(dipendentiArchivePath());
        a.open();
        for (const TSchedaDipendente &c : cards)
            a.append(c);
    }
    LineList list;
    searchDipendenti(dipendentiArchivePath(), filters, list);
    QStringList names;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The name takes the first 26 characters of a line, padded with blanks, so
        // left(26).trimmed() gives back the name as the tests expect it.
        names << list.line(i).left(26).trimmed();
        if (positions)
            positions->append(list.position(i));
    }
    return names;
}

} // namespace

class TestEmployeeLists : public QObject
{
    Q_OBJECT
private slots:
    void line_data();
    void line();
    void ordering_data();
    void ordering();
    void sameStartSortsOnTheWholeLine_data();
    void sameStartSortsOnTheWholeLine();
    void filters_data();
    void filters();
};

// The expected lines show the columns: name cut to 26, mobile to 14, qualification and department
// to 24, each followed by two blanks. In the "cut" row, "  Officina Centrale di Cesena " first
// loses its leading blanks and is then cut to "Officina Centrale di Ces". Width is counted in
// characters, so "Niccolò Perù" (12 characters) still gets 16 blanks of padding.
void TestEmployeeLists::line_data()
{
    QTest::addColumn<TSchedaDipendente>("card");
    QTest::addColumn<QString>("expected");
    TSchedaDipendente d = employee("Rossi Mario");
    d[F::Qualifica] = "Autista carroattrezzi";
    d[F::Reparto] = "Officina Nord";
    d[F::Disponibilita] = "Lun-Ven 8-18";
    QTest::newRow("padded") << d
        << "Rossi Mario                 Cel. 3331234567      Qual. Autista carroattrezzi     Rep. Officina Nord             Disp. Lun-Ven 8-18";
    TSchedaDipendente longer = d;
    longer[F::Dipendente] = "Bartolomeo Alessandro Rossi"; // 27: cut to 26
    longer[F::Cel] = "+39 333 123 45 67 89";
    longer[F::Qualifica] = "Responsabile del soccorso stradale";
    longer[F::Reparto] = "  Officina Centrale di Cesena ";
    QTest::newRow("cut") << longer
        << "Bartolomeo Alessandro Ross  Cel. +39 333 123 45  Qual. Responsabile del soccors  Rep. Officina Centrale di Ces  Disp. Lun-Ven 8-18";
    TSchedaDipendente accents = d;
    accents[F::Dipendente] = "Niccolò Perù";
    accents[F::Disponibilita] = "";
    QTest::newRow("accents count as one, no availability") << accents
        << "Niccolò Perù                Cel. 3331234567      Qual. Autista carroattrezzi     Rep. Officina Nord             Disp. ";
}

void TestEmployeeLists::line()
{
    QFETCH(TSchedaDipendente, card);
    QFETCH(QString, expected);
    QCOMPARE(employeeLine(card), expected);
    // 28 for the name, 5+16 for the mobile, 6+26 for the qualification, 5+26 for the department
    // and 6 for the "Disp. " label add up to 118 in every row.
    QCOMPARE(expected.indexOf("Disp. ") + 6, 118); // the availability at character 119
    TempProgramFolder folder;
    {
        DipendentiArchive a(dipendentiArchivePath());
        a.open();
        a.append(card);
    }
    LineList list;
    // With empty filters the only card is found, and the line the search produces must match
    // employeeLine() character for character.
    searchDipendenti(dipendentiArchivePath(), {}, list);
    QCOMPARE(list.line(0), expected);
}

// The rows show the order: ASCII letters compare without case, accented letters sort after Z and
// keep their case (È before è), and any other character compares by its code.
void TestEmployeeLists::ordering_data()
{
    QTest::addColumn<QStringList>("names");  // in archive order
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("lower and upper case mixed") << QStringList{"verdi", "Bianchi", "rossi", "Amato"}
                                                << QStringList{"Amato", "Bianchi", "rossi", "verdi"};
    QTest::newRow("accented first letters after Z") << QStringList{"Èlia", "Zeta", "Ugo", "Àlba"}
                                                    << QStringList{"Ugo", "Zeta", "Àlba", "Èlia"};
    QTest::newRow("accents keep their case") << QStringList{"èva", "Èva"} << QStringList{"Èva", "èva"};
    // The blank (code 32) comes before the apostrophe (code 39), which comes before any letter.
    QTest::newRow("character codes otherwise") << QStringList{"O'Neil", "Ober", "O Neri"}
                                               << QStringList{"O Neri", "O'Neil", "Ober"};
}

void TestEmployeeLists::ordering()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    TempProgramFolder folder;
    QList<TSchedaDipendente> cards;
    for (const QString &n : names)
        cards << employee(n);
    QCOMPARE(searched(cards, {}), sorted);
    // A line that is the start of another comes first.
    QVERIFY(employeeLineLess("Rossi", "Rossi Mario"));
    QVERIFY(!employeeLineLess("Rossi Mario", "Rossi"));
    // Lines that differ only in ASCII case are equivalent: neither one is less than the other.
    QVERIFY(!employeeLineLess("ROSSI", "rossi") && !employeeLineLess("rossi", "ROSSI"));
}

void TestEmployeeLists::sameStartSortsOnTheWholeLine_data()
{
    // Lines alike in their first bytes, in archive order: the rest of the line decides, however
    // far the difference lies.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("mobiles");
    QTest::addColumn<QStringList>("qualifications");
    // The positions of the result lines, in result order; the first card written is position 1 and
    // the second is position 2.
    QTest::addColumn<QList<qint64>>("order");
    QTest::newRow("two Rossi Mario, by mobile") << QStringList{"Rossi Mario", "Rossi Mario"}
                                                << QStringList{"3339999999", "3331111111"}
                                                << QStringList{"Autista", "Autista"} << QList<qint64>{2, 1};
    // The two names are 25 characters long and differ only in the last one, so the difference is
    // still inside the 26-character name column.
    QTest::newRow("names alike for 24 characters") << QStringList{"Rossi Mario Giuseppe AntB", "Rossi Mario Giuseppe AntA"}
                                                   << QStringList{"333", "333"}
                                                   << QStringList{"Autista", "Autista"} << QList<qint64>{2, 1};
    QTest::newRow("name and mobile alike, by qualification") << QStringList{"Rossi Mario", "Rossi Mario"}
                                                             << QStringList{"3331111111", "3331111111"}
                                                             << QStringList{"Meccanico", "Autista"} << QList<qint64>{2, 1};
    // Identical lines come out as 1, 2, so the sort is stable on archive order.
    QTest::newRow("same line keeps archive order") << QStringList{"Rossi Mario", "Rossi Mario"}
                                                   << QStringList{"333", "333"}
                                                   << QStringList{"Autista", "Autista"} << QList<qint64>{1, 2};
}

void TestEmployeeLists::sameStartSortsOnTheWholeLine()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, mobiles);
    QFETCH(QStringList, qualifications);
    QFETCH(QList<qint64>, order);
    TempProgramFolder folder;
    QList<TSchedaDipendente> cards;
    for (qsizetype i = 0; i < names.size(); ++i) {
        cards << employee(names[i]);
        // cards.last() is the card just appended, so each card gets the mobile and qualification
        // at its own index.
        cards.last()[F::Cel] = mobiles[i];
        cards.last()[F::Qualifica] = qualifications[i];
    }
    QList<qint64> positions;
    searched(cards, {}, &positions);
    QCOMPARE(positions, order);
}

// field and second index EmployeeFilters, as given in the comment below. A second index of -1 sets
// no second filter.
void TestEmployeeLists::filters_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("secondText");
    QTest::addColumn<QStringList>("found");
    // 0 name, 1 birth date, 7 department (see the field order of the search)
    QTest::newRow("ross + officina") << 0 << "ross" << 7 << "OFFICINA" << QStringList{"ROSSETTI Piero", "Rossi Anna"};
    // The leading blank is kept, so " nord" matches "Officina Nord" but not "Nord Est", where Nord
    // starts the text.
    QTest::newRow("leading blank") << 7 << " nord" << -1 << "" << QStringList{"ROSSETTI Piero"};
    QTest::newRow("spaces only: not in use") << 7 << "   " << -1 << "" << QStringList{"Bianchi Rosa", "ROSSETTI Piero", "Rossi Anna", "Rossi Ugo"};
    QTest::newRow("birth year") << 1 << "1975" << -1 << "" << QStringList{"Rossi Anna", "Rossi Ugo"};
    // Only "30/03/1975" contains "03/".
    QTest::newRow("birth piece") << 1 << "03/" << -1 << "" << QStringList{"Rossi Ugo"};
}

void TestEmployeeLists::filters()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, second);
    QFETCH(QString, secondText);
    QFETCH(QStringList, found);
    TempProgramFolder folder;
    EmployeeFilters f;
    // EmployeeFilters is indexed with a size_t, hence the cast from the int column.
    f[size_t(field)] = text;
    if (second >= 0)
        f[size_t(second)] = secondText;
    const QList<TSchedaDipendente> cards = {
        employee("Rossi Anna", "Officina Sud", "12/05/1975"),
        employee("ROSSETTI Piero", "Officina Nord", "01/01/1980"),
        employee("Rossi Ugo", "Nord Est", "30/03/1975"),
        employee("Bianchi Rosa", "Officina", "01/01/1990"),
    };
    QStringList names = searched(cards, f);
    QCOMPARE(names, found);
}

// Only archive and search functions run here, so no widget application is created.
QTEST_GUILESS_MAIN(TestEmployeeLists)
#include "tst_employee_lists.moc"
