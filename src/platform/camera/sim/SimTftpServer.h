#pragma once
// The TFTP server of a simulated camera in upgrade mode: takes one firmware image by a write
// request in octet mode (plain 512-byte blocks; request options are ignored, so a client falls
// back to the basic protocol) on the camera's loopback address and an unprivileged port the
// system picks. One transfer at a time; a second request meanwhile is told the server is busy.
// Once the last block is in, the image goes to the handler, queued on the server's thread.
// A transfer that stays silent for kIdleMs is dropped.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <memory>

namespace camsim {

class SimTftpServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kBlockSize = 512;
    static constexpr int kIdleMs = 10000;
    static constexpr qint64 kMaxImageBytes = 64LL * 1024 * 1024;
    using ImageHandler = std::function<void(const QByteArray& image)>;

    explicit SimTftpServer(ImageHandler onImage);
    ~SimTftpServer() override;

    bool Listen(quint32 address);
    // Closes the server for good; an image still on its way is not handed over.
    void Stop();
    quint16 Port() const { return m_listen.localPort(); }

private:
    void ReadRequests();
    void ReadData();
    void Accept(const QByteArray& request, const QHostAddress& peer, quint16 port);
    void TakeBlock(quint16 block, const QByteArray& payload);
    void SendAck(quint16 block);
    void SendError(QUdpSocket& socket, quint16 code, const char* text, const QHostAddress& to, quint16 port);
    void Drop();

    ImageHandler m_onImage;
    QUdpSocket m_listen;
    std::unique_ptr<QUdpSocket> m_transfer;
    QHostAddress m_peer;
    quint16 m_peerPort = 0;
    quint16 m_lastBlock = 0;
    bool m_complete = false;
    QByteArray m_image;
    QTimer m_idle;
};

}  // namespace camsim
