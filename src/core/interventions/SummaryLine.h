#pragma once

#include "archive/Records.h"

#include <QString>

#include <string>

// The one-line summary of an intervention card in the list windows: "Data: " date 10,
// "  Cliente: " motorist 26, "  Cel. " mobile 14, "  Mezzo: " vehicle 30, "  Targa: " plate 10,
// "  " and the driver; each piece trimmed, then padded with blanks or cut to its width (the
// driver is only trimmed), so the driver always starts at character 135.
QString summaryLine(const TSchedaIntervento &card);

// The same line straight from a record's raw bytes, appended to out as UTF-8.
void appendSummaryLine(const char *record, std::string &out);
