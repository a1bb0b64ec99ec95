#pragma once
// The check for a newer version of the program: once, automatically, at the first tick of `Timer1` (ten
// seconds after the main window was made) that finds the machine online, and on request through the help
// menu. The update host is the setting "Update/Host" (no default: without it nothing is asked). Two plain
// GET requests, each given up after 2000 ms without an answer: the version text
// "/sanpham/KelvanePro/KelvanePro.txt" and the what's-new text "/sanpham/KelvanePro/Whatnews.txt", saved
// byte for byte as "Whatnews.txt" in the user's data folder. Requests never block the window.
//
// The updater "kelvanepro-update" beside the program is started, detached, with no pipes and no shell,
// with the program's version, the server's version and the main window's id, and only when the server
// has a real newer version. Nothing downloaded is ever run. The automatic check never shows anything; the
// menu command always tells the outcome that no updater tells.

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

namespace kp {

// A version as (major, minor, release). A display text "5.201215" reads as 5, 20, 1215 (two digits of
// minor after the point, the rest the release); a dotted "5.20.1215" (optionally with a fourth build
// number, ignored) reads the same.
struct PhienBan {
    int major = 0;
    int minor = 0;
    int release = 0;
    auto operator<=>(const PhienBan&) const = default;
};

// The version of a text that is only digits and points, optionally surrounded by blanks; none otherwise
// (an error page, an empty text, a number too long to hold).
std::optional<PhienBan> docPhienBan(std::string_view text);

// Starts `program` with `arguments` in `folder` without waiting for it: detached, an argument list (no
// shell), no pipes. True when it started.
bool ChayChuongTrinh(const std::string& program, const QStringList& arguments, const std::string& folder);

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    struct Where {
        std::string programFolder;  // holds the updater
        std::string dataFolder;     // receives "Whatnews.txt"
        std::string programVersion; // the display version, "5.201215"
    };
    UpdateCheck(QWidget& window, Where where);
    ~UpdateCheck() override;

    // The timer event: stops the timer once a check has been made; otherwise checks when online.
    void Timer1Timer();
    // The menu command "Kiểm tra phiên bản mới".
    void TBUpdateClick();

    QTimer& Timer1() { return m_timer; }
    bool DaKiemTraCapNhat() const { return m_daKiemTra; }
    const std::string& PhienBanWeb() const { return m_phienBanWeb; }
    bool busy() const { return m_reply != nullptr; }
    std::string whatsNewFile() const;
    std::string updaterPath() const;

    // True when the machine counts as online: Qt's network information when a backend answers, online
    // otherwise. Tests replace the question.
    bool KiemTraKetNoiInternet() const;
    void setConnectivityProbe(std::function<bool()> probe) { m_probe = std::move(probe); }

signals:
    // A fetch has ended, successfully or not.
    void fetchFinished();

private:
    enum class Step { Version, WhatsNew };
    // Starts the fetch; false when it could not start (no host, or the what's-new file not creatable).
    bool batDauTai(bool fromMenu);
    void request(Step step);
    void onReply();
    void ketThuc(bool ok);
    bool chayTrinhCapNhat();
    std::string host() const;

    QWidget& m_window;
    Where m_where;
    QTimer m_timer;
    QNetworkAccessManager* m_net = nullptr;
    QNetworkReply* m_reply = nullptr;
    Step m_step = Step::Version;
    QFile* m_file = nullptr;
    bool m_fromMenu = false;
    bool m_daKiemTra = false;
    std::string m_phienBanWeb;
    std::string m_host;
    std::function<bool()> m_probe;
};

} // namespace kp
