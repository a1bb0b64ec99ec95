/*
 * Runs one update check as a chain of asynchronous steps. The timer and the menu command both lead
 * to batDauTai, which empties the what's-new file and asks for the version; onReply then asks for
 * the what's-new text, and ketThuc compares versions, reports or starts the updater, and signals
 * the end. A non-null m_reply marks a running fetch and keeps both entries from starting a second
 * one. m_fromMenu decides whether the user is told the outcome.
 */
#include "app/shell/UpdateCheck.h"
#include "shared/util/ThongBao.h"

#include "platform/settings/SettingsFile.h"
#include "platform/ui/Notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <vector>

namespace kp {

namespace {

constexpr const char* kLoiKetNoi = "Có lỗi khi kết nối internet!";
// Both paths begin with a slash and are appended directly to the host, from which host() has
// removed trailing slashes.
constexpr const char* kTepPhienBan = "/sanpham/KelvanePro/KelvanePro.txt";
constexpr const char* kTepWhatsNew = "/sanpham/KelvanePro/Whatnews.txt";
constexpr int kThoiGianCho = 2000; // ms without an answer before a request is given up

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Expects digits only; docPhienBan checks that first. Nine digits give at most 999999999, which
// fits a 32-bit int. An empty part gives none.
std::optional<int> number(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

} // namespace

// The number of parts selects the form: "5" reads as 5, 0, 0; "5.2" as 5, 2, 0; "5.205" as 5, 20,
// 5; but "5.2.5" as 5, 2, 5.
std::optional<PhienBan> docPhienBan(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c != '.' && (c < '0' || c > '9')) return std::nullopt;
    }
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    // Empty parts are kept: "5..2" splits into "5", "" and "2", and the empty one makes number()
    // refuse the text.
    while (true) {
        const std::size_t dot = text.find('.', from);
        parts.push_back(text.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    PhienBan v;
    if (parts.size() == 2) {
        // The display form: the minor number is the first two digits after the point.
        const std::string_view after = parts[1];
        const auto major = number(parts[0]);
        const auto minor = number(after.substr(0, 2));
        // With at most two digits after the point there is no release part, and it counts as 0.
        const auto release = after.size() > 2 ? number(after.substr(2)) : std::optional<int>(0);
        if (!major || !minor || !release) return std::nullopt;
        return PhienBan{*major, *minor, *release};
    }
    if (parts.size() == 1 || parts.size() > 4) {
        if (parts.size() > 4) return std::nullopt;
        const auto major = number(parts[0]);
        if (!major) return std::nullopt;
        v.major = *major;
        return v;
    }
    // The fourth part is checked although its value is dropped, so "5.20.1215." with nothing after
    // the last point is refused. The dereferences below rely on this loop.
    for (const std::string_view p : parts) {
        if (!number(p)) return std::nullopt;
    }
    v.major = *number(parts[0]);
    v.minor = *number(parts[1]);
    v.release = *number(parts[2]);
    return v;
}

// The window becomes the QObject parent and so deletes this object.
UpdateCheck::UpdateCheck(QWidget& window, Where where) : QObject(&window), m_window(window), m_where(std::move(where)) {
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(10000);
    connect(&m_timer, &QTimer::timeout, this, &UpdateCheck::Timer1Timer);
    m_timer.start();
}

UpdateCheck::~UpdateCheck() {
    if (m_reply) {
        // Disconnecting comes first because abort() emits finished, which would otherwise call
        // onReply during destruction.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    delete m_file;
}

std::string UpdateCheck::whatsNewFile() const {
    return (std::filesystem::path(m_where.dataFolder) / "Whatnews.txt").string();
}

std::string UpdateCheck::updaterPath() const {
    return (std::filesystem::path(m_where.programFolder) / "kelvanepro-update").string();
}

std::string UpdateCheck::host() const {
    std::string h = settings::readText("Update/Host").value_or("");
    while (!h.empty() && isBlank(h.back())) h.pop_back();
    while (!h.empty() && isBlank(h.front())) h.erase(h.begin());
    while (!h.empty() && h.back() == '/') h.pop_back();
    if (!h.empty() && h.find("://") == std::string::npos) h = "http://" + h;
    return h;
}

bool UpdateCheck::KiemTraKetNoiInternet() const {
    if (m_probe) return m_probe();
    if (!QNetworkInformation::instance()) QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability)) return true;
    // Only a definite Disconnected counts as offline; an unknown reachability lets the request
    // itself find out.
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void UpdateCheck::Timer1Timer() {
    // The tick after a check by either entry stops the automatic check.
    if (m_daKiemTra) {
        m_timer.stop();
        return;
    }
    // The timer keeps running here, so a host entered later is picked up at a following tick.
    if (busy() || host().empty()) return;
    // Offline: try again at the next tick.
    if (!KiemTraKetNoiInternet()) return;
    batDauTai(false);
}

void UpdateCheck::TBUpdateClick() {
    if (!KiemTraKetNoiInternet()) {
        ui::notifier().warning(kThongBao, kLoiKetNoi);
        return;
    }
    if (busy()) {
        // A check is running already: its outcome is told when it ends.
        m_fromMenu = true;
        return;
    }
    if (host().empty()) {
        ui::notifier().warning(kThongBao, "Chưa có địa chỉ máy chủ cập nhật.");
        return;
    }
    batDauTai(true);
}

bool UpdateCheck::batDauTai(bool fromMenu) {
    m_fromMenu = fromMenu;
    // The host is read once per check, so both requests go to the same server even if the setting
    // changes between them.
    m_host = host();
    // 1. The what's-new file is emptied before anything is fetched.
    QDir().mkpath(QString::fromStdString(m_where.dataFolder));
    delete m_file;
    m_file = new QFile(QString::fromStdString(whatsNewFile()));
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete m_file;
        m_file = nullptr;
        // From the menu the error is shown and m_daKiemTra is left unchanged. The automatic check
        // stays silent, counts as made and reports its end through the signal.
        if (fromMenu) {
            ui::notifier().error(kThongBao, "Không ghi được tệp " + whatsNewFile());
            return false;
        }
        m_daKiemTra = true;
        m_phienBanWeb = "-1";
        emit fetchFinished();
        return false;
    }
    // 2. A check has been made in this run, whatever its outcome.
    m_daKiemTra = true;
    if (!m_net) m_net = new QNetworkAccessManager(this);
    request(Step::Version);
    return true;
}

void UpdateCheck::request(Step step) {
    m_step = step;
    QNetworkRequest r(QUrl(QString::fromStdString(m_host + (step == Step::Version ? kTepPhienBan : kTepWhatsNew))));
    // A timeout reaches onReply as an ordinary reply error.
    r.setTransferTimeout(kThoiGianCho);
    // Redirects are followed, except from https to http.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_net->get(r);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::onReply);
}

void UpdateCheck::onReply() {
    QNetworkReply* reply = m_reply;
    // Cleared before anything else, since request() may store the next reply here. The old reply
    // is deleted later because its own signal is being handled.
    m_reply = nullptr;
    reply->deleteLater();
    // Without an HTTP answer the attribute is empty and reads as 0, which also fails the test for
    // 200.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        ketThuc(false);
        return;
    }
    const QByteArray body = reply->readAll();
    if (m_step == Step::Version) {
        // 3. Only a version number counts; anything else (an error page) is a failed fetch.
        const std::string text = body.toStdString();
        if (!docPhienBan(text)) {
            ketThuc(false);
            return;
        }
        // The server's text is kept as written, apart from outer blanks, for the message and the
        // updater's argument.
        m_phienBanWeb = text;
        while (!m_phienBanWeb.empty() && isBlank(m_phienBanWeb.back())) m_phienBanWeb.pop_back();
        while (!m_phienBanWeb.empty() && isBlank(m_phienBanWeb.front())) m_phienBanWeb.erase(m_phienBanWeb.begin());
        request(Step::WhatsNew);
        return;
    }
    // 4. The what's-new text, byte for byte.
    const bool written = m_file->write(body) == body.size();
    m_file->close();
    // A short write fails the whole check, even though the version was read correctly.
    ketThuc(written);
}

