// Support reactions of the current load case: the rows of PhanLucNut drawn as arrows and moment symbols,
// and the reaction references of every load case.

#include "app/view/results/ResultGraphics.h"
#include "shared/util/ThongBao.h"

#include "app/project/io/ProjectTables.h"
#include "app/view/LabelPlacement.h"
#include "shared/model/NameIndex.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "app/view/results/LoadSymbols.h"
#include "app/view/results/MemberLoadMerge.h"
#include "platform/cad/model/Document.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/model/TenGiongNhau.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

namespace kp {

namespace {

// Opens the working database read-only; null (after the layer's own message, or one here) when it cannot.
std::unique_ptr<db::Connection> moCSDL(const std::string& tep) {
    std::error_code ec;
    if (tep.empty() || !std::filesystem::is_regular_file(tep, ec)) {
        ui::notifier().warning(kThongBao, "Không tìm thấy cơ sở dữ liệu làm việc của công trình để đọc phản lực gối.");
        return nullptr;
    }
    try {
        return db::Connection::open(tep, db::OpenMode::ReadOnly);
    } catch (const db::DbError&) {
        return nullptr; // the database layer has shown its message
    }
}

void baoLoiDoc(const std::exception& e) {
    if (dynamic_cast<const db::DbError*>(&e)) return; // shown by the database layer
    ui::notifier().warning(kThongBao, std::string("Không đọc được bảng phản lực PhanLucNut: ") + e.what());
}

// The values of one support's reactions as a small stack of texts beside it ("Fx=1.25", "Fz=-0.5" ...),
// on the right below the node, or wherever the placer finds room.
void veChongPhanLuc(cad::Document& doc, const KieuVeKyHieu& kieu, const KDiem& P, const double (&gt)[6], int tenNut,
                    DatNhanKhongChong& datNhan) {
    static const char* const kTen[6] = {"Fx=", "Fy=", "Fz=", "Mx=", "My=", "Mz="};
    const double hh = kieu.CaoChu * kieu.HSmm;
    double u, w;
    chieuLenMatPhang(kieu.Plane, P, u, w);
    std::vector<cad::Entity*> chong;
    double rong = 0;
    double y = w - 0.5 * hh; // the top of the next line
    for (int b = 0; b < 6; ++b) {
        // Signed in the model's axes: a vertical arrow lies along its column and shows no direction.
        std::string so = ChuoiGiaTriTai(gt[b]);
        if (std::fabs(gt[b]) <= 0.00001 || so == "0") continue;
        if (gt[b] < 0) so = "-" + so;
        cad::Entity& t = doc.addText(kTen[b] + so, {u + 0.5 * hh, y, 0}, hh);
        t.as<cad::TextData>()->vAlign = cad::TextVAlign::Top;
        doc.setLayer(t, "1TEXTNOILUC");
        t.xdata.addInt32("PLNut", tenNut);
        t.xdata.addInt32("KieuPLNut", 234);
        // The line's measured extents start at the top of the line; the next line starts below them.
        const cad::Extents x = doc.extentsOf(t);
        if (!x.isEmpty()) {
            t.as<cad::TextData>()->position.y -= x.max.y - y;
            rong = std::max(rong, x.max.x - x.min.x);
            y -= x.max.y - x.min.y + 0.2 * hh;
        } else {
            y -= 1.4 * hh;
        }
        chong.push_back(&t);
    }
    if (chong.empty()) return;
    const double cao = w - 0.5 * hh - y; // the height of the stack
    // Other places: on the left, then lower down on either side, then above the node.
    const double trai = -(rong + hh);
    std::vector<std::pair<double, double>> dich{{trai, 0}};
    for (int k = 1; k <= 4; ++k) {
        dich.push_back({0, -k * 1.4 * hh});
        dich.push_back({trai, -k * 1.4 * hh});
    }
    // Above the node, rising further while a dimension chain or an axis bubble is in the way.
    const double tren = cao + 1.5 * hh;
    for (int k = 0; k <= 4; ++k) {
        dich.push_back({0, tren + k * 1.4 * hh});
        dich.push_back({trai, tren + k * 1.4 * hh});
    }
    // The same places a text height further out, for a column whose name stands right by it.
    const size_t n = dich.size();
    dich.push_back({hh, 0});
    for (size_t i = 0; i < n; ++i) dich.push_back({dich[i].first + (dich[i].first < 0 ? -hh : hh), dich[i].second});
    const cad::Point3 nut{u, w, 0};
    datNhan.dat(chong, dich, &nut);
}

} // namespace

bool DocPhanLucNut(const std::string& tepCSDL, const std::string& tenTai, std::vector<TPLNut>& rows) {
    rows.clear();
    std::unique_ptr<db::Connection> c = moCSDL(tepCSDL);
    if (!c) return false;
    try {
        db::DataSet ds;
        ds.open(*c, "SELECT TenNut, Fx, Fy, Fz, Mx, My, Mz FROM PhanLucNut WHERE THtai = ? COLLATE VN_NOCASE",
                {tenTai});
        for (; !ds.eof(); ds.next())
            rows.push_back({static_cast<int>(ds.integer("TenNut")), ds.number("Fx"), ds.number("Fy"), ds.number("Fz"),
                            ds.number("Mx"), ds.number("My"), ds.number("Mz")});
        return true;
    } catch (const std::exception& e) {
        rows.clear();
        baoLoiDoc(e);
        return false;
    }
}

bool CapNhatMaxPhanLuc(const std::string& tepCSDL, const Model& m, std::vector<KGTmaxPhanLuc>& ds) {
    ds.resize(m.DsTruongHopTai.size());
    std::unique_ptr<db::Connection> c = moCSDL(tepCSDL);
    if (!c) return false;
    try {
        db::DataSet q;
        // The references are magnitudes, so an all-negative component is scaled by its largest value.
        q.open(*c, "SELECT MIN(THtai) AS THtai, MAX(ABS(Fx)) AS Fx, MAX(ABS(Fy)) AS Fy, MAX(ABS(Fz)) AS Fz, "
                   "MAX(ABS(Mx)) AS Mx, MAX(ABS(My)) AS My, MAX(ABS(Mz)) AS Mz FROM PhanLucNut GROUP BY VN_FOLD(THtai)");
        for (; !q.eof(); q.next()) {
            const std::string ten = q.text("THtai");
            for (size_t i = 0; i < m.DsTruongHopTai.size(); ++i)
                if (TenGiongNhau(m.DsTruongHopTai[i].Tentai, ten)) {
                    ds[i] = {q.number("Fx"), q.number("Fy"), q.number("Fz"), q.number("Mx"), q.number("My"),
                             q.number("Mz")};
                    break;
                }
        }
        return true;
    } catch (const std::exception& e) {
        baoLoiDoc(e);
        return false;
    }
}

void ResultGraphics::DrawJointForce(TDoHoa& doHoa, bool, int, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D,
                                    bool ve2d, bool VeNoiLuc, bool VeTextNL) {
    if (doHoa.HienThiSoDo2D != eTheHienSoDo::ePhanLuc && doHoa.HienThiSoDo3D != eTheHienSoDo::ePhanLuc) return;
    ve2d = ve2d && vd2D && doHoa.HienThiSoDo2D == eTheHienSoDo::ePhanLuc;
    Ve3D = Ve3D && vd3D && doHoa.HienThiSoDo3D == eTheHienSoDo::ePhanLuc;
    // Old value texts go whether texts are wanted now or not.
    XoaNoiLuc(doHoa, vd3D, vd2D, Ve3D, ve2d, true, true);
    ProjectTables& pt = doHoa.project();
    const Model& m = pt.model;
    const int ca = pt.Beside.THTaiHienHanh;
    auto veLai = [&] {
        if (vd3D) vd3D->repaint();
        if (vd2D) vd2D->repaint();
    };
    if (ca < 0 || ca >= static_cast<int>(m.DsTruongHopTai.size())) {
        veLai();
        return;
    }
    const std::string tepCSDL = doHoa.host().TepCSDLLamViec();
    // Scales and rows of one case: the current one.
    if (!CapNhatMaxPhanLuc(tepCSDL, m, m_kq.DsMaxPhanLuc)) {
        veLai();
        return;
    }
    double s[6];
    for (int b = 0; b <= 5; ++b) {
        TinhTyLeBieuDOPL(m_kq, b, ca);
        s[b] = m_kq.TyLeBieuDo * 1000;
    }
    doHoa.Bdnow = 5;
    std::vector<TPLNut> rows;
    if (!DocPhanLucNut(tepCSDL, m.DsTruongHopTai[static_cast<size_t>(ca)].Tentai, rows)) {
        veLai();
        return;
    }
    const double HSmm = doHoa.HS.HSmm;
    const KieuVeKyHieu kieu{doHoa.Cp.Plane, HSmm, pt.CongTrinh.CaoChu};
    const NameIndex nut(m.MangNut);
    // The 2D symbols keep off the axes' bubbles and the dimensions, and the values off everything: the placer
    // reads the drawing before the arrows are drawn and learns them (and the supports' symbols) afterwards.
    std::optional<DatNhanKhongChong> datNhan;
    if (ve2d) datNhan.emplace(vd2D->document(), std::vector<std::string>{"1TEXTNOILUC"});
    const double hh = kieu.CaoChu * HSmm;
    // A 2D arrow whose tail would run into a bubble, a dimension or a level mark is shortened to stop a
    // fraction of a text height before it, but not below twice its head's length: its value is written
    // beside the node, so the length only shows the size roughly while a crossed bubble hides an axis' name.
    auto duoiTrong2D = [&](const KDiem& P, const KDiem& Q) {
        double u1, w1, u2, w2;
        chieuLenMatPhang(kieu.Plane, P, u1, w1);
        chieuLenMatPhang(kieu.Plane, Q, u2, w2);
        const double dai = std::hypot(u2 - u1, w2 - w1);
        if (dai <= 0) return Q;
        const double t = datNhan->chayDenVatCan({u1, w1, 0}, {u2, w2, 0});
        if (t >= 1) return Q;
        const double k = std::min(1.0, std::max(t - 0.3 * hh / dai, 0.5 * HSmm / dai));
        return KDiem{P.x + k * (Q.x - P.x), P.y + k * (Q.y - P.y), P.z + k * (Q.z - P.z)};
    };
    struct Chong {
        KDiem P;
        double gt[6];
        int ten;
    };
    std::vector<Chong> chongs;
    for (const TPLNut& r : rows) {
        const int id = nut(r.TenNut);
        if (id < 0) continue; // a node no longer in the model
        const T3DPoint& n = m.MangNut[static_cast<size_t>(id)];
        if (n.show == 'K') continue;
        const KDiem P{n.x * HSmm, n.y * HSmm, n.z * HSmm};
        const bool trong2D = ve2d && KiemTraNutThuoc2D(doHoa, id);
        const double gt[6] = {r.Fx, r.Fy, r.Fz, r.Mx, r.My, r.Mz};
        for (int b = 0; b < 6; ++b) {
            if (std::fabs(gt[b]) <= 0.00001) continue;
            const bool momen = b >= 3;
            const int truc = b % 3 + 1;
            KDiem Q = P;
            const double dl = (momen ? 1 : -1) * s[b] * gt[b];
            (truc == 1 ? Q.x : truc == 2 ? Q.y : Q.z) += dl;
            if (Ve3D)
                DrawForce(vd3D->document(), kieu, Q, P, momen ? 1 : 0, truc, 0, gt[b], 234, r.TenNut, true, VeNoiLuc,
                          false);
            if (trong2D)
                DrawForce(vd2D->document(), kieu, VeNoiLuc ? duoiTrong2D(P, Q) : Q, P, momen ? 1 : 0, truc, 0, gt[b],
                          234, r.TenNut, false, VeNoiLuc, false);
        }
        if (trong2D && VeTextNL) chongs.push_back({P, {r.Fx, r.Fy, r.Fz, r.Mx, r.My, r.Mz}, r.TenNut});
    }
    if (datNhan && !chongs.empty()) {
        datNhan->giuTrongKhung(DatNhanKhongChong::khungNhin(vd2D->viewport()));
        datNhan->tranhLop("LKCung");
        datNhan->tranhLop("1NOILUC");
        for (const Chong& c : chongs) veChongPhanLuc(vd2D->document(), kieu, c.P, c.gt, c.ten, *datNhan);
    }
    veLai();
}

} // namespace kp
