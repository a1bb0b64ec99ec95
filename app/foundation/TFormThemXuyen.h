#pragma once
// The sounding dialogs: "Thêm/Sửa số liệu xuyên tĩnh (CPT)" (TFormThemXuyenTinh: depth, qc, kc, aps per
// reading) and "Thêm/Sửa số liệu xuyên tiêu chuẩn (SPT)" (TFormThemXuyenTieuChuan: level, blow count,
// penetration per sample). The readings are entered in boxes and collected in a read-only grid; the view
// beside them charts them against depth, and moving the mouse over the chart highlights the nearest
// reading with its values. The dialogs validate and show; on OK the list takes their record.

#include "app/foundation/SoilRecords.h"
#include "app/foundation/SoundingChart.h"
#include "shared/project/TCongtrinh.h"
#include "shared/util/HeSoChuyenDoi.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace cad {
class CadView;
}

namespace kp::foundation {

// What both dialogs share: the project's units and text height, the view object's unit factors (left as
// those from tons and metres to the project units) and the program's point-highlight flag.
struct MoiTruongXuyen {
    TCongtrinh& congTrinh;
    HeSoChuyenDoi& HS;
    bool& ChoPhepBatDiem;
};

class HopThoaiXuyen : public QDialog {
public:
    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void BitBtn2Click();
    void GridClick();
    void accept() override;
    // The highlight at a position of the drawing (the mouse moves over the view).
    void AutoSnapToPoint(cad::Point3 pos);

    std::vector<DongLuoi> rows() const;
    cad::CadView& view() { return *m_view; }
    const BieuDoXuyen& bieuDo() const { return m_bieuDo; }
    const DiemSang& diemSang() const { return m_diemSang; }

protected:
    // The view's size is known once shown: the chart is zoomed to its extents again.
    void showEvent(QShowEvent* e) override;
    HopThoaiXuyen(LoaiXuyen loai, std::vector<std::string> tenKhac, MoiTruongXuyen mt, QWidget* parent);
    // The boxes of a reading (columns 1 to n), the grid's headers, and the rows of the edited sounding.
    // `nhanThuTu` labels TxtThuTu; `o` the boxes of columns 1 to n with their labels.
    void dungHopThoai(const char* nhanThuTu, const std::vector<std::pair<const char*, QLineEdit*>>& o,
                      const std::vector<const char*>& cot, const std::vector<DongLuoi>& goc, bool them);
    // Checks the boxes before an add or a change; false refuses (the box focused).
    virtual bool kiemTraO() = 0;
    // Keeps the record of the confirmed dialog; false when a cell does not read.
    virtual bool giuBanGhi(const std::string& ten) = 0;

    QLineEdit* m_ten = nullptr;
    QLineEdit* m_thuTu = nullptr;
    std::vector<QLineEdit*> m_o;
    MoiTruongXuyen m_mt;

private:
    void VeBieuDo();
    DongLuoi dongTuO(int row) const;

    LoaiXuyen m_loai;
    std::vector<std::string> m_tenKhac;
    QTableWidget* m_grid = nullptr;
    cad::CadView* m_view = nullptr;
    BieuDoXuyen m_bieuDo;
    DiemSang m_diemSang;
};

class TFormThemXuyenTinh final : public HopThoaiXuyen {
public:
    TFormThemXuyenTinh(const std::optional<TXuyenTinh>& goc, std::vector<std::string> tenKhac, MoiTruongXuyen mt,
                       QWidget* parent = nullptr);
    const TXuyenTinh& banGhi() const { return m_banGhi; }

private:
    bool kiemTraO() override;
    bool giuBanGhi(const std::string& ten) override;
    TXuyenTinh m_banGhi;
};

class TFormThemXuyenTieuChuan final : public HopThoaiXuyen {
public:
    TFormThemXuyenTieuChuan(const std::optional<TXuyenTC>& goc, std::vector<std::string> tenKhac, MoiTruongXuyen mt,
                            QWidget* parent = nullptr);
    const TXuyenTC& banGhi() const { return m_banGhi; }

private:
    bool kiemTraO() override;
    bool giuBanGhi(const std::string& ten) override;
    TXuyenTC m_banGhi;
};

} // namespace kp::foundation
