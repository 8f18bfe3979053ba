#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;

// A small report engine on QPainter. A template is data: a page (paper, orientation, margins)
// holding bands and named objects placed in millimetres. Windows fill a template by object
// name, prepare it (pages laid out, "[DATE]" expanded) and print or preview the result.
namespace report {

// Report units are 1/96 inch.
constexpr double kMmPerUnit = 25.4 / 96.0;

enum class Kind { Text, Picture, Rectangle, Line };

struct Object {
    QString name;
    Kind kind = Kind::Text;
    QRectF mm;                        // inside its band (or the page), from the top-left
    QFont font;
    QColor colour = Qt::black;
    QColor fill = Qt::transparent;
    QColor frame = Qt::transparent;   // outline
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QStringList lines;                // a text object's lines; no word wrap
    QImage picture;                   // drawn by the fit rule, centred
    bool stretch = false;             // a picture scaled to its box (up or down), proportions kept
};

enum class BandKind {
    Page,        // objects placed directly on every page
    Title,       // once, at the top of the first page
    MasterData,  // once; a text object of many lines splits across pages at line boundaries
    Footer,      // once, after the data
};

struct Band {
    QString name;
    BandKind kind = BandKind::Page;
    double heightMm = 0;
    std::vector<Object> objects;
};

class Template
{
public:
    QString name;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    std::vector<Band> bands;

    // By name, without regard to case; nullptr when there is none.
    Object *findObject(const QString &objectName);
    const Object *findObject(const QString &objectName) const;
    Band *findBand(const QString &bandName);

    // Each returns false when no object (or band) has that name.
    bool setText(const QString &objectName, const QString &text);
    bool setLines(const QString &objectName, const QStringList &lines);
    // Height of an object or a band in report units.
    bool setHeight(const QString &name, double units);
    bool setPicture(const QString &objectName, const QImage &picture);
    void setOrientation(QPageLayout::Orientation o) { orientation = o; }

    QPageLayout pageLayout() const;
};

// One object as it lands on a page: where, and which of its lines.
struct Placed {
    const Object *object;
    QRectF mm;          // inside the page's margins
    int firstLine = 0;
    int lineCount = 0;
    double lineMm = 0;  // height of one line
};

struct Page {
    std::vector<Placed> objects;
};

struct Prepared {
    QString name;       // the document's name (print job, proposed PDF name)
    QPageLayout layout;
    std::vector<Page> pages;
    std::shared_ptr<const Template> source;
};

// Lays the template out on pages; "[DATE]" in texts becomes the date of now as dd/mm/yyyy.
Prepared prepare(const Template &t, const QDateTime &now);

// Paints every page on a printer or PDF writer already set to the report's page layout;
// false when the device cannot be painted on.
bool render(const Prepared &report, QPagedPaintDevice &device);
// One page as a picture at the given resolution, margins included.
QImage renderPage(const Prepared &report, int page, int dpi);
// The report as PDF bytes.
QByteArray renderPdf(const Prepared &report);

// Compact builders for the template tables.
struct Style {
    const char *family = "Arial";
    double points = 8;
    bool bold = false;
    QColor colour = Qt::black;
    QColor fill = Qt::transparent;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
Object text(const char *name, QRectF mm, const Style &style, const QString &content = {});
Object rectangle(const char *name, QRectF mm, QColor fill = Qt::transparent, QColor frame = Qt::black);
Object line(const char *name, QRectF mm, QColor colour = Qt::black);
Object picture(const char *name, QRectF mm);

// The picture fit rule: a picture larger than its box is scaled down keeping its proportions
// until it fits; one that fits keeps its own size; either way centred in the box.
QRectF fitPicture(const QSizeF &picture, const QRectF &box);

} // namespace report
