/*
 * Builds report templates of bands and objects, lays them out into pages and paints those pages to
 * a paged device, an image or a PDF. A Template is edited by object or band name, compared after
 * upperAscii on both sides. prepare copies the template, fills in the date and splits the title,
 * master-data and footer bands across pages, breaking the longest multi-line text of a master-data
 * band line by line. The Prepared result keeps that copy alive because every placed entry points
 * into it. render, renderPage and renderPdf all draw through paintPage, which scales millimetres
 * to the device.
 */
#include "Report.h"

#include "common/TextUtil.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace report {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return text::upperAscii(a) == text::upperAscii(b);
}

} // namespace

Object *Template::findObject(const QString &objectName)
{
    // Bands and their objects are searched in table order and the first match wins, so a duplicate
    // name further on is never reached.
    for (Band &band : bands)
        for (Object &o : band.objects)
            if (sameName(o.name, objectName))
                return &o;
    return nullptr;
}

const Object *Template::findObject(const QString &objectName) const
{
    // The const overload reuses the mutable search; nothing is written through the cast.
    return const_cast<Template *>(this)->findObject(objectName);
}

Band *Template::findBand(const QString &bandName)
{
    for (Band &band : bands)
        if (sameName(band.name, bandName))
            return &band;
    return nullptr;
}

bool Template::setText(const QString &objectName, const QString &text)
{
    // Each newline starts a separate line; an empty text still gives one empty line, so the object
    // is placed with one blank line rather than none.
    return setLines(objectName, text.split(u'\n'));
}

bool Template::setLines(const QString &objectName, const QStringList &lines)
{
    Object *o = findObject(objectName);
    if (!o)
        return false;
    o->lines = lines;
    return true;
}

bool Template::setHeight(const QString &name, double units)
{
    // An object name is tried before a band name, so when both share a name only the object
    // changes.
    if (Object *o = findObject(name)) {
        o->mm.setHeight(units * kMmPerUnit);
        return true;
    }
    if (Band *b = findBand(name)) {
        b->heightMm = units * kMmPerUnit;
        return true;
    }
    return false;
}

bool Template::setPicture(const QString &objectName, const QImage &picture)
{
    Object *o = findObject(objectName);
    if (!o)
        return false;
    o->picture = picture;
    return true;
}

QPageLayout Template::pageLayout() const
{
    return QPageLayout(QPageSize(paper), orientation, marginsMm, QPageLayout::Millimeter);
}

