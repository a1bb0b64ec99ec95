#pragma once
// Hand-over from another program of the same user: the main window listens on a local socket named
// after its window class "TzkApp" and the user (in the user's runtime folder), reachable by that user only.
//
// One message per connection. It starts with the 4-byte message number, little-endian:
// - 0x004A (a project to open): then `dwData` and `cbData` (4 bytes each, little-endian) and `cbData`
//   bytes of payload: a flag byte (non-zero: UTF-16 little-endian text follows, zero: 8-bit UTF-8 text),
//   the file name, and one terminating character of the text's width that is counted but never read. A
//   name of n characters is sent with `cbData` 2n + 3 (UTF-16) or n + 2 (8-bit). Another `dwData` than
//   0xDE1F1DAB, a payload shorter than two bytes, or fewer bytes than `cbData` arriving, gives result 0;
//   otherwise the name goes to the open path and the result 1 is sent once the open has finished.
// - 0x0401 (come to the front): the result is 0.
// The answer is the 4-byte result, little-endian; then the program closes the connection. Messages are
// handled one at a time, in the order they arrive, on the interface thread. A connection of another user
// is dropped unanswered.

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace kp {

inline constexpr std::uint32_t WM_COPYDATA_ = 0x004A;
inline constexpr std::uint32_t WM_USER_1 = 0x0401;
inline constexpr std::uint32_t kMaTepTuPhienBanKhac = 0xDE1F1DAB;

// The file name of a 0x004A payload of `cbData` bytes (all of them there); none when the payload is too
// short to hold the flag and the terminator.
std::optional<std::string> docTenTepTuPhienBanKhac(const QByteArray& payload);

// The socket path of this user: "<runtime folder>/TzkApp", or "<temporary folder>/TzkApp-<user id>"
// when the system gives no runtime folder.
std::string duongDanKenhTzkApp();

class HandOverServer : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        // 0x004A: `dwData` and the payload of `cbData` bytes; returns the message result.
        std::function<std::uint32_t(std::uint32_t dwData, const QByteArray& payload)> NhanTepTuPhienBanKhac;
        std::function<void()> DuaCuaSoLenTruoc; // 0x0401
    };
    HandOverServer(const std::string& socketPath, Handlers handlers, QObject* parent = nullptr);
    ~HandOverServer() override;

    // True when this program listens (the first program does; a later one finds it answering).
    bool listening() const;

private:
    struct Pending {
        QPointer<QLocalSocket> socket;
        std::uint32_t message = 0;
        std::uint32_t dwData = 0;
        QByteArray payload;
    };
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    void answer(QLocalSocket* socket, std::uint32_t result);
    void runQueue();

    QLocalServer* m_server = nullptr;
    Handlers m_handlers;
    std::map<QLocalSocket*, QByteArray> m_buffers;
    std::deque<Pending> m_queue;
    bool m_running = false;
};

} // namespace kp
