#pragma once
// The new-project dialog "Tạo mới": project information, units, design code, the span grid (bays and
// spacings), the storey grid (storeys, typical and first heights), the generation mode and its two
// options. Every field is checked before anything changes; OK then makes the new project object and
// stores the remembered record. The grid buttons open the span and storey grid editors on grids of the
// dialog's own; the generator keeps an edited grid (daSuaLuoiNhip, daSuaLuoiTang) instead of building
// one from the counts.

#include "app/input/RememberedDialogValues.h"
#include "app/input/grid/KhoiTaoSoDo.h"
#include "shared/project/TCongtrinh.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace kp::input {

class TfrmSuaLuoiNhip;

class TFormNew final : public QDialog {
public:
    // `congTrinh` is replaced by the new project object on OK only. `suaLuoiNhip` is the program's span
    // grid editor.
    TFormNew(TCongtrinh& congTrinh, RememberedDialogValues& nho, TfrmSuaLuoiNhip& suaLuoiNhip,
             QWidget* parent = nullptr);

    void accept() override;

    // Status bar text of the units ("Tấn / Mét" ...), set by OK.
    const std::string& statusText() const { return m_status; }
    // "Hệ thanh và lưới" (members and grid) as against "Hệ lưới".
    bool thanhVaLuoi() const;
    // "Tự động phát sinh phần tử tấm" checked, in "Hệ thanh và lưới".
    bool tuDongPhatSinhTam() const;
    // The generator's options from the fields (read after OK, when they are known to be valid) and the
    // grids edited in the editors, if any.
    TuyChonSinhSoDo tuyChon() const;
    // Puts the edited grids (only those edited) into `model` before the generator runs.
    void apDungLuoiDaSua(Model& model) const;

    bool DaSuaLuoiNhip = false;
    bool DaSuaLuoiTang = false;
    int DVDaiCu = 0; // the length unit the four length fields are written in

private:
    void onUnitChange(int index);
    void suaLuoiNhip();
    void suaLuoiTang();
    // Reads the grid fields; false (a message shown, the field focused) when one is not valid.
    bool docThamSo(ThamSoLuoi& ts);

    TCongtrinh& m_congTrinh;
    RememberedDialogValues& m_nho;
    TfrmSuaLuoiNhip& m_suaLuoiNhip;
    QLineEdit* m_texts[5] = {};
    QLineEdit* m_bX = nullptr;
    QLineEdit* m_bY = nullptr;
    QLineEdit* m_Lx = nullptr;
    QLineEdit* m_Ly = nullptr;
    QLineEdit* m_st = nullptr;
    QLineEdit* m_ht = nullptr;
    QLineEdit* m_h1 = nullptr;
    QButtonGroup* m_luc = nullptr;
    QButtonGroup* m_dai = nullptr;
    QButtonGroup* m_tc = nullptr;
    QButtonGroup* m_cds = nullptr;
    QCheckBox* m_sinhTam = nullptr;
    QCheckBox* m_chiaCat = nullptr;
    std::vector<KTrucKT> m_trucX, m_trucY; // the grids of the editors
    std::vector<KTang> m_tang;
    ThamSoLuoi m_thamSo;
    std::string m_status;
};

} // namespace kp::input