Prepared prepare(const Template &t, const QDateTime &now)
{
    // The copy is shared with the result because placed entries keep pointers to its objects; the
    // caller's template stays untouched.
    auto source = std::make_shared<Template>(t);
    const QString date = text::dateText(now.date());
    for (Band &band : source->bands)
        for (Object &o : band.objects)
            for (QString &line : o.lines)
                line.replace(QLatin1String("[DATE]"), date);

    Prepared out;
    out.name = t.name;
    out.layout = t.pageLayout();
    out.source = source;
    // Height of the printable area inside the margins: the budget each page fills, starting from y
    // = 0.
    const double pageHeight = out.layout.paintRect(QPageLayout::Millimeter).height();

    // Page bands are kept out of the flow and added to every page at the end.
    std::vector<const Object *> onEveryPage;
    for (const Band &band : source->bands)
        if (band.kind == BandKind::Page)
            for (const Object &o : band.objects)
                onEveryPage.push_back(&o);

    out.pages.emplace_back();
    double y = 0;
    const auto newPage = [&] {
        out.pages.emplace_back();
        y = 0;
    };
    const auto place = [&](const Object &o, double top) {
        // With no lines, the whole height stands as the line height.
        const int lines = int(o.lines.size());
        out.pages.back().objects.push_back(
            {&o, o.mm.translated(0, top), 0, lines, lines > 0 ? o.mm.height() / lines : o.mm.height()});
    };

    // Bands flow in this kind order, and in table order within each kind.
    for (const BandKind kind : {BandKind::Title, BandKind::MasterData, BandKind::Footer}) {
        for (const Band &band : source->bands) {
            if (band.kind != kind)
                continue;
            // The text object with the most lines carries the band across pages.
            const Object *flowing = nullptr;
            // Only a master-data band can flow, and only through a text object of two or more
            // lines; on a tie the first such object is kept.
            if (kind == BandKind::MasterData)
                for (const Object &o : band.objects)
                    if (o.kind == Kind::Text && o.lines.size() > 1
                        && (!flowing || o.lines.size() > flowing->lines.size()))
                        flowing = &o;
            if (!flowing) {
                // A band that does not fit moves to a new page unless it already starts one, so an
                // oversized band is placed once rather than asking for pages without end; 1e-6
                // absorbs rounding.
                if (y > 0 && y + band.heightMm > pageHeight + 1e-6)
                    newPage();
                for (const Object &o : band.objects)
                    place(o, y);
                y += band.heightMm;
                continue;
            }
            const int total = int(flowing->lines.size());
            const double lineMm = flowing->mm.height() / total;
            // Space the band keeps below the flowing object; it is added once, after the last
            // part.
            const double below = std::max(0.0, band.heightMm - flowing->mm.bottom());
            // The band's other objects go with its first part.
            if (y > 0 && y + flowing->mm.top() + lineMm > pageHeight + 1e-6)
                newPage();
            for (const Object &o : band.objects)
                if (&o != flowing)
                    place(o, y);
            // Index of the first line of the flowing object not yet placed.
            int next = 0;
            while (next < total) {
                const double room = pageHeight - y - flowing->mm.top();
                // Example: page height 270, y 40, object top 10 leaves room 220; with 5 mm lines,
                // fit is 44. The epsilon lets an exact multiple fit despite rounding.
                int fit = int(std::floor((room + 1e-6) / lineMm));
                // No room for a single line on a page already in use: start a new page and try
                // again from its top.
                if (fit <= 0 && y > 0) {
                    newPage();
                    continue;
                }
                // A line taller than a whole page goes on a page of its own, cut at its foot,
                // rather than asking for pages without end.
                fit = std::max(fit, 1);
                fit = std::min(fit, total - next);
                QRectF r(flowing->mm.left(), y + flowing->mm.top(), flowing->mm.width(), fit * lineMm);
                out.pages.back().objects.push_back({flowing, r, next, fit, lineMm});
                next += fit;
                // y moves to the foot of this part. When lines remain, the next page restarts at 0
                // and the next part again sits the object's top offset below it.
                y += flowing->mm.top() + fit * lineMm;
                if (next < total)
                    newPage();
            }
            y += below;
        }
    }
    // Objects on every page come first, in their table order: later ones are drawn on top.
    std::vector<Placed> pageObjects;
    // Page-band objects keep their template rectangle on every page, since no flow position shifts
    // them.
    for (const Object *o : onEveryPage)
        pageObjects.push_back({o, o->mm, 0, int(o->lines.size()),
                               o->lines.isEmpty() ? o->mm.height() : o->mm.height() / o->lines.size()});
    for (Page &page : out.pages)
        page.objects.insert(page.objects.begin(), pageObjects.begin(), pageObjects.end());
    return out;
}

Object text(const char *name, QRectF mm, const Style &style, const QString &content)
{
    Object o;
    o.name = QString::fromLatin1(name);
    o.kind = Kind::Text;
    o.mm = mm;
    o.font = QFont(QString::fromLatin1(style.family));
    o.font.setPointSizeF(style.points);
    o.font.setBold(style.bold);
    o.colour = style.colour;
    o.fill = style.fill;
    o.alignment = style.alignment;
    // Empty content leaves the object with no lines, so no text is drawn for it.
    if (!content.isEmpty())
        o.lines = QStringList{content};
    return o;
}

Object rectangle(const char *name, QRectF mm, QColor fill, QColor frame)
{
    Object o;
    o.name = QString::fromLatin1(name);
    o.kind = Kind::Rectangle;
    o.mm = mm;
    o.fill = fill;
    o.frame = frame;
    return o;
}

Object line(const char *name, QRectF mm, QColor colour)
{
    Object o;
    o.name = QString::fromLatin1(name);
    o.kind = Kind::Line;
    o.mm = mm;
    o.colour = colour;
    return o;
}

Object picture(const char *name, QRectF mm)
{
    Object o;
    o.name = QString::fromLatin1(name);
    o.kind = Kind::Picture;
    o.mm = mm;
    return o;
}

