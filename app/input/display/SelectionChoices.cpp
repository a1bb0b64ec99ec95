#include "app/input/display/SelectionChoices.h"

#include "app/project/io/ProjectTables.h"
#include "app/view/NodePlanePick.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "shared/model/TenGiongNhau.h"

#include <charconv>

namespace kp {

namespace {

std::string so(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string demPhanTu(int k) { return k > 0 ? " (" + std::to_string(k) + " phần tử)" : std::string(); }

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
            out.push_back({td.TenTietDien + "(" + so(td.Chieurong) + "x" + so(td.Chieucao) + ")" + demPhanTu(k),
                           static_cast<int>(i)});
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

void ChuanBiChon(TDoHoa& d, int chonPhanTu) {
    d.Huychon(false);
    d.Mouse_Act = eMouseAction::eMSelFra;
    d.Chonphantu = chonPhanTu;
    d.TrangThaiChonPhanTu();
    d.LockCacLayer();
}

void ChonTheoTen(TDoHoa& d, const std::string& text, bool thanh) {
    ChuanBiChon(d, thanh ? 0 : 1);
    size_t from = 0;
    while (from <= text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        const std::string piece = text.substr(from, comma - from);
        if (!piece.empty()) {
            if (thanh) d.Chontheotenthanh(piece);
            else d.Chontheotennut(piece);
        }
        from = comma + 1;
    }
    d.Vdraw2D().repaint();
    d.Vdraw3D().repaint();
    d.CountSelectedFrames();
}

void ChonTheoTietDien(TDoHoa& d, KieuChonTD kieu, const std::vector<int>& chiSo, bool chon) {
    ChuanBiChon(d, kieu == KieuChonTD::TietDienThanh ? 0 : 6);
    d.Chon = chon;
    const Model& m = d.project().model;
    for (int i : chiSo) {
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
    ChuanBiChon(d, 0);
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
        if ((co = r <= m.MangTrucX.size())) giaTri = m.MangTrucX[r - 1].ToaDo;
        break;
    case TrangMatPhang::Y:
        if ((co = r <= m.MangTrucY.size())) giaTri = m.MangTrucY[r - 1].ToaDo;
        break;
    case TrangMatPhang::Tang:
        if ((co = r <= m.MangTang.size())) giaTri = m.MangTang[m.MangTang.size() - r].ToaDo;
        break;
    }
    ChuanBiChon(d, 1);
    if (!co) return;
    const TrucMatPhang truc =
        trang == TrangMatPhang::X ? TrucMatPhang::X : trang == TrangMatPhang::Y ? TrucMatPhang::Y : TrucMatPhang::Z;
    ChonNutTheoMatPhang(d, truc, giaTri, chon);
}

} // namespace kp
