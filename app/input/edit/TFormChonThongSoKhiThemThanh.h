#pragma once
// "Thông số thanh": while members are added with the mouse, this small window stays on top of the main
// window (modeless) and chooses the section and the station count of the next members. It keeps the
// program's new-member defaults (ThongSoThanhMoi) up to date on every change and when it closes, and
// remembers the section's list position and the count for its next showing.

#include "app/input/RememberedDialogValues.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/model/Model.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace kp::input {

class TFormChonThongSoKhiThemThanh final : public QWidget {
public:
    // `model`, `thamSo` and `nho` must outlive the window. The window is a tool window on top of `parent`.
    TFormChonThongSoKhiThemThanh(const Model& model, ThongSoThanhMoi& thamSo, TDLFormChonThongSoKhiThemThanh& nho,
                                 QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CbTietDienChange();
    void CbMCChange();
    const Model& m_model;
    ThongSoThanhMoi& m_thamSo;
    TDLFormChonThongSoKhiThemThanh& m_nho;
    QLineEdit* m_dangThanh = nullptr;
    QLineEdit* m_ktk = nullptr;
    QLineEdit* m_loaiVL = nullptr;
    QComboBox* m_tietDien = nullptr;
    QComboBox* m_mc = nullptr;
    bool m_napLai = false; // the section list is being refilled
};

} // namespace kp::input
