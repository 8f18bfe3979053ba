#pragma once

#include "common/GuideTexts.h"

namespace guide {

// Every page, in the order of the printed guide: each area writes its own pages, the book
// only puts them in order.
QList<GuidePage> allPages();

} // namespace guide
