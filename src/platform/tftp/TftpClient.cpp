#include "platform/tftp/TftpClient.h"

#include "platform/camera/sim/SimulatedNetwork.h"
#include "platform/forms/NetGuard.h"
#include "util/RuntimeError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <curl/curl.h>

namespace tftp {
namespace {

const QString kSource = QStringLiteral("TFTP");

int g_firstAnswerMs = TftpClient::kFirstAnswerMs;
int g_transferLimitMs = TftpClient::kTransferLimitMs;

// What the worker's curl callbacks share with it.
struct Upload {
    std::FILE* file = nullptr;
    qint64 size = 0;
    const std::atomic<bool>* abort = nullptr;
    std::function<void(qint64)> report;  // bytes sent so far
    qint64 reported = 0;  // nothing is reported before the first byte has gone, except at the end
    QElapsedTimer sinceReport;
    ~Upload() {
        if (file) std::fclose(file);
    }
};

size_t readBlock(char* buffer, size_t size, size_t count, void* data) {
    std::FILE* file = static_cast<Upload*>(data)->file;
    const size_t n = std::fread(buffer, size, count, file);
    return n < count && std::ferror(file) ? CURL_READFUNC_ABORT : n * size;
}

int onProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    auto* up = static_cast<Upload*>(data);
    if (up->abort->load()) return 1;
    const qint64 bytes = qMin<qint64>(sent, up->size);
    if (bytes != up->reported && (!up->sinceReport.isValid() || up->sinceReport.elapsed() >= TftpClient::kReportGapMs)) {
        up->reported = bytes;
        up->sinceReport.restart();
        up->report(bytes);
    }
    return 0;
}

// Sends up->file to url; CURLE_OK when the server took all of it.
CURLcode runUpload(const QByteArray& url, Upload* up, int firstAnswerMs, int limitMs, char* error) {
    CURL* c = curl_easy_init();
    if (!c) return CURLE_FAILED_INIT;
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readBlock);
    curl_easy_setopt(c, CURLOPT_READDATA, up);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(up->size));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(firstAnswerMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limitMs));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, up);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(c);
    curl_easy_cleanup(c);
    return code;
}

// Splits "host" or "host:port"; port is 0 when none is given, -1 when it is not a port.
QString splitHost(const QString& text, int& port) {
    const QString t = text.trimmed();
    const qsizetype colon = t.lastIndexOf(QLatin1Char(':'));
    port = 0;
    if (colon < 0 || t.count(QLatin1Char(':')) != 1) return t;
    bool ok = false;
    port = t.mid(colon + 1).toInt(&ok);
    if (!ok || port < 1 || port > 65535) port = -1;
    return t.left(colon);
}

}  // namespace

TftpClient::TftpClient(QObject* parent) : QObject(parent) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(curlReady);
}

TftpClient::~TftpClient() {
    if (m_abort) m_abort->store(true);
    JoinWorker();
}

void TftpClient::SetTimeoutsForTest(int firstAnswerMs, int transferLimitMs) {
    g_firstAnswerMs = firstAnswerMs > 0 ? firstAnswerMs : kFirstAnswerMs;
    g_transferLimitMs = transferLimitMs > 0 ? transferLimitMs : kTransferLimitMs;
}

void TftpClient::SetTftpAction(qint32 action) {
    if (action != kActionSend)
        RaiseError(errInvalidCall, QStringLiteral("TftpAction %1: only 2 (send the local file) is offered").arg(action),
                   kSource);
    if (m_running) RaiseError(errInvalidCall, QStringLiteral("A transfer is already running"), kSource);
    StartSend();
}

void TftpClient::TftpInterrupt() {
    if (m_abort) m_abort->store(true);
    ++m_generation;  // drops whatever the interrupted transfer has still queued
    m_running = false;
}

TftpClient::Target TftpClient::Resolve() const {
    int port = 0;
    const QString host = splitHost(m_host, port);
    if (host.isEmpty() || port < 0) return {{}, QStringLiteral("\"%1\" is not a host or host:port").arg(m_host)};
    if (!forms::HostAllowed(host))
        return {{}, QStringLiteral("Host \"%1\" is outside the loopback network").arg(host)};
    if (port == 0 || port == kDefaultPort) {
        const int simulated = camsim::SimulatedNetwork::Instance().TftpPortAt(host);
        port = simulated > 0 ? simulated : kDefaultPort;
    }
    QUrl url;
    url.setScheme(QStringLiteral("tftp"));
    url.setHost(host);
    url.setPort(port);
    url.setPath('/' + QFileInfo(m_localFile).fileName());
    return {QString::fromLatin1(url.toEncoded()), {}};
}

void TftpClient::StartSend() {
    JoinWorker();
    m_running = true;
    const quint64 generation = ++m_generation;
    const Target target = Resolve();
    if (!target.error.isEmpty()) return FailAtStart(target.error);
    auto up = std::make_shared<Upload>();
    const QFileInfo info(m_localFile);
    if (m_localFile.isEmpty() || !info.isFile() || !(up->file = std::fopen(QFile::encodeName(m_localFile).constData(), "rb")))
        return FailAtStart(QStringLiteral("The local file \"%1\" cannot be read").arg(m_localFile));
    up->size = info.size();
    m_abort = std::make_shared<std::atomic<bool>>(false);
    up->abort = m_abort.get();
    up->report = [this, generation](qint64 bytes) {
        Post(generation, [this, bytes] { emit Transfer(static_cast<qint32>(bytes)); });
    };
    Post(generation, [this] { emit TransferStart(); });
    m_worker = std::thread([this, generation, up, abort = m_abort, url = target.url.toUtf8(),
                            firstAnswer = g_firstAnswerMs, limit = g_transferLimitMs] {
        char error[CURL_ERROR_SIZE] = {};
        const CURLcode code = runUpload(url, up.get(), firstAnswer, limit, error);
        if (abort->load()) return;
        if (code == CURLE_OK) {
            if (up->reported != up->size || up->size == 0) up->report(up->size);
        } else {
            const QString text = *error ? QString::fromUtf8(error) : QString::fromUtf8(curl_easy_strerror(code));
            Post(generation, [this, code, text] { emit TransferError(static_cast<qint32>(code), text); });
        }
        Post(generation, [this] { Ended(); });
    });
}

void TftpClient::FailAtStart(const QString& error) {
    const quint64 generation = m_generation;
    Post(generation, [this, error] { emit TransferError(errFileNotFound, error); });
    Post(generation, [this] { Ended(); });
}

void TftpClient::Post(quint64 generation, std::function<void()> report) {
    // The component outlives its worker (the destructor joins it), so posting to it is safe.
    QMetaObject::invokeMethod(
        this,
        [this, generation, report = std::move(report)] {
            if (generation == m_generation) report();
        },
        Qt::QueuedConnection);
}

void TftpClient::Ended() {
    m_running = false;
    emit TransferEnd();
}

void TftpClient::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
}

}  // namespace tftp
