// The diagram box of the member force windows and the joined diagram of one member.

#include "app/view/results/HopBieuDo.h"
#include "shared/util/ThongBao.h"

#include "app/project/io/ProjectTables.h"
#include "app/view/results/ResultGraphics.h"
#include "platform/ui/Notifier.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace kp {

namespace {
// Indexed by Bdnow. The value V picks the entry of NL and also the pair of envelope rows, 2V - 1
// for the maximum and 2V for the minimum. For example Bdnow 5 gives V = 2, so rows 3 and 4 are
// read at NL[2].
constexpr int kViTriToHop[6] = {3, 1, 4, 6, 5, 2}; // place of each component in the envelope order
const QColor kOliu(128, 128, 0);
const QColor kXanh(0, 255, 255);
const QColor kConTro(254, 152, 61);
} // namespace

bool docBieuDoThanh(const ProjectTables& pt, double HSmm, int N, int phantuqr, int Bdnow, bool daoM3,
                    BieuDoThanh& out) {
    // Resetting first means that a failed read leaves only the unused slot 0, so sodiem() is 0 and
    // a box that points at this object draws no stale curve.
    out = {};
    if (N <= 0 || Bdnow < 0 || Bdnow > 5) return false;
    const Model& m = pt.model;
    if (N > static_cast<int>(m.DsTruongHopTai.size()) + 1) return false;
    std::shared_ptr<const TepNoiLuc> docDuoc;
    switch (docTepNoiLuc(m, HSmm, pt.CongTrinh.TepVesk, N, docDuoc)) {
    case KetQuaDocNoiLuc::Ok: break;
    case KetQuaDocNoiLuc::KhongCoTep:
        ui::notifier().error(kThongBao, "Tệp tin nội lực không tồn tại! Vui lòng tính toán trước khi xem thông tin "
                                          "chi tiết nội lực thanh!");
        return false;
    default: return false;
    }
    const TepNoiLuc& tep = *docDuoc;
    // Torsion and moments of the envelope, and M3 when asked, are plotted with the opposite sign.
    const double dau = (daoM3 && Bdnow == 5) || (tep.toHop && Bdnow >= 3) ? -1.0 : 1.0;
    const int V = kViTriToHop[Bdnow];
    bool trongLuot = false;
    double cuoi = 0;
    for (int k = 0; k < tep.soKhoi(); ++k) {
        // The file numbers members from 1 while phantuqr counts from 0. A member that has no block
        // in the file ends in a false result without a message.
        if (tep.tenMe(k) - 1 != phantuqr) {
            if (trongLuot) break; // only the first run of the member's blocks
            continue;
        }
        // Positions in a block count from the start of that block, so later blocks are shifted by
        // the last joined position. If the first block ends at 2.0, a station at 0.5 in the next
        // one is stored as 2.5.
        const double goc = trongLuot ? cuoi : 0;
        trongLuot = true;
        const std::vector<double>& vt = tep.viTri(k);
        const int n = tep.soMC(k);
        // The envelope's minima need the same unused slot 0 as ViTri and gt, otherwise gtMin[i]
        // would belong to another station. It is added once, at the first block, and also makes
        // bao() true.
        if (tep.toHop && out.gtMin.empty()) out.gtMin.push_back(0);
        for (int i = 1; i <= n; ++i) {
            out.ViTri.push_back(goc + vt[static_cast<size_t>(i)]);
            if (tep.toHop) {
                const auto& e = tep.khoiToHop[static_cast<size_t>(k)].nlthmc[static_cast<size_t>(i)];
                out.gt.push_back(dau * e[static_cast<size_t>(2 * V - 1)].NL[static_cast<size_t>(V)]);
                out.gtMin.push_back(dau * e[static_cast<size_t>(2 * V)].NL[static_cast<size_t>(V)]);
            } else {
                out.gt.push_back(dau * tep.khoi[static_cast<size_t>(k)].nlthanh[static_cast<size_t>(Bdnow + 1)][static_cast<size_t>(i)]);
            }
        }
        cuoi = out.ViTri.back();
    }
    return trongLuot;
}

HopBieuDo::HopBieuDo(const char* name, QSize kichThuoc, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMinimumSize(kichThuoc);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without tracking, Qt sends move events only while a button is held, and diChuot would not
    // follow a plain hover.
    setMouseTracking(true);
}

void HopBieuDo::setThanh(const std::string& dau, const std::string& cuoi, double L, double rs, double re) {
    m_dau = dau;
    m_cuoi = cuoi;
    m_L = L;
    m_rs = rs;
    m_re = re;
    update();
}

// Only the pointer is kept, so the caller owns the diagram, must keep it alive while it is set
// here, and has to ask for a repaint after refilling it. Null clears the curves but leaves the
// axis.
void HopBieuDo::setBieuDo(const BieuDoThanh* bd) {
    m_bd = bd;
    update();
}

