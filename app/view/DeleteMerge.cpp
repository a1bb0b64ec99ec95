// Deleting the selected members and slabs, and merging selected collinear members into one.

#include "shared/naming/Naming.h"
#include "shared/naming/TenSauSua.h"
#include "shared/util/ThongBao.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/EntityLookup.h"
#include "app/view/KeThuaTam.h"
#include "app/view/XoaThanhMoHinh.h"
#include "shared/geometry/GeometryTests.h"
#include "shared/model/GopTaiThanh.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/ViewHost.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/ui/Notifier.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace kp {

using viewdetail::locVao;

namespace {

// Erases from one document the squares ("TenNut" on layer "Nut") and the selection markers (points on
// "Temp" labelled with the name) of the named nodes, every one of them, in one pass.
void xoaDauNut(cad::Document& doc, const std::unordered_set<int>& ten) {
    if (ten.empty()) return;
    std::unordered_set<std::string> nhan;
    for (int t : ten) nhan.insert(std::to_string(t));
    cad::SelectionSet& set = doc.selectionSet("FILTER1");
    std::vector<cad::Handle> xoa;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (cad::sameName(e.layer, "Nut")) {
            if (const cad::XDataItem* x = e.xdata.find("TenNut"); x && ten.count(x->asInt())) xoa.push_back(e.handle);
        } else if (e.kind() == cad::EntityKind::Point && cad::sameName(e.layer, "Temp") && nhan.count(e.label)) {
            xoa.push_back(e.handle);
        }
    }
    set.assign(std::move(xoa));
    doc.eraseEntities(set);
}

// Erases the entities of `kind` on `layer` whose colour is 3 (the selected ones).
void xoaMauChon(cad::Document& doc, const char* kind, const char* layer) {
    cad::SelectionSet& set = locVao(doc, "FILTER1", {kind}, {layer});
    std::vector<cad::Handle> chon;
    for (cad::Handle h : set.handles())
        if (const cad::Entity* e = doc.find(h); e && e->color == 3) chon.push_back(h);
    set.assign(std::move(chon));
    doc.eraseEntities(set);
}

} // namespace

std::unordered_set<int> XoaThanhChonMoHinh(Model& m) {
    std::unordered_set<int> nutXoa;
    if (m.MangThanh.empty()) return nutXoa;
    // How many member ends name each node, and where each node is: kept current through the deletions.
    std::unordered_map<int, int> dung;
    for (const TGraphLine& t : m.MangThanh) {
        ++dung[t.StartPoint];
        ++dung[t.StopPoint];
    }
    std::unordered_map<int, size_t> viTri;
    for (size_t i = m.MangNut.size(); i-- > 0;) viTri[m.MangNut[i].Ten] = i; // the first of a name wins
    auto xoaNut = [&](int ten) {
        if (m.MangNut.empty()) return;
        const auto it = viTri.find(ten);
        if (it == viTri.end()) return;
        const size_t j = it->second;
        viTri.erase(it);
        nutXoa.insert(ten);
        if (j + 1 != m.MangNut.size()) {
            m.MangNut[j] = std::move(m.MangNut.back());
            if (auto moved = viTri.find(m.MangNut[j].Ten); moved != viTri.end() && moved->second == m.MangNut.size() - 1)
                moved->second = j;
        }
        m.MangNut.pop_back();
    };
    size_t i = 0;
    while (i < m.MangThanh.size()) {
        if (!m.MangThanh[i].select) {
            ++i;
            continue;
        }
        const int A = m.MangThanh[i].StartPoint, B = m.MangThanh[i].StopPoint;
        if (i + 1 != m.MangThanh.size()) m.MangThanh[i] = std::move(m.MangThanh.back());
        m.MangThanh.pop_back();
        --dung[A];
        --dung[B];
        if (m.MangThanh.empty()) {
            // The last member gone takes every node with it.
            for (const T3DPoint& p : m.MangNut) nutXoa.insert(p.Ten);
            m.MangNut.clear();
            viTri.clear();
            continue;
        }
        if (dung[A] <= 0) xoaNut(A);
        if (dung[B] <= 0) xoaNut(B);
    }
    // Name counters fall back to the largest names in use.
    m.DemThanh = 0;
    for (TGraphLine& t : m.MangThanh) {
        m.DemThanh = std::max(m.DemThanh, t.Ten);
        t.select = false;
    }
    m.TenNutLonNhat = 0;
    for (const T3DPoint& p : m.MangNut) m.TenNutLonNhat = std::max(m.TenNutLonNhat, p.Ten);
    return nutXoa;
}

