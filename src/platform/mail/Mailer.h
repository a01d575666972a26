#pragma once
// The mailer: sends one e-mail at a time through an SMTP server, with attachments.
//
// Use: set the properties, call PrepareMail (checks them and takes a copy of the message,
// attachments included, so a file that changes afterwards does not change the mail), then
// SendMail, which hands the copy to a worker thread and returns at once. The mailer is Busy
// from SendMail until SendDone arrives, queued on the mailer's thread.
//
// MailServer is "host" or "host:port" (port 25 when none is given; port 465 speaks SMTP over
// TLS, every other port upgrades to TLS when the server offers it). MailAccount and
// MailPassword log in when the account is not empty and the server asks for a log-in. MailTo
// holds one or more recipients separated by ";" or ","; MailFrom the sender. An address may be
// written "Name <user@host>". Attachments are numbered 1 to AttachmentCount.
//
// A send gives up after SendTimeoutMs (60 s), so a server that never answers ends as a failed
// send. Destroying a mailer whose send is still running waits at most CloseWaitMs for it, then
// abandons it, so a hung server never holds up the program's end.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>

namespace mail {

// Everything one send needs, taken by PrepareMail.
struct MailMessage {
    QString url;  // smtp://host:port or smtps://host:port
    QString account;
    QString password;
    QString from;
    QStringList to;
    QString subject;
    QString text;
    struct Attachment {
        QString fileName;
        QString contentType;
        QByteArray bytes;
    };
    QList<Attachment> attachments;
};

class Mailer : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultPort = 25;
    static constexpr int kSendTimeoutMs = 60000;
    static constexpr int kCloseWaitMs = 3000;

    explicit Mailer(QObject* parent = nullptr);
    ~Mailer() override;

    QString MailServer() const { return m_server; }
    void SetMailServer(const QString& server) { m_server = server; }
    QString MailAccount() const { return m_account; }
    void SetMailAccount(const QString& account) { m_account = account; }
    QString MailPassword() const { return m_password; }
    void SetMailPassword(const QString& password) { m_password = password; }
    QString MailTo() const { return m_to; }
    void SetMailTo(const QString& to) { m_to = to; }
    QString MailFrom() const { return m_from; }
    void SetMailFrom(const QString& from) { m_from = from; }
    QString MailSubject() const { return m_subject; }
    void SetMailSubject(const QString& subject) { m_subject = subject; }
    QString MailText() const { return m_text; }
    void SetMailText(const QString& text) { m_text = text; }
    qint32 AttachmentCount() const { return static_cast<qint32>(m_attachments.size()); }
    void SetAttachmentCount(qint32 count);                 // Invalid procedure call when negative
    QString Attachment(qint32 index) const;                // 1..AttachmentCount, else Subscript out of range
    void SetAttachment(qint32 index, const QString& path);

    // Raises Invalid procedure call for an empty recipient or server or a bad port, and File
    // not found for an attachment that cannot be read.
    void PrepareMail();
    // Raises Invalid procedure call without a prepared mail, Device I/O error while busy.
    void SendMail();
    bool Busy() const { return m_busy; }

    // Test seam: shorter time-outs (0 restores the defaults).
    static void SetTimeoutsForTest(int sendTimeoutMs, int closeWaitMs);

signals:
    // The send that SendMail started has ended; error describes a failure.
    void SendDone(bool sent, const QString& error);

private:
    void Finish(bool sent, const QString& error);
    void JoinWorker();

    QString m_server;
    QString m_account;
    QString m_password;
    QString m_to;
    QString m_from;
    QString m_subject;
    QString m_text;
    QStringList m_attachments;
    std::unique_ptr<MailMessage> m_prepared;
    bool m_busy = false;
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_abort;
    std::shared_ptr<std::atomic<bool>> m_done;
};

}  // namespace mail
