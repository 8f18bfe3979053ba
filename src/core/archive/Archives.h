/*
 * Names the two record archives by their record types and places both files in the data folder.
 */
#pragma once

#include "Records.h"
#include "RecordFile.h"

#include "common/ProgramFolder.h"

using InterventiArchive = Archive<TSchedaIntervento>;
using DipendentiArchive = Archive<TSchedaDipendente>;

// The archives of the program folder.
inline QString interventiArchivePath() { return ProgramFolder::dataFile(TSchedaIntervento::FileName); }
inline QString dipendentiArchivePath() { return ProgramFolder::dataFile(TSchedaDipendente::FileName); }
