/*
 * Turns bay and storey counts, or grids already edited, into a complete frame model.
 * KhoiTaoSoDoMoHinh drives the work: it settles the counts, refuses a model that is too large
 * before touching anything, fills the axis and storey arrays, and lets Generator lay nodes on them
 * and join the nodes into members. Members refer to nodes by number, so the node order fixed in
 * nodes() is what both member layouts compute with. Totals, counters and names are derived last,
 * from the finished arrays.
 */
#include "app/input/grid/KhoiTaoSoDo.h"

#include "shared/naming/DanhTenTuDong.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/DonVi.h"

#include <algorithm>

namespace kp {

ThamSoLuoi ApDungQuyTacThamSo(ThamSoLuoi p) {
    if (p.Lx < 0.001) p.nX = 0;
    if (p.Ly < 0.001) p.nY = 0;
    // A height of exactly 0.001 meets none of these conditions, so the storey count is then kept.
    if (p.h1 < 0.001 && p.hd > 0.001) p.nT = 0;
    else if (p.hd < 0.001 && p.h1 > 0.001) p.nT = 1;
    else if (p.hd < 0.001 && p.h1 < 0.001) p.nT = 0;
    return p;
}

LoiLuoi KiemTraTongLuoi(const ThamSoLuoi& p, bool daSuaNhip, bool daSuaTang, double lonNhat, const std::string& donVi) {
    const auto vuot = [&](const char* ten, double v, int o) {
        return LoiLuoi{std::string(ten) + " (" + SoSangChuoi(3, v) + " " + donVi + ") phải nhỏ hơn hoặc bằng " +
                           SoSangChuoi(0, lonNhat) + " " + donVi,
                       o};
    };
    if (!daSuaNhip) {
        // Written as a negated comparison so that a NaN length is refused too.
        if (const double x = p.nX * p.Lx; !(x <= lonNhat)) return vuot("Chiều dài công trình theo trục X", x, 0);
        if (const double y = p.nY * p.Ly; !(y <= lonNhat)) return vuot("Chiều dài công trình theo trục Y", y, 1);
    }
    if (!daSuaTang && p.nT > 0) {
        if (p.nT > MaxStoreys)
            return {"Tổng số tầng phải từ 0 đến " + std::to_string(MaxStoreys), 3};
        // Heights 4 and 3 with five storeys put the top at 4 + 4 * 3 = 16; a single storey reaches
        // just h1.
        if (const double dinh = p.h1 + (p.nT - 1) * p.hd; !(dinh <= lonNhat))
            return vuot("Cao độ đỉnh công trình", dinh, 2);
    }
    return {};
}

std::vector<KTrucKT> TaoTrucTuSoBuoc(int n, double L, std::string_view batDau, bool tangDan) {
    // A negative count is taken as 0, so there is at least one axis, at coordinate 0.
    std::vector<KTrucKT> truc(static_cast<std::size_t>(std::max(n, 0)) + 1);
    const int N = static_cast<int>(truc.size());
    for (int i = 0; i < N; ++i) {
        KTrucKT& t = truc[i];
        t.ID = i + 1;
        t.TenKT = TenTrucTheoQuyTac(batDau, tangDan, i, N);
        t.ToaDo = i * L;
        t.KhoangCach = L;
        t.TrucChinh = true;
        t.HienThi = true;
        t.TraiDuoi = true;
        t.Mau = 8;
    }
    return truc;
}

std::vector<KTang> TaoTangTuSoTang(int nT, double h1, double hd) {
    std::vector<KTang> tang(static_cast<std::size_t>(std::max(nT, 0)) + 1);
    for (int i = 0; i < static_cast<int>(tang.size()); ++i) {
        KTang& t = tang[i];
        t.ID = i + 1;
        t.TenTang = i == 0 ? "Móng" : "Tầng " + std::to_string(i);
        // With h1 = 4, hd = 3 and three storeys the levels are 0, 4, 7, 10. The height of each
        // entry reaches up to the next level, which is why the base carries h1.
        t.ToaDo = i == 0 ? 0.0 : h1 + (i - 1) * hd;
        t.ChieuCao = i == 0 ? h1 : hd;
        t.HienThi = true;
        t.TrucChinh = true;
    }
    return tang;
}

std::int64_t SoNutCuaLuoi(std::int64_t nX, std::int64_t nY, std::int64_t nT) {
    // An edited grid with an empty array arrives here as -1 and counts as no nodes.
    if (nX < 0 || nY < 0 || nT < 0) return 0;
    // Each factor is below 2^31, so two products stay in range; stop early past the limit.
    const std::int64_t plan = (nX + 1) * (nY + 1);
    // Not the full node count, but already over the limit, which is all the caller compares.
    if (plan > kSoNutToiDa) return plan;
    return plan * (nT + 1);
}

namespace {

// Nodes and members of the grid. Node names run from 1 in array order, so node name n sits at n - 1.
class Generator {
public:
    // P is the number of nodes on one level, so adding P to a node number gives the node directly
    // above.
    Generator(Model& m, int nX, int nY, int nT) : m(m), nX(nX), nY(nY), nT(nT), P((nX + 1) * (nY + 1)) {}

