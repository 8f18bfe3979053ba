/*
 * Copies each line's text, in order, into a summary report under the title, stamped with the
 * current clock time, and sends it to the printer.
 */
#include "ListPrint.h"

#include "Printing.h"
#include "reports/TemplateRiepilogo.h"

#include "common/Clock.h"

void printListLines(QWidget *parent, const QString &title, const LineList &lines)
{
    QStringList texts;
    texts.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        texts << lines.line(i);
    Printing::print(parent, report::prepare(report::riepilogo(title, texts), Clock::now()));
}
