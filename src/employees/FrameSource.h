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
    void deliver(const QImage &frame);

signals:
    // On the user-interface thread: the newest frame.
    void frameReady(const QImage &frame);
    // The camera stopped by itself (unplugged, failed).
    void failed();

private:
    void takeLatest();

    QMutex m_mutex;
    QImage m_latest;
    std::atomic_bool m_pending{false};
};

// The program's source: the default camera through Qt Multimedia. Tests replace the factory.
using FrameSourceFactory = std::function<std::unique_ptr<FrameSource>()>;
std::unique_ptr<FrameSource> makeFrameSource();
void setFrameSourceFactoryForTesting(FrameSourceFactory factory);
