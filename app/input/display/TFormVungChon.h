#pragma once
// "Giới hạn vùng chọn": limits what the model views show to a box of X axes, Y axes and storeys, with a
// live preview in a small CAD view of its own. Every change of a limit marks the members and slabs inside
// the box and redraws the preview; "Đồng ý" checks every text before it changes anything, marks the nodes
// too and rebuilds the views; "Hủy bỏ" (or closing) puts back the extents, the display marks, the
// working-plane positions and the grid index ranges that the previews changed.

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"
#include "app/view/TDoHoaTypes.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;

namespace cad {
class CadView;
}

namespace kp {
class TDoHoa;
class ViewControl;
}

namespace kp::input {

class TFormVungChon : public QDialog {
public:
    TFormVungChon(TDoHoa& doHoa, TDLFormVungChon& nho, const HelpOpener& help = {}, QWidget* parent = nullptr);
    ~TFormVungChon() override;

    // The preview's document (layers "Thanh", "An", "Tam").
    ViewControl& VDView();

    void reject() override;

protected:
    // The preview keeps the region in sight whatever its size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void PreviewVungChon();
    void CmddongyClick();
    void CboTangTrenChange();
    bool duBonTruc() const;

    TDoHoa& m_doHoa;
    TDLFormVungChon& m_nho;
    QComboBox *m_minX, *m_maxX, *m_minY, *m_maxY, *m_tren, *m_duoi;
    QCheckBox* m_toanBo;
    cad::CadView* m_view;
    std::unique_ptr<ViewControl> m_control;
    bool m_dangMo = true; // controls being filled: no change rule runs

    // What the dialog changes, as it was on opening.
    Limittype Limitdau;
    std::vector<char> PoiTamShow, FraTamShow, ShellTamShow;
    CurrentPlane m_cpDau;
    int m_luoiDau[6] = {};
};

} // namespace kp::input
