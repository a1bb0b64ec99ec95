#pragma once
// The windows of the layered wall and slab libraries: the list dialog ("Thư viện tường", "Thư viện tải
// sàn"), the entry editor with its display units and layer operations, and the preset picker. One class
// template serves both sides; the wall side works on TThuVienTaiTuong rows, the slab side on
// TThuVienTaiSan rows.
//
// The list dialog edits the working copy and writes the whole table on "Đồ&ng ý"; the library takes the
// working copy only after the write succeeded, so a failed write keeps the dialog open with the edits and
// the library as it was. "&Hủy bỏ", Escape and the close box leave the table and the library untouched.

#include "app/input/loads/ThuVienTaiLop.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace kp::input {

// The preset picker "Chọn từ mẫu có sẵn": the wall presets with `tuong`, otherwise the slab presets.
class TFormChonTuMauCoSan final : public QDialog {
public:
    explicit TFormChonTuMauCoSan(bool tuong, QWidget* parent = nullptr);
    int chon() const { return m_chon; } // the chosen preset's position after OK
    void accept() override;             // nothing without a selected item

private:
    QListWidget* m_lst = nullptr;
    int m_chon = 0;
};

// The entry editor. `names` are the entry names of the opener's list, `edited` the position of the
// edited entry in it (-1 adds an entry). In the detail mode (`suaKhiHienThi`) an empty working copy is
// first filled from the library and the entry is written with opening factor 0.
template <class Row>
class TFormThemSuaThuVien final : public QDialog {
public:
    TFormThemSuaThuVien(std::vector<Row>& working, const std::vector<Row>& library, std::vector<std::string> names,
                        int edited, bool suaKhiHienThi, QWidget* parent = nullptr);

    void BtnThemClick();
    void BtnChenClick();
    void BtnSuaClick();
    void BtnXoaClick();
    void BtnXoaTatCaClick();
    void BtnChonTuMauClick();
    void GridDSClick();
    void accept() override; // writes the entry into the working copy

    const std::vector<LopHienThi>& layers() const { return m_layers; }

private:
    bool layerFromFields(LopHienThi& l);
    void refillGrid(int select);
    void donViChanged();
    void enableButtons();

    std::vector<Row>& m_working;
    std::vector<std::string> m_names;
    int m_edited;
    bool m_detail;
    std::vector<LopHienThi> m_layers;
    std::string m_DVLucCu = "Ton", m_DVDaiCu = "M";
    bool m_ChonMau = false;
    QLineEdit *m_ten, *m_lop, *m_tl, *m_cd, *m_hs, *m_tongTC, *m_tongTT;
    QTableWidget* m_grid = nullptr;
    QButtonGroup *m_luc = nullptr, *m_dai = nullptr;
    QWidget *m_chen, *m_sua, *m_xoa, *m_xoaTatCa;
};

// The list dialog of a library kept in `library` (the in-memory library) with its working copy `working`.
template <class Row>
class TFormThuVienLop final : public QDialog {
public:
    TFormThuVienLop(std::vector<Row>& library, std::vector<Row>& working, const std::string& heThongFile,
                    QWidget* parent = nullptr);

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void accept() override; // writes the table, then the library takes the working copy
    void reject() override; // empties the working copy

private:
    void CapNhatDanhSach();

    std::vector<Row>& m_library;
    std::vector<Row>& m_working;
    std::string m_heThongFile;
    int m_IndexChon = 0;
    QListWidget* m_lst = nullptr;
};

using TFormThuVienTuong = TFormThuVienLop<TThuVienTaiTuong>;
using TFormThuVienTaiSan = TFormThuVienLop<TThuVienTaiSan>;
using TFormThemSuaThuVienTuong = TFormThemSuaThuVien<TThuVienTaiTuong>;
using TFormThemSuaThuVienSan = TFormThemSuaThuVien<TThuVienTaiSan>;

} // namespace kp::input
