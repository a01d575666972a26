#include "platform/mail/Mailer.h"

#include "platform/forms/NetGuard.h"
#include "platform/mail/SmtpSend.h"
#include "util/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <curl/curl.h>

namespace mail {
namespace {

const QString kSource = QStringLiteral("Mailer");

int g_sendTimeoutMs = Mailer::kSendTimeoutMs;
int g_closeWaitMs = Mailer::kCloseWaitMs;

// "host" or "host:port" (an IPv6 address in brackets) as an SMTP URL; raises for a bad port.
QString serverUrl(const QString& server, QString& host) {
    QString text = server.trimmed();
    host = text;
    int port = Mailer::kDefaultPort;
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    const bool bracketed = text.startsWith(QLatin1Char('['));
    if (colon > 0 && (bracketed ? text.at(colon - 1) == QLatin1Char(']') : text.count(QLatin1Char(':')) == 1)) {
        bool ok = false;
        port = text.mid(colon + 1).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            RaiseError(errInvalidCall, QStringLiteral("Mail server \"%1\": the port must be 1 to 65535").arg(server),
                       kSource);
        host = text.left(colon);
    }
    if (bracketed) host = host.mid(1, host.size() - 2);
    const QString scheme = port == 465 ? QStringLiteral("smtps") : QStringLiteral("smtp");
    const QString hostPart = host.contains(QLatin1Char(':')) ? '[' + host + ']' : host;
    return QStringLiteral("%1://%2:%3").arg(scheme, hostPart).arg(port);
}

QString contentType(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? QStringLiteral("image/jpeg")
                                                                             : QStringLiteral("application/octet-stream");
}

}  // namespace

Mailer::Mailer(QObject* parent) : QObject(parent) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(curlReady);
}

Mailer::~Mailer() {
    if (!m_worker.joinable()) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_closeWaitMs);
    while (!m_done->load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    m_abort->store(true);
    m_worker.join();
}

void Mailer::SetTimeoutsForTest(int sendTimeoutMs, int closeWaitMs) {
    g_sendTimeoutMs = sendTimeoutMs > 0 ? sendTimeoutMs : kSendTimeoutMs;
    g_closeWaitMs = closeWaitMs > 0 ? closeWaitMs : kCloseWaitMs;
}

void Mailer::SetAttachmentCount(qint32 count) {
    if (count < 0) RaiseError(errInvalidCall, QStringLiteral("AttachmentCount cannot be negative"), kSource);
    m_attachments.resize(count);
}

QString Mailer::Attachment(qint32 index) const {
    if (index < 1 || index > m_attachments.size())
        RaiseError(errSubscript, QStringLiteral("Attachment %1 of %2").arg(index).arg(m_attachments.size()), kSource);
    return m_attachments.at(index - 1);
}

void Mailer::SetAttachment(qint32 index, const QString& path) {
    (void)Attachment(index);  // the range check
    m_attachments[index - 1] = path;
}

void Mailer::PrepareMail() {
    m_prepared.reset();  // a failed preparation must not leave the previous mail to be sent
    auto message = std::make_unique<MailMessage>();
    message->to = SplitRecipients(m_to);
    if (message->to.isEmpty()) RaiseError(errInvalidCall, QStringLiteral("The mail has no recipient"), kSource);
    if (m_server.trimmed().isEmpty()) RaiseError(errInvalidCall, QStringLiteral("No mail server is set"), kSource);
    QString host;
    message->url = serverUrl(m_server, host);
    if (!forms::HostAllowed(host))
        RaiseError(errPermissionDenied, QStringLiteral("Mail server \"%1\" is outside the loopback network").arg(host),
                   kSource);
    for (const QString& path : std::as_const(m_attachments)) {
        QFile file(path);
        if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            RaiseError(errFileNotFound, QStringLiteral("Attachment \"%1\" cannot be read").arg(path), kSource);
        message->attachments.append({QFileInfo(path).fileName(), contentType(path), file.readAll()});
    }
    message->account = m_account;
    message->password = m_password;
    message->from = m_from;
    message->subject = m_subject;
    message->text = m_text;
    m_prepared = std::move(message);
}

void Mailer::SendMail() {
    if (m_busy) RaiseError(errDeviceIO, QStringLiteral("The mailer is still sending the previous mail"), kSource);
    if (!m_prepared) RaiseError(errInvalidCall, QStringLiteral("SendMail needs PrepareMail first"), kSource);
    JoinWorker();
    m_busy = true;
    std::shared_ptr<const MailMessage> message(m_prepared.release());
    m_abort = std::make_shared<std::atomic<bool>>(false);
    m_done = std::make_shared<std::atomic<bool>>(false);
    m_worker = std::thread([this, message, abort = m_abort, done = m_done, timeout = g_sendTimeoutMs] {
        const QString error = SendSmtp(*message, timeout, *abort);
        // The mailer lives until this thread is joined, so posting to it is safe; a mailer
        // that is being destroyed drops the posted result with its other events.
        if (!abort->load())
            QMetaObject::invokeMethod(this, [this, error] { Finish(error.isEmpty(), error); }, Qt::QueuedConnection);
        done->store(true);
    });
}

void Mailer::Finish(bool sent, const QString& error) {
    JoinWorker();
    m_busy = false;
    emit SendDone(sent, error);
}

void Mailer::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
}

}  // namespace mail
