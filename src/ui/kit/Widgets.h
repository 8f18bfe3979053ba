#pragma once

#include <QColor>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class QDialog;
class QIcon;
class QWidget;

namespace ui {

inline const QColor SteelBlue{0x46, 0x82, 0xB4};

// A vertical gradient over the whole widget, for the windows' backgrounds.
void paintVerticalGradient(QWidget *widget, const QColor &top, const QColor &bottom);

// One of our SVG pictures rendered at the given size, cut to a circle when asked.
QPixmap artwork(const QString &name, const QSize &size, bool circular = false);

// The program's icon, the tow truck, at the sizes title bars and task bars ask for.
QIcon applicationIcon();

// The names of every picture asked for so far, so a test can check that each one exists.
QStringList requestedArtwork();

// A window whose title bar holds the title only: no minimise, maximise or close.
void makeTitleOnly(QWidget *window);
// A fixed-size window without title-bar buttons; its client area has the given size.
void makeFixedDialog(QDialog *dialog, const QSize &clientSize);
// Shows a window maximised; it covers the screen also where no window manager maximises it.
void showMaximised(QWidget *window);
// Centres a window on its owner, or on the screen when it has none.
void centreOn(QWidget *window, QWidget *owner);

} // namespace ui

// A picture or text that reacts to the mouse: clicked, pressed, released.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent = nullptr);
    // Reached with Tab, drawn with a focus frame, Enter or Space click it.
    void setKeyboardActivation(bool on);

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// A picture label at a fixed place; with a hand cursor when it can be clicked.
ClickableLabel *makePicture(QWidget *parent, const QString &objectName, const QString &art,
                            const QRect &geometry, bool clickable, bool circular = false);

// A push button at a fixed place.
class QPushButton;
QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &text,
                        const QRect &geometry);
// A label that is never shown: a holder for a value, such as a window's mode (lblMemory).
QLabel *makeHiddenLabel(QWidget *parent, const QString &objectName);

// An Italian progress dialog for long work: modal to its window, shown only when the work
// lasts more than half a second, with "Annulla" to stop it.
class QProgressDialog;
std::unique_ptr<QProgressDialog> makeProgressDialog(QWidget *parent, const QString &title,
                                                    const QString &label, int maximum);

// A white banner across the top of a window: one of our icons and a title beside it.
QWidget *makeBanner(QWidget *parent, const QString &art, const QString &title, int width,
                    int height = 64);

// A yellow frame behind a field, 4 units larger on every side, shown only while the field has
// the focus.
QWidget *makeFocusFrame(QWidget *field, const QString &objectName);

// A link text (Tahoma 14, underlined): dark blue at rest, orange while a mouse button is held
// on it or on its icon.
class LinkLabel : public ClickableLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString &text, QWidget *parent = nullptr);
    // The icon beside the link colours the link too and clicks it.
    void attachIcon(ClickableLabel *icon);
    void setPressedLook(bool pressed);
    bool pressedLook() const { return m_pressed; }

private:
    bool m_pressed = false;
};
