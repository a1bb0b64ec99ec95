// Support reactions of the current load case: the rows of PhanLucNut drawn as arrows and moment symbols,
// and the reaction references of every load case.

#include "app/view/results/ResultGraphics.h"

#include "app/project/io/ProjectTables.h"
#include "app/view/NameIndex.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "app/view/results/LoadSymbols.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/model/TenGiongNhau.h"

#include <cmath>
#include <filesystem>
#include <memory>

namespace kp {

namespace {

// Opens the working database read-only; null (after the layer's own message, or one here) when it cannot.
std::unique_ptr<db::Connection> moCSDL(const std::string& tep) {
    std::error_code ec;
    if (tep.empty() || !std::filesystem::is_regular_file(tep, ec)) {
        ui::notifier().warning("Thông báo", "Không tìm thấy cơ sở dữ liệu làm việc của công trình để đọc phản lực gối.");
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
    ui::notifier().warning("Thông báo", std::string("Không đọc được bảng phản lực PhanLucNut: ") + e.what());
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
                DrawForce(vd2D->document(), kieu, Q, P, momen ? 1 : 0, truc, 0, gt[b], 234, r.TenNut, false, VeNoiLuc,
                          VeTextNL);
        }
    }
    veLai();
}

} // namespace kp
