/*
 * Builds the one-line card summary shown in the list windows from one shared table of pieces,
 * either from a decoded card's fields or straight from a record's raw bytes, so both paths give
 * the same layout.
 */
#include "SummaryLine.h"

#include "archive/PaddedLine.h"

namespace {

using F = TSchedaIntervento;

constexpr LinePiece kPieces[] = {
    linePiece(F::Layout, "Data: ", F::Data, 10),       linePiece(F::Layout, "  Cliente: ", F::Utente, 26),
    linePiece(F::Layout, "  Cel. ", F::CelUte, 14),    linePiece(F::Layout, "  Mezzo: ", F::Tipo, 30),
    linePiece(F::Layout, "  Targa: ", F::Targa, 10),   linePiece(F::Layout, "  ", F::Tecnico, 0),
};

} // namespace

QString summaryLine(const TSchedaIntervento &card)
{
    return paddedLine(kPieces, card.fields);
}

void appendSummaryLine(const char *record, std::string &out)
{
    appendPaddedLine(kPieces, record, out);
}
