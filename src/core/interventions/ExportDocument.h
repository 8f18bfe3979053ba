#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// Riepilogo_Interventi.xls: a one-line Windows-1252 HTML table with the Office spreadsheet
// namespaces, which Excel and LibreOffice Calc open as the worksheet "Riepilogo Interventi".
// Cell texts are escaped (&, <, >) so that no text can break the table; a character that
// Windows-1252 cannot hold is written as a numeric character reference. Every data cell also
// carries Calc's text format, so leading zeros survive in Calc as they do in Excel.
namespace exportdoc {

constexpr int kColumns = 13;

// The data columns: their titles (the grid's and the document's) and widths in the document.
struct Column {
    const char *title;
    int width;
};
extern const Column kColumnList[kColumns];
// The grid's title of the card number that comes before the data columns.
inline constexpr const char *kNumberTitle = "N.";

// Everything before the first data row: the head, the table and its header row.
QByteArray head();
// Everything after the last data row.
QByteArray tail();

// One data cell from text (an edited cell): trimmed, escaped, encoded.
void appendCell(std::string &out, const QString &text);
// One data cell from the archive's own trimmed Windows-1252 bytes: escaped.
void appendCell(std::string &out, std::string_view cp1252Bytes);

} // namespace exportdoc
