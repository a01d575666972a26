#include "platform/camera/sim/SimTftpServer.h"

#include <QNetworkDatagram>
#include <QtEndian>

namespace camsim {
namespace {

enum Opcode : quint16 { opRead = 1, opWrite = 2, opData = 3, opAck = 4, opError = 5 };
enum ErrorCode : quint16 { errUndefined = 0, errAccess = 2, errDiskFull = 3, errIllegal = 4, errUnknownTid = 5 };

quint16 word(const QByteArray& packet, int at) {
    return packet.size() < at + 2 ? 0 : qFromBigEndian<quint16>(packet.constData() + at);
}

QByteArray packet(quint16 opcode, quint16 value) {
    QByteArray p(4, '\0');
    qToBigEndian(opcode, p.data());
    qToBigEndian(value, p.data() + 2);
    return p;
}

}  // namespace

SimTftpServer::SimTftpServer(ImageHandler onImage) : m_onImage(std::move(onImage)) {
    m_idle.setSingleShot(true);
    connect(&m_listen, &QUdpSocket::readyRead, this, &SimTftpServer::ReadRequests);
    connect(&m_idle, &QTimer::timeout, this, &SimTftpServer::Drop);
}

SimTftpServer::~SimTftpServer() = default;

bool SimTftpServer::Listen(quint32 address) { return m_listen.bind(QHostAddress(address), 0); }

void SimTftpServer::Stop() {
    m_onImage = nullptr;
    m_listen.close();
    Drop();
}

void SimTftpServer::ReadRequests() {
    while (m_listen.hasPendingDatagrams()) {
        const QNetworkDatagram d = m_listen.receiveDatagram();
        const QByteArray request = d.data();
        const QHostAddress peer = d.senderAddress();
        const quint16 port = static_cast<quint16>(d.senderPort());
        const quint16 opcode = word(request, 0);
        if (opcode == opRead) SendError(m_listen, errAccess, "The camera only takes images", peer, port);
        else if (opcode != opWrite) SendError(m_listen, errIllegal, "Write requests only", peer, port);
        else if (!m_transfer) Accept(request, peer, port);
        else if (peer == m_peer && port == m_peerPort && !m_complete) SendAck(0);  // the request again
        else SendError(m_listen, errUndefined, "Busy with another transfer", peer, port);
    }
}

void SimTftpServer::Accept(const QByteArray& request, const QHostAddress& peer, quint16 port) {
    // file name NUL mode NUL [option NUL value NUL ...]
    const QList<QByteArray> fields = request.mid(2).split('\0');
    if (fields.size() < 2 || fields.at(0).isEmpty() || fields.at(1).toLower() != "octet")
        return SendError(m_listen, errIllegal, "Octet mode only", peer, port);
    // The answers come from a port of the transfer's own, as the protocol wants.
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(m_listen.localAddress(), 0))
        return SendError(m_listen, errUndefined, "No port for the transfer", peer, port);
    connect(socket.get(), &QUdpSocket::readyRead, this, &SimTftpServer::ReadData);
    m_transfer = std::move(socket);
    m_peer = peer;
    m_peerPort = port;
    m_lastBlock = 0;
    m_complete = false;
    m_image.clear();
    SendAck(0);
}

void SimTftpServer::ReadData() {
    while (m_transfer && m_transfer->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_transfer->receiveDatagram();
        const QByteArray p = d.data();
        if (d.senderAddress() != m_peer || d.senderPort() != m_peerPort) {
            SendError(*m_transfer, errUnknownTid, "Unknown transfer ID", d.senderAddress(),
                      static_cast<quint16>(d.senderPort()));
            continue;
        }
        const quint16 opcode = word(p, 0);
        if (opcode == opError) return Drop();
        if (opcode == opData && p.size() >= 4) TakeBlock(word(p, 2), p.mid(4));
    }
}

void SimTftpServer::TakeBlock(quint16 block, const QByteArray& payload) {
    m_idle.start(kIdleMs);
    // A block the client sends again because our answer was lost gets the answer again.
    if (block == m_lastBlock) return SendAck(block);
    if (m_complete || block != static_cast<quint16>(m_lastBlock + 1)) return;
    if (m_image.size() + payload.size() > kMaxImageBytes) {
        SendError(*m_transfer, errDiskFull, "The image is too large", m_peer, m_peerPort);
        return Drop();
    }
    m_image += payload;
    m_lastBlock = block;
    SendAck(block);
    if (payload.size() == kBlockSize) return;
    m_complete = true;
    QMetaObject::invokeMethod(
        this, [this, image = std::exchange(m_image, {})] {
            if (m_onImage) m_onImage(image);
        }, Qt::QueuedConnection);
}

void SimTftpServer::SendAck(quint16 block) {
    if (m_transfer) m_transfer->writeDatagram(packet(opAck, block), m_peer, m_peerPort);
}

void SimTftpServer::SendError(QUdpSocket& socket, quint16 code, const char* text, const QHostAddress& to,
                              quint16 port) {
    socket.writeDatagram(packet(opError, code) + QByteArray(text) + '\0', to, port);
}

void SimTftpServer::Drop() {
    m_idle.stop();
    if (m_transfer) m_transfer.release()->deleteLater();  // may be inside its own signal
    m_image.clear();
    m_complete = false;
}

}  // namespace camsim
