/*
 * Builds the intervention sheet as one page band: a title bar, twelve framed rows 5 mm apart, a
 * vertical line splitting captions from values, and a gold footer bar. A table then adds a caption
 * and an empty value text for each row. The value objects are named by that table so they can be
 * filled by name.
 */
#include "TemplateSchedaIntervento.h"

namespace report {

Template schedaInterventoTemplate()
{
    const QColor lightSteelBlue(0xB0, 0xC4, 0xDE);
    const QColor gold(0xFF, 0xD7, 0x00);
    const Style title{"Arial", 9, false, Qt::black, Qt::transparent, Qt::AlignHCenter | Qt::AlignVCenter};
    const Style footer{"Arial", 8, false, Qt::black, Qt::transparent, Qt::AlignHCenter | Qt::AlignVCenter};
    const Style cell{"Arial", 7, false, Qt::black, Qt::transparent, Qt::AlignLeft | Qt::AlignVCenter};

    Band page{QStringLiteral("Pagina"), BandKind::Page, 0, {
        rectangle("Shape1", {1, 1, 188, 5.8}, lightSteelBlue),
        text("titArcataSup", {2, 2, 185.8, 4.2}, title, QStringLiteral("SCHEDA INTERVENTO")),
    }};
    // The twelve row frames, top to bottom.
    const char *frames[] = {"Shape2", "Shape3", "Shape4", "Shape6", "Shape7", "Shape8",
                            "Shape9", "Shape10", "Shape11", "Shape12", "Shape14", "Shape5"};
    // The bound must match frames. Row r sits at 7 + 5r mm and is 4.6 mm high, so row 0 spans 7 to
    // 11.6 and row 11 spans 62 to 66.6.
    for (int row = 0; row < 12; ++row)
        page.objects.push_back(rectangle(frames[row], {1, 7.0 + 5 * row, 188, 4.6}));
    // Zero width makes the line vertical. It sits at x 42 and runs from 7 to 66.6 mm, the full
    // height of the twelve frames, between the captions (2 to 39.8) and the values (44 to 188).
    page.objects.push_back(line("Line2", {42, 7, 0, 59.6}));
    page.objects.push_back(rectangle("Shape23", {1, 68, 188, 5.8}, gold));
    page.objects.push_back(text("txtCalce", {2, 69, 185.8, 4.2}, footer, QStringLiteral("Data e ora stampa")));

    //          caption     caption text                    value         top
    const struct { const char *caption; const char *label; const char *value; double top; } rows[] = {
        {"Memo1", "Data segnalazione:", "txtData", 7.5},
        {"Memo2", "Ora segnalazione:", "txtOra", 12.5},
        {"Memo3", "Operatore:", "txtOperatore", 17.5},
        {"Memo4", "Automobilista segnalatore:", "txtUtente", 22.5},
        {"Memo5", "Tel. cellulare:", "txtCelUte", 27.5},
        {"Memo6", "Problema segnalato:", "txtGuasto", 32.5},
        {"Memo7", "Luogo emergenza:", "txtLuogo", 37.5},
        {"Memo8", "Veicolo da soccorrere:", "txtTipo", 42.5},
        {"Memo9", "Conduttore carroattrezzi:", "txtTecnico", 47.5},
        {"Memo10", "Tel. cellulare:", "txtCelTec", 52.5},
        {"Memo12", "Note:", "txtNote", 57.5},
        {"Memo14", "Intervento terminato:", "txtTerminato", 62.6},
    };
    // The texts are 3.5 mm high inside 4.6 mm frames; this table must stay in step with frames,
    // which places the rectangles separately by index.
    for (const auto &r : rows) {
        page.objects.push_back(text(r.caption, {2, r.top, 37.8, 3.5}, cell, QString::fromUtf8(r.label)));
        page.objects.push_back(text(r.value, {44, r.top, 144, 3.5}, cell));
    }

    Template t;
    t.name = QStringLiteral("Scheda Intervento");
    t.orientation = QPageLayout::Portrait;
    t.marginsMm = {10, 10, 10, 10};
    t.bands = {page};
    return t;
}

} // namespace report
