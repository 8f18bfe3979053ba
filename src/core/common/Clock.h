#pragma once

#include <QDateTime>

// The program's one source of "now", so tests can fix it.
namespace Clock {

QDateTime now();
// An invalid value goes back to the system clock.
void setFixedForTesting(const QDateTime &fixed);

} // namespace Clock
