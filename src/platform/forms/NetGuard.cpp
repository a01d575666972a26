#include "platform/forms/NetGuard.h"

#include <QHostAddress>
#include <atomic>

namespace forms {
namespace {
std::atomic<bool> g_loopbackOnly{false};
}

void SetLoopbackOnly(bool on) { g_loopbackOnly = on; }

bool LoopbackOnly() { return g_loopbackOnly; }

bool HostAllowed(const QString& host) {
    if (!g_loopbackOnly) return true;
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

}  // namespace forms
