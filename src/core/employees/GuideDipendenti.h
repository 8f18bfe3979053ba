#pragma once

#include "common/GuideTexts.h"

namespace guide {

// "App Conduttori Carroattrezzi", shown from the employee screen.
GuidePage dipendenti();

} // namespace guide