// Scales the position over the width between the two margins. With a width of 660 and a length of
// 6, sx is 100, so a point at 2.5 lands on x = 30 + 250 = 280. Point 1 is pinned to the margin
// whatever its stored position.
int HopBieuDo::Diemve(int i) const {
    if (!m_bd || i < 1 || i > m_bd->sodiem() || !(m_L > 0)) return -1;
    if (i == 1) return KC;
    const double sx = (width() - 2.0 * KC) / m_L;
    return KC + static_cast<int>(std::lround(m_bd->ViTri[static_cast<size_t>(i)] * sx));
}

void HopBieuDo::setDiemConTro(int i) {
    m_diem = i;
    update();
}

// The box only reports the x under the mouse and does not move its own cursor line; that happens
// when setDiemConTro is called.
void HopBieuDo::mouseMoveEvent(QMouseEvent* e) { emit diChuot(static_cast<int>(e->position().x())); }

void HopBieuDo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int W = width(), H = height(), ytruc = H / 2;
    p.fillRect(rect(), Qt::black);
    p.setPen(kOliu);
    const QFontMetrics fm(p.font());
    const QString dau = QString::fromStdString(m_dau);
    p.drawText(KC - 5 - fm.horizontalAdvance(dau), ytruc - 6, dau);
    p.drawText(W - KC + 5, ytruc - 6, QString::fromStdString(m_cuoi));
    if (!(m_L > 0)) return;
    const double sx = (W - 2.0 * KC) / m_L;
    auto r = [](double v) { return static_cast<int>(std::lround(v)); };
    // The axis, with short gaps at the ends of the rigid zones.
    p.setPen(QPen(Qt::red, 2));
    // Offsets from the left margin to the end of the first rigid zone, the start of the second and
    // the member's end. With sx = 100, L = 6, rs = 0.3 and re = 0.2 they are 30, 580 and 600. A
    // zone that rounds to zero pixels gets no piece of its own.
    const int xs = r(m_rs * sx), xe = r((m_L - m_re) * sx), xl = r(m_L * sx);
    if (xs != 0) p.drawLine(KC + 2, ytruc, KC + xs - 2, ytruc);
    if (xe != xs) p.drawLine(KC + xe, ytruc, KC + xs, ytruc);
    if (xe != xl) p.drawLine(KC + xe + 2, ytruc, KC + xl - 2, ytruc);
    if (m_bd && m_bd->sodiem() > 0) {
        const int n = m_bd->sodiem();
        double lon = 0;
        for (int i = 1; i <= n; ++i) {
            lon = std::max(lon, std::fabs(m_bd->gt[static_cast<size_t>(i)]));
            if (m_bd->bao()) lon = std::max(lon, std::fabs(m_bd->gtMin[static_cast<size_t>(i)]));
        }
        // The largest absolute value of both curves takes 95% of half the height. With H = 200 and
        // a largest value of 50 the scale is 1.9 pixels per unit. An all-zero diagram gets scale
        // 0, which avoids the division and leaves the curve on the axis.
        const double sy = lon > 0 ? H * 0.95 / 2 / lon : 0;
        auto y = [&](double v) { return ytruc - r(v * sy); };
        auto tung = [&](int x, int y1, int y2, const QColor& c) {
            if (y1 == y2) return; // an ordinate of zero length
            p.setPen(QPen(c, 1));
            p.drawLine(x, y1, x, y2);
        };
        auto mauTung = [](double v) { return v >= 0 ? QColor(Qt::red) : QColor(Qt::yellow); };
        // The ordinate of point i: from the axis to the value, or, for the envelope, between the two
        // curves when they differ in sign, else from the axis to the one farther from it.
        auto veTung = [&](int i, const QColor& c) {
            const double a = m_bd->gt[static_cast<size_t>(i)];
            if (!m_bd->bao()) return tung(Diemve(i), ytruc, y(a), c);
            const double b = m_bd->gtMin[static_cast<size_t>(i)];
            if (a * b < 0) return tung(Diemve(i), y(a), y(b), c);
            tung(Diemve(i), ytruc, y(std::fabs(a) >= std::fabs(b) ? a : b), c);
        };
        veTung(1, kXanh);
        for (int i = 2; i <= n; ++i) {
            p.setPen(QPen(kXanh, 1));
            p.drawLine(Diemve(i - 1), y(m_bd->gt[static_cast<size_t>(i - 1)]), Diemve(i), y(m_bd->gt[static_cast<size_t>(i)]));
            if (m_bd->bao())
                p.drawLine(Diemve(i - 1), y(m_bd->gtMin[static_cast<size_t>(i - 1)]), Diemve(i),
                           y(m_bd->gtMin[static_cast<size_t>(i)]));
            veTung(i, mauTung(m_bd->gt[static_cast<size_t>(i)]));
        }
        // Repeats the last ordinate in the outline colour, over the red or yellow one the loop has
        // just drawn there.
        veTung(n, kXanh);
    }
    // conTro() gives 0 when no point is chosen and -1 when the chosen index does not exist in the
    // current diagram, so both cases draw no line.
    if (const int x = conTro(); x > 0) {
        p.setPen(QPen(kConTro, 1));
        p.drawLine(x, 0, x, H);
    }
}

} // namespace kp
