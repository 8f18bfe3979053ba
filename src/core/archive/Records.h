/*
 * Fixed-size record layouts of the two archive files, interventions and employees. Each card type
 * pairs a Field enum with a Layout array in the same order, so a Field value indexes both Layout
 * and the card's fields. The static_asserts tie each layout to its file format at compile time,
 * and their numbers agree with each field occupying its capacity plus one byte. For example,
 * Operatore follows 19 bytes of capacity in 4 fields, so 19 + 4 = 23.
 */
#pragma once

#include "FixedField.h"

#include <QString>

#include <array>

// A card of the interventions archive, Archivio_Interventi.pro.
struct TSchedaIntervento {
    // Enumerators must keep the order of Layout, since both are indexed by the same value;
    // FieldCount sizes both arrays.
    enum Field : int {
        Data, Ore, Minuti, Ora, Operatore, Utente, CelUte, Guasto, Luogo, Tipo, Targa,
        Tecnico, CelTec, Note, Terminato, File01, File02, File03, Desc01, Desc02, Desc03,
        FieldCount
    };
    // Field name and byte capacity per field, in file order; a field's offset is derived from the
    // entries before it.
    static constexpr std::array<FieldSpec, FieldCount> Layout{{
        {"Data", 10}, {"Ore", 2}, {"Minuti", 2}, {"Ora", 5}, {"Operatore", 50},
        {"Utente", 50}, {"CelUte", 30}, {"Guasto", 250}, {"Luogo", 250}, {"Tipo", 250},
        {"Targa", 12}, {"Tecnico", 50}, {"CelTec", 30}, {"Note", 250}, {"Terminato", 2},
        {"File01", 250}, {"File02", 250}, {"File03", 250},
        {"Desc01", 250}, {"Desc02", 250}, {"Desc03", 250},
    }};
    // Equals the summed capacities, 2743, plus one byte for each of the 21 fields.
    static constexpr int RecordSize = 2764;
    static constexpr const char *FileName = "Archivio_Interventi.pro";

    // Decoded text of each field, indexed by Field.
    std::array<QString, FieldCount> fields;

    QString &operator[](Field f) { return fields[f]; }
    const QString &operator[](Field f) const { return fields[f]; }
};

// Reordering or resizing any Layout entry breaks these asserts, which protects the offsets used to
// read existing files.
static_assert(layoutSize(TSchedaIntervento::Layout) == TSchedaIntervento::RecordSize);
static_assert(fieldOffset(TSchedaIntervento::Layout, TSchedaIntervento::Operatore) == 23);
// The ten fields before Targa hold 899 bytes of capacity, plus 10 extra bytes, giving 909.
static_assert(fieldOffset(TSchedaIntervento::Layout, TSchedaIntervento::Targa) == 909);
static_assert(fieldOffset(TSchedaIntervento::Layout, TSchedaIntervento::Terminato) == 1255);
static_assert(fieldOffset(TSchedaIntervento::Layout, TSchedaIntervento::Desc03) == 2513);

// A card of the employees archive, Archivio_Dipendenti.pro.
struct TSchedaDipendente {
    enum Field : int {
        Dipendente, Sesso, DataNasc, Cittadinanza, LuogoNasc, Indirizzo, Citta, Cap, Nazione,
        CodFisc, Civile, PartitaIva, Studio, Lingue, Email, Tel, Cel, Qualifica, Reparto,
        Disponibilita, Mansioni, Iban, DataAss, Retribuzione, Note,
        File01, File02, File03, Desc01, Desc02, Desc03,
        FieldCount
    };
    // Same order rule as the interventions layout: entries follow the Field enum.
    static constexpr std::array<FieldSpec, FieldCount> Layout{{
        {"Dipendente", 50}, {"Sesso", 1}, {"DataNasc", 10}, {"Cittadinanza", 50},
        {"LuogoNasc", 50}, {"Indirizzo", 120}, {"Citta", 50}, {"Cap", 10}, {"Nazione", 50},
        {"CodFisc", 16}, {"Civile", 50}, {"PartitaIva", 11}, {"Studio", 120}, {"Lingue", 120},
        {"Email", 50}, {"Tel", 30}, {"Cel", 30}, {"Qualifica", 50}, {"Reparto", 50},
        {"Disponibilita", 120}, {"Mansioni", 250}, {"Iban", 27}, {"DataAss", 10},
        {"Retribuzione", 250}, {"Note", 250},
        {"File01", 250}, {"File02", 250}, {"File03", 250},
        {"Desc01", 250}, {"Desc02", 250}, {"Desc03", 250},
    }};
    // Capacities sum to 3325, plus 31 fields, giving 3356.
    static constexpr int RecordSize = 3356;
    static constexpr const char *FileName = "Archivio_Dipendenti.pro";

    std::array<QString, FieldCount> fields;

    QString &operator[](Field f) { return fields[f]; }
    const QString &operator[](Field f) const { return fields[f]; }
};

static_assert(layoutSize(TSchedaDipendente::Layout) == TSchedaDipendente::RecordSize);
// The nine fields before CodFisc hold 391 bytes of capacity, plus 9, giving 400.
static_assert(fieldOffset(TSchedaDipendente::Layout, TSchedaDipendente::CodFisc) == 400);
static_assert(fieldOffset(TSchedaDipendente::Layout, TSchedaDipendente::Iban) == 1309);
static_assert(fieldOffset(TSchedaDipendente::Layout, TSchedaDipendente::File01) == 1850);
static_assert(fieldOffset(TSchedaDipendente::Layout, TSchedaDipendente::Desc03) == 3105);

// The two stored values of the terminated flag.
namespace yesNo {
// Two characters, fitting the 2-byte Terminato field; the accented letter exists in Windows-1252.
inline const QString Yes = QStringLiteral("S\u00EC");
inline const QString No = QStringLiteral("No");
}
