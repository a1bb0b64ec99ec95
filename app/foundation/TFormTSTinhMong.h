#pragma once
// "Gán thông số tính toán móng": the column-base forces (or reading them from the computed reactions), the
// overload factor, the soil and settlement parameters, the bearing-capacity method and the height the
// footing is computed with. The dialog shows the remembered record and writes every box back into it on
// OK, disabled boxes included; the main window then copies the record into the selected placements. A line
// under the parameters ("LblChuaTinhMong") tells that they are stored and that no footing is computed with them.

#include "app/input/RememberedDialogValues.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QRadioButton;

namespace kp::foundation {

class TFormTSTinhMong final : public QDialog {
public:
    // The forces are typed in the project's units `DVMoiLuc`, `DVMoiDai` (tonnes and metres while empty).
    TFormTSTinhMong(TDLFormTSTinhMong& ts, QWidget* parent = nullptr, std::string DVMoiLuc = {},
                    std::string DVMoiDai = {});

    void RadTuZRMClick();
    void RadTerzaghiClick();
    // Writes the boxes and options into the record and closes; a box that is no number, or a number outside
    // what a footing has, is refused with its name (and range) and nothing is written.
    void accept() override;

private:
    TDLFormTSTinhMong& m_ts;
    std::string m_luc, m_dai;
    QRadioButton *m_tuZRM, *m_nguoiNhap, *m_terzaghi, *m_chiuTaiNhap, *m_caoTB, *m_caoCanh;
    QLineEdit *m_nz, *m_qx, *m_qy, *m_mx, *m_my, *m_hsvt, *m_tlRieng, *m_beDay, *m_doLun, *m_rtc, *m_fs;
};

// "Lựa chọn thể hiện bản vẽ móng": which foundation drawings to make. The boxes start unticked (the
// plan) and ticked (the details) at every opening; the opener reads them after OK.
class TFormTheHienBanVeMong final : public QDialog {
public:
    explicit TFormTheHienBanVeMong(QWidget* parent = nullptr);
    bool matBang() const;
    bool chiTiet() const;
};

} // namespace kp::foundation
