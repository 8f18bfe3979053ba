/*
 * Keeps the operator's name under one fixed section and key of an INI file in the data folder;
 * writes trim the name, reads return what is stored.
 */
#include "OperatorSettings.h"

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "common/TextUtil.h"

namespace OperatorSettings {

namespace {
const QString kSection = QStringLiteral("Segnalazioni");
const QString kKey = QStringLiteral("Operatore");
}

QString path()
{
    return ProgramFolder::dataFile(QStringLiteral("Segnalazioni.ini"));
}

QString readOperator()
{
    return ini::readString(path(), kSection, kKey);
}

bool writeOperator(const QString &name)
{
    return ini::writeString(path(), kSection, kKey, text::trimmed(name));
}

} // namespace OperatorSettings
