#pragma once
// The TFTP component: sends a local file to a TFTP server (octet mode, the file's own name as
// the remote name) on a worker thread and reports the transfer as queued signals on the
// component's thread:
//   TransferStart, then Transfer(bytes sent so far) as the bytes go out (at most one report
//   every 100 ms, and always one with the full size at the end of a good transfer), then
//   TransferEnd; a failure sends TransferError(code, text) and then TransferEnd as well.
// A local file that cannot be read, or a host the component may not reach, fails the same way
// without a TransferStart. TftpInterrupt stops a transfer at once: nothing more is reported
// for it.
//
// TftpHost is "host" or "host:port" (port 69 when none is given). The cameras of the simulated
// network cannot own port 69 (it is privileged): when the host, with no port or port 69, is a
// simulated camera in upgrade mode, the component sends to the port that camera listens on.
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace tftp {

class TftpClient : public QObject {
    Q_OBJECT
public:
    static constexpr qint32 kActionSend = 2;
    static constexpr int kDefaultPort = 69;
    static constexpr int kFirstAnswerMs = 20000;     // the server must answer the request by then
    static constexpr int kTransferLimitMs = 600000;  // the longest a whole transfer may take
    static constexpr int kReportGapMs = 100;

    explicit TftpClient(QObject* parent = nullptr);
    ~TftpClient() override;

    QString TftpHost() const { return m_host; }
    void SetTftpHost(const QString& host) { m_host = host; }
    QString TftpLocalFile() const { return m_localFile; }
    void SetTftpLocalFile(const QString& file) { m_localFile = file; }
    // 2 while a transfer runs, else 0. Setting 2 starts sending TftpLocalFile to TftpHost;
    // any other value raises Invalid procedure call, as does a start while a transfer runs.
    qint32 TftpAction() const { return m_running ? kActionSend : 0; }
    void SetTftpAction(qint32 action);
    void TftpInterrupt();

    // Test seam: shorter time-outs (0 restores the defaults).
    static void SetTimeoutsForTest(int firstAnswerMs, int transferLimitMs);

signals:
    void TransferStart();
    void Transfer(qint32 bytes);
    void TransferEnd();
    void TransferError(qint32 code, const QString& description);

private:
    struct Target {
        QString url;
        QString error;  // why the transfer cannot start
    };
    Target Resolve() const;
    void StartSend();
    void FailAtStart(const QString& error);
    // Runs on the component's thread after the current events, unless the transfer that asked
    // for it has been interrupted or replaced since.
    void Post(quint64 generation, std::function<void()> report);
    void Ended();
    void JoinWorker();

    QString m_host;
    QString m_localFile;
    bool m_running = false;
    quint64 m_generation = 0;
    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_abort;
};

}  // namespace tftp
