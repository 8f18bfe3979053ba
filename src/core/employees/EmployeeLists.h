#pragma once

#include "archive/Records.h"
#include "common/LineList.h"

#include <QString>

#include <array>
#include <string>

// The result line of an employee: name 26, "  Cel. " mobile 14, "  Qual. " qualification 24,
// "  Rep. " department 24, "  Disp. " and the availability (trimmed only), so the availability
// always starts at character 119.
QString employeeLine(const TSchedaDipendente &card);
void appendEmployeeLine(const char *record, std::string &out);

// The ten filters of the employee search, in the order of their fields below.
constexpr std::array<TSchedaDipendente::Field, 10> kEmployeeSearchFields = {
    TSchedaDipendente::Dipendente,   TSchedaDipendente::DataNasc,  TSchedaDipendente::Cittadinanza,
    TSchedaDipendente::LuogoNasc,    TSchedaDipendente::CodFisc,   TSchedaDipendente::Disponibilita,
    TSchedaDipendente::Qualifica,    TSchedaDipendente::Reparto,   TSchedaDipendente::Mansioni,
    TSchedaDipendente::Note,
};
using EmployeeFilters = std::array<QString, kEmployeeSearchFields.size()>;

// Every card the filters in use match, sorted by its line: a-z read as A-Z, otherwise by
// character code, a line that is the start of another first; equal lines keep archive order.
// An archive failure throws ArchiveError.
void searchDipendenti(const QString &archivePath, const EmployeeFilters &filters, LineList &out);

// Puts employee lines in the order of the result list.
void sortEmployeeLines(LineList &lines);

// The ordering of the result list, for two lines.
bool employeeLineLess(std::string_view a, std::string_view b);
