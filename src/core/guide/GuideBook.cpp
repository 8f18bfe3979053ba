/*
 * Lists the help pages in printed order: main menu, interventions, export, employees.
 */
#include "GuideBook.h"

#include "employees/GuideDipendenti.h"
#include "interventions/GuideInterventi.h"

namespace guide {

QList<GuidePage> allPages()
{
    return {mainMenu(), interventi(), esportazione(), dipendenti()};
}

} // namespace guide
