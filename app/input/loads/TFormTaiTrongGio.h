#pragma once
// The wind-zone dialog ("Định nghĩa vùng gió") over the wind-zone library TVVungGio2737 of the system database,
// and the automatic wind load dialog ("Tự động dồn tải gió"), which writes its loads through TaiGio.h.

#include "app/input/RememberedDialogValues.h"
#include "app/input/loads/TaiGio.h"

#include <QDialog>

#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace kp::input {

// On OK the project's zone (Model::VungGioCT: province, region, zone + terrain letter, overload factor) and the
// dialog's records (Model::DLFormVungGio and `nho`, zone without the terrain letter) take the choice. The
// library is read with the names as bound parameters; its failures are shown and leave the boxes as filled.
class TFormDNVunggio final : public QDialog {
public:
    TFormDNVunggio(Model& model, TDLFormVungGio& nho, const std::string& heThongFile, QWidget* parent = nullptr);
    void cbTinhTpChange();  // the regions of the province, its first region chosen
    void cbKhuVucChange();  // the zone the library gives the region
    // The place (province and region) is shown only while the library gives it the zone chosen: a zone chosen
    // by hand that is not the place's, or a place the library does not list, leaves both boxes blank (the
    // project's zone then names no place). The library gives a place its zone only, whatever the terrain.
    void boDiaDanhKhacVung();
    void accept() override; // CmddongyClick

private:
    bool dienKhuVuc(const char* loi); // the regions of the chosen province; false (after `loi`) on failure

    Model& m_model;
    TDLFormVungGio& m_nho;
    std::string m_heThong;
    QComboBox *m_tinh, *m_khuVuc, *m_vung, *m_diaHinh;
    QLineEdit* m_heSo;
};

// The automatic wind load dialog. `huyChonPhanTu` may be empty.
class TFormTaiTrongGio final : public QDialog {
public:
    TFormTaiTrongGio(Model& model, const std::string& DVMoiLuc, const std::string& DVMoiDai, TruongHopHienHanh th,
                     TDLFormTaiTrongGio& nho, std::function<void()> huyChonPhanTu, QWidget* parent = nullptr);
    void accept() override; // Bt_DongYClick

private:
    void cheDo();           // RadDonTaiTheoMPClick / RadDonTaiTheoThanhClick
    void CbMPDonGioChange(); // the direction across the plane
    void theoTruongHop();    // the plane and direction of the chosen wind case

    Model& m_model;
    std::string m_DVMoiLuc, m_DVMoiDai;
    TruongHopHienHanh m_th;
    TDLFormTaiTrongGio& m_nho;
    std::function<void()> m_huyChon;
    QComboBox *m_case, *m_phuong, *m_matPhang;
    QRadioButton *m_theoMP, *m_theoThanh;
    QCheckBox* m_dam;
    QLineEdit *m_donGio, *m_hutGio, *m_beRong, *m_hskd;
    QButtonGroup* m_luaChon;
};

} // namespace kp::input
