#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The guide pages the screens show; the same texts make up Guida.pdf.
struct GuidePage {
    QString title;
    QStringList paragraphs;

    // Paragraphs separated by an empty line, as the guide window shows them.
    QString text() const { return paragraphs.join(QStringLiteral("\r\n\r\n")); }
};

namespace guide {

// "Uno sguardo a Viaranda", shown from the main menu.
GuidePage mainMenu();

} // namespace guide
