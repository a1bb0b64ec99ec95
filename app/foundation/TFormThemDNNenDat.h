#pragma once
// "Thêm định nghĩa nền đất" / "Sửa định nghĩa nền đất": the name of a soil profile and its layers from the
// ground surface down, entered in boxes and collected in a read-only grid, with the profile drawn as a
// column of hatched bands in the view beside them (the open project's view object draws each layer). The
// dialog validates and shows; on OK the list takes its record (banGhi).

#include "app/foundation/SoilRecords.h"
#include "shared/foundation/TNenDat.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace cad {
class CadView;
}

namespace kp {
class TDoHoa;
class CadViewControl;
}

namespace kp::foundation {

class TFormThemDNNenDat final : public QDialog {
public:
    // `goc` the edited profile (none: add); `tenKhac` the names of the other profiles; `doHoa` the open
    // project's view object.
    TFormThemDNNenDat(const std::optional<TNenDat>& goc, std::vector<std::string> tenKhac, const std::string& DVMoiDai,
                      TDoHoa& doHoa, QWidget* parent = nullptr);
    ~TFormThemDNNenDat() override;

    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void BitBtn2Click();
    void GridClick();
    void RadDatRoiClick();
    void accept() override;

    std::vector<DongLuoi> rows() const;
    const TNenDat& banGhi() const { return m_banGhi; }
    cad::CadView& view() { return *m_view; }

protected:
    // The view's size is known once shown: the profile is zoomed to its extents again.
    void showEvent(QShowEvent* e) override;

private:
    bool kiemTraO();
    DongLuoi dongTuO() const;
    void VeMoTaNenDat();

    std::vector<std::string> m_tenKhac;
    std::string m_donVi;
    TDoHoa& m_doHoa;
    TNenDat m_banGhi;
    QLineEdit *m_ten, *m_lop, *m_chieuDay, *m_doSet, *m_chiSoDeo, *m_dungTrong, *m_gocMaSat, *m_modul, *m_lucDinh;
    QRadioButton *m_datRoi, *m_datDinh, *m_chat, *m_chatVua, *m_roi;
    QComboBox *m_tenRoi, *m_tenDinh;
    QTableWidget* m_grid;
    cad::CadView* m_view;
    std::unique_ptr<CadViewControl> m_control;
};

} // namespace kp::foundation
