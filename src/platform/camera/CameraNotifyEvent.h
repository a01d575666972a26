#pragma once
// The four notifications a camera control posts to its notification window, as the window
// messages WM_USER to WM_USER+3 would arrive: queued on the window's thread, with the control's
// NotifyId in wParam and the event code in lParam. Being queued, they are delivered by any
// running event loop, a modal dialog's or a message box's included.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>

namespace camera {

constexpr int WM_USER = 1024;
constexpr int kNotifyRecording = WM_USER;      // recording event, code in lParam
constexpr int kNotifyMotion = WM_USER + 1;     // motion detected
constexpr int kNotifySnapshot = WM_USER + 2;   // snapshot file written
constexpr int kNotifyAlarmMail = WM_USER + 3;  // alarm e-mail due

class CameraNotifyEvent : public QEvent {
public:
    CameraNotifyEvent(int message, qintptr wParam, qintptr lParam)
        : QEvent(Type()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

    // The registered event type of every camera notification.
    static QEvent::Type Type();

    int message() const { return m_message; }
    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }

private:
    int m_message;
    qintptr m_wParam;
    qintptr m_lParam;
};

// Posts one notification to window; nothing when window is null.
void PostCameraNotify(QObject* window, int message, qintptr wParam, qintptr lParam);

// Hands the camera notifications that reach a window to a procedure, the way a window
// procedure installed on the window would: the hook filters CameraNotifyEvents out of the
// window's events and lets every other event through. Removing the hook (destroying it)
// restores the window's own handling. The hook is not owned by the window.
class CameraNotifyHook : public QObject {
public:
    using Procedure = std::function<qintptr(int message, qintptr wParam, qintptr lParam)>;

    CameraNotifyHook(QObject* window, Procedure procedure);
    ~CameraNotifyHook() override;

    QObject* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> m_window;
    Procedure m_procedure;
};

}  // namespace camera
