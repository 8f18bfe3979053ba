#include "ExportDocument.h"

#include "common/Cp1252.h"
#include "common/TextUtil.h"

#include <array>
#include <cstdint>

namespace exportdoc {

namespace {

constexpr std::string_view kCellOpen = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
constexpr std::string_view kCellClose = "</td>";
// The second and later blanks of a run: Calc folds a run of plain blanks into one, and keeps
// blanks written as references.
constexpr std::string_view kRunBlank = "&#32;";

} // namespace

const Column kColumnList[kColumns] = {
    {"Data intervento", 180}, {"Ora", 150}, {"Operatore", 280}, {"Automobilista segnalatore", 280},
    {"Tel. cellulare", 200}, {"Problema segnalato", 400}, {"Luogo emergenza", 400},
    {"Veicolo da soccorrere", 280}, {"Targa", 200}, {"Conduttore carroattrezzi", 280},
    {"Tel. cellulare", 200}, {"Note", 400}, {"Intervento terminato", 200},
};

QByteArray head()
{
    QByteArray out =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\">"
        "<head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
        "<!--[if gte mso 9]><xml>"
        "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>Riepilogo Interventi</x:Name>"
        "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
        "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
        "<x:ProtectContents>False</x:ProtectContents>"
        "<x:ProtectObjects>False</x:ProtectObjects>"
        "<x:ProtectScenarios>False</x:ProtectScenarios>"
        "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
        "</xml><![endif]-->"
        "</head>"
        "<body>"
        "<table x:str>"
        "<tr>";
    for (const Column &c : kColumnList)
        out += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(c.width)
            + '>' + c.title + "</td>";
    out += "</tr>";
    return out;
}

QByteArray tail()
{
    return "</table></body></html>";
}

namespace {

void appendReference(std::string &out, std::uint32_t code)
{
    out += "&#";
    out += std::to_string(code);
    out += ';';
}

// Bytes a cell does not carry as they are: markup, control characters, blanks (only the second
// and later of a run need a reference).
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 32; ++c)
        t[std::size_t(c)] = true;
    t['&'] = t['<'] = t['>'] = t[127] = t[' '] = true;
    return t;
}();

// The document stays one line and says what the bytes say: markup characters and control
// characters become references, and a run of blanks keeps its length in the spreadsheet.
void appendEscaped(std::string &out, std::string_view bytes)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (!kSpecial[c])
            continue;
        const bool blankRun = c == ' ' && i > 0 && bytes[i - 1] == ' ';
        if (c == ' ' && !blankRun)
            continue;
        out.append(bytes.data() + run, i - run);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (blankRun)
            out += kRunBlank;
        else
            appendReference(out, c);
        run = i + 1;
    }
    out.append(bytes.data() + run, bytes.size() - run);
}

} // namespace

void appendCell(std::string &out, std::string_view bytes)
{
    out.append(kCellOpen);
    appendEscaped(out, bytes);
    out.append(kCellClose);
}

void appendCell(std::string &out, const QString &text)
{
    out.append(kCellOpen);
    std::string bytes;
    for (char32_t c : text::trimmed(text).toUcs4()) {
        if (const int b = cp1252::fromUnicode(c); b >= 0) {
            bytes += char(b);
            continue;
        }
        appendEscaped(out, bytes);
        bytes.clear();
        appendReference(out, std::uint32_t(c)); // nothing is lost
    }
    appendEscaped(out, bytes);
    out.append(kCellClose);
}

} // namespace exportdoc
