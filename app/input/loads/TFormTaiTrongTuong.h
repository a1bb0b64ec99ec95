#pragma once
// The wall-load dialog ("Tải trọng tường"), the slab-load dialog ("Gán tải trọng tấm") and the detail dialogs
// of their library entries ("Hiển thị chi tiết tường", "Hiển thị chi tiết sàn").
//
// The load dialogs work the value out from the chosen library entry (tons and metres, converted to the
// project's units; not rounded) and write it through the commands of TaiTrongPhanTu.h. "Xem chi tiết" shows
// the layers of the entry; "&Sửa" there edits the entry in the library's working copy with the entry editor,
// "Đồ&ng ý" writes the library to the system database (only when it was edited, in one transaction) and the
// library takes the working copy after the write succeeded; "&Hủy bỏ" drops the edits.

#include "app/input/RememberedDialogValues.h"
#include "app/input/loads/TaiTrongPhanTu.h"

#include <QDialog>

#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kp::input {

// What a detail dialog reads from, and asks of, the load dialog that opened it.
class HopThoaiTaiLop {
public:
    virtual ~HopThoaiTaiLop() = default;
    virtual QComboBox* hopLoai() const = 0;   // CbLoaiTaiTrong / CbTaiSan
    virtual void capNhatLoai() = 0;           // CapNhatLoaiTaiTrong / CapNhatLoaiTaiSan
    virtual int indexChon() const = 0;        // the entry position remembered when the detail last closed
    virtual QString caoTangText() const = 0;  // storey height as typed (walls)
    virtual double caoTang() const = 0;       // storey height, m (walls; 0 when the text is no number)
    virtual double heSoCua() const = 0;       // opening factor when ticked, else 0 (walls)
};

class TFormTaiTrongTuong final : public QDialog, public HopThoaiTaiLop {
public:
    // `nho` holds the settings between openings; `huyChonPhanTu` may be empty.
    TFormTaiTrongTuong(Model& model, const std::string& DVMoiLuc, const std::string& DVMoiDai,
                       const std::string& heThongFile, TruongHopHienHanh th, TDLFormTaiTrongTuong& nho,
                       std::function<void()> huyChonPhanTu, QWidget* parent = nullptr);
    void accept() override;        // Bt_DongYClick
    void CbLoaiTaiTrongChange();   // the values from the chosen wall type
    void CapNhatLoaiTaiTrong();    // the list from the working copy (the library when the copy is empty)
    void BtnThemVaoThuVienClick(); // "Xem chi tiết"

    QComboBox* hopLoai() const override { return m_loai; }
    void capNhatLoai() override { CapNhatLoaiTaiTrong(); }
    int indexChon() const override { return m_IndexChon; }
    QString caoTangText() const override;
    double caoTang() const override;
    double heSoCua() const override;

private:
    void batTat(); // RadPb1Click / RadPbDeuClick / ChkTuongCoCuaClick

    Model& m_model;
    std::string m_DVMoiLuc, m_DVMoiDai, m_heThong;
    TruongHopHienHanh m_th;
    TDLFormTaiTrongTuong& m_nho;
    std::function<void()> m_huyChon;
    int m_IndexChon = 0;
    QComboBox *m_case = nullptr, *m_loai = nullptr;
    QPushButton* m_chiTiet = nullptr;
    QButtonGroup* m_luaChon = nullptr;
    QCheckBox* m_coCua = nullptr;
    QLineEdit *m_heSoCua, *m_caoTang, *m_kcDau, *m_kcCuoi, *m_gtDau, *m_gtCuoi, *m_gtDeu;
    QRadioButton *m_pb1, *m_pbDeu, *m_tuongDoi, *m_chinhXac;
};

class TFormGanTaiTrongTam final : public QDialog, public HopThoaiTaiLop {
public:
    TFormGanTaiTrongTam(Model& model, const std::string& DVMoiLuc, const std::string& DVMoiDai,
                        const std::string& heThongFile, std::uint8_t& hienHanh, TDLFormGanTaiTrongTam& nho,
                        QWidget* parent = nullptr);
    void accept() override;        // Bt_DongYClick
    void CbTaiSanChange();         // the value from the chosen slab finish
    void CapNhatLoaiTaiSan();      // the list from the working copy (the library when the copy is empty)
    void BtnThemVaoThuVienClick(); // "Xem chi tiết"

    QComboBox* hopLoai() const override { return m_loai; }
    void capNhatLoai() override { CapNhatLoaiTaiSan(); }
    int indexChon() const override { return m_IndexChon; }
    QString caoTangText() const override { return {}; }
    double caoTang() const override { return 0; }
    double heSoCua() const override { return 0; }

private:
    Model& m_model;
    std::string m_DVMoiLuc, m_DVMoiDai, m_heThong;
    std::uint8_t& m_hienHanh;
    TDLFormGanTaiTrongTam& m_nho;
    int m_IndexChon = 0;
    QComboBox *m_case = nullptr, *m_loai = nullptr;
    QPushButton* m_chiTiet = nullptr;
    QLineEdit* m_giaTri = nullptr;
    QButtonGroup* m_luaChon = nullptr;
};

// The layers of the entry chosen in the load dialog `nguon`: TFormHienThiChiTietTuong with `tuong`, else
// TFormHienThiChiTietSan. The library and its working copy are those of `model`.
class TFormHienThiChiTiet final : public QDialog {
public:
    TFormHienThiChiTiet(bool tuong, Model& model, const std::string& heThongFile, HopThoaiTaiLop& nguon,
                        QWidget* parent = nullptr);
    void CmdSuaClick();
    void accept() override; // Bt_DongYClick
    void reject() override; // Bt_HuyboClick

private:
    void dienBang(); // the rows of the working copy named like the entry chosen
    template <class Row>
    void hang(const std::vector<Row>& rows);

    bool m_tuong;
    Model& m_model;
    std::string m_heThong;
    HopThoaiTaiLop& m_nguon;
    bool m_daSua = false;
    int m_viTriMo = -1; // the entry chosen when the dialog opened
    QLabel* m_panel = nullptr;
    QTableWidget* m_grid = nullptr;
};

} // namespace kp::input
