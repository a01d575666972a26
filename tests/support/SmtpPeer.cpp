#include "support/SmtpPeer.h"

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {

const char* const kPython = "/usr/bin/python3";

// Receives mails and saves each as a folder mailN: the envelope, the decoded subject, the
// plain text and every attachment's bytes, name and type. Prints its port once listening.
const char* const kSaverScript = R"PY(
import asyncio, email, email.policy, os, sys
from aiosmtpd.smtp import SMTP

folder = sys.argv[1]

class Saver:
    count = 0
    async def handle_DATA(self, server, session, envelope):
        Saver.count += 1
        base = os.path.join(folder, "mail%d" % Saver.count)
        os.makedirs(base + ".tmp")
        def put(name, data):
            with open(os.path.join(base + ".tmp", name), "wb") as f:
                f.write(data if isinstance(data, bytes) else data.encode("utf-8"))
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        put("from", envelope.mail_from)
        put("rcpt", "\n".join(envelope.rcpt_tos))
        put("subject", str(msg["subject"] or ""))
        put("headers", "\n".join(k.lower() for k in msg.keys()))
        body = msg.get_body(("plain",))
        put("text", body.get_content() if body is not None else "")
        for i, part in enumerate(msg.iter_attachments(), 1):
            put("attachment%d" % i, part.get_payload(decode=True))
            put("attachment%d.name" % i, part.get_filename() or "")
            put("attachment%d.type" % i, part.get_content_type())
        os.rename(base + ".tmp", base)
        return "250 OK"

async def main():
    server = await asyncio.get_running_loop().create_server(lambda: SMTP(Saver()), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()

asyncio.run(main())
)PY";

}  // namespace

SmtpPeer::~SmtpPeer() {
    m_process.kill();
    m_process.waitForFinished(2000);
}

QString SmtpPeer::Missing() {
    if (!QFile::exists(kPython)) return "the system Python (/usr/bin/python3) is not installed";
    if (QProcess::execute(kPython, {"-c", "import aiosmtpd"}) != 0)
        return "the SMTP peer aiosmtpd (Debian python3-aiosmtpd) is not installed";
    return QString();
}

QString SmtpPeer::Start() {
    QFile script(m_dir.filePath("saver.py"));
    if (!script.open(QIODevice::WriteOnly) || script.write(kSaverScript) < 0) return "cannot write the script";
    script.close();
    m_process.start(kPython, {script.fileName(), m_dir.path()});
    if (!m_process.waitForStarted(5000)) return "python did not start";
    while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
    }
    m_port = m_process.readLine().trimmed().toInt();
    return m_port > 0 ? QString() : "no port: " + QString::fromUtf8(m_process.readAllStandardError());
}

bool SmtpPeer::Has(int mail) const { return QDir(Path(mail)).exists(); }

int SmtpPeer::Count() const {
    int n = 0;
    while (Has(n + 1)) ++n;
    return n;
}

QByteArray SmtpPeer::Read(int mail, const QString& name) const {
    QFile f(Path(mail) + "/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString SmtpPeer::Path(int mail) const { return m_dir.filePath(QStringLiteral("mail%1").arg(mail)); }

}  // namespace testsupport
