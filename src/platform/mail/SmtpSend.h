#pragma once
// One SMTP delivery through libcurl, run on a worker thread: the message as a MIME mail with
// a plain-text part and its attachments, base64 encoded.
#include "platform/mail/Mailer.h"

#include <atomic>

namespace mail {

// Delivers message; returns an empty text when the server took it, else what went wrong.
// Gives up after timeoutMs, or soon after abort becomes true.
QString SendSmtp(const MailMessage& message, int timeoutMs, const std::atomic<bool>& abort);

// The recipients of a MailTo text: separated by ";" or ",", blank ones dropped.
QStringList SplitRecipients(const QString& text);

}  // namespace mail
