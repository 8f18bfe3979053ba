/*
 * Returns the fixed test time while one is set, otherwise the system clock.
 */
#include "Clock.h"

namespace Clock {

namespace {
// Invalid until a test sets it, so now() reads the system clock by default.
QDateTime g_fixed;
}

QDateTime now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void setFixedForTesting(const QDateTime &fixed)
{
    g_fixed = fixed;
}

} // namespace Clock
