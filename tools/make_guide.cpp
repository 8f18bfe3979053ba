// Prints the program's guide pages into Guida.pdf.
#include "guide/GuideBook.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

namespace {

QString html(const QList<GuidePage> &pages)
{
    QString out = QStringLiteral(
        "<html><body style='font-family: \"DejaVu Sans\", Verdana, sans-serif; font-size: 11pt;'>"
        "<h1 style='color:#1c3f63; font-size: 26pt; text-align:center;'>Viaranda</h1>"
        "<p style='text-align:center; font-size: 14pt;'>Guida all'utilizzo del software</p>");
    for (const GuidePage &page : pages) {
        out += QStringLiteral("<h2 style='color:#DC143C; font-size: 16pt;'>%1</h2>")
                   .arg(page.title.toHtmlEscaped());
        for (const QString &paragraph : page.paragraphs)
            out += QStringLiteral("<p style='text-align: justify;'>%1</p>").arg(paragraph.toHtmlEscaped());
    }
    return out + QStringLiteral("</body></html>");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_guide OUTPUT.pdf\n");
        return 2;
    }
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setTitle(QStringLiteral("Viaranda - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Viaranda"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);

    QTextDocument document;
    document.setHtml(html(guide::allPages()));
    document.print(&writer);
    return 0;
}
