#pragma once
// An SMTP server for the mail tests, started by the test on 127.0.0.1: the system Python's
// aiosmtpd, saving every mail it receives as a folder of files.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class SmtpPeer {
public:
    ~SmtpPeer();
    // Why no peer can run here (no system Python, no aiosmtpd), empty when one can.
    static QString Missing();
    // An empty text when it runs, else why not.
    QString Start();
    QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // Mails are numbered from 1 in the order they arrived. Each holds the files "from", "rcpt"
    // (one recipient a line), "subject" (decoded), "headers" (the header names, lower case),
    // "text" (the plain body) and, per attachment n, "attachmentn" (its bytes),
    // "attachmentn.name" and "attachmentn.type".
    bool Has(int mail) const;
    int Count() const;
    QByteArray Read(int mail, const QString& name) const;
    QString Text(int mail, const QString& name) const { return QString::fromUtf8(Read(mail, name)); }

private:
    QString Path(int mail) const;
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

}  // namespace testsupport
