/*
 * Tests the photo save and open routines inside a temporary program folder. Each test builds
 * solid-colour images, calls subSalvaFoto or subApriFoto with an id and a placeholder, and then
 * checks the file written under Anagrafica or the image handed back. The cases cover a full-size
 * round trip, a bitmap source stored as JPEG, and the photo folder being created on demand. They
 * also cover the placeholder replacing the caller's image whenever reading or saving fails.
 */
#include "TestSupport.h"

#include "archive/PhotoFiles.h"

#include <QImageReader>
#include <QtTest>

namespace {

// Builds a solid-colour RGB32 image of the given size. The uniform colour lets a test check a
// single pixel even after lossy JPEG encoding.
QImage picture(int w, int h, QColor color)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    return img;
}

} // namespace

class TestPhotos : public QObject
{
    Q_OBJECT
private slots:
    void savesJpegAtOwnSizeAndReadsItBack();
    void bitmapIsStoredAsJpeg();
    void missingFolderIsCreatedOnReadAndWrite();
    void unreadablePhotoGivesPlaceholder_data();
    void unreadablePhotoGivesPlaceholder();
    void failedSaveGivesPlaceholder();
};

void TestPhotos::savesJpegAtOwnSizeAndReadsItBack()
{
    TempProgramFolder folder;
    const QImage placeholder = picture(10, 10, Qt::gray);
    QImage photo = picture(1600, 1200, QColor(200, 30, 30));
    // The id is passed with blanks around it, yet the expected file name below uses plain 12, so
    // the id must be trimmed. The photo must also keep its 1600x1200 size rather than be scaled.
    QVERIFY(subSalvaFoto(" 12 ", photo, placeholder));
    QCOMPARE(photo.size(), QSize(1600, 1200));

    const QString path = folder.file("Anagrafica/Scheda_Dipendente_12.jpg");
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(1600, 1200));

    QImage shown;
    QVERIFY(subApriFoto("12", shown, placeholder));
    QCOMPARE(shown.size(), QSize(1600, 1200));
    const QColor centre = shown.pixelColor(800, 600);
    // JPEG is lossy, so the centre pixel is compared with a tolerance: red within 8 of 200 and
    // green under 40, rather than exact equality.
    QVERIFY(qAbs(centre.red() - 200) < 8 && centre.green() < 40);
}

void TestPhotos::bitmapIsStoredAsJpeg()
{
    TempProgramFolder folder;
    const QString bmp = folder.file("foto.bmp");
    QVERIFY(picture(320, 240, Qt::blue).save(bmp, "BMP"));
    QImage loaded(bmp);
    // A null placeholder is enough here because this save is expected to succeed.
    QVERIFY(subSalvaFoto("3", loaded, QImage()));
    QImageReader reader(folder.file("Anagrafica/Scheda_Dipendente_3.jpg"));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(320, 240));
}

void TestPhotos::missingFolderIsCreatedOnReadAndWrite()
{
    TempProgramFolder folder;
    const QImage placeholder = picture(4, 4, Qt::gray);
    QImage shown;
    // Opening fails when there is no folder and no file. The next check shows the Anagrafica
    // folder is still made as a side effect.
    QVERIFY(!subApriFoto("1", shown, placeholder));
    QVERIFY(QFileInfo(folder.file("Anagrafica")).isDir());
    // Removing the folder again makes the save face the same missing folder.
    QVERIFY(QDir(folder.file("Anagrafica")).removeRecursively());
    QImage photo = picture(8, 8, Qt::green);
    QVERIFY(subSalvaFoto("1", photo, placeholder));
    QVERIFY(QFileInfo::exists(folder.file("Anagrafica/Scheda_Dipendente_1.jpg")));
}

void TestPhotos::unreadablePhotoGivesPlaceholder_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("questo non è un JPEG");
    // Only the first 10 bytes of the literal are kept, giving a short header with no image data
    // after it.
    QTest::newRow("truncated jpeg") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
}

void TestPhotos::unreadablePhotoGivesPlaceholder()
{
    QFETCH(QByteArray, content);
    TempProgramFolder folder;
    QDir().mkpath(folder.file("Anagrafica"));
    if (!content.isNull())
        writeFile(folder.file("Anagrafica/Scheda_Dipendente_7.jpg"), content);
    const QImage placeholder = picture(5, 6, Qt::yellow);
    // shown starts as a black 50x50 image, so the comparison below proves it was overwritten with
    // the placeholder rather than left as it was.
    QImage shown = picture(50, 50, Qt::black);
    QVERIFY(!subApriFoto("7", shown, placeholder));
    QCOMPARE(shown, placeholder);
}

void TestPhotos::failedSaveGivesPlaceholder()
{
    TempProgramFolder folder;
    // A folder in the photo's place cannot be replaced by a file.
    QVERIFY(QDir().mkpath(folder.file("Anagrafica/Scheda_Dipendente_4.jpg")));
    const QImage placeholder = picture(5, 6, Qt::yellow);
    QImage photo = picture(30, 30, Qt::red);
    QVERIFY(!subSalvaFoto("4", photo, placeholder));
    QCOMPARE(photo, placeholder);
    QImage empty;
    // A null image cannot be saved either, and it too is replaced by the placeholder.
    QVERIFY(!subSalvaFoto("5", empty, placeholder));
    QCOMPARE(empty, placeholder);
}

QTEST_GUILESS_MAIN(TestPhotos)
#include "tst_photos.moc"
