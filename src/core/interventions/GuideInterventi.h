#pragma once

#include "common/GuideTexts.h"

namespace guide {

// "App Gestione Interventi", shown from the intervention screen.
GuidePage interventi();

// "Esportazione archivio interventi in Excel", shown from the export window.
GuidePage esportazione();

} // namespace guide
