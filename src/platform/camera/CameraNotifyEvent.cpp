#include "platform/camera/CameraNotifyEvent.h"

#include <QCoreApplication>

namespace camera {

QEvent::Type CameraNotifyEvent::Type() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostCameraNotify(QObject* window, int message, qintptr wParam, qintptr lParam) {
    if (window) QCoreApplication::postEvent(window, new CameraNotifyEvent(message, wParam, lParam));
}

CameraNotifyHook::CameraNotifyHook(QObject* window, Procedure procedure)
    : m_window(window), m_procedure(std::move(procedure)) {
    if (m_window) m_window->installEventFilter(this);
}

CameraNotifyHook::~CameraNotifyHook() {
    if (m_window) m_window->removeEventFilter(this);
}

bool CameraNotifyHook::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || event->type() != CameraNotifyEvent::Type()) return false;
    const auto* n = static_cast<CameraNotifyEvent*>(event);
    if (m_procedure) m_procedure(n->message(), n->wParam(), n->lParam());
    return true;
}

}  // namespace camera
