#pragma once

#include <QString>

// The web map's search for a place as the operator typed it, every character that could end
// or change the address percent-encoded; empty for an empty place.
QString mapAddress(const QString &place);
