/*
 * Carries out the beam commands on the project tables: it stores how beams stand on their axes,
 * lists beams for choosing, runs the automatic bar arrangement of a storey and builds the beam
 * copies for the schedule. Records are joined by name, and DuLieuDamLT is indexed by storey. For
 * an arrangement the chosen names are turned into indices, the dialog values go into each beam,
 * and the library then arranges that beam.
 */
#include "app/reinforcement/LenhDam.h"

#include "app/reinforcement/StoredDesign.h"
#include "drawing/Norvikcad.h"
#include "platform/ui/Notifier.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace kp {

int apDungCanChinhDam(Model& model, const CanChinhDam& c) {
    int n = 0;
    for (TGraphLine& t : model.MangThanh) {
        if (!t.select || t.Parallel == 3) continue;
        // Written whatever the section, so every selected non-vertical member counts, even one
        // whose LechTKTB is left alone below because its section is unknown.
        t.CanMatDam = c.CanMatDam;
        const bool coTietDien = model.LayIDTietDien(t.TD) >= 0;
        switch (c.b1) {
        case KieuCanChinh::DungTam:
            if (coTietDien) t.LechTKTB = MaDungTam;
            break;
        case KieuCanChinh::MepTruoc:
            t.LechTKTB = MaCanMepTruoc;
            break;
        case KieuCanChinh::MepSau:
            if (coTietDien) t.LechTKTB = MaCanMepSau;
            break;
        case KieuCanChinh::NguoiDung:
            t.LechTKTB = c.LechKT;
            break;
        }
        ++n;
    }
    return n;
}

std::vector<DamBoTri> DanhSachDamBoTri(const KArrArrDamLT& DuLieuDamLT, int tang,
                                       const std::vector<TGraphLine>& members) {
    std::vector<DamBoTri> ds;
    if (tang < 0 || static_cast<std::size_t>(tang) >= DuLieuDamLT.size()) return ds;
    for (const Kdamlt& d : DuLieuDamLT[static_cast<std::size_t>(tang)]) {
        DamBoTri r;
        r.TenDam = d.TenDam_Don;
        for (const TGraphLine& t : members) {
            // One selected non-vertical member bearing the beam's name is enough to tick it, and
            // both flags are set together.
            if (t.Parallel != 3 && t.select && TenGiongNhau(t.TenNhomDam, r.TenDam)) {
                r.ChonL = r.Chon = true;
                break;
            }
        }
        ds.push_back(r);
    }
    return ds;
}

void GanThongSoBoTriDam(Kdamlt& dam, const TDLFormTuDongBoTriThepDam& v) {
    // Diameters and the bar count are narrowed to one byte, so they must lie between 0 and 255;
    // 256 would be stored as 0.
    const auto dk = [](int d) { return static_cast<std::uint8_t>(d); };
    KThietKeDam& t = dam.ThongSoThietKe;
    t.DKThepMax = dk(v.CbDKMax);
    t.DKThepMin = dk(v.CbDKMin);
    t.DKThepNguoiDungChon = dk(v.CbDKNguoiChon);
    t.NguoiDungTuChonThep = v.ChkTuChonDK;
    t.UonThepDuoi = v.ChkThepUonLenTren;
    t.HeSoTangThep = v.TxtHSTangCTTren;
    t.HeSoTangThepDuoi = v.TxtHSTangCTDuoi;
    t.DKGiaCuong = dk(v.CbDKThepDP);
    t.SoThanhGC = dk(v.TxtSoThanhGiaCuong);
    t.UGiaCuong = v.TxtKCGiaCuong;
    t.DkThepDai = dk(v.CbDKThepDai);
    t.UDai1 = v.TxtKCThepDaiDauNhip;
    t.UDai2 = v.TxtKCThepDaiGiuaNhip;
    t.LMinThepDai = v.TxtCDaiMaxDatTD;
    t.LMinThepChinh = v.TxtCDaiKhongCatThep;
    t.DKThepCauTao = dk(v.CbDKThepCT);
    t.CCaoBtriThepCT = v.TxtChieuCaoBoTriTCT;
    dam.KCLopThep = v.TxtKCLopThepCL;
}

// The indices follow the order of `ten`, not of the storey. A name without a beam is dropped, and
// a name given twice yields its index twice, so the beam would be arranged and counted twice.
std::vector<int> DamTheoTen(const KArrDamLT& dams, const std::vector<std::string>& ten) {
    std::vector<int> chiSo;
    for (const std::string& t : ten) {
        for (std::size_t i = 0; i < dams.size(); ++i) {
            if (TenGiongNhau(dams[i].TenDam_Don, t)) {
                chiSo.push_back(static_cast<int>(i));
                break;
            }
        }
    }
    return chiSo;
}

int tuDongBoTriCacDam(ProjectTables& project, drawing::LibraryState& state, const std::string& workDb, int tang,
                      const std::vector<std::string>& chon, const TDLFormTuDongBoTriThepDam& v) {
    if (tang < 0 || static_cast<std::size_t>(tang) >= project.DuLieuDamLT.size()) return 0;
    const StoredDesign tk = takeBeamDesign(project, state, workDb, tang);
    // This warning does not stop the command; the arrangement runs all the same.
    if (const std::string tb = thongBaoTruocBoTri(tk, true, chon); !tb.empty()) ui::notifier().warning(kThongBao, tb);
    KArrDamLT& dams = project.DuLieuDamLT[static_cast<std::size_t>(tang)];
    // Cleared once before the loop and read once after it, so the report covers the beams of this
    // run and none from an earlier one.
    norvikcad::clearArrangementError(state);
    int n = 0;
    for (int i : DamTheoTen(dams, chon)) {
        Kdamlt& dam = dams[static_cast<std::size_t>(i)];
        // The values must be in the beam first, as the arrangement call receives only the state
        // and the beam.
        GanThongSoBoTriDam(dam, v);
        norvikcad::TuDongBoTriThepDam(state, dam);
        ++n;
    }
    if (const std::string tb = norvikcad::arrangementReport(state); !tb.empty()) ui::notifier().warning(kThongBao, tb);
    return n;
}

