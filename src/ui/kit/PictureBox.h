#pragma once

#include <QImage>
#include <QLabel>

// A picture in a box of fixed size, drawn by the fit rule: larger than the box, it is scaled
// down keeping its proportions; smaller, it keeps its own size; centred either way. The
// picture itself is kept at its own size (that is what is saved and printed).
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // Where the picture is drawn inside the box.
    QRect shownRect() const;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void render();
    QImage m_picture;
};
