/*
 * Builds the employee sheet as one page band of fixed objects: a title rectangle with the name
 * text, the stretched photo box, then four objects for each data item, generated from a table. The
 * kind only chooses the caption of the vehicles row. Each value object is named after its table
 * entry, so it can be filled by that name.
 */
#include "TemplateSchedaDipendente.h"

namespace report {

Template schedaDipendenteTemplate(EmployeeSheet kind)
{
    const QColor royalBlue(0x41, 0x69, 0xE1);
    const Style name{"Arial", 12, false, Qt::white, Qt::transparent, Qt::AlignHCenter | Qt::AlignVCenter};
    const Style title{"Arial", 8, true, Qt::white, Qt::transparent, Qt::AlignLeft | Qt::AlignVCenter};
    const Style value{"Arial", 8, false, Qt::black, Qt::transparent, Qt::AlignLeft | Qt::AlignVCenter};
    const Style centred{"Arial", 8, false, Qt::black, Qt::transparent, Qt::AlignHCenter | Qt::AlignVCenter};

    Band page{QStringLiteral("Pagina"), BandKind::Page, 0, {
        rectangle("shpTitolo", {1, 1, 188, 8}, royalBlue, royalBlue),
        text("txtDipendente", {2, 2.2, 186, 6}, name, QStringLiteral("Nome")),
        picture("imgLogo", {1, 11, 188, 140}),
    }};
    // back() is imgLogo only here, before the loop appends more objects; stretch lets the photo
    // scale up as well as down to its box.
    page.objects.back().stretch = true;

    //     bar top  left  width  title                 value object
    const struct { double top, left, width; const char *title; const char *value; } items[] = {
        {153, 1, 58, "LUOGO DI NASCITA", "txtLuogoNasc"},
        {153, 61, 32, "DATA DI NASCITA", "txtDataNasc"},
        {153, 95, 16, "SESSO", "txtSesso"},
        {153, 113, 76, "INDIRIZZO", "txtIndirizzo"},
        {167, 1, 58, "CITTA'", "txtCitta"},
        {167, 61, 32, "CAP", "txtCap"},
        {167, 95, 45, "NAZIONE", "txtNazione"},
        {167, 142, 47, "CODICE FISCALE", "txtCodFisc"},
        {181, 1, 92, "TITOLO DI STUDIO", "txtStudio"},
        {181, 95, 94, "LINGUE CONOSCIUTE", "txtLingue"},
        {195, 1, 92, "REPARTO", "txtReparto"},
        {195, 95, 45, "STATO CIVILE", "txtCivile"},
        {195, 142, 47, "CITTADINANZA", "txtCittadinanza"},
        {209, 1, 92, "QUALIFICA", "txtQualifica"},
        {209, 95, 94, "DISPONIBILITA'", "txtDisponibilita"},
        {223, 1, 49, "E-MAIL", "txtEmail"},
        {223, 52, 41, "TEL. CASA", "txtTel"},
        {223, 95, 45, "TEL. CELLULARE", "txtCel"},
        {223, 142, 47, "DATA ASSUNZIONE", "txtDataAss"},
        {237, 1, 59, "IBAN", "txtIban"},
        {237, 62, 31, "PARTITA IVA", "txtPartitaIva"},
        {237, 95, 94, "RETRIBUZIONE", "txtRetribuzione"},
        {251, 1, 188, kind == EmployeeSheet::Preview ? "VEICOLI ASSEGNATI" : "VEICOLI ASSEGNATI IN USO", "txtMansioni"},
        {265, 1, 188, "NOTE", "txtNote"},
    };
    // n counts from 1, so the first item gets shpBarra1, titVoce1 and shpValore1; the numbers
    // follow table order, so inserting a row renumbers every later one.
    int n = 0;
    for (const auto &item : items) {
        ++n;
        const QByteArray bar = "shpBarra" + QByteArray::number(n);
        const QByteArray caption = "titVoce" + QByteArray::number(n);
        const QByteArray frame = "shpValore" + QByteArray::number(n);
        // For {153, 1, 58}: bar {1, 153, 58, 4.8}, caption {2, 153, 57, 4.8}, value frame {1, 158,
        // 58, 6} and value {2, 158, 56, 6}. Rows step 14 mm, and the last frame ends at 276 mm,
        // inside the 277 mm that A4 portrait leaves between 10 mm margins.
        page.objects.push_back(rectangle(bar.constData(), {item.left, item.top, item.width, 4.8}, royalBlue, royalBlue));
        page.objects.push_back(text(caption.constData(), {item.left + 1, item.top, item.width - 1, 4.8}, title,
                                    QString::fromLatin1(item.title)));
        page.objects.push_back(rectangle(frame.constData(), {item.left, item.top + 5, item.width, 6}));
        page.objects.push_back(text(item.value, {item.left + 1, item.top + 5, item.width - 2, 6},
                                    QByteArray(item.value) == "txtSesso" ? centred : value));
    }

    Template t;
    t.name = QStringLiteral("Scheda dipendente");
    t.orientation = QPageLayout::Portrait;
    t.marginsMm = {10, 10, 10, 10};
    t.bands = {page};
    return t;
}

} // namespace report