void UpdateCheck::ketThuc(bool ok) {
    if (m_file) {
        m_file->close();
        delete m_file;
        m_file = nullptr;
    }
    if (!ok) m_phienBanWeb = "-1";
    const bool fromMenu = m_fromMenu;
    m_fromMenu = false;
    const auto web = ok ? docPhienBan(m_phienBanWeb) : std::nullopt;
    const auto own = docPhienBan(m_where.programVersion);
    // Compares major, then minor, then release: 5.21.0 is newer than 5.20.1215. If either version
    // is unreadable, nothing counts as newer.
    const bool newer = web && own && *web > *own;
    if (fromMenu) {
        if (!ok) {
            ui::notifier().warning(kThongBao, kLoiKetNoi);
        } else if (!newer) {
            ui::notifier().information(kThongBao, "Bạn đang sử dụng phiên bản mới nhất.");
        } else if (!chayTrinhCapNhat()) {
            ui::notifier().information(kThongBao, "Đã có phiên bản mới " + m_phienBanWeb + ".");
        }
    } else if (newer) {
        // The result is ignored: without an updater the automatic check stays silent.
        chayTrinhCapNhat();
    }
    // Emitted last, when m_phienBanWeb has its final value and busy() is false.
    emit fetchFinished();
}

bool ChayChuongTrinh(const std::string& program, const QStringList& arguments, const std::string& folder) {
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(arguments);
    process.setWorkingDirectory(QString::fromStdString(folder));
    // The null devices keep the child from using this program's standard streams.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool UpdateCheck::chayTrinhCapNhat() {
    const QString updater = QString::fromStdString(updaterPath());
    const QFileInfo info(updater);
    // False lets the menu command announce the new version itself.
    if (!info.isFile() || !info.isExecutable()) return false;
    // A failed start is ignored: the updater exists, and telling the user is its business.
    ChayChuongTrinh(updaterPath(),
                    {QString::fromStdString(m_where.programVersion), QString::fromStdString(m_phienBanWeb),
                     QString::number(m_window.winId())},
                    m_where.programFolder);
    return true;
}

} // namespace kp
