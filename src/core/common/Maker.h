#pragma once

#include <QString>

// The maker's addresses, shown and opened by the main menu and the small windows.
namespace maker {
inline QString webAddress() { return QStringLiteral("https://www.viaranda.it"); }
inline QString contactEmail() { return QStringLiteral("info@viaranda.it"); }
inline QString creditLine() { return QStringLiteral("Realizzato dal gruppo di sviluppo Viaranda"); }
} // namespace maker
