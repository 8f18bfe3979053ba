// Prints the program's guide pages into Guida.pdf.
#include "desk/GuideDesk.h"
#include "guide/GuideBook.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

#include <cstdio>

namespace {

// Emits the title as a heading and then each paragraph justified; all text is HTML-escaped, so
// markup characters in the guide show literally.
QString paragraphs(const GuidePage &page)
{
    QString out = QStringLiteral("<h2 style='color:#DC143C; font-size: 16pt;'>%1</h2>").arg(page.title.toHtmlEscaped());
    for (const QString &paragraph : page.paragraphs)
        out += QStringLiteral("<p style='text-align: justify;'>%1</p>").arg(paragraph.toHtmlEscaped());
    return out;
}

// The windows' pictures, each scaled to the text's width at most, with its caption.
QString pictures(QTextDocument &document, const QString &folder)
{
    // The heading is written even when no picture loads.
    QString out = QStringLiteral("<h2 style='color:#DC143C; font-size: 16pt;'>Le finestre del programma</h2>");
    for (const guide::Picture &p : guide::windowPictures()) {
        const QImage image(folder + u'/' + QString::fromLatin1(p.file) + QStringLiteral(".png"));
        // A missing picture is reported and skipped, so the guide is still produced without it.
        if (image.isNull()) {
            std::fprintf(stderr, "make_guide: no picture %s in %s\n", p.file, qPrintable(folder));
            continue;
        }
        // The picture is registered as a resource under this custom name, so the img tag is
        // resolved from the document rather than from disk.
        const QUrl name(QStringLiteral("finestra:") + QString::fromLatin1(p.file));
        document.addResource(QTextDocument::ImageResource, name, image);
        // Half the pixel width, capped at 430. Example: a 1600×600 picture gives min(430, 800) =
        // 430 wide and 430·600/1600 = 161 high, keeping its shape.
        const double width = std::min(430.0, image.width() * 0.5);
        out += QStringLiteral("<p align='center'><img src='%1' width='%2' height='%3'><br>"
                              "<i>%4</i></p>")
                   .arg(name.toString())
                   .arg(int(width))
                   .arg(int(width * image.height() / image.width()))
                   .arg(QString::fromUtf8(p.caption).toHtmlEscaped());
    }
    return out;
}

QString html(const QList<GuidePage> &pages)
{
    // Only the body is opened here; main closes it after adding the rest.
    QString out = QStringLiteral(
        "<html><body style='font-family: \"DejaVu Sans\", Verdana, sans-serif; font-size: 11pt;'>"
        "<h1 style='color:#1c3f63; font-size: 26pt; text-align:center;'>Viaranda</h1>"
        "<p style='text-align:center; font-size: 14pt;'>Guida all'utilizzo del software</p>");
    for (const GuidePage &page : pages)
        out += paragraphs(page);
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    // A GUI application object is needed before fonts and painting on the PDF writer can be used.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_guide OUTPUT.pdf [PICTURES_FOLDER]\n");
        return 2;
    }
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setTitle(QStringLiteral("Viaranda - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Viaranda"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);

    QTextDocument document;
    QString body = html(guide::allPages());
    // These three pages are added after the general pages, in this order.
    body += paragraphs(guide::ricevereUnaChiamata()) + paragraphs(guide::bancoInTempoReale())
        + paragraphs(guide::copieDiSicurezza());
    // The pictures folder is an optional second argument; without it the guide has text only.
    if (argc > 2)
        body += pictures(document, QString::fromLocal8Bit(argv[2]));
    document.setHtml(body + QStringLiteral("</body></html>"));
    // The text document lays its content out over as many A4 pages as it needs, within the 20 mm
    // margins.
    document.print(&writer);
    return 0;
}
