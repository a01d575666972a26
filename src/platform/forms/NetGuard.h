#pragma once
// Keeps a run on the loopback network. When on (every test run turns it on), the components
// that open real connections (the mailer, the TFTP component) refuse a host that is not a
// loopback address before a single packet leaves, and report it as a failure.
#include <QString>

namespace forms {

void SetLoopbackOnly(bool on);
bool LoopbackOnly();
// True when a connection to host may be opened: always when the guard is off, else only for
// "localhost" and literal addresses in 127.0.0.0/8 or ::1 (a name is never looked up).
bool HostAllowed(const QString& host);

}  // namespace forms
