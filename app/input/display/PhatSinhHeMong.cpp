/*
 * Generates footings and tie beams for one storey by matching node coordinates against the storey
 * level and the axis grid. Both generators turn HSmm into a tolerance of 1/HSmm and end by naming
 * what they made. Footings replace the whole placement list, while tie beams are appended to the
 * model's members, so the two differ in what a second run starts from.
 */
#include "app/input/display/PhatSinhHeMong.h"

#include "shared/naming/DanhTenMong.h"
#include "shared/naming/DanhTenTuDong.h"
#include "shared/naming/TenSauSua.h"

#include <cmath>
#include <cstddef>

namespace kp::input {

namespace {

constexpr const char* kKhongLienKet = "000000";
constexpr const char* kChuaDatTen = "@CHUADATTEN";

// Checked before the storey number is cast to an unsigned index, because a negative number would
// wrap to a huge one.
bool laTang(const Model& m, int tang) { return tang >= 0 && tang < static_cast<int>(m.MangTang.size()); }

// The node of the crossing (x, y) at level z, within `saiSo`; -1 when none. The first in model order.
int nutTaiGiao(const Model& m, double x, double y, double z, double saiSo) {
    for (std::size_t i = 0; i < m.MangNut.size(); ++i) {
        const T3DPoint& n = m.MangNut[i];
        if (std::fabs(n.x - x) <= saiSo && std::fabs(n.y - y) <= saiSo && std::fabs(n.z - z) <= saiSo)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int PhatSinhMong(const Model& model, FoundationLists& foundations, int tang, double HSmm) {
    foundations.DsMangMongDon_Coc.clear();
    // The list is already empty here, so an unusable storey or scale leaves no placements behind.
    // Writing !(HSmm > 0) also turns away NaN, which HSmm <= 0 would let through.
    if (!laTang(model, tang) || !(HSmm > 0)) return 0;
    const double z = model.MangTang[static_cast<std::size_t>(tang)].ToaDo;
    // With HSmm = 1000 the tolerance is 0.001 in model units, so a node at 3.0005 still belongs to
    // a storey at 3.0.
    const double saiSo = 1.0 / HSmm;
    const std::string kieu = foundations.DsMongDon_Coc.empty() ? std::string() : foundations.DsMongDon_Coc[0].Ten;
    for (const T3DPoint& n : model.MangNut) {
        if (n.NutAo || std::fabs(n.z - z) > saiSo || n.DKB == kKhongLienKet) continue;
        TMangMongDon_Coc m;
        m.Ten = n.Ten;
        m.ToaDoX = n.x;
        m.ToaDoY = n.y;
        m.TenMong = "M1";
        m.TenNhom = kChuaDatTen;
        m.KieuMong = kieu;
        foundations.DsMangMongDon_Coc.push_back(m);
    }
    // Runs once the list is complete, and replaces the "M1" label given above as a start value.
    DanhTenMongDon_Coc(model, foundations, -1, HSmm);
    return static_cast<int>(foundations.DsMangMongDon_Coc.size());
}

std::string PhatSinhGiang(Model& model, int tang, double HSmm, ThongSoThanhMoi& thanhMoi, int* soThanh) {
    if (soThanh) *soThanh = 0;
    const TTietDien* giang = nullptr;
    for (const TTietDien& t : model.DsTietDien)
        if (t.GiangMong) {
            giang = &t;
            break;
        }
    // Returns before thanhMoi is touched, so the current new-member values survive a failed run.
    if (!giang) return kChuaCoTietDienGiang;
    // Set before the storey check, so these values change even when the storey or scale is
    // unusable and no member is made. They also have to be in place before noi passes thanhMoi on.
    thanhMoi.TietDienThanhMoi = giang->TenTietDien;
    thanhMoi.SoMatCatThanhMoi = 3;
    if (!laTang(model, tang) || !(HSmm > 0)) return {};
    const double z = model.MangTang[static_cast<std::size_t>(tang)].ToaDo;
    const double saiSo = 1.0 / HSmm;
    int moi = 0;
    // Takes positions in MangNut but stores the node names, which is how members refer to their
    // ends. The member is appended first, because GanParallelVaTinhTrungDiem is given its position
    // in MangThanh.
    auto noi = [&](int a, int b) {
        TGraphLine t;
        t.Ten = ++model.DemThanh;
        t.StartPoint = model.MangNut[static_cast<std::size_t>(a)].Ten;
        t.StopPoint = model.MangNut[static_cast<std::size_t>(b)].Ten;
        t.select = false;
        t.beta = 0;
        t.TT.assign(model.DsTruongHopTai.size(), TTThanh{});
        model.MangThanh.push_back(t);
        GanParallelVaTinhTrungDiem(model, static_cast<int>(model.MangThanh.size()) - 1, HSmm, &thanhMoi);
        ++moi;
    };
    // Along each axis of one direction, walking the axes of the other: every node found joins the one before.
    auto doc = [&](const std::vector<KTrucKT>& truc, const std::vector<KTrucKT>& cat, bool theoX) {
        for (const KTrucKT& a : truc) {
            int truoc = -1;
            for (const KTrucKT& b : cat) {
                const int n = theoX ? nutTaiGiao(model, a.ToaDo, b.ToaDo, z, saiSo)
                                    : nutTaiGiao(model, b.ToaDo, a.ToaDo, z, saiSo);
                // A crossing without a node leaves truoc alone, so the beam spans the gap: nodes
                // at the first and third crossings with none at the second are joined directly.
                if (n < 0) continue;
                if (truoc >= 0) noi(truoc, n);
                truoc = n;
            }
        }
    };
    // The members there already keep their names; only the tie beams are named.
    const TenTruocSua truoc = GhiTenTruocSua(model);
    // Both passes have to come after the name snapshot above, otherwise the new tie beams would
    // count as members that were already there.
    doc(model.MangTrucX, model.MangTrucY, true);
    doc(model.MangTrucY, model.MangTrucX, false);
    DatTenSauSuaCucBo(model, truoc, HSmm, automaticNaming());
    if (soThanh) *soThanh = moi;
    return {};
}

} // namespace kp::input
