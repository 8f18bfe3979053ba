/*
 * Helpers shared by the program's windows: background painting, SVG artwork with a record of every
 * name requested, title-bar and centring control, and small widgets built in code (pictures,
 * links, focus frames, buttons, progress dialogs). Several behaviours are attached by a helper
 * QObject that is parented to the widget and installed as its event filter, so the helper lives
 * and dies with the widget and the window calls nothing more: the X11 hints, the recentring once
 * the frame is known, the focus frame and Enter on buttons. Before its own window has a frame,
 * centreOn borrows the frame size of a window already on screen.
 */
#include "Widgets.h"

#include <QDialog>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QIcon>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <set>

#ifdef VIARANDA_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

namespace ui {

void paintVerticalGradient(QWidget *widget, const QColor &top, const QColor &bottom)
{
    QPainter p(widget);
    // The gradient runs from y 0 to the widget's height and x plays no part, so every column is
    // the same and the fill stretches with the widget.
    QLinearGradient g(0, 0, 0, widget->height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(widget->rect(), g);
}

namespace {
std::set<QString> &requested()
{
    // A std::set keeps the names sorted and free of duplicates, so requestedArtwork lists each
    // picture once however many times it was drawn.
    static std::set<QString> names;
    return names;
}
} // namespace

QStringList requestedArtwork()
{
    QStringList names;
    for (const QString &n : requested())
        names << n;
    return names;
}

QPixmap artwork(const QString &name, const QSize &size, bool circular)
{
    // The name is recorded before rendering, so a name whose SVG is missing still reaches the list
    // a test checks.
    requested().insert(name);
    QSvgRenderer renderer(QStringLiteral(":/art/%1.svg").arg(name));
    // Drawn at the screen's own density, so pictures stay sharp at 125-150 % scaling.
    const qreal dpr = qApp ? qMax<qreal>(1.0, qApp->devicePixelRatio()) : 1.0;
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // With an invalid renderer, for example a missing resource, the result is a transparent
    // picture of the requested size.
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        if (circular) {
            QPainterPath circle;
            // The clip and the rendering use logical units because the pixmap carries its device
            // pixel ratio.
            circle.addEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
            p.setClipPath(circle);
        }
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

QIcon applicationIcon()
{
    QIcon icon;
    // Seven renderings of one SVG; the icon picks the nearest size for each use.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(artwork(QStringLiteral("towtruck"), {size, size}));
    return icon;
}

namespace {

// Qt asks an X11 window manager for "every function" when a window has no button flag, and
// window managers then draw minimise, maximise and close anyway. Ask for moving only.
class TitleOnlyHints : public QObject
{
public:
    explicit TitleOnlyHints(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The hints are a property of the native window, which a show may create and a WinIdChange
        // replaces, so they are written again each time. Returning false lets the event continue.
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            apply(static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void apply([[maybe_unused]] QWidget *window)
    {
#ifdef VIARANDA_HAVE_XCB
        // Only on X11 and only for top-level windows; other platforms rely on the window flags
        // alone.
        if (QGuiApplication::platformName() != u"xcb" || !window->isWindow())
            return;
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return;
        xcb_connection_t *c = x11->connection();
        static const char name[] = "_MOTIF_WM_HINTS";
        // With only_if_exists set to 0 the server creates the atom if it is missing; sizeof name -
        // 1 leaves out the terminating zero.
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return;
        enum : uint32_t { HintFunctions = 1, HintDecorations = 2, FuncMove = 4,
                          DecorBorder = 2, DecorTitle = 8 };
        // Five 32-bit values in the Motif hints layout: flags saying that functions and
        // decorations are given, move as the only function, border and title as the decorations,
        // then input mode and status set to 0.
        const uint32_t hints[5] = {HintFunctions | HintDecorations, FuncMove,
                                   DecorBorder | DecorTitle, 0, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom->atom,
                            atom->atom, 32, 5, hints);
        xcb_flush(c);
        // The reply was allocated by xcb, and freeing it is the caller's job.
        free(atom);
#endif
    }
};

} // namespace

void makeTitleOnly(QWidget *window)
{
    // Dialogs keep the Dialog type and any other type becomes Window. CustomizeWindowHint with
    // WindowTitleHint alone leaves out every title-bar button.
    const Qt::WindowFlags type = window->windowFlags() & Qt::WindowType_Mask;
    window->setWindowFlags((type == Qt::Dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint
                           | Qt::WindowTitleHint);
    new TitleOnlyHints(window);
}

void makeFixedDialog(QDialog *dialog, const QSize &clientSize)
{
    makeTitleOnly(dialog);
    // setFixedSize fixes the widget's own size, which is the client area; the frame is added
    // outside it.
    dialog->setFixedSize(clientSize);
}

void showMaximised(QWidget *window)
{
    // The geometry is set to the available area first, so that where nothing maximises the window
    // it still covers the screen minus its panels.
    if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

namespace {

QMargins frameOf(const QWidget *w)
{
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    // The frame's width on each side. frameGeometry includes the title bar and borders, geometry
    // only the client area; before a window manager decorates the window the two are equal and the
    // margins are null.
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void placeCentred(QWidget *window, const QRect &area, const QMargins &frame)
{
    const QSize outer = window->size().grownBy(frame);
    // For example, a 400x300 window with a 30-unit title bar and 5-unit borders measures 410x335
    // outside. On an area centred at (960,540) it moves to (755,373).
    window->move(area.center() - QPoint(outer.width() / 2, outer.height() / 2)); // a window's position is its frame's
}

// The first window shown has no other window to tell its frame: once the window manager has
// put the frame on (within two seconds of showing), the window is centred again with it.
class CentreWhenFrameKnown : public QObject
{
public:
    CentreWhenFrameKnown(QWidget *window, const QRect &area, const QMargins &assumed)
        : QObject(window), m_window(window), m_area(area), m_assumed(assumed)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The two-second clock starts at the first Show; Move and Resize events before it are
        // still checked.
        if (event->type() == QEvent::Show)
            m_shown.start();
        if (event->type() != QEvent::Move && event->type() != QEvent::Show && event->type() != QEvent::Resize)
            return false;
        // After two seconds the helper removes itself without moving the window, so a move the
        // user makes later is never undone.
        if (m_shown.isValid() && m_shown.elapsed() > 2000) {
            deleteLater();
            return false;
        }
        const QMargins frame = frameOf(m_window);
        // The window is recentred only when a real frame differs from the assumed one. An equal
        // frame needs no move, and the helper waits for a change or the time limit.
        if (m_window->isVisible() && !frame.isNull() && frame != m_assumed) {
            // m_assumed is updated first, so a Move event caused by the move below, arriving
            // before the deletion, finds nothing left to do.
            m_assumed = frame;
            placeCentred(m_window, m_area, frame);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    QRect m_area;
    QMargins m_assumed;
    QElapsedTimer m_shown;
};

} // namespace

void centreOn(QWidget *window, QWidget *owner)
{
    QRect area;
    // A visible owner gives its whole frame. A null or hidden owner falls back to the primary
    // screen's available area.
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no owner and no screen, the window stays where it is.
    if (!area.isValid())
        return;
    // The whole window is centred, title bar and borders included. Before it is first shown its
    // frame is not known: the frame of a window already on screen tells what it will be.
    QMargins frame;
    if (window->isVisible()) {
        frame = frameOf(window);
    } else {
        // Takes the first visible, non-full-screen top-level window that has a frame. If none is
        // found the frame stays null and only the client area is centred.
        for (QWidget *other : QApplication::topLevelWidgets()) {
            if (other != window && other->isVisible() && !other->isFullScreen() && !frameOf(other).isNull()) {
                frame = frameOf(other);
                break;
            }
        }
        // The helper for a hidden window recentres it once it is shown with its real frame.
        new CentreWhenFrameKnown(window, area, frame);
    }
    placeCentred(window, area, frame);
}

} // namespace ui

ClickableLabel::ClickableLabel(QWidget *parent) : QLabel(parent) {}

void ClickableLabel::setKeyboardActivation(bool on)
{
    // Tab only: a click runs the command without taking the focus from the field being typed.
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    // Enter and Space act only with keyboard activation on; otherwise the key goes to QLabel and
    // on to the parent.
    if (focusPolicy() != Qt::NoFocus
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
            || event->key() == Qt::Key_Space)) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    // A dashed orange pen 3 units wide, inset by 1.5, which is half the pen, so the whole stroke
    // stays inside the label.
    QPen pen(QColor(0xFF, 0xA5, 0x00), 3, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // pressed fires on every left press; clicked waits for the release.
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit released();
        // A release after dragging off the label sends released but not clicked.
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
    // The picture is rendered at exactly the label's size, so QLabel shows it unscaled.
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
    // Sets the resting dark-blue colour through the style sheet.
    setPressedLook(false);
    connect(this, &ClickableLabel::pressed, this, [this] { setPressedLook(true); });
    connect(this, &ClickableLabel::released, this, [this] { setPressedLook(false); });
}

void LinkLabel::attachIcon(ClickableLabel *icon)
{
    icon->setCursor(Qt::PointingHandCursor);
    connect(icon, &ClickableLabel::pressed, this, [this] { setPressedLook(true); });
    connect(icon, &ClickableLabel::released, this, [this] { setPressedLook(false); });
    // Signal to signal: a click on the icon emits the link's own clicked.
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
    // The icon square is the height less 12 above and 12 below, and the caption starts 12 units
    // after it. With the default height of 64 the icon is 40, and the caption sits at x 68 and is
    // width - 80 wide.
    const int icon = height - 24;
    auto *imgLogo = makePicture(banner, QStringLiteral("imgLogo"), art, {16, 12, icon, icon}, false);
    // Transparent, so the banner's white shows around the picture.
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
        return false;
    }

private:
    QWidget *m_frame;
};

} // namespace

QWidget *makeFocusFrame(QWidget *field, const QString &objectName)
{
    // The frame is a sibling in the field's parent, so it can extend past the field's rectangle;
    // stackUnder keeps it behind the field.
    auto *frame = new QFrame(field->parentWidget());
    frame->setObjectName(objectName);
    frame->setGeometry(field->geometry().adjusted(-4, -4, 4, 4));
    frame->setStyleSheet(QStringLiteral(
        "QFrame { background: #FFFF00; border: 2px solid qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #FFFF00, stop:1 #FFFFFF); }"));
    frame->stackUnder(field);
    // The frame starts out matching the current focus; the watcher follows later changes.
    frame->setVisible(field->hasFocus());
    new FocusFrameWatcher(field, frame);
    return frame;
}

namespace {

// A push button that is not a dialog's default ignores Enter; the desk expects Enter to press
// the focused button as Space does.
class EnterPressesButton : public QObject
{
public:
    explicit EnterPressesButton(QPushButton *button) : QObject(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Enter or keypad Enter with no other modifier; anything else passes on.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *button = static_cast<QPushButton *>(watched);
        if (button->isEnabled() && !key->isAutoRepeat())
            button->click();
        // The key is consumed even when the button is disabled or the key repeats, so it never
        // reaches the dialog.
        return true;
    }
};

} // namespace

QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &text,
                        const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    new EnterPressesButton(button);
    return button;
}

std::unique_ptr<QProgressDialog> makeProgressDialog(QWidget *parent, const QString &title,
                                                    const QString &label, int maximum)
{
    // The range runs from 0 to maximum. The unique_ptr gives the caller ownership even though the
    // dialog also has a parent.
    auto dialog = std::make_unique<QProgressDialog>(label, QStringLiteral("Annulla"), 0, maximum, parent);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    // With autoClose and autoReset off, reaching the maximum neither hides nor resets the dialog;
    // the caller decides when it goes.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    return dialog;
}

QLabel *makeHiddenLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->hide();
    return label;
}