    // The axis and storey arrays must already hold nX + 1, nY + 1 and nT + 1 entries. X runs
    // fastest, then Y, then the level: with nX = 2 and nY = 1, P is 6 and the first node of the
    // second row on level 1 is 10.
    void nodes() {
        m.MangNut.clear();
        m.MangNut.reserve(static_cast<std::size_t>(P) * (nT + 1));
        int ten = 0;
        for (int k = 0; k <= nT; ++k) {
            for (int j = 0; j <= nY; ++j) {
                for (int i = 0; i <= nX; ++i) {
                    T3DPoint n;
                    n.Ten = ++ten;
                    n.x = m.MangTrucX[i].ToaDo;
                    n.y = m.MangTrucY[j].ToaDo;
                    n.z = m.MangTang[k].ToaDo;
                    n.DKB = k == 0 ? "111111" : T3DPoint::TuDo;
                    m.MangNut.push_back(std::move(n));
                }
            }
        }
    }

    // Beams start at level 1, so the base gets none. With nX = 2 and nY = 1, level 1 has base 6: X
    // beams 7-8 and 8-9 in the first row, and the first Y beam 7-10.
    void membersSplit() {
        for (int s = 1; s <= nT; ++s) {
            const int base = s * P;
            for (int j = 0; j <= nY; ++j)
                for (int i = 1; i <= nX; ++i) add(base + j * (nX + 1) + i, base + j * (nX + 1) + i + 1);
            for (int i = 0; i <= nX; ++i)
                for (int j = 1; j <= nY; ++j) {
                    const int a = base + (j - 1) * (nX + 1) + i + 1;
                    add(a, a + nX + 1);
                }
        }
        for (int n = 1; n <= P; ++n)
            for (int s = 1; s <= nT; ++s) add((s - 1) * P + n, s * P + n);
    }

    // One member per grid line from end to end: with nX = 2 and nY = 1, level 1 gets 7-9 along X
    // and 7-10 along Y. A direction without bays gives equal ends, which add() drops.
    void membersWhole() {
        for (int s = 1; s <= nT; ++s) {
            const int base = s * P;
            for (int j = 0; j <= nY; ++j) {
                const int a = base + j * (nX + 1) + 1;
                add(a, a + nX);
            }
            for (int i = 0; i <= nX; ++i) {
                const int a = base + i + 1;
                add(a, a + (nX + 1) * nY);
            }
        }
        for (int n = 1; n <= P; ++n) add(n, nT * P + n);
    }

private:
    // Needs nodes() to have run, since a node number is looked up as index + 1.
    void add(int a, int b) {
        if (a == b) return;
        const T3DPoint& p1 = m.MangNut[a - 1];
        const T3DPoint& p2 = m.MangNut[b - 1];
        TGraphLine t;
        t.Ten = static_cast<int>(m.MangThanh.size()) + 1;
        t.StartPoint = a;
        t.StopPoint = b;
        // Exact comparison works because nodes on one axis or level copy the same stored
        // coordinate. X is tested first, so a line of zero length counts as direction 1.
        if (p1.y == p2.y && p1.z == p2.z) t.Parallel = 1;
        else if (p1.x == p2.x && p1.z == p2.z) t.Parallel = 2;
        else if (p1.x == p2.x && p1.y == p2.y) t.Parallel = 3;
        else t.Parallel = 0;
        t.xm = (p1.x + p2.x) / 2;
        t.ym = (p1.y + p2.y) / 2;
        t.zm = (p1.z + p2.z) / 2;
        m.MangThanh.push_back(std::move(t));
    }

