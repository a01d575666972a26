#include "util/StdErrorBox.h"

#include "util/RuntimeError.h"

#include <QtDebug>
#include <utility>

namespace {
// A function-local static, so a handler installed during static initialisation is never lost.
StdErrorBoxHandler& Handler() {
    static StdErrorBoxHandler handler;
    return handler;
}
}  // namespace

StdErrorBoxHandler SetStdErrorBoxHandler(StdErrorBoxHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void ReportStdError(const std::exception& e, const QString& procedure) {
    const RuntimeError error = AsRuntimeError(e);
    if (Handler()) {
        Handler()(error, procedure);
        return;
    }
    qWarning().noquote() << procedure << ":" << error.number() << error.description();
}