std::string TamAnhHuongKhiXoaThanh(const Model& m, double HSmm) {
    if (m.MangTam.empty() || std::none_of(m.MangThanh.begin(), m.MangThanh.end(), [](const TGraphLine& t) { return t.select; }))
        return {};
    Model sau = m;
    XoaThanhChonMoHinh(sau);
    return TamAnhHuongKhiChiaLai(sau, HSmm);
}

void TDoHoa::XoaPTThanhChon(bool /*XoaNut3D*/) {
    Model& m = m_project.model;
    if (!m.MangThanh.empty()) {
        const std::unordered_set<int> nutXoa = XoaThanhChonMoHinh(m);
        xoaDauNut(m_vd2D.document(), nutXoa);
        xoaDauNut(m_vd3D.document(), nutXoa);
        m_project.CongTrinhThayDoi = true;
    }
    xoaMauChon(m_vd2D.document(), "VDLINE", "Thanh");
    xoaMauChon(m_vd3D.document(), "VDLINE", "Thanh");
    VeToanBoLienKetCung();

    const bool tai3 = HienThiSoDo3D == eTheHienSoDo::eTaiTrong;
    const bool tai2 = HienThiSoDo2D == eTheHienSoDo::eTaiTrong;
    if (tai3 || tai2) {
        const bool chu = HienThi() == eKieuHienThi::eGiaTriTaiTrong;
        const int th = m_host.THTaiHienHanh();
        XoaToanBoTaiTrongNew(&m_vd3D, &m_vd2D, tai3, tai2, true, chu);
        DrawJointLoad(th, -1, &m_vd3D, &m_vd2D, m_host.TyLeTaiTapTrung(), tai3, tai2, true, chu);
        DrawAllFrameLoad(th, true, &m_vd3D, &m_vd2D, m_host.TyLeTaiPhanBo(), tai3, tai2, true);
    }
    m_project.CongTrinhThayDoi = true;
    m_vd2D.repaint();
    m_vd3D.repaint();
}

void TDoHoa::XoaPTTamChon() {
    Model& m = m_project.model;
    if (!m.MangTam.empty()) {
        for (TShell& s : m.MangTam)
            if (s.select) s.kieusan = 3;
        m_project.CongTrinhThayDoi = true;
    }
    xoaMauChon(m_vd2D.document(), "VDPOLYLINE", "Tam");
    xoaMauChon(m_vd3D.document(), "VDPOLYLINE", "Tam");
    m_project.CongTrinhThayDoi = true;
    m_vd2D.repaint();
    m_vd3D.repaint();
}