QRectF fitPicture(const QSizeF &picture, const QRectF &box)
{
    QSizeF size = picture;
    // Pictures are only shrunk, never enlarged. Example: 40×20 mm in a 30×30 box becomes 30×15,
    // centred 7.5 mm below the box's top.
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

namespace {

// Paints one page; origin at the top-left corner inside the margins, dpmm pixels per millimetre.
void paintPage(QPainter &p, const Page &page, double dpmm)
{
    const auto px = [dpmm](const QRectF &mm) {
        return QRectF(mm.left() * dpmm, mm.top() * dpmm, mm.width() * dpmm, mm.height() * dpmm);
    };
    for (const Placed &placed : page.objects) {
        const Object &o = *placed.object;
        const QRectF r = px(placed.mm);
        p.save();
        switch (o.kind) {
        case Kind::Line:
            // A line uses the frame colour when visible, else the text colour, at 0.2 mm but never
            // under one pixel; it runs corner to corner, so a zero-height rectangle gives a
            // horizontal rule.
            p.setPen(QPen(o.frame.alpha() ? o.frame : o.colour, std::max(1.0, 0.2 * dpmm)));
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Kind::Rectangle:
        case Kind::Text:
            if (o.fill.alpha())
                p.fillRect(r, o.fill);
            if (o.frame.alpha()) {
                p.setPen(QPen(o.frame, std::max(1.0, 0.2 * dpmm)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            if (o.kind == Kind::Text && placed.lineCount > 0) {
                p.setFont(o.font);
                p.setPen(o.colour);
                // Clipping keeps overflowing text, including a line cut at the page foot, inside
                // the object's rectangle.
                p.setClipRect(r);
                const double lineHeight = placed.lineMm * dpmm;
                for (int i = 0; i < placed.lineCount; ++i) {
                    // Each line gets its own slot of lineMm; firstLine says where this part starts
                    // within the object's lines.
                    const QRectF lr(r.left(), r.top() + i * lineHeight, r.width(), lineHeight);
                    p.drawText(lr, int(o.alignment) | Qt::TextSingleLine,
                               o.lines[placed.firstLine + i]);
                }
            }
            break;
        case Kind::Picture:
            if (!o.picture.isNull()) {
                // The picture's own size follows its resolution (96 dpi when it has none).
                const double dpm = o.picture.dotsPerMeterX() > 0 ? o.picture.dotsPerMeterX() : 96 / 0.0254;
                // Example: a 960-pixel-wide picture at 96 dpi is 960 × 1000 / 3779.5, about 254 mm
                // wide.
                const QSizeF ownMm(o.picture.width() * 1000.0 / dpm, o.picture.height() * 1000.0 / dpm);
                QRectF target;
                // Stretch scales up or down to the box keeping proportions; otherwise fitPicture
                // only shrinks.
                if (o.stretch) {
                    QSizeF size = ownMm;
                    size.scale(placed.mm.size(), Qt::KeepAspectRatio);
                    target = px(QRectF(placed.mm.center() - QPointF(size.width() / 2, size.height() / 2), size));
                } else {
                    target = px(fitPicture(ownMm, placed.mm));
                }
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(target, o.picture);
            }
            break;
        }
        p.restore();
    }
}

} // namespace

bool render(const Prepared &report, QPagedPaintDevice &device)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    // The horizontal resolution serves both axes.
    const double dpmm = device.logicalDpiX() / 25.4;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        // Every page after the first asks the device for a new page; a refusal ends rendering with
        // false.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(p, report.pages[i], dpmm);
    }
    return p.end();
}

QImage renderPage(const Prepared &report, int page, int dpi)
{
    // The image covers the whole paper, margins included, and the painter is shifted by the
    // margins so drawing lands where it would on paper. Example: A4 at 96 dpi gives 794 × 1123
    // pixels.
    const QRectF full = report.layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = report.layout.paintRect(QPageLayout::Millimeter);
    const double dpmm = dpi / 25.4;
    QImage image(int(std::lround(full.width() * dpmm)), int(std::lround(full.height() * dpmm)),
                 QImage::Format_RGB32);
    // The image records the resolution it was drawn at.
    image.setDotsPerMeterX(int(std::lround(dpmm * 1000)));
    image.setDotsPerMeterY(int(std::lround(dpmm * 1000)));
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(paint.left() * dpmm, paint.top() * dpmm);
    // page must index an existing page of the report.
    paintPage(p, report.pages[std::size_t(page)], dpmm);
    return image;
}

QByteArray renderPdf(const Prepared &report)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(report.layout);
        writer.setTitle(report.name);
        writer.setCreator(QStringLiteral("Viaranda"));
        // A failure to paint gives an empty array rather than a partial PDF.
        if (!render(report, writer))
            return {};
    }
    return pdf;
}

} // namespace report
