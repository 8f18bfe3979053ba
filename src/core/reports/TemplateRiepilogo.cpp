/*
 * Builds the summary list as template data and fills it: riepilogoTemplate lays out a landscape
 * page with a title bar, a master-data band holding one line-list text object, and a footer whose
 * text carries [DATE]; riepilogo starts from a fresh template and sets the title, the lines and
 * the heights they need.
 */
#include "TemplateRiepilogo.h"

namespace report {

namespace {
const QColor kSlateGrey(0x70, 0x80, 0x90);
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
}

Template riepilogoTemplate()
{
    Template t;
    t.name = QStringLiteral("Riepilogo");
    t.orientation = QPageLayout::Landscape;
    t.marginsMm = {10, 10, 10, 10};
    //        band / object    left  top  width  height  style
    t.bands = {
        {QStringLiteral("Titolo"), BandKind::Title, 8, {
            text("txtTitolo", {2, 1, 273, 5}, {"Verdana", 9, true, Qt::white, kSlateGrey, kCentre}, QStringLiteral("Riepilogo")),
        }},
        {QStringLiteral("MasterData"), BandKind::MasterData, 10 * kMmPerUnit, {
            text("txtRiepilogo", {3, 0, 273, 0}, {"Courier New", 8, false, Qt::black, Qt::transparent, Qt::AlignLeft | Qt::AlignVCenter}),
        }},
        {QStringLiteral("Calce"), BandKind::Footer, 8, {
            text("txtPagina", {3, 2, 272, 5}, {"Verdana", 8, true, Qt::white, kSlateGrey, kCentre}, QStringLiteral("Stampa eseguita in data [DATE]")),
        }},
    };
    return t;
}

Template riepilogo(const QString &title, const QStringList &lines)
{
    Template t = riepilogoTemplate();
    t.name = title;
    t.setText(QStringLiteral("txtTitolo"), title);
    t.setLines(QStringLiteral("txtRiepilogo"), lines);
    // Heights are in report units, not millimetres: 3 lines give 38.466 units for the text and
    // 48.466 for its band, and no lines give 0 and 10.
    const double height = lines.size() * 12.822;
    t.setHeight(QStringLiteral("txtRiepilogo"), height);
    t.setHeight(QStringLiteral("MasterData"), height + 10);
    return t;
}

} // namespace report