    Model& m;
    const int nX, nY, nT, P;
};

// Looking at the two ends is enough for a list in coordinate order; a single axis is flat as well.
bool flat(const std::vector<KTrucKT>& t) { return t.empty() || t.front().ToaDo == t.back().ToaDo; }

} // namespace

bool KhoiTaoSoDoMoHinh(ProjectTables& p, const TuyChonSinhSoDo& o, std::string& loi) {
    const ThamSoLuoi ts = ApDungQuyTacThamSo(o.thamSo);
    Model& m = p.model;

    // Counts first, so that a refused model leaves everything as it was.
    const std::int64_t nX = o.daSuaLuoiNhip ? static_cast<std::int64_t>(m.MangTrucX.size()) - 1 : ts.nX;
    const std::int64_t nY = o.daSuaLuoiNhip ? static_cast<std::int64_t>(m.MangTrucY.size()) - 1 : ts.nY;
    const std::int64_t nT = o.daSuaLuoiTang ? static_cast<std::int64_t>(m.MangTang.size()) - 1 : ts.nT;
    // Without members no nodes are made, so the largest single count is limited instead; the bound
    // is >= because n bays need n + 1 axes.
    const bool quaLon = o.thanhVaLuoi ? SoNutCuaLuoi(nX, nY, nT) > kSoNutToiDa
                                      : std::max({nX, nY, nT}) >= kSoNutToiDa;
    if (quaLon) {
        loi = "Sơ đồ có quá nhiều nút (nhiều hơn " + std::to_string(kSoNutToiDa) +
              "), vui lòng giảm số bước hoặc số tầng";
        return false;
    }

    TCongtrinh& ct = p.CongTrinh;
    m.MangNut.clear();
    m.MangThanh.clear();
    m.MangTam.clear();
    if (!o.daSuaLuoiNhip) {
        m.MangTrucX = TaoTrucTuSoBuoc(ts.nX, ts.Lx, o.tenTruc.TenTrucXBatDau, o.tenTruc.TrucXTangDan);
        m.MangTrucY = TaoTrucTuSoBuoc(ts.nY, ts.Ly, o.tenTruc.TenTrucYBatDau, o.tenTruc.TrucYTangDan);
    }
    if (!o.daSuaLuoiTang) m.MangTang = TaoTangTuSoTang(ts.nT, ts.h1, ts.hd);
    // Stays 1 unless edited axes bring their own mode in members-and-grid mode below.
    ct.TrucKTTheoGridline = 1;

    const std::string dvDai = ct.DVMoiDai;
    p.HS.HSmm = HeSoDoiDonViSangMM(dvDai);
    ct.CaoChu = HeSoDoiMMSangDonVi(dvDai) * o.TextHeight;
    const bool phang = flat(m.MangTrucX) || flat(m.MangTrucY) || m.MangTang.empty() ||
                       m.MangTang.front().ToaDo == m.MangTang.back().ToaDo;
    ct.KieuBaiToan = phang ? "P" : "KG";

    // An empty edited array gives a count of -1; the generator is then skipped and the model has
    // no nodes.
    if (o.thanhVaLuoi && nX >= 0 && nY >= 0 && nT >= 0) {
        Generator g(m, static_cast<int>(nX), static_cast<int>(nY), static_cast<int>(nT));
        g.nodes();
        // At most one X beam, one Y beam and one column end at each node, so three per node is an
        // upper bound; the surplus is released afterwards.
        m.MangThanh.reserve(m.MangNut.size() * 3);
        if (o.chiaCat) g.membersSplit();
        else g.membersWhole();
        m.MangThanh.shrink_to_fit();
    }
    // Has to follow the generation, as the load slots belong to the nodes and members just made.
    m.capNhatSoTruongHopTai();

    ct.SoThanh = static_cast<int>(m.MangThanh.size());
    ct.SoNut = static_cast<int>(m.MangNut.size());
    ct.SoTam = 0;
    ct.SoToHop = 0;
    // Names were given in rising order, so the last element holds the largest.
    m.TenNutLonNhat = m.MangNut.empty() ? 0 : m.MangNut.back().Ten;
    m.DemThanh = m.MangThanh.empty() ? 0 : m.MangThanh.back().Ten;
    m.DemTam = 0;

    if (o.thanhVaLuoi) {
        if (o.daSuaLuoiNhip) {
            ct.TrucKTTheoGridline = static_cast<std::uint8_t>(o.cheDoTrucKT);
            NapToaDoluoi(m.MangTrucX, m.MangTrucY, m, o.cheDoTrucKT, o.danhLaiTenTruc, p.HS.HSmm, o.tenTruc);
        } else {
            NapToaDoluoi(m.MangTrucX, m.MangTrucY, m, 1, true, p.HS.HSmm, o.tenTruc);
        }
        // Comes after the axes have their final kinds and names, the same order as in the grid
        // edit commands.
        DanhTenTuDong(m, 0, true, p.HS.HSmm);
    }
    return true;
}

} // namespace kp
