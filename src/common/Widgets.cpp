/*
 * Helpers that give the windows their common look: gradient backgrounds, SVG artwork from
 * resources, fixed dialogs, placement on screen, pictures that act as buttons, underlined links,
 * white banners, and a yellow frame shown around the field that has focus. Pictures and links are
 * ClickableLabels. LinkLabel uses their pressed, released and clicked signals to switch its colour
 * and to pass an attached icon's click on as its own.
 */
#include "Widgets.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

namespace ui {

// Meant to be called from the widget's paintEvent, since a QPainter on a widget works only there.
void paintVerticalGradient(QWidget *widget, const QColor &top, const QColor &bottom)
{
    QPainter p(widget);
    QLinearGradient g(0, 0, 0, widget->height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(widget->rect(), g);
}

// Loads :/art/<name>.svg scaled to size. A missing or bad file gives a fully transparent pixmap,
// not an error. With circular set, drawing is clipped to the ellipse that fits the size.
QPixmap artwork(const QString &name, const QSize &size, bool circular)
{
    QSvgRenderer renderer(QStringLiteral(":/art/%1.svg").arg(name));
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        if (circular) {
            QPainterPath circle;
            circle.addEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
            p.setClipPath(circle);
        }
        renderer.render(&p);
    }
    return pixmap;
}

void makeFixedDialog(QDialog *dialog, const QSize &clientSize)
{
    // Title bar only, without minimise, maximise or close buttons, and a size the user cannot
    // change.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setFixedSize(clientSize);
}

void showMaximised(QWidget *window)
{
    // Sets the geometry to the screen's available area before maximising, so the normal geometry
    // also covers that area.
    if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

void centreOn(QWidget *window, QWidget *owner)
{
    // Centres on the owner's frame when the owner is shown, else on the primary screen's available
    // area. With neither, the window is not moved.
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

} // namespace ui

ClickableLabel::ClickableLabel(QWidget *parent) : QLabel(parent) {}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit released();
        // Clicked fires only when the release is still inside the label, so dragging off cancels
        // the click.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

ClickableLabel *makePicture(QWidget *parent, const QString &objectName, const QString &art,
                            const QRect &geometry, bool clickable, bool circular)
{
    auto *label = new ClickableLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setPixmap(ui::artwork(art, geometry.size(), circular));
    if (clickable)
        label->setCursor(Qt::PointingHandCursor);
    return label;
}

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : ClickableLabel(parent)
{
    setText(text);
    QFont f(QStringLiteral("Tahoma"), 14);
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    // Starts in the dark blue resting colour; a press turns it orange until the release.
    setPressedLook(false);
    connect(this, &ClickableLabel::pressed, this, [this] { setPressedLook(true); });
    connect(this, &ClickableLabel::released, this, [this] { setPressedLook(false); });
}

void LinkLabel::attachIcon(ClickableLabel *icon)
{
    icon->setCursor(Qt::PointingHandCursor);
    connect(icon, &ClickableLabel::pressed, this, [this] { setPressedLook(true); });
    connect(icon, &ClickableLabel::released, this, [this] { setPressedLook(false); });
    // A click on the icon is passed on as the link's own click.
    connect(icon, &ClickableLabel::clicked, this, &ClickableLabel::clicked);
}

void LinkLabel::setPressedLook(bool pressed)
{
    m_pressed = pressed;
    setStyleSheet(pressed ? QStringLiteral("color: #FFA500;") : QStringLiteral("color: #00008B;"));
}

QWidget *makeBanner(QWidget *parent, const QString &art, const QString &title, int width, int height)
{
    auto *banner = new QWidget(parent);
    banner->setGeometry(0, 0, width, height);
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(QStringLiteral("background: white;"));
    // The logo is a square 12 px from the top and bottom. With height 80 it is 56 px wide at x 16,
    // and the caption starts at 84, is width − 96 wide and ends 12 px from the right.
    const int icon = height - 24;
    auto *imgLogo = makePicture(banner, QStringLiteral("imgLogo"), art, {16, 12, icon, icon}, false);
    imgLogo->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *caption = new QLabel(title, banner);
    caption->setGeometry(28 + icon, 12, width - 40 - icon, icon);
    caption->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    caption->setStyleSheet(QStringLiteral("color: #1c3f63; background: transparent;"));
    return banner;
}

namespace {

class FocusFrameWatcher : public QObject
{
public:
    // Parented to the field, so it is deleted with the field.
    FocusFrameWatcher(QWidget *field, QWidget *frame) : QObject(field), m_frame(frame)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_frame->show();
        else if (event->type() == QEvent::FocusOut)
            m_frame->hide();
        // Returns false so the field still gets its focus events.
        return false;
    }

private:
    QWidget *m_frame;
};

} // namespace

QWidget *makeFocusFrame(QWidget *field, const QString &objectName)
{
    // A sibling of the field, 4 px larger on every side and stacked under it, so the field covers
    // its middle and only a border shows.
    auto *frame = new QFrame(field->parentWidget());
    frame->setObjectName(objectName);
    frame->setGeometry(field->geometry().adjusted(-4, -4, 4, 4));
    frame->setStyleSheet(QStringLiteral(
        "QFrame { background: #FFFF00; border: 2px solid qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #FFFF00, stop:1 #FFFFFF); }"));
    frame->stackUnder(field);
    // Matches the current focus at once, since the watcher reacts only to later focus changes.
    frame->setVisible(field->hasFocus());
    new FocusFrameWatcher(field, frame);
    return frame;
}

QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &text,
                        const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    return button;
}

QLabel *makeHiddenLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->hide();
    return label;
}
