#pragma once
// The questions asked when the representative of a group is taken out of it or deleted: the notices
// TFormThongBaoXoaThanh (beams and columns) and TFormThongBaoXoaMong (footings) with their three answers,
// and the choosers TFormChonDamDaiDien and TFormChonMongDaiDien of the new representative. The forms only
// show and give back a choice; RepresentativeRemoval.h acts on it.
//
// The notices have no close button and ignore Escape: one of their three buttons must answer.

#include "app/input/groups/RepresentativeRemoval.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kp::input {

// What a notice asks about: a beam or column (deleted or only taken out of its group) or a footing.
enum class DoiTuongDaiDien { Dam, Cot, Mong };

class TFormThongBaoXoa final : public QDialog {
public:
    // `xoa`: the member or footing is being deleted (else only taken out of its group); `tenNhom` and
    // `daiDien` name the group and its representative.
    TFormThongBaoXoa(DoiTuongDaiDien doiTuong, bool xoa, const std::string& tenNhom, const std::string& daiDien,
                     QWidget* parent = nullptr);

    // 0 choose a new representative, 1 the program's default, 2 skip; set by the button that closed it.
    int Xuly() const { return m_xuly; }

    void reject() override {} // only the three buttons answer

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chon(int xuly);
    QString giaiThich(QPushButton* b) const;

    DoiTuongDaiDien m_doiTuong;
    int m_xuly = 2;
    QLabel* m_ghiChu = nullptr;
    QPushButton* m_chonMoi = nullptr;
    QPushButton* m_macDinh = nullptr;
    QPushButton* m_dungXoa = nullptr;
};

// The chooser: the names of the group's list other than its representative, the first chosen; "Đồng ý"
// (or a double click) confirms a chosen name.
class TFormChonDaiDien final : public QDialog {
public:
    TFormChonDaiDien(DoiTuongDaiDien doiTuong, const std::vector<std::string>& list, const std::string& daiDien,
                     QWidget* parent = nullptr);
    // The chosen name after OK.
    std::string chon() const;

    void reject() override {} // confirmed only with a name

private:
    void Bt_DongYClick();
    QListWidget* m_list = nullptr;
};

// The question for one group: the notice, then the chooser when asked for. An empty list of other names
// never shows the chooser (nothing could be chosen).
TraLoiDaiDien HoiDaiDienMoi(DoiTuongDaiDien doiTuong, bool xoa, const std::string& tenNhom,
                            const std::string& daiDien, const std::vector<std::string>& list,
                            QWidget* parent = nullptr);

} // namespace kp::input
