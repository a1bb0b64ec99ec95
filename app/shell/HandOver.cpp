/*
 * Listens on a local socket for messages from other programs of the same user and answers each
 * with a four-byte number. Bytes collect in a buffer per connection until a message is complete;
 * it then joins a queue that is worked off one at a time through the handlers. A connection has a
 * buffer entry only while its message is incomplete, and the idle timer and the reader both rely
 * on this to avoid a second answer. The socket path and the payload decoder are free functions
 * beside the server.
 */
#include "app/shell/HandOver.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace kp {

namespace {

constexpr std::uint32_t kMaxPayload = 1u << 16; // far more than any path needs
constexpr int kIdleMs = 2000;                   // a message that stops arriving for this long is dropped

// Lowest byte first: 01 04 00 00 gives 4 * 256 + 1 = 1025. The caller must have checked that four
// bytes exist from `at`. The cast to unsigned char keeps bytes above 127 from being sign-extended
// into the higher ones.
std::uint32_t readU32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// True when the other end of the connection runs as this user.
bool sameUser(const QLocalSocket& socket) {
    // The kernel supplies these credentials, so the sender cannot choose them. A failed query
    // counts as a different user.
    struct ucred cred {};
    socklen_t length = sizeof cred;
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
    return cred.uid == ::getuid();
}

} // namespace

// The payload is a flag byte, the text and a terminator. A zero flag means UTF-8, anything else
// two-byte units with the low byte first. Fewer than two bytes give no name; exactly two give an
// empty one.
std::optional<std::string> docTenTepTuPhienBanKhac(const QByteArray& payload) {
    const auto cbData = static_cast<std::uint32_t>(payload.size());
    if (cbData < 2) return std::nullopt;
    const char* text = payload.constData() + 1;
    if (payload[0] != 0) {
        // The division also drops the second byte of a wide terminator: flag, "AB" and terminator
        // make 7 bytes, and (7 - 2) / 2 = 2 units.
        const std::uint32_t n = (cbData - 2) / 2;
        QString name;
        name.reserve(static_cast<qsizetype>(n));
        for (std::uint32_t i = 0; i < n; ++i) {
            const auto lo = static_cast<unsigned char>(text[2 * i]);
            const auto hi = static_cast<unsigned char>(text[2 * i + 1]);
            name.append(QChar(static_cast<char16_t>(lo | (hi << 8))));
        }
        return name.toStdString();
    }
    return QString::fromUtf8(text, static_cast<qsizetype>(cbData - 2)).toStdString();
}

// The runtime directory belongs to one user, so a fixed name is enough there. The temporary
// directory is shared, so the user id keeps users apart, as in TzkApp-1000 for id 1000.
std::string duongDanKenhTzkApp() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("TzkApp")).toStdString();
    return QDir(QDir::tempPath()).filePath(QStringLiteral("TzkApp-%1").arg(::getuid())).toStdString();
}

HandOverServer::HandOverServer(const std::string& socketPath, Handlers handlers, QObject* parent)
    : QObject(parent), m_handlers(std::move(handlers)) {
    const QString path = QString::fromStdString(socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Another program of this user may listen there already: it keeps the socket. A socket file that
    // nobody answers on, left by a program that ended without removing it, is taken over.
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool answered = probe.waitForConnected(500);
    probe.abort();
    // Removing the socket file without the probe would cut off a program that is still listening.
    // When one answered, this object stays idle and listening() returns false.
    if (!answered) {
        QLocalServer::removeServer(path);
        m_server->listen(path);
    }
    connect(m_server, &QLocalServer::newConnection, this, &HandOverServer::onNewConnection);
}

HandOverServer::~HandOverServer() {
    if (m_server) m_server->close();
}

bool HandOverServer::listening() const { return m_server && m_server->isListening(); }

void HandOverServer::onNewConnection() {
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!sameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_buffers[socket];
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(kIdleMs);
        // A message that stops short of its length is answered 0.
        connect(idle, &QTimer::timeout, socket, [this, socket] {
            // A complete message has already left the buffers, so the timer does nothing while
            // that message waits in the queue or its handler is asking the user something.
            if (m_buffers.count(socket)) {
                m_buffers.erase(socket);
                answer(socket, 0);
            }
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
            // Restarted on each arrival, so the limit applies to the gap between pieces and not to
            // the whole transfer.
            idle->start();
            onReadyRead(socket);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_buffers.erase(socket);
            socket->deleteLater();
        });
        idle->start();
        // Bytes that came in before readyRead was connected would raise no further signal, so they
        // are read here.
        if (socket->bytesAvailable() > 0) onReadyRead(socket);
    }
}

void HandOverServer::onReadyRead(QLocalSocket* socket) {
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end()) {
        socket->readAll(); // already answered; anything more is ignored
        return;
    }
    QByteArray& b = it->second;
    b += socket->readAll();
    // Too short to tell the kind yet; the bytes stay buffered for the next call. The same holds
    // for the two later length tests.
    if (b.size() < 4) return;
    const std::uint32_t message = readU32(b, 0);
    if (message == WM_USER_1) {
        m_buffers.erase(it);
        m_queue.push_back({socket, message, 0, {}});
        runQueue();
        return;
    }
    if (message != WM_COPYDATA_) {
        m_buffers.erase(it);
        answer(socket, 0);
        return;
    }
    if (b.size() < 12) return;
    const std::uint32_t dwData = readU32(b, 4);
    const std::uint32_t cbData = readU32(b, 8);
    // Tested before the addition below, which could wrap: a length of 0xFFFFFFFF plus 12 would
    // become 11 and look complete. Exactly 65536 is still accepted.
    if (cbData > kMaxPayload) {
        m_buffers.erase(it);
        answer(socket, 0);
        return;
    }
    if (static_cast<std::uint32_t>(b.size()) < 12 + cbData) return;
    // The payload is copied out first because erasing the entry destroys the buffer that `b`
    // refers to.
    Pending p{socket, message, dwData, b.mid(12, static_cast<qsizetype>(cbData))};
    m_buffers.erase(it);
    m_queue.push_back(std::move(p));
    runQueue();
}

void HandOverServer::runQueue() {
    // One message at a time: an open that shows a question runs a nested event loop, and a message that
    // arrives meanwhile waits its turn.
    if (m_running) return;
    // A nested call only leaves its message in the queue; the loop of the outer call picks it up
    // once the current handler returns.
    m_running = true;
    while (!m_queue.empty()) {
        Pending p = std::move(m_queue.front());
        m_queue.pop_front();
        // Zero remains the answer for WM_USER_1 and when no handler is set.
        std::uint32_t result = 0;
        if (p.message == WM_USER_1) {
            if (m_handlers.DuaCuaSoLenTruoc) m_handlers.DuaCuaSoLenTruoc();
        } else if (m_handlers.NhanTepTuPhienBanKhac) {
            result = m_handlers.NhanTepTuPhienBanKhac(p.dwData, p.payload);
        }
        if (p.socket) answer(p.socket, result);
    }
    m_running = false;
}

// Writes the low byte first, matching readU32. The disconnect lets pending bytes go out, and its
// signal then releases the socket.
void HandOverServer::answer(QLocalSocket* socket, std::uint32_t result) {
    char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((result >> (8 * i)) & 0xFF);
    socket->write(bytes, 4);
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace kp
