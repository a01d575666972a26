#include "platform/mail/SmtpSend.h"

#include <QDateTime>
#include <QRegularExpression>
#include <curl/curl.h>
#include <memory>

namespace mail {
namespace {

// Header values come from settings the operator typed: a line break in them would start a
// header of its own (a "Bcc:" smuggled in through the subject), so every break becomes a blank.
QString oneLine(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

bool isPlainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

int onProgress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

void append(std::unique_ptr<curl_slist, CurlDeleter>& list, const QByteArray& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

void addPart(curl_mime* mime, const QByteArray& data, const char* type, const char* encoder,
             const QByteArray& fileName = {}) {
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_data(part, data.constData(), static_cast<size_t>(data.size()));
    curl_mime_type(part, type);
    curl_mime_encoder(part, encoder);
    if (!fileName.isEmpty()) curl_mime_filename(part, fileName.constData());
}

QString failureText(CURLcode code, const char* detail) {
    const QString what = code == CURLE_OPERATION_TIMEDOUT ? QStringLiteral("the mail server did not answer in time")
                         : code == CURLE_ABORTED_BY_CALLBACK ? QStringLiteral("the send was abandoned")
                                                              : QString::fromUtf8(curl_easy_strerror(code));
    return detail && *detail ? what + QStringLiteral(": ") + QString::fromUtf8(detail).trimmed() : what;
}

// "Name <user@host>" -> "user@host".
QString EnvelopeAddress(const QString& text) {
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = text.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open) return text.mid(open + 1, close - open - 1).trimmed();
    return text.trimmed();
}

// The text as one header line; encoded words (RFC 2047) when it is not plain ASCII.
QByteArray HeaderText(const QString& text) {
    const QString line = oneLine(text);
    if (isPlainAscii(line)) return line.toLatin1();
    // Encoded words of at most 45 bytes of UTF-8 each (60 characters once in base64), never
    // splitting a character.
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qsizetype len = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray bytes = line.mid(i, len).toUtf8();
        i += len - 1;
        if (chunk.size() + bytes.size() > 45) words << std::exchange(chunk, {});
        chunk += bytes;
    }
    if (!chunk.isEmpty()) words << chunk;
    QByteArrayList encoded;
    for (const QByteArray& w : words) encoded << "=?UTF-8?B?" + w.toBase64() + "?=";
    return encoded.join("\r\n ");
}

}  // namespace

QStringList SplitRecipients(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList out;
    for (const QString& part : text.split(separators))
        if (!oneLine(part).trimmed().isEmpty()) out << oneLine(part).trimmed();
    return out;
}

QString SendSmtp(const MailMessage& message, int timeoutMs, const std::atomic<bool>& abort) {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return QStringLiteral("the mail library could not start");
    CURL* c = curl.get();
    char error[CURL_ERROR_SIZE] = {};

    const QByteArray url = message.url.toUtf8();
    const QByteArray from = '<' + EnvelopeAddress(message.from).toUtf8() + '>';
    const QByteArray account = message.account.toUtf8();
    const QByteArray password = message.password.toUtf8();
    std::unique_ptr<curl_slist, CurlDeleter> recipients;
    for (const QString& to : message.to) append(recipients, '<' + EnvelopeAddress(to).toUtf8() + '>');

    std::unique_ptr<curl_slist, CurlDeleter> headers;
    append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    append(headers, "From: " + oneLine(message.from).toUtf8());
    append(headers, "To: " + oneLine(message.to.join(QStringLiteral(", "))).toUtf8());
    append(headers, "Subject: " + HeaderText(message.subject));

    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(c));
    addPart(mime.get(), message.text.toUtf8(), "text/plain; charset=UTF-8", "quoted-printable");
    for (const MailMessage::Attachment& a : message.attachments)
        addPart(mime.get(), a.bytes, a.contentType.toLatin1().constData(), "base64", a.fileName.toUtf8());

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    if (!account.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, account.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) return {};
    // The server's own answer (554, say) tells the operator more than the library's summary.
    long reply = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    const QString text = failureText(code, error);
    return reply >= 400 ? text + QStringLiteral(" (the server answered %1)").arg(reply) : text;
}

}  // namespace mail
