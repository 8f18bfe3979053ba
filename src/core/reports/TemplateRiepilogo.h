#pragma once

#include "Report.h"

namespace report {

// The list print of the summary and search windows: A4 landscape, a title bar, the list
// lines in Courier New, the footer with the date after the last line.
Template riepilogoTemplate();

// Fills it: the title, the lines, and the heights the lines need (12.822 units a line, the
// band 10 units more).
Template riepilogo(const QString &title, const QStringList &lines);

} // namespace report
