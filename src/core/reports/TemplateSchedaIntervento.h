#pragma once

#include "Report.h"

namespace report {

// "Scheda Intervento": one A4 portrait page, a title bar, twelve framed rows of caption and
// value, and the footer bar with the date and time of the print.
Template schedaInterventoTemplate();

} // namespace report