namespace {

// A single beam's level text within `saiSo` of `caoDo`; a text that is no number lies nowhere.
bool oCaoDo(const TNhomDam& g, double caoDo, double saiSo) {
    char* end = nullptr;
    const double z = std::strtod(g.CaoDo.c_str(), &end);
    // strtod stops at the first character that does not fit, so "3.60m" counts as 3.60; `end`
    // still at the start means no number was read.
    return end != g.CaoDo.c_str() && std::abs(z - caoDo) <= saiSo;
}

} // namespace

std::vector<std::string> NhomDamXuatThongKe(const std::vector<TNhomDam>& groups, bool tatCa, double caoDo,
                                            double saiSo) {
    std::vector<std::string> ten;
    for (const TNhomDam& g : groups) {
        if (tatCa) {
            if (g.KieuNhom || !g.DaNhom) ten.push_back(g.Ten);
            continue;
        }
        if (g.DaNhom) continue;
        if (!g.KieuNhom) {
            if (oCaoDo(g, caoDo, saiSo)) ten.push_back(g.Ten);
            continue;
        }
        // A group takes the level of its representative, looked up among the single beams even
        // when DaNhom is set on it. The first record of that name decides, and a group whose
        // representative has no record is left out.
        for (const TNhomDam& d : groups) {
            if (!d.KieuNhom && TenGiongNhau(d.Ten, g.DaiDien)) {
                if (oCaoDo(d, caoDo, saiSo)) ten.push_back(g.Ten);
                break;
            }
        }
    }
    return ten;
}

namespace {

// Where the beam named `ten` lies in `DuLieuDamLT`: the first beam in storey order whose `field` equals it
// exactly (when `chinhXacTruoc`), else the first equal to it ignoring letter case.
template <typename Field>
std::pair<std::size_t, const Kdamlt*> timDam(const KArrArrDamLT& DuLieuDamLT, const std::string& ten, Field field,
                                             bool chinhXacTruoc) {
    // The exact pass covers all storeys before the looser one begins. Looking for "D1" with "d1"
    // on storey 0 and "D1" on storey 2 gives storey 2; without the exact pass it gives storey 0.
    for (bool chinhXac : {true, false}) {
        if (chinhXac && !chinhXacTruoc)
            continue;
        for (std::size_t k = 0; k < DuLieuDamLT.size(); ++k) {
            for (const Kdamlt& d : DuLieuDamLT[k]) {
                const std::string& v = field(d);
                if (chinhXac ? v == ten : TenGiongNhau(v, ten))
                    return {k, &d};
            }
        }
    }
    return {0, nullptr};
}

} // namespace

KArrArrDamLT TaoDamXuat(const KArrArrDamLT& DuLieuDamLT, const std::vector<TNhomDam>& groups,
                        const std::vector<std::string>& ten) {
    KArrArrDamLT xuat(DuLieuDamLT.size());
    for (const std::string& t : ten) {
        const auto g =
            std::find_if(groups.begin(), groups.end(), [&](const TNhomDam& n) { return TenGiongNhau(n.Ten, t); });
        if (g != groups.end() && !g->DaiDien.empty()) {
            // The beam drawn for the group: its representative, counted as many times as the group has beams.
            const auto [k, d] = timDam(
                DuLieuDamLT, g->DaiDien, [](const Kdamlt& b) -> const std::string& { return b.TenDam_Don; }, true);
            if (!d)
                continue;
            Kdamlt ban = *d;
            // A group of four beams gives sld = 4, and an empty list still gives 1. The change is
            // made on the copy, so the project's beam keeps its own number.
            ban.sld = std::max<int>(1, static_cast<int>(g->DanhSachDam.size()));
            xuat[k].push_back(std::move(ban));
            continue;
        }
        // A name without a group record: the first beam of that group name, as often as it says it stands for.
        const auto [k, d] = timDam(
            DuLieuDamLT, t, [](const Kdamlt& b) -> const std::string& { return b.Ten; }, false);
        if (!d)
            continue;
        Kdamlt ban = *d;
        ban.sld = std::max(1, ban.sld);
        xuat[k].push_back(std::move(ban));
    }
    return xuat;
}

std::vector<NhomDamChon> NhomDamTheoThanhChon(const std::vector<TNhomDam>& groups,
                                              const std::vector<TGraphLine>& members) {
    std::vector<NhomDamChon> ds;
    for (const TNhomDam& g : groups) {
        if (!g.KieuNhom && g.DaNhom) continue;
        // A group is compared through its representative, so selecting members of another of its
        // beams does not tick it.
        const std::string& ten = g.KieuNhom ? g.DaiDien : g.Ten;
        NhomDamChon r{g.Ten, false};
        for (const TGraphLine& t : members) {
            if (t.select && TenGiongNhau(t.TenDamMe, ten)) {
                r.Chon = true;
                break;
            }
        }
        ds.push_back(r);
    }
    return ds;
}

} // namespace kp
