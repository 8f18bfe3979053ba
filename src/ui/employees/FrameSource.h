#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

// Where the webcam window's frames come from. A source delivers frames from any thread;
// only the newest one is kept and handed to the user-interface thread by a queued call,
// so the capture thread never waits for the screen and older frames are dropped.
class FrameSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether a camera is there to switch on.
    virtual bool available() const = 0;
    // Switching on a running source, or off a stopped one, changes nothing.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;

    // Thread-safe: keeps the frame as the latest and asks the user-interface thread to take it.
    // Nothing happens while deliveries are closed.
    void deliver(const QImage &frame);
    // Thread-safe: converts and delivers only while deliveries are open, holding them open
    // for the conversion.
    void deliver(const std::function<QImage()> &convert);

protected:
    // Closing waits for a delivery in progress on another thread, so that once it returns no
    // capture thread is inside this object and it can be destroyed.
    void openDeliveries();
    void closeDeliveries();

signals:
    // On the user-interface thread: the newest frame.
    void frameReady(const QImage &frame);
    // The camera stopped by itself (unplugged, failed).
    void failed();

private:
    void takeLatest();
    void keep(const QImage &frame);

    QMutex m_gate;
    bool m_closed = false;
    QMutex m_mutex;
    QImage m_latest;
    std::atomic_bool m_pending{false};
};

// The program's source: the default camera through Qt Multimedia. Tests replace the factory.
using FrameSourceFactory = std::function<std::unique_ptr<FrameSource>()>;
std::unique_ptr<FrameSource> makeFrameSource();
void setFrameSourceFactoryForTesting(FrameSourceFactory factory);
