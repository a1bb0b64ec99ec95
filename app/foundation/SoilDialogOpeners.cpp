/*
 * Makes the functions that open the right dialog for adding or editing a soil profile or a
 * sounding. Each one starts the dialog from a copy of the current record, or from nothing when
 * adding, runs it modally and returns the new record, or no value when the user does not accept.
 * Storing the result is left to the caller.
 */
#include "app/foundation/SoilDialogOpeners.h"

#include "app/foundation/TFormThemDNNenDat.h"
#include "app/foundation/TFormThemXuyen.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"

namespace kp::foundation {

// The returned function keeps references to doHoa and, for the soundings, ChoPhepBatDiem, so both
// must outlive it. The project's units are read at each opening, not here.
MoHopThoaiMuc hopThoaiDat(LoaiDanhSach loai, TDoHoa& doHoa, bool& ChoPhepBatDiem) {
    switch (loai) {
    case LoaiDanhSach::NenDat:
        return [&doHoa](QWidget* parent, const DanhSachMong& ds, bool them) -> std::optional<BanGhi> {
            std::optional<TNenDat> goc;
            if (!them) goc = std::get<TNenDat>(ds.muc(ds.mucHienTai()));
            // When adding, -1 takes the place of the selected row, as no existing row is being
            // edited.
            TFormThemDNNenDat f(goc, ds.tenKhac(them ? -1 : ds.dongChon()), doHoa.project().CongTrinh.DVMoiDai, doHoa,
                                parent);
            if (f.exec() != QDialog::Accepted) return std::nullopt;
            return f.banGhi();
        };
    case LoaiDanhSach::XuyenTinh:
        return [&doHoa, &ChoPhepBatDiem](QWidget* parent, const DanhSachMong& ds, bool them) -> std::optional<BanGhi> {
            std::optional<TXuyenTinh> goc;
            if (!them) goc = std::get<TXuyenTinh>(ds.muc(ds.mucHienTai()));
            TFormThemXuyenTinh f(goc, ds.tenKhac(them ? -1 : ds.dongChon()),
                                 {doHoa.project().CongTrinh, doHoa.HS, ChoPhepBatDiem}, parent);
            if (f.exec() != QDialog::Accepted) return std::nullopt;
            return f.banGhi();
        };
    case LoaiDanhSach::XuyenTC:
        return [&doHoa, &ChoPhepBatDiem](QWidget* parent, const DanhSachMong& ds, bool them) -> std::optional<BanGhi> {
            std::optional<TXuyenTC> goc;
            if (!them) goc = std::get<TXuyenTC>(ds.muc(ds.mucHienTai()));
            TFormThemXuyenTieuChuan f(goc, ds.tenKhac(them ? -1 : ds.dongChon()),
                                      {doHoa.project().CongTrinh, doHoa.HS, ChoPhepBatDiem}, parent);
            if (f.exec() != QDialog::Accepted) return std::nullopt;
            return f.banGhi();
        };
    // An empty function, to be tested for before calling.
    default: return {};
    }
}

} // namespace kp::foundation
