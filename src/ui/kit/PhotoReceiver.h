#pragma once

#include <QImage>

// The employee screen, which takes a photo captured with the webcam.
class PhotoReceiver
{
public:
    virtual ~PhotoReceiver() = default;
    virtual void setPhoto(const QImage &photo) = 0;
};
