#pragma once

#include "common/GuideTexts.h"

namespace guide {

// "App Gestione Interventi", shown from the intervention screen.
GuidePage interventi();

} // namespace guide