bool TDoHoa::GopPT() {
    Model& m = m_project.model;
    const auto first = std::find_if(m.MangThanh.begin(), m.MangThanh.end(), [](const TGraphLine& t) { return t.select; });
    if (first == m.MangThanh.end()) return false;
    const size_t f = static_cast<size_t>(first - m.MangThanh.begin());
    const NameIndex nut(m.MangNut);
    const int iS = nut(first->StartPoint), iE = nut(first->StopPoint);
    if (iS < 0 || iE < 0) return false;
    const T3DPoint S = m.MangNut[static_cast<size_t>(iS)];
    const T3DPoint E = m.MangNut[static_cast<size_t>(iE)];

    // Every end of the other selected members must lie on the first member's line, tested on the nodes' own
    // coordinates so that a building at site coordinates merges as it would at the origin. A refusal names
    // the member off the line.
    const double k = HS.HSmm;
    auto ten = [](const TGraphLine& t) { return "thanh " + nhanThanh(t); };
    for (size_t i = f + 1; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        if (!t.select) continue;
        for (int d : {t.StartPoint, t.StopPoint}) {
            const int j = nut(d);
            if (j < 0) return false;
            if (!NamTrenDuongThang(m.MangNut[static_cast<size_t>(j)], S, E, k)) {
                ui::notifier().information(kThongBao, "Không gộp thanh vì " + ten(t) + " không thẳng hàng với " +
                                                          ten(*first) + "; mô hình giữ nguyên như trước khi gộp.");
                return false;
            }
        }
    }

    // The outer ends by their position along the first member's line.
    const double dx = E.x - S.x, dy = E.y - S.y, dz = E.z - S.z;
    auto viTriTren = [&](const T3DPoint& p) { return (p.x - S.x) * dx + (p.y - S.y) * dy + (p.z - S.z) * dz; };
    int L = S.Ten, H = S.Ten;
    double tL = 0, tH = 0;
    auto xet = [&](const T3DPoint& p) {
        const double t = viTriTren(p);
        if (t > tH) {
            tH = t;
            H = p.Ten;
        } else if (t < tL) {
            tL = t;
            L = p.Ten;
        }
    };
    xet(E);
    for (size_t i = f + 1; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        if (!t.select) continue;
        xet(m.MangNut[static_cast<size_t>(nut(t.StartPoint))]);
        xet(m.MangNut[static_cast<size_t>(nut(t.StopPoint))]);
    }

    // Every merged member's loads stay where they act along the merged member; loads that cannot be
    // carried exactly are named and the user decides.
    std::vector<ThanhDuocGop> gop;
    for (size_t i = f; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        if (!t.select) continue;
        gop.push_back({&t, m.MangNut[static_cast<size_t>(nut(t.StartPoint))], m.MangNut[static_cast<size_t>(nut(t.StopPoint))]});
    }
    std::vector<std::string> tenTH;
    for (const TTruonghoptai& c : m.DsTruongHopTai) tenTH.push_back(c.Tentai);
    KetQuaGopTai tai = GopTaiThanh(gop, m.MangNut[static_cast<size_t>(nut(L))], m.MangNut[static_cast<size_t>(nut(H))],
                                   first->beta, tenTH, k);
    if (!tai.khongChinhXac.empty()) {
        std::string t = "Không giữ được đúng vị trí và phương của các tải trọng sau khi gộp thanh:";
        for (const std::string& x : tai.khongChinhXac) t += "\n" + x;
        if (ui::notifier().question(kThongBao, t + "\nBạn có muốn gộp thanh không?", ui::Buttons::YesNo) !=
            ui::Answer::Yes)
            return false;
    }

    const TenTruocSua truoc = GhiTenTruocSua(m); // the members not merged keep their names

    TGraphLine moi = m.MangThanh[f];
    moi.Ten = ++m.DemThanh;
    moi.StartPoint = L;
    moi.StopPoint = H;
    moi.select = false;
    moi.TT = std::move(tai.TT);
    m.MangThanh.push_back(std::move(moi));
    const int id = static_cast<int>(m.MangThanh.size()) - 1;
    m_project.CongTrinhThayDoi = true;
    GanParallelVaTinhTrungDiem(id, false, true);
    if (m_naming) DatTenSauSuaCucBo(m, truoc, k, *m_naming);

    // Drawn in the 2D view when both ends share the plane's fixed coordinate and the high end is on it.
    const T3DPoint& pL = m.MangNut[static_cast<size_t>(nut(L))];
    const T3DPoint& pH = m.MangNut[static_cast<size_t>(nut(H))];
    auto at = [](const auto& list, int i) { return i >= 0 && i < static_cast<int>(list.size()); };
    const double tol = k > 0 ? 1 / k : 0;
    bool trongMat = false;
    if (Cp.Plane == "XY" && at(m.MangTang, Cp.CposZ))
        trongMat = std::fabs(pL.z - pH.z) < tol &&
                   std::fabs(pH.z - m.MangTang[static_cast<size_t>(Cp.CposZ)].ToaDo) < tol;
    else if (Cp.Plane == "XZ" && at(m.MangTrucY, Cp.CposY))
        trongMat = std::fabs(pL.y - pH.y) < tol &&
                   std::fabs(pH.y - m.MangTrucY[static_cast<size_t>(Cp.CposY)].ToaDo) < tol;
    else if (Cp.Plane == "YZ" && at(m.MangTrucX, Cp.CposX))
        trongMat = std::fabs(pL.x - pH.x) < tol &&
                   std::fabs(pH.x - m.MangTrucX[static_cast<size_t>(Cp.CposX)].ToaDo) < tol;
    if (trongMat) {
        DrawOneFrame(m_vd2D, id, true);
        ThayDoiHienThi2D(Cp, false);
    }
    DrawOneFrame(m_vd3D, id, false);
    return true;
}

} // namespace kp
