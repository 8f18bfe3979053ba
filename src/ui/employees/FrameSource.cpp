/*
 * Hands camera frames from a capture thread to the screen's thread, keeping only the newest.
 * Deliveries pass a gate (m_gate, m_closed) that stop and the destructor close. A frame passing
 * the gate is stored in m_latest under m_mutex, and m_pending makes sure one queued takeLatest
 * call at most is outstanding. takeLatest empties the slot and emits frameReady only while the
 * source still runs. CameraFrameSource feeds the default camera through a video sink, and
 * makeFrameSource builds it unless a test factory is set.
 */
#include "FrameSource.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMetaObject>
#include <QVideoFrame>
#include <QVideoSink>

void FrameSource::deliver(const QImage &frame)
{
    QMutexLocker gate(&m_gate);
    if (!m_closed)
        keep(frame);
}

void FrameSource::deliver(const std::function<QImage()> &convert)
{
    QMutexLocker gate(&m_gate);
    // The conversion runs with the gate held, so closeDeliveries waits until it has finished.
    if (!m_closed)
        keep(convert());
}

void FrameSource::openDeliveries()
{
    QMutexLocker gate(&m_gate);
    m_closed = false;
}

void FrameSource::closeDeliveries()
{
    QMutexLocker gate(&m_gate);
    m_closed = true;
}

void FrameSource::keep(const QImage &frame)
{
    {
        QMutexLocker lock(&m_mutex);
        m_latest = frame;
    }
    // exchange returns the old flag, so only the first frame since the last take posts a call. If
    // three frames arrive before the screen's thread runs, one call is queued and it emits only
    // the third frame.
    if (!m_pending.exchange(true))
        QMetaObject::invokeMethod(this, &FrameSource::takeLatest, Qt::QueuedConnection);
}

void FrameSource::takeLatest()
{
    QImage frame;
    {
        QMutexLocker lock(&m_mutex);
        // The flag is cleared under the same mutex as the image, so a frame stored after this
        // block finds the flag clear and posts a new call.
        frame = std::move(m_latest);
        m_latest = QImage();
        m_pending = false;
    }
    // A frame that arrives after the camera was switched off is not shown.
    if (!frame.isNull() && running())
        emit frameReady(frame);
}

namespace {

class CameraFrameSource : public FrameSource
{
public:
    CameraFrameSource()
    {
        m_session.setVideoSink(&m_sink);
        // Converted where the frame arrives; only the picture crosses to the screen's thread.
        connect(&m_sink, &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) {
                    // m_running is read without the gate. deliver checks m_closed again under the
                    // gate, so a frame that arrives while stop is running is dropped.
                    if (m_running)
                        deliver([&frame] { return frame.toImage(); });
                },
                Qt::DirectConnection);
    }
    ~CameraFrameSource() override
    {
        // stop closes deliveries only when the source was running, so the destructor closes them
        // again. Disconnecting afterwards keeps later sink signals away from the lambda that
        // captures this.
        stop();
        closeDeliveries();
        disconnect(&m_sink, nullptr, this, nullptr);
    }

    bool available() const override { return !QMediaDevices::videoInputs().isEmpty(); }
    bool running() const override { return m_running; }

    void start() override
    {
        // Starting a running source, or one with no video input, does nothing.
        if (m_running || !available())
            return;
        m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
        // After a camera error the source stops itself and reports failed.
        connect(m_camera.get(), &QCamera::errorOccurred, this, [this] {
            stop();
            emit failed();
        });
        m_session.setCamera(m_camera.get());
        // Deliveries are opened and the running flag is set before the camera starts, so the first
        // frames are not dropped.
        openDeliveries();
        m_running = true;
        m_camera->start();
    }

    void stop() override
    {
        if (!m_running)
            return;
        // The flag is cleared first so that new sink callbacks skip deliver. closeDeliveries then
        // waits out a delivery already past the check.
        m_running = false;
        closeDeliveries(); // waits for a frame being handed over on the capture thread
        if (m_camera)
            m_camera->stop();
        m_session.setCamera(nullptr);
        m_camera.reset();
    }

private:
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    std::unique_ptr<QCamera> m_camera;
    std::atomic_bool m_running{false};
};

FrameSourceFactory g_factory;

} // namespace

std::unique_ptr<FrameSource> makeFrameSource()
{
    // When a test factory is set, it takes precedence over the camera.
    if (g_factory)
        return g_factory();
    return std::make_unique<CameraFrameSource>();
}

void setFrameSourceFactoryForTesting(FrameSourceFactory factory)
{
    // Passing an empty function brings back the camera source.
    g_factory = std::move(factory);
}
