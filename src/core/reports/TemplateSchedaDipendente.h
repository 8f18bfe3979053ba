#pragma once

#include "Report.h"

namespace report {

// "Scheda dipendente": one A4 portrait page, the royal-blue title bar with the name, the photo
// in its 188 x 140 mm box, the 24 data items in their bars and boxes. The preview and the print
// differ in one title: "VEICOLI ASSEGNATI" and "VEICOLI ASSEGNATI IN USO".
enum class EmployeeSheet { Preview, Print };
Template schedaDipendenteTemplate(EmployeeSheet kind);

} // namespace report
