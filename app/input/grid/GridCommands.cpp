/*
 * Applies a confirmed grid edit to the project tables and gives a generated frame its first
 * sections. The span and storey edits run the same chain: the lists go into the model, taking
 * nodes along on request, then the axes are relabelled, then directions and midpoints are
 * recomputed, and members and groups are renamed last. Both take one millimetre factor from the
 * project before anything changes and raise the modified flag at the end.
 */
#include "app/input/grid/GridCommands.h"

#include "app/input/grid/ApplyGrids.h"
#include "shared/naming/DanhTenMong.h"
#include "shared/naming/DanhTenTuDong.h"
#include "app/project/io/Groups.h"
#include "app/project/io/ProjectReader.h"
#include "shared/util/DonVi.h"
#include "shared/model/TTietDien.h"

namespace kp {

namespace {

double hsmm(const ProjectTables& p) {
    return p.HS.HSmm > 0 ? p.HS.HSmm : HeSoDoiDonViSangMM(p.CongTrinh.DVMoiDai);
}

void danhTenPhanTu(ProjectTables& p, double HSmm) {
    // Done here as well because renaming may be asked for without node moving, and then the
    // callers skip this step.
    GanParallelVaTinhTrungDiem(p.model, -1, HSmm);
    DanhTenTuDong(p.model, 0, true, HSmm);
    p.model.TenThanhDaXoa.clear(); // every member has a name of the grid again; the old names are gone
    DanhTenMongTheoNut(p.model, p.foundations, HSmm);
    LayNhomDamCoBan(p.model, p.groups, false);
    LayNhomCotCoBan(p.model, p.groups);
}

} // namespace

bool SuaLuoiNhipMoHinh(ProjectTables& p, KetQuaLuoiNhip kq, const CaiDatTenTruc& tenTruc) {
    Model& m = p.model;
    const double HSmm = hsmm(p);
    const bool moved = ApDungLuoiNhip(m, std::move(kq.ArrXTam), std::move(kq.ArrYTam), kq.dichChuyenNut);
    p.CongTrinh.TrucKTTheoGridline = static_cast<std::uint8_t>(kq.cheDoTrucKT);
    NapToaDoluoi(m.MangTrucX, m.MangTrucY, m, kq.cheDoTrucKT, kq.danhLaiTenTruc && kq.cheDoTrucKT != 0, HSmm,
                 tenTruc);
    if (kq.dichChuyenNut) GanParallelVaTinhTrungDiem(m, -1, HSmm);
    if (kq.danhLaiTenPhanTu) danhTenPhanTu(p, HSmm);
    // Raised even when the edit changed nothing; LenhSuaLuoiNhip compares the tables afterwards
    // and puts the earlier flag back.
    p.CongTrinhThayDoi = true;
    return moved;
}

bool SuaLuoiTangMoHinh(ProjectTables& p, KetQuaLuoiTang kq, bool danhLaiTenTruc, const CaiDatTenTruc& tenTruc) {
    Model& m = p.model;
    const double HSmm = hsmm(p);
    const bool moved = ApDungLuoiTang(m, std::move(kq.ArrZTam), kq.dichChuyenNut);
    // The storey editor has no axis mode of its own, so the one stored in the project applies;
    // mode 0 turns relabelling off even when it was asked for.
    const int cheDo = p.CongTrinh.TrucKTTheoGridline;
    NapToaDoluoi(m.MangTrucX, m.MangTrucY, m, cheDo, danhLaiTenTruc && cheDo != 0, HSmm, tenTruc);
    if (kq.dichChuyenNut) GanParallelVaTinhTrungDiem(m, -1, HSmm);
    if (kq.danhLaiTenPhanTu) danhTenPhanTu(p, HSmm);
    p.CongTrinhThayDoi = true;
    return moved;
}

void GanTietDienBanDau(Model& model, const std::string& TDCot, const std::string& TDDam, const std::string& TDTam,
                       bool tuTepMau) {
    const int cot = model.LayIDTietDien(TDCot);
    const int dam = model.LayIDTietDien(TDDam);
    const TTietDien* tdCot = cot >= 0 ? &model.DsTietDien[static_cast<std::size_t>(cot)] : nullptr;
    const TTietDien* tdDam = dam >= 0 ? &model.DsTietDien[static_cast<std::size_t>(dam)] : nullptr;
    for (TGraphLine& t : model.MangThanh) {
        if (t.Parallel == 3) {
            // The name is written even when the lookup found nothing; only the offsets tell the
            // two cases apart.
            t.TD = TDCot;
            if (tuTepMau) {
                // A round column's offsets are both half its diameter, whatever width an older file holds.
                t.LechTKTB = tdCot ? BeRongTietDien(*tdCot) / 2 : 0;
                t.CanMatDam = tdCot ? ChieuCaoTietDien(*tdCot) / 2 : 0;
            } else {
                t.LechTKTB = t.CanMatDam = tdCot ? -2.0 : -1.0;
            }
        } else {
            t.TD = TDDam;
            t.CanMatDam = 0;
            // With `tuTepMau`, a found beam section 220 wide gives an offset of 110.
            t.LechTKTB = tuTepMau ? (tdDam ? BeRongTietDien(*tdDam) / 2 : 0) : (tdDam ? -2.0 : -1.0);
        }
    }
    for (TShell& s : model.MangTam) s.TD = TDTam;
}

} // namespace kp
