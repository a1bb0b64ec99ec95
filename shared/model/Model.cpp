#include "shared/model/Model.h"

#include "shared/model/TenGiongNhau.h"

#include <algorithm>

namespace kp {

namespace {

template <class T, class Key>
int firstIndex(const std::vector<T>& list, Key key) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (key(list[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives every reference that names the old name of an entry of `list` that entry's current name. One
// pass over the references, each resolved against the old names, so that exchanged names stay right.
template <class T, class OldName, class NewName>
void renameReference(std::string& reference, const std::vector<T>& list, OldName oldName, NewName newName) {
    if (reference.empty()) {
        return;
    }
    for (const T& entry : list) {
        const std::string& before = oldName(entry);
        if (!before.empty() && TenGiongNhau(before, reference)) {
            reference = newName(entry);
            return;
        }
    }
}

} // namespace

int Model::LayTTNut(int TenNut) const {
    return firstIndex(MangNut, [&](const T3DPoint& n) { return n.Ten == TenNut; });
}

int Model::LayIDThanh(int TenThanh) const {
    return firstIndex(MangThanh, [&](const TGraphLine& t) { return t.Ten == TenThanh; });
}

int Model::LayIDTietDien(std::string_view TenTietDien) const {
    return firstIndex(DsTietDien, [&](const TTietDien& t) { return TenGiongNhau(t.TenTietDien, TenTietDien); });
}

int Model::LayIDThietKe(std::string_view TenKieuTK) const {
    return firstIndex(DsKieuThietKe, [&](const TKieuThietKe& t) { return TenGiongNhau(t.TenTK, TenKieuTK); });
}

int Model::LayIDVatLieu(std::string_view TenVatLieu) const {
    return firstIndex(DsVatLieu, [&](const TVatLieu& v) { return TenGiongNhau(v.TenVatLieu, TenVatLieu); });
}

int Model::LayIDTietDienSan(std::string_view TenTietDien) const {
    return firstIndex(DsTietDienSan,
                      [&](const TTietDienSan& t) { return TenGiongNhau(t.TenTietDien, TenTietDien); });
}

void Model::capNhatSoTruongHopTai() {
    const std::size_t n = DsTruongHopTai.size();
    for (T3DPoint& nut : MangNut) {
        nut.TT.resize(n);
        nut.CV.resize(n);
    }
    for (TGraphLine& thanh : MangThanh) {
        thanh.TT.resize(n);
    }
    for (TShell& tam : MangTam) {
        tam.TT_S.resize(n);
    }
}

void Model::beginEdit(EditedList list) {
    switch (list) {
    case EditedList::VatLieu:
        for (TVatLieu& v : DsVatLieu) {
            v.TenVatLieuCu = v.TenVatLieu;
        }
        DsVatLieu2 = DsVatLieu;
        break;
    case EditedList::TietDien:
        for (TTietDien& t : DsTietDien) {
            t.TenTietDienCu = t.TenTietDien;
        }
        DsTietDien2 = DsTietDien;
        break;
    case EditedList::TietDienSan:
        for (TTietDienSan& t : DsTietDienSan) {
            t.TenTietDienCu = t.TenTietDien;
        }
        DsTietDienSan2 = DsTietDienSan;
        break;
    case EditedList::KieuThietKe:
        for (TKieuThietKe& t : DsKieuThietKe) {
            t.TenTKCu = t.TenTK;
        }
        DsKieuThietKe2 = DsKieuThietKe;
        break;
    case EditedList::TruongHopTai:
        DsTruongHopTai2 = DsTruongHopTai;
        break;
    case EditedList::ToHop:
        DsToHop2 = DsToHop;
        break;
    case EditedList::ThuVienTaiSan:
        DsThuVienTaiSan2 = DsThuVienTaiSan;
        break;
    case EditedList::ThuVienTaiTuong:
        DsThuVienTaiTuong2 = DsThuVienTaiTuong;
        break;
    }
}

void Model::commitEdit(EditedList list) {
    switch (list) {
    case EditedList::VatLieu: {
        DsVatLieu = std::move(DsVatLieu2);
        auto oldName = [](const TVatLieu& v) -> const std::string& { return v.TenVatLieuCu; };
        auto newName = [](const TVatLieu& v) -> const std::string& { return v.TenVatLieu; };
        for (TTietDien& t : DsTietDien) {
            renameReference(t.LoaiVatLieu, DsVatLieu, oldName, newName);
        }
        for (TTietDienSan& t : DsTietDienSan) {
            renameReference(t.LoaiVL, DsVatLieu, oldName, newName);
        }
        break;
    }
    case EditedList::TietDien: {
        DsTietDien = std::move(DsTietDien2);
        auto oldName = [](const TTietDien& t) -> const std::string& { return t.TenTietDienCu; };
        auto newName = [](const TTietDien& t) -> const std::string& { return t.TenTietDien; };
        for (TGraphLine& thanh : MangThanh) {
            renameReference(thanh.TD, DsTietDien, oldName, newName);
        }
        break;
    }
    case EditedList::TietDienSan: {
        DsTietDienSan = std::move(DsTietDienSan2);
        auto oldName = [](const TTietDienSan& t) -> const std::string& { return t.TenTietDienCu; };
        auto newName = [](const TTietDienSan& t) -> const std::string& { return t.TenTietDien; };
        for (TShell& tam : MangTam) {
            renameReference(tam.TD, DsTietDienSan, oldName, newName);
        }
        break;
    }
    case EditedList::KieuThietKe: {
        DsKieuThietKe = std::move(DsKieuThietKe2);
        auto oldName = [](const TKieuThietKe& t) -> const std::string& { return t.TenTKCu; };
        auto newName = [](const TKieuThietKe& t) -> const std::string& { return t.TenTK; };
        for (TTietDien& t : DsTietDien) {
            renameReference(t.Kieuthietke, DsKieuThietKe, oldName, newName);
        }
        for (TTietDienSan& t : DsTietDienSan) {
            renameReference(t.KieuTK, DsKieuThietKe, oldName, newName);
        }
        break;
    }
    case EditedList::TruongHopTai:
        DsTruongHopTai = std::move(DsTruongHopTai2);
        capNhatSoTruongHopTai();
        break;
    case EditedList::ToHop:
        DsToHop = std::move(DsToHop2);
        break;
    case EditedList::ThuVienTaiSan:
        DsThuVienTaiSan = std::move(DsThuVienTaiSan2);
        break;
    case EditedList::ThuVienTaiTuong:
        DsThuVienTaiTuong = std::move(DsThuVienTaiTuong2);
        break;
    }
    cancelEdit(list);
}

void Model::cancelEdit(EditedList list) {
    switch (list) {
    case EditedList::VatLieu: DsVatLieu2.clear(); break;
    case EditedList::TietDien: DsTietDien2.clear(); break;
    case EditedList::TietDienSan: DsTietDienSan2.clear(); break;
    case EditedList::KieuThietKe: DsKieuThietKe2.clear(); break;
    case EditedList::TruongHopTai: DsTruongHopTai2.clear(); break;
    case EditedList::ToHop: DsToHop2.clear(); break;
    case EditedList::ThuVienTaiSan: DsThuVienTaiSan2.clear(); break;
    case EditedList::ThuVienTaiTuong: DsThuVienTaiTuong2.clear(); break;
    }
}

} // namespace kp
