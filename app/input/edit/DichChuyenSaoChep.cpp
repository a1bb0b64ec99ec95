// Moving nodes and copying members.

#include "app/input/edit/DichChuyenSaoChep.h"

#include "app/input/edit/ModelEditSupport.h"
#include "platform/ui/Notifier.h"
#include "shared/geometry/Tolerance.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/model/GopTaiThanh.h"
#include "shared/model/NameIndex.h"
#include "shared/model/ViTriTam.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"
#include "shared/util/NumberLimits.h"
#include "shared/util/ThongBao.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>
#include <utility>

namespace kp::input {

namespace {

// Unit label for messages: 1000 mm per unit gives "m", 10 gives "cm", and every other positive
// factor falls through to "mm". A factor of 0 or less is read as 1000, so it also gives "m".
std::string tenDonVi(double HSmm) {
    const double mmMoiDonVi = HSmm > 0 ? HSmm : 1000.0;
    return mmMoiDonVi == 1000 ? "m" : mmMoiDonVi == 10 ? "cm" : "mm";
}

} // namespace

std::string PhamViToaDo(double HSmm) {
    const double lonNhat = siteCoordinateBound(HSmm);
    return "(từ -" + boundText(lonNhat) + " đến " + boundText(lonNhat) + " " + tenDonVi(HSmm) + ")";
}

// Tests X, Y, Z in that order and describes the first one beyond the bound; an empty text means
// all three are within it. The negated comparison also catches NaN, which would pass a plain
// "greater than" test. The value is shown rounded to 3 decimals, or as undefined when it is not
// finite.
std::string NgoaiPhamViToaDo(double x, double y, double z, double HSmm) {
    const double lonNhat = siteCoordinateBound(HSmm);
    for (auto [ten, v] : {std::pair{"X", x}, std::pair{"Y", y}, std::pair{"Z", z}})
        if (!(std::fabs(v) <= lonNhat))
            return std::string(ten) + " = " +
                   (std::isfinite(v) ? formatNumber(std::round(v * 1000) / 1000) + " " + tenDonVi(HSmm)
                                     : std::string("một số không xác định"));
    return {};
}

// Dry run of DichChuyenNut: tests where each selected node would land and reports the first that
// leaves the range, by its name. The model is not changed, so it can run before anything has to be
// undone.
std::string KiemTraGioiHanDichChuyen(const Model& model, double dx, double dy, double dz, double HSmm) {
    for (const T3DPoint& p : model.MangNut) {
        if (!p.select) continue;
        if (std::string ngoai = NgoaiPhamViToaDo(p.x + dx, p.y + dy, p.z + dz, HSmm); !ngoai.empty())
            return "Dịch chuyển đưa nút " + std::to_string(p.Ten) + " ra ngoài phạm vi tọa độ cho phép " +
                   PhamViToaDo(HSmm) + ": nút đến " + ngoai;
    }
    return {};
}

// Returns false, with the model and its selection as they were, when no node is selected or the
// shift is exactly zero. Only node coordinates are shifted here; the panels still hold their old
// place, which GiuTamSauDichChuyen relies on.
bool DichChuyenNut(Model& model, double dx, double dy, double dz) {
    const bool coChon = std::any_of(model.MangNut.begin(), model.MangNut.end(), [](const T3DPoint& p) { return p.select; });
    if (!coChon || (dx == 0 && dy == 0 && dz == 0)) return false;
    for (T3DPoint& p : model.MangNut) {
        if (!p.select) continue;
        p.x += dx;
        p.y += dy;
        p.z += dz;
    }
    boChonTatCa(model);
    return true;
}

namespace {

// Four significant digits for messages: 3.14159 becomes "3.142", and 12346 becomes "1.235e+04".
std::string soGon(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

} // namespace

// Lists the panels of `sau` whose corners no longer share one level, without removing them. Each
// corner is compared with the first one, not with its neighbour: with a 1 mm tolerance, corners at
// 0, 0.6 and -0.6 mm still count as level. It must run before CapNhatTamSauDichChuyen, which
// overwrites the TamShell.z used here as the old level.
std::vector<TamBiXoa> TamPhaiXoa(const Model& truoc, const Model& sau, double HSmm) {
    std::vector<TamBiXoa> r;
    const double tol = motMm(HSmm);
    const NameIndex nut(sau.MangNut);
    for (const TShell& s : sau.MangTam) {
        bool motMuc = true;
        double z0 = 0;
        bool dau = true;
        for (int d : s.DinhSan) {
            const int i = nut(d);
            // A corner whose node is gone makes the panel count as not level, so it is listed too.
            if (i < 0) {
                motMuc = false;
                break;
            }
            const double z = sau.MangNut[static_cast<std::size_t>(i)].z;
            if (dau)
                z0 = z, dau = false;
            else if (std::fabs(z - z0) >= tol)
                motMuc = false;
        }
        // A panel without corners also ends up here and is kept.
        if (motMuc)
            continue;
        TamBiXoa x;
        x.Ten = s.Ten;
        x.truc = TrucQuanhTam(truoc, s, HSmm); // where it stood
        x.tang = "cao độ " + soGon(s.TamShell.z);
        // The level written above is the fallback; a named storey at that level replaces it, and
        // the last match in the array wins.
        for (const KTang& t : truoc.MangTang)
            if (std::fabs(t.ToaDo - s.TamShell.z) < tol && !t.TenTang.empty())
                x.tang = t.TenTang;
        // Entry k belongs to load case k. Only cases with a non-zero fz are listed, so an empty
        // `tai` marks a panel without load, which ThongBaoXoaTam uses to sort the panels.
        for (std::size_t k = 0; k < s.TT_S.size(); ++k) {
            if (s.TT_S[k].fz == 0)
                continue;
            if (!x.tai.empty())
                x.tai += "; ";
            // A load case without an entry in the list is shown by its number counted from 1.
            const std::string ten =
                k < sau.DsTruongHopTai.size() ? sau.DsTruongHopTai[k].Tentai : std::to_string(k + 1);
            x.tai += ten + " " + soGon(s.TT_S[k].fz);
        }
        r.push_back(std::move(x));
    }
    return r;
}

// Builds the question put to the user, with loaded panels named first and unloaded ones after. An
// empty list gives an empty text rather than a bare question.
std::string ThongBaoXoaTam(const std::vector<TamBiXoa>& xoa) {
    if (xoa.empty())
        return {};
    std::string coTai, khongTai;
    int nCo = 0, nKhong = 0;
    for (const TamBiXoa& x : xoa) {
        const std::string mo = "ô sàn " + std::to_string(x.Ten) + (x.truc.empty() ? "" : " (" + x.truc + ")") + " ở " + x.tang;
        if (x.tai.empty()) {
            khongTai += (nKhong++ ? ", " : "") + mo;
        } else {
            coTai += (nCo++ ? ", " : "") + mo + " (" + x.tai + ")";
        }
    }
    std::string t;
    if (nCo)
        t += "Đã xóa " + std::to_string(nCo) + " ô sàn có tải trọng: " + coTai + ".\n";
    if (nKhong)
        t += "Đã xóa " + std::to_string(nKhong) + " ô sàn không có tải trọng: " + khongTai + ".\n";
    t += "Các góc của ô sàn không còn cùng một cao độ. Bạn có muốn giữ thay đổi không?";
    return t;
}

// Drops the panels named in `xoa` and makes the others follow their corners. Plan positions
// (DinhOffSet, TamShell.x and y) take the shift in millimetres, while TamShell.z stays in the
// project unit. Example with HSmm 1000: if two of four corners move 1 m in X, their outline points
// move 1000 and TamShell.x moves 2000 / 4 = 500.
void CapNhatTamSauDichChuyen(Model& sau, const Model& truoc, const std::vector<TamBiXoa>& xoa, double HSmm) {
    std::set<int> bo;
    for (const TamBiXoa& x : xoa)
        bo.insert(x.Ten);
    const double k = HSmm > 0 ? HSmm : 1.0;
    const NameIndex nutSau(sau.MangNut), nutTruoc(truoc.MangNut);
    std::vector<TShell> con;
    con.reserve(sau.MangTam.size());
    for (TShell& s : sau.MangTam) {
        if (bo.count(s.Ten))
            continue;
        double tx = 0, ty = 0, z = s.TamShell.z;
        int n = 0;
        for (std::size_t c = 0; c < s.DinhSan.size(); ++c) {
            // The shift of a corner needs its node in both models; a corner missing from either
            // adds nothing and is left out of the average.
            const int a = nutTruoc(s.DinhSan[c]), b = nutSau(s.DinhSan[c]);
            if (a < 0 || b < 0)
                continue;
            const T3DPoint& p0 = truoc.MangNut[static_cast<std::size_t>(a)];
            const T3DPoint& p1 = sau.MangNut[static_cast<std::size_t>(b)];
            const double dx = (p1.x - p0.x) * k, dy = (p1.y - p0.y) * k;
            if (c < s.DinhOffSet.size()) {
                s.DinhOffSet[c].x += dx;
                s.DinhOffSet[c].y += dy;
            }
            tx += dx;
            ty += dy;
            // The last corner found sets the level; the panels kept are level within the
            // tolerance, so it can stand for the others.
            z = p1.z;
            ++n;
        }
        // With no corner found there is no average to take, and the panel keeps its place.
        if (n > 0) {
            s.TamShell.x += tx / n;
            s.TamShell.y += ty / n;
            s.TamShell.z = z;
        }
        con.push_back(std::move(s));
    }
    sau.MangTam = std::move(con);
}

// Returns array positions in ascending order, which XoaThanhChieuDaiKhong needs for its erasing. A
// member counts when its ends differ by less than the tolerance in each coordinate; one with a
// missing end node is not listed.
std::vector<int> ThanhChieuDaiKhong(const Model& model, double HSmm) {
    const double trung = geometry::inProjectUnit(geometry::geometricTolerance, HSmm > 0 ? HSmm : 1000.0);
    std::vector<int> r;
    const NameIndex nut(model.MangNut);
    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        const int a = nut(model.MangThanh[i].StartPoint), b = nut(model.MangThanh[i].StopPoint);
        if (a < 0 || b < 0)
            continue;
        const T3DPoint& p = model.MangNut[static_cast<std::size_t>(a)];
        const T3DPoint& q = model.MangNut[static_cast<std::size_t>(b)];
        if (std::fabs(p.x - q.x) < trung && std::fabs(p.y - q.y) < trung && std::fabs(p.z - q.z) < trung)
            r.push_back(static_cast<int>(i));
    }
    return r;
}

// Describes the zero-length members of `sau` and, unless `chiMoTa` is set, moves their point loads
// to the start node and removes them. `truoc` supplies the end positions before the move, since a
// member of no length has no direction left. Returns an empty text when there is none.
std::string XoaThanhChieuDaiKhong(Model& sau, const Model& truoc, bool chiMoTa, double HSmm) {
    const std::vector<int> bo = ThanhChieuDaiKhong(sau, HSmm);
    if (bo.empty())
        return {};
    std::vector<std::string> tenTH;
    for (const TTruonghoptai& c : sau.DsTruongHopTai)
        tenTH.push_back(c.Tentai);
    const NameIndex nutTruoc(truoc.MangNut), nutSau(sau.MangNut);
    std::string thanh, veNut, boDi;
    for (std::size_t k = 0; k < bo.size(); ++k) {
        const TGraphLine& t = sau.MangThanh[static_cast<std::size_t>(bo[k])];
        const std::string ten = nhanThanh(t);
        const std::string tai = MoTaTaiThanh(t, tenTH);
        thanh += (k ? ", " : "") + ("thanh " + ten) + (tai.empty() ? "" : " (" + tai + ")");
        // The member's axes as it stood before the move; the loads go to its start node.
        const int a0 = nutTruoc(t.StartPoint), b0 = nutTruoc(t.StopPoint), a1 = nutSau(t.StartPoint);
        // Without a start node there is nowhere to put the loads; the member is still named and
        // removed.
        if (a1 < 0)
            continue;
        const T3DPoint dau = a0 >= 0 ? truoc.MangNut[static_cast<std::size_t>(a0)] : T3DPoint{};
        const T3DPoint cuoi = b0 >= 0 ? truoc.MangNut[static_cast<std::size_t>(b0)] : T3DPoint{};
        // The loads are gathered in a copy, so a call that only describes leaves the node as it
        // was.
        std::vector<TTaiNut> nhan = sau.MangNut[static_cast<std::size_t>(a1)].TT;
        const std::size_t truocNhan = nhan.size();
        const std::vector<std::string> conLai = TaiTapTrungVeNut(t, dau, cuoi, nhan, tenTH, HSmm);
        // The node is named only when the transfer really changed its loads.
        if (!(nhan == sau.MangNut[static_cast<std::size_t>(a1)].TT) || nhan.size() != truocNhan)
            veNut += (veNut.empty() ? "" : ", ") + std::to_string(t.StartPoint);
        for (const std::string& x : conLai)
            boDi += (boDi.empty() ? "" : "; ") + ("thanh " + ten + ", " + x);
        if (!chiMoTa)
            sau.MangNut[static_cast<std::size_t>(a1)].TT = std::move(nhan);
    }
    // Erased from the highest position down, so that the lower ones stay valid: for positions 2
    // and 5, erasing 2 first would shift member 5 to 4.
    if (!chiMoTa)
        for (std::size_t k = bo.size(); k-- > 0;)
            sau.MangThanh.erase(sau.MangThanh.begin() + bo[k]);
    std::string t = "Các thanh sau có chiều dài bằng 0 và bị xóa: " + thanh + ".\n";
    if (!veNut.empty())
        t += "Tải tập trung của chúng được chuyển về nút " + veNut + ".\n";
    if (!boDi.empty())
        t += "Các tải trọng bị bỏ: " + boDi + ".\n";
    return t;
}

// Moves the selected nodes together with the members and panels that depend on them. Returns true
// only when the move was made and kept; on false the model is as it was before the call.
bool DichChuyenNutGiuTam(Model& model, double dx, double dy, double dz, double HSmm) {
    if (const std::string loi = KiemTraGioiHanDichChuyen(model, dx, dy, dz, HSmm); !loi.empty()) {
        ThongBao(loi);
        return false;
    }
    // The full copy is both the way back when the user declines and the source of the old
    // positions; it must be taken before the nodes move.
    const Model truoc = model;
    if (!DichChuyenNut(model, dx, dy, dz))
        return false;
    return GiuTamSauDichChuyen(model, truoc, HSmm);
}

// Expects `model` after the move and `truoc` before it. Up to two questions follow, first on
// zero-length members, then on panels; any answer but Yes to either restores the whole of `truoc`,
// including members already removed.
bool GiuTamSauDichChuyen(Model& model, const Model& truoc, double HSmm) {
    // A member whose ends come together would go at the next save: it is named with its loads first.
    if (!ThanhChieuDaiKhong(model, HSmm).empty()) {
        Model thu = model;
        const std::string t = XoaThanhChieuDaiKhong(thu, truoc, true, HSmm);
        if (ui::notifier().question(kThongBao, t + "Bạn có muốn giữ thay đổi không?", ui::Buttons::YesNo) !=
            ui::Answer::Yes) {
            model = truoc;
            return false;
        }
        // Same work as the trial run, now carried out; the text was already shown.
        XoaThanhChieuDaiKhong(model, truoc, false, HSmm);
    }
    const std::vector<TamBiXoa> xoa = TamPhaiXoa(truoc, model, HSmm);
    if (!xoa.empty() &&
        ui::notifier().question(kThongBao, ThongBaoXoaTam(xoa), ui::Buttons::YesNo) != ui::Answer::Yes) {
        model = truoc;
        return false;
    }
    // Needed even when no panel is lost, because the remaining ones must still follow their
    // corners.
    CapNhatTamSauDichChuyen(model, truoc, xoa, HSmm);
    return true;
}

// Checks a copy before it starts, changing nothing. Fewer than one copy passes, as nothing would
// be made.
std::string KiemTraGioiHanSaoChep(const Model& model, int SoLan, double vx, double vy, double vz, double HSmm) {
    if (SoLan < 1) return {};
    std::unordered_map<int, const T3DPoint*> nut;
    // For a repeated name emplace keeps the first node, the same one SaoChepThanh picks.
    for (const T3DPoint& p : model.MangNut) nut.emplace(p.Ten, &p);
    // Counted in 64 bits because it is multiplied by the number of copies below: 10 members copied
    // 3 times may need 2 * 10 * 3 = 60 new nodes.
    long long chon = 0;
    for (const TGraphLine& t : model.MangThanh) {
        if (!t.select) continue;
        ++chon;
        // The last copy lies farthest from the member; each of its ends must land within the bound.
        for (const int ten : {t.StartPoint, t.StopPoint}) {
            const auto it = nut.find(ten);
            if (it == nut.end()) continue;
            const T3DPoint& p = *it->second;
            if (std::string ngoai = NgoaiPhamViToaDo(p.x + SoLan * vx, p.y + SoLan * vy, p.z + SoLan * vz, HSmm);
                !ngoai.empty())
                return "Số lần sao chép " + std::to_string(SoLan) + " đưa phần tử ra ngoài phạm vi tọa độ cho phép " +
                       PhamViToaDo(HSmm) + ": bản sao thứ " + std::to_string(SoLan) + " của thanh " + nhanThanh(t) +
                       " có đầu thanh ở " + ngoai;
        }
    }
    // Each copy may make both of its end nodes.
    if (static_cast<long long>(model.MangNut.size()) + 2 * chon * SoLan > MaxNodes)
        return "Sơ đồ có quá nhiều nút (nhiều hơn " + std::to_string(MaxNodes) + "), vui lòng giảm số lần sao chép";
    return {};
}

// Copies each selected member SoLan times, copy d shifted by d times the vector. A refusal sets
// Loi before anything is changed; otherwise ThanhMoi receives the array positions of the new
// members.
KetQuaSaoChep SaoChepThanh(Model& model, int SoLan, double vx, double vy, double vz, double HSmm) {
    KetQuaSaoChep kq;
    if (std::none_of(model.MangThanh.begin(), model.MangThanh.end(), [](const TGraphLine& t) { return t.select; })) {
        kq.Loi = ThongBaoChuaChonThanh;
        return kq;
    }
    if (std::string loi = KiemTraGioiHanSaoChep(model, SoLan, vx, vy, vz, HSmm); !loi.empty()) {
        kq.Loi = std::move(loi);
        return kq;
    }
    const double tol = motMm(HSmm);
    std::unordered_map<int, int> viTri;
    // Filled from the back so that the first node in the array wins when a name repeats.
    for (int i = static_cast<int>(model.MangNut.size()); i-- > 0;) viTri[model.MangNut[i].Ten] = i;
    NodeGrid luoi(model, tol, false);
    for (int i = 0; i < static_cast<int>(model.MangNut.size()); ++i) luoi.add(i);
    // Node pairs joined by a member, each pair in ascending order, with how many members join it.
    std::multiset<std::pair<int, int>> noi;
    // Direction does not matter: a member from 7 to 3 and one from 3 to 7 both give the pair (3,
    // 7).
    auto cap = [](int a, int b) { return std::make_pair(std::min(a, b), std::max(a, b)); };
    for (const TGraphLine& t : model.MangThanh) noi.insert(cap(t.StartPoint, t.StopPoint));

    // Name of the node at a point: an existing one is reused and made real, otherwise a new one is
    // made. New nodes go into the grid at once, so copies of members that meet at a node meet at
    // one node too.
    auto nutTai = [&](double x, double y, double z) {
        int j = luoi.find(x, y, z);
        if (j >= 0) {
            model.MangNut[j].NutAo = false;
        } else {
            j = TaoNutMoi(model, x, y, z);
            luoi.add(j);
            viTri.emplace(model.MangNut[j].Ten, j);
        }
        return model.MangNut[j].Ten;
    };

    // The array grows inside this loop; the copies are appended unselected, so they are passed
    // over and not copied again.
    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        if (!model.MangThanh[i].select) continue;
        model.MangThanh[i].select = false;
        const auto a = viTri.find(model.MangThanh[i].StartPoint), b = viTri.find(model.MangThanh[i].StopPoint);
        if (a == viTri.end() || b == viTri.end()) continue;
        for (int d = 1; d <= SoLan; ++d) {
            const T3DPoint A = model.MangNut[a->second], B = model.MangNut[b->second];
            const int dau = nutTai(A.x + d * vx, A.y + d * vy, A.z + d * vz);
            const int cuoi = nutTai(B.x + d * vx, B.y + d * vy, B.z + d * vz);
            // Also counts copies made earlier in this run. With members 0-1 and 1-2 in a row and a
            // step of 1, the first one's copy falls on the second and is skipped, while the
            // second's copy, 2-3, is made.
            if (noi.count(cap(dau, cuoi))) continue; // an identical member is already there
            TGraphLine c = model.MangThanh[i];
            c.Ten = ++model.DemThanh;
            c.StartPoint = dau;
            c.StopPoint = cuoi;
            c.select = false;
            model.MangThanh.push_back(std::move(c));
            noi.insert(cap(dau, cuoi));
            // Members are only appended here, so the position stays valid until the end.
            kq.ThanhMoi.push_back(static_cast<int>(model.MangThanh.size()) - 1);
        }
    }
    // Direction classes and midpoints of the copies (of every member, in one pass over a name index).
    if (!kq.ThanhMoi.empty()) GanParallelVaTinhTrungDiem(model, -1, HSmm);
    return kq;
}

} // namespace kp::input
