/*
 * Builds the entries of the selection dialogs and carries out what was chosen in them. The list
 * builders only read the model and give each entry its array index, which the selection functions
 * later use to find the definition again, so the arrays must not be reordered in between. The
 * selection functions first go through ChuanBiChon, which sets the picked kind and decides whether
 * the old selection stays, and then call the view's select methods.
 */
#include "app/input/display/SelectionChoices.h"

#include "app/project/io/ProjectTables.h"
#include "app/view/NodePlanePick.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <charconv>

namespace kp {

namespace {

// std::to_chars writes the shortest text that reads back as the same value and ignores the locale,
// so 0.3 gives "0.3" with a point. That form fits in 32 characters for any double.
std::string so(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string demPhanTu(int k) { return k > 0 ? " (" + std::to_string(k) + " phần tử)" : std::string(); }

// Members are picked as 0, or as 10 (beams) and 12 (columns), which also pick members.
int loaiChon(int chonPhanTu) { return chonPhanTu == 10 || chonPhanTu == 12 ? 0 : chonPhanTu; }

// The typed text cut at every comma; empty pieces are left out, the others are kept as typed.
std::vector<std::string> catTen(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    // The last piece sets comma to the text's length, so from ends one past it and the loop stops.
    // For "12,,7" the cuts are at 2, 3 and 5, which gives "12" and "7" and drops the empty middle.
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        if (comma > from) out.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

// Node names are compared as decimal text, so "05" or " 5" does not find node 5.
bool coTen(TDoHoa& d, const std::string& ten, bool thanh) {
    if (thanh) return !d.LayTenThanhInteger(ten).empty();
    for (const T3DPoint& p : d.project().model.MangNut)
        if (std::to_string(p.Ten) == ten) return true;
    return false;
}

} // namespace

std::vector<MucChon> DanhSachChonTD(const Model& m, KieuChonTD kieu) {
    std::vector<MucChon> out;
    switch (kieu) {
    case KieuChonTD::TietDienThanh:
        for (size_t i = 0; i < m.DsTietDien.size(); ++i) {
            const TTietDien& td = m.DsTietDien[i];
            int k = 0;
            for (const TGraphLine& t : m.MangThanh)
                if (t.TD == td.TenTietDien) ++k;
            // A round section is named by its one diameter.
            const std::string kichThuoc =
                LaTietDienTron(td) ? "D" + so(DuongKinhTietDien(td)) : so(td.Chieurong) + "x" + so(td.Chieucao);
            out.push_back({td.TenTietDien + "(" + kichThuoc + ")" + demPhanTu(k), static_cast<int>(i)});
        }
        break;
    case KieuChonTD::TietDienSan:
        for (size_t i = 0; i < m.DsTietDienSan.size(); ++i) {
            const TTietDienSan& td = m.DsTietDienSan[i];
            int k = 0;
            for (const TShell& s : m.MangTam)
                if (s.TD == td.TenTietDien) ++k;
            out.push_back({td.TenTietDien + demPhanTu(k), static_cast<int>(i)});
        }
        break;
    case KieuChonTD::KieuSan: {
        const char* ten[] = {"Sàn bê-tông", "Sàn rỗng"};
        for (int i = 0; i < 2; ++i) {
            int k = 0;
            for (const TShell& s : m.MangTam)
                if (s.kieusan == i + 1) ++k;
            // The index is one less than the slab's kieusan value: index 0 counts slabs with
            // kieusan 1. ChonTheoTietDien adds the one back.
            out.push_back({ten[i] + demPhanTu(k), i});
        }
        break;
    }
    }
    return out;
}

std::vector<MucChon> DanhSachChonTK(const Model& m) {
    std::vector<MucChon> out;
    for (size_t i = 0; i < m.DsKieuThietKe.size(); ++i) {
        const TKieuThietKe& tk = m.DsKieuThietKe[i];
        out.push_back({tk.TenTK + (tk.KieuTK == "DAM" ? "-DAM" : "-COT"), static_cast<int>(i)});
    }
    return out;
}

void ChuanBiChon(TDoHoa& d, int chonPhanTu, bool giuLai) {
    // Has to run before Chonphantu is overwritten, since it compares the old kind with the new.
    // With giuLai, going from 10 (beams) to 0 keeps the selection because both reduce to 0, while
    // going from 1 to 0 clears it.
    if (!giuLai || loaiChon(d.Chonphantu) != loaiChon(chonPhanTu)) d.Huychon(false);
    d.Mouse_Act = eMouseAction::eMSelFra;
    d.Chonphantu = chonPhanTu;
    d.TrangThaiChonPhanTu();
    d.LockCacLayer();
}

std::vector<std::string> ChonTheoTen(TDoHoa& d, const std::string& text, bool thanh) {
    std::vector<std::string> co, khongCo;
    // Names are sorted into found and not found before the selection is touched, so a list with no
    // valid name can leave it unchanged.
    for (const std::string& ten : catTen(text)) (coTen(d, ten, thanh) ? co : khongCo).push_back(ten);
    if (!khongCo.empty()) {
        std::string ds;
        for (const std::string& ten : khongCo) ds += (ds.empty() ? "" : ", ") + ten;
        ThongBao(std::string(thanh ? "Không có thanh tên " : "Không có nút tên ") + ds);
    }
    if (co.empty()) return khongCo; // nothing named exists: the selection stays as it was
    // giuLai is left at false, so the names found replace the selection instead of adding to it.
    ChuanBiChon(d, thanh ? 0 : 1);
    for (const std::string& ten : co) {
        if (thanh) d.Chontheotenthanh(ten);
        else d.Chontheotennut(ten);
    }
    d.Vdraw2D().repaint();
    d.Vdraw3D().repaint();
    d.CountSelectedFrames();
    return khongCo;
}

void ChonTheoTietDien(TDoHoa& d, KieuChonTD kieu, const std::vector<int>& chiSo, bool chon) {
    // Deselecting passes giuLai as true, because there must still be a selection to take the
    // elements out of.
    ChuanBiChon(d, kieu == KieuChonTD::TietDienThanh ? 0 : 6, !chon);
    // The select calls below have no argument for the direction, so it is set on the view before
    // them.
    d.Chon = chon;
    const Model& m = d.project().model;
    for (int i : chiSo) {
        // The array cases would reject a negative index after the cast, but the KieuSan case tests
        // only i < 2 and would let -1 through as style 0.
        if (i < 0) continue;
        const size_t u = static_cast<size_t>(i);
        switch (kieu) {
        case KieuChonTD::TietDienThanh:
            if (u < m.DsTietDien.size()) d.SelectFramesBySection(m.DsTietDien[u].TenTietDien);
            break;
        case KieuChonTD::TietDienSan:
            if (u < m.DsTietDienSan.size()) d.SelectShellsBySection(m.DsTietDienSan[u].TenTietDien);
            break;
        case KieuChonTD::KieuSan:
            if (i < 2) d.SelectShellsByStyle(i + 1);
            break;
        }
    }
    d.CountSelectedFrames();
}

void ChonTheoThietKe(TDoHoa& d, const std::vector<int>& chiSo, bool chon) {
    ChuanBiChon(d, 0, !chon);
    d.Chon = chon;
    const Model& m = d.project().model;
    for (int i : chiSo)
        if (i >= 0 && static_cast<size_t>(i) < m.DsKieuThietKe.size())
            d.SelectFramebyThietKe(m.DsKieuThietKe[static_cast<size_t>(i)].TenTK);
    d.CountSelectedFrames();
}

void ChonNutTheoMatPhangDong(TDoHoa& d, TrangMatPhang trang, int dong, bool chon) {
    const Model& m = d.project().model;
    if (dong < 1) dong = 1;
    bool co = false;
    double giaTri = 0;
    const size_t r = static_cast<size_t>(dong);
    switch (trang) {
    case TrangMatPhang::X:
        // The assignment inside the condition is intended: co records whether the row exists, and
        // giaTri is read only if it does.
        if ((co = r <= m.MangTrucX.size())) giaTri = m.MangTrucX[r - 1].ToaDo;
        break;
    case TrangMatPhang::Y:
        if ((co = r <= m.MangTrucY.size())) giaTri = m.MangTrucY[r - 1].ToaDo;
        break;
    case TrangMatPhang::Tang:
        // The list shows the top storey first while the array is read from its end: with 5
        // storeys, row 1 is index 4 and row 5 is index 0.
        if ((co = r <= m.MangTang.size())) giaTri = m.MangTang[m.MangTang.size() - r].ToaDo;
        break;
    }
    // Comes before the test of co, so a row that names nothing still switches picking to nodes
    // and, when choosing, still clears the selection.
    ChuanBiChon(d, 1, !chon);
    if (!co) return;
    const TrucMatPhang truc =
        trang == TrangMatPhang::X ? TrucMatPhang::X : trang == TrangMatPhang::Y ? TrucMatPhang::Y : TrucMatPhang::Z;
    ChonNutTheoMatPhang(d, truc, giaTri, chon);
}

} // namespace kp
