/*
 * Converts the concrete materials of a project between two design codes and builds the warning
 * that tells the user what changed. doiTieuChuanVatLieu first collects the materials and steel
 * groups in use, then takes each concrete material through one of two ways: restoring it from the
 * record of the last switch, or converting it by macTuongDuong and the strength rows. The record
 * it returns in `nho` must be passed as `lanTruoc` to the next switch for the way back to be
 * exact. Grades are compared by key, not by spelling.
 */
#include "app/input/MaterialCodeSwitch.h"

#include "shared/materials/ConcreteNames.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"

#include <QString>

#include <algorithm>
#include <map>
#include <set>

namespace kp::input {

namespace {

// A grade or class as the tables are compared: trimmed, the decimal comma of "B12,5" read as a point, letter
// case ignored.
QString khoaMac(const std::string& mac) {
    std::string s = mac;
    XoaKhoangTrangHaiDau(s);
    return QString::fromStdString(s).replace(QLatin1Char(','), QLatin1Char('.')).toCaseFolded();
}

// The key of a grade as written by the user: "M250" is the grade 250.
QString khoaMacGoc(const std::string& mac) {
    std::string s = mac;
    XoaKhoangTrangHaiDau(s);
    // The M goes only when a digit follows, so a text that merely begins with that letter keeps
    // it.
    if (s.size() > 1 && (s[0] == 'M' || s[0] == 'm') && s[1] >= '0' && s[1] <= '9') s.erase(0, 1);
    return khoaMac(s);
}

bool dungDuoc(const MacBeTong& r, bool toClass) {
    return r.Rn > 0 && r.Rk > 0 && r.E > 0 && (!toClass || r.Anpha > 0);
}

// Numbers are compared exactly, because a record may be restored only onto a material nobody has
// edited since. ID is left out: it may differ without the material having been changed, and the
// restore keeps the current one.
bool giongNhau(const TVatLieu& a, const TVatLieu& b) {
    return a.TenVatLieu == b.TenVatLieu && a.Kieuthietke == b.Kieuthietke && a.LoaiVatLieu == b.LoaiVatLieu &&
           a.E == b.E && a.HSPoatxong == b.HSPoatxong && a.KLRieng == b.KLRieng && a.TLRieng == b.TLRieng &&
           a.HSGianno == b.HSGianno && a.Rn == b.Rn && a.Rk == b.Rk && a.Anpha == b.Anpha;
}

} // namespace

std::string macTuongDuong(const std::string& grade, bool toClass) {
    std::string s = grade;
    XoaKhoangTrangHaiDau(s);
    // "M250" is the grade 250.
    if (toClass && s.size() > 1 && (s[0] == 'M' || s[0] == 'm') && s[1] >= '0' && s[1] <= '9') s.erase(0, 1);
    const QString k = khoaMac(s);
    // The strength table holds B22.5 (the class of grade 300), which the name table has no row for.
    if (toClass && k == QLatin1String("300")) return "B22.5";
    if (!toClass && k == QLatin1String("b22.5")) return "300";
    const std::string moi = DoiMacCapDoBeTong(toClass ? 2 : 1, s);
    // When the conversion returns its input unchanged, the caller gets the text as passed in, with
    // its spaces and leading M, not the trimmed copy.
    return moi == s ? grade : moi;
}

std::vector<VatLieuGiuNguyen> quyDoiVatLieuTheoTieuChuan(std::vector<TVatLieu>& list, bool toClass,
                                                         const std::vector<MacBeTong>& rows) {
    std::vector<VatLieuGiuNguyen> giuNguyen;
    for (TVatLieu& v : list) {
        if (v.Kieuthietke != 0) continue;
        // The equivalent of the grade, or the grade itself where it already belongs to the new code.
        const QString moi = khoaMac(macTuongDuong(v.LoaiVatLieu, toClass));
        const MacBeTong* hang = nullptr;
        for (const MacBeTong& r : rows) {
            // The first row with the same key wins. Grade "300" becomes "B22.5", whose key "b22.5"
            // also matches a row spelled "B22,5"; the material then takes that row's spelling.
            // Nothing is written before the row has passed dungDuoc, so a kept material stays
            // whole.
            if (khoaMac(r.Mac) == moi) {
                hang = &r;
                break;
            }
        }
        if (!hang || !dungDuoc(*hang, toClass)) {
            giuNguyen.push_back({v.TenVatLieu, v.LoaiVatLieu});
            continue;
        }
        v.LoaiVatLieu = hang->Mac;
        v.Rn = hang->Rn;
        v.Rk = hang->Rk;
        v.E = hang->E;
        v.Anpha = hang->Anpha;
    }
    return giuNguyen;
}

std::string thongBaoQuyDoiVatLieu(const std::string& tenTieuChuan, const std::vector<VatLieuGiuNguyen>& giuNguyen) {
    std::string text = "Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn " + tenTieuChuan;
    if (giuNguyen.empty()) return text;
    text += "\rCác vật liệu sau không có mác tương đương trong bảng cường độ bê tông của tiêu chuẩn " + tenTieuChuan +
            ", được giữ nguyên; hãy chọn lại mác trong Định nghĩa › Định nghĩa vật liệu:";
    for (const VatLieuGiuNguyen& g : giuNguyen)
        text += "\r  - " + g.TenVatLieu + " (mác \"" + g.LoaiVatLieu + "\")";
    return text;
}

DoiTieuChuanVatLieu doiTieuChuanVatLieu(Model& model, bool toClass, const std::vector<MacBeTong>& rows,
                                        const std::vector<VatLieuTruocDoi>& lanTruoc, const CoHeSoAlpha0& coAlpha0) {
    DoiTieuChuanVatLieu doi;
    // What the members and slab panels use: the materials, and the steel groups each is designed with.
    std::set<std::string> dungSan;
    std::map<std::string, std::set<std::string>> thepCua; // by material
    std::set<std::string> tietDien, tietDienSan;
    for (const TGraphLine& t : model.MangThanh) tietDien.insert(t.TD);
    for (const TShell& s : model.MangTam) tietDienSan.insert(s.TD);
    for (const std::string& ten : tietDien) {
        const int i = model.LayIDTietDien(ten);
        if (i < 0) continue;
        const TTietDien& td = model.DsTietDien[static_cast<std::size_t>(i)];
        // The entry is made even when the design type is not found: the material then counts as in
        // use but brings no steel group to check.
        std::set<std::string>& thep = thepCua[td.LoaiVatLieu];
        const int k = model.LayIDThietKe(td.Kieuthietke);
        if (k >= 0) thep.insert(model.DsKieuThietKe[static_cast<std::size_t>(k)].NThepdoc);
    }
    for (const std::string& ten : tietDienSan) {
        const int i = model.LayIDTietDienSan(ten);
        if (i >= 0) dungSan.insert(model.DsTietDienSan[static_cast<std::size_t>(i)].LoaiVL);
    }
    const auto dung = [&](const TVatLieu& v) {
        for (const auto& [ten, thep] : thepCua)
            if (TenGiongNhau(ten, v.TenVatLieu)) return true;
        for (const std::string& ten : dungSan)
            if (TenGiongNhau(ten, v.TenVatLieu)) return true;
        return false;
    };
    const auto thepDung = [&](const TVatLieu& v) {
        std::set<std::string> thep;
        // Several section spellings may match one material under TenGiongNhau, so the groups of
        // all matching entries are merged. A material used by slabs alone gets an empty set.
        for (const auto& [ten, nhom] : thepCua)
            if (TenGiongNhau(ten, v.TenVatLieu)) thep.insert(nhom.begin(), nhom.end());
        return thep;
    };

    for (TVatLieu& v : model.DsVatLieu) {
        if (v.Kieuthietke != 0) continue;
        const TVatLieu truoc = v;
        const auto lai = std::find_if(lanTruoc.begin(), lanTruoc.end(),
                                      [&](const VatLieuTruocDoi& d) { return giongNhau(d.second, v); });
        if (lai != lanTruoc.end()) {
            // Untouched since the switch the other way: back to what it was.
            const int id = v.ID;
            // The whole record is copied back, then the current ID is put in again, since other
            // data may have been renumbered since the record was made.
            v = lai->first;
            v.ID = id;
        } else {
            std::vector<TVatLieu> mot{v};
            // A list of one makes the answer speak of this material alone. A kept material skips
            // the rest of the loop, so it is neither recorded in `nho` nor checked for α0, and it
            // is reported only when in use.
            const bool giu = !quyDoiVatLieuTheoTieuChuan(mot, toClass, rows).empty();
            if (giu) {
                if (dung(v)) doi.giuNguyen.push_back({v.TenVatLieu, v.LoaiVatLieu});
                continue;
            }
            v = mot.front();
            // The way back from the grade chosen leads to another grade or class than the material's own.
            if (dung(v) && khoaMac(v.LoaiVatLieu) != khoaMacGoc(truoc.LoaiVatLieu) &&
                khoaMac(macTuongDuong(v.LoaiVatLieu, !toClass)) != khoaMacGoc(truoc.LoaiVatLieu)) {
                doi.ganDung.push_back({v.TenVatLieu, truoc.LoaiVatLieu, v.LoaiVatLieu});
            } else if (dung(v) && khoaMac(v.LoaiVatLieu) != khoaMacGoc(truoc.LoaiVatLieu)) {
                // Several grades of the new code lead to the material's own: nothing tells which it had.
                std::vector<std::string> luaChon;
                for (const MacBeTong& r : rows)
                    if (khoaMac(macTuongDuong(r.Mac, !toClass)) == khoaMacGoc(truoc.LoaiVatLieu))
                        luaChon.push_back(r.Mac);
                // One match is the chosen grade itself, so only a second one makes the choice
                // uncertain. For "150" converted to "B12,5", both "B10" and "B12,5" lead back to
                // "150", and the material is listed with both.
                if (luaChon.size() > 1)
                    doi.nhieuLuaChon.push_back({v.TenVatLieu, truoc.LoaiVatLieu, v.LoaiVatLieu, std::move(luaChon)});
            }
        }
        // Restored materials are recorded too, which keeps repeated switching exact: A to B stores
        // (A, B), the way back finds B, restores A and stores (B, A), and the next switch finds A
        // and restores B. Materials not in use are recorded as well.
        if (!giongNhau(truoc, v)) doi.nho.emplace_back(truoc, v);
        if (!toClass && coAlpha0 && dung(v)) {
            // The check uses the grade after the switch, restored or converted. The first group
            // without α0 is reported and ends the loop, so a material appears at most once.
            for (const std::string& nhom : thepDung(v)) {
                if (coAlpha0(v.LoaiVatLieu, nhom)) continue;
                doi.khongTinh.push_back({v.TenVatLieu, v.LoaiVatLieu, nhom});
                break;
            }
        }
    }
    return doi;
}

// A part is added only when its list has entries, so with nothing to report the text is the single
// conversion sentence. `nho` is not mentioned to the user.
std::string thongBaoDoiTieuChuan(const std::string& tenTieuChuan, const DoiTieuChuanVatLieu& doi) {
    std::string text = thongBaoQuyDoiVatLieu(tenTieuChuan, doi.giuNguyen);
    if (!doi.ganDung.empty()) {
        text += "\rCác vật liệu sau không có mác tương đương đúng trong tiêu chuẩn " + tenTieuChuan +
                ", đã chọn mác gần nhất:";
        for (const VatLieuGanDung& g : doi.ganDung)
            text += "\r  - " + g.TenVatLieu + ": mác \"" + g.tu + "\" thành \"" + g.sang + "\"";
    }
    if (!doi.nhieuLuaChon.empty()) {
        text += "\rCác vật liệu sau có mác tương đương với nhiều mác của tiêu chuẩn " + tenTieuChuan +
                " và công trình không lưu mác của chúng trước lần đổi tiêu chuẩn, đã chọn:";
        for (const VatLieuNhieuLuaChon& g : doi.nhieuLuaChon) {
            std::string cac;
            for (const std::string& m : g.luaChon) cac += (cac.empty() ? "" : ", ") + m;
            text += "\r  - " + g.TenVatLieu + ": mác \"" + g.tu + "\" thành \"" + g.sang + "\" (có thể là: " + cac + ")";
        }
    }
    if (!doi.khongTinh.empty()) {
        text += "\rThiết kế theo tiêu chuẩn " + tenTieuChuan +
                " không tính được các vật liệu sau (không có hệ số α0 cho mác với nhóm thép); hãy chọn lại mác "
                "trong Định nghĩa › Định nghĩa vật liệu:";
        for (const VatLieuKhongTinhDuoc& k : doi.khongTinh)
            text += "\r  - " + k.TenVatLieu + " (mác \"" + k.mac + "\", nhóm thép \"" + k.nhomThep + "\")";
    }
    return text;
}

} // namespace kp::input
