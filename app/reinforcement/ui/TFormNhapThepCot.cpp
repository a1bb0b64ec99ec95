/*
 * Edits column steel on `m_temp`, a copy of the project's data that only OK writes back. Choosing
 * a group finds its stack and keeps its index in `m_idCotVe`, where a value below 1 means that
 * nothing is drawn yet. `ve()` draws that stack from `m_temp`, as bars or as steel areas. A click
 * in the view edits an area text or opens the section of a storey, and the arrangement button
 * reads the panel and the area texts, arranges the bars and draws again. Two flags keep the
 * dialog's own radio changes and running view commands from being taken for user edits.
 */
#include "app/reinforcement/ui/TFormNhapThepCot.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/NhapThepCotDuLieu.h"
#include "app/reinforcement/ui/TFormTuDongBoTriThepCot.h"
#include "app/reinforcement/ui/TFrmTietDienCot.h"
#include "app/reinforcement/ui/ZoomAgainOnResize.h"
#include "drawing/Norvikcad.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/ThongBao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace kp {

using input::qs;
using input::ss;

namespace {

// One zoom step. Zooming out uses the inverse, 1 / 1.05 or about 0.952, so one step in and one
// step out cancel each other.
constexpr double kBuocZoom = 1.05;

QComboBox* hopDuongKinhCot(QWidget* parent, const char* name, int giaTri) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (int d : duongKinhThepCot()) c->addItem(QString::number(d));
    // A value that is not in the list gives index -1, so the box shows nothing; `duongKinh()` then
    // falls back to the earlier diameter.
    c->setCurrentIndex(c->findText(QString::number(giaTri)));
    return c;
}

QLineEdit* oSoCot(QWidget* parent, const char* name, int soLe, const QString& giaTri) {
    auto* e = new QLineEdit(giaTri, parent);
    e->setObjectName(name);
    // Number boxes of values that are not negative: a typed comma is the point, a minus is refused on OK.
    input::setupNumberBox(e, soLe, false);
    return e;
}

// A diameter missing from the list leaves the current choice standing instead of blanking the box.
void chonDuongKinh(QComboBox* c, int dk) {
    const int i = c->findText(QString::number(dk));
    if (i >= 0) c->setCurrentIndex(i);
}

// The value of a diameter list; `cu` when it shows none.
std::uint8_t duongKinh(const QComboBox* c, std::uint8_t cu) {
    return c->currentIndex() < 0 ? cu : static_cast<std::uint8_t>(c->currentText().toInt());
}

} // namespace

// ---- TFormNhapDienTichThepCot ---------------------------------------------------------------------------

TFormNhapDienTichThepCot::TFormNhapDienTichThepCot(const std::string& GiaTriDau, QWidget* parent) : QDialog(parent) {
    setObjectName("TFormNhapDienTichThepCot");
    setWindowTitle(QStringLiteral("Nhập diện tích thép cột"));
    auto* nhan = new QLabel(QStringLiteral("Diện tích thép mặt cắt cột (cm²)"), this);
    m_txtDT = new QLineEdit(this);
    m_txtDT->setObjectName("TxtDT");
    input::setupNumberBox(m_txtDT, 3, false);
    double v = 0;
    // The text comes from the drawing, so it may not be a number: "12.5" opens as "12.500", and
    // unreadable text as "0.000".
    m_txtDT->setText(parseNumber(GiaTriDau, v) ? QString::number(v, 'f', 3) : QStringLiteral("0.000"));
    nhan->setBuddy(m_txtDT);
    const input::DialogButtons b = input::makeButtons(this, "BtnOK", "BtnCancel", "Bt_TroGiup");
    b.help->hide();
    connect(b.ok, &QPushButton::clicked, this, [this] {
        double v = 0;
        // An unreadable box keeps the dialog open, and `m_giaTri` changes only with a value that
        // was read.
        if (!input::readBox(m_txtDT, v)) return;
        m_giaTri = v;
        accept();
    });
    auto* l = new QVBoxLayout(this);
    auto* hang = new QHBoxLayout;
    hang->addWidget(nhan);
    hang->addWidget(m_txtDT);
    l->addLayout(hang);
    l->addLayout(b.row);
    m_txtDT->setFocus();
    // With the whole text selected, typing replaces the old area at once.
    m_txtDT->selectAll();
}

// ---- TFormNhapThepCot ----------------------------------------------------------------------------------

TFormNhapThepCot::TFormNhapThepCot(KDuLieuCot& DuLieuCot, const Model& model, std::vector<TNhomCot>& DsNhomCot,
                                   drawing::LibraryState& state, double CaoChu, double HSmm, QWidget* parent)
    : QDialog(parent), m_duLieuCot(DuLieuCot), m_temp(DuLieuCot), m_state(state), m_caoChu(CaoChu), m_hsmm(HSmm) {
    // The group list, the view and the panel below all work on `m_temp`. The project's data and
    // the library state are held by reference and must outlive the dialog.
    setObjectName("TFormNhapThepCot");
    setWindowTitle(QStringLiteral("Nhập thép cột"));

    // The list of groups.
    auto* khungDs = new QGroupBox(QStringLiteral("Danh sách nhóm cột"), this);
    m_lst = new QListWidget(khungDs);
    m_lst->setObjectName("LstDanhSachCot");
    auto* lDs = new QVBoxLayout(khungDs);
    lDs->addWidget(m_lst);
    auto* noiThep = new QGroupBox(QStringLiteral("Nối thép (thép chịu lực cột)"), this);
    noiThep->setObjectName("RadThepChiuLuc");
    m_noiThep = new QButtonGroup(noiThep);
    auto* lNoi = new QHBoxLayout(noiThep);
    // Button ids run from 0 while `KieuNoiThep` runs from 1: id 0 ("Chân cột") is kind 1 and id 1
    // ("Giữa cột") is kind 2. The conversions further down add or subtract that 1.
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(i == 0 ? QStringLiteral("Chân cột") : QStringLiteral("Giữa cột"), noiThep);
        m_noiThep->addButton(r, i);
        lNoi->addWidget(r);
    }
    khungDs->setMaximumWidth(200);
    noiThep->setMaximumWidth(200);
    auto* trai = new QVBoxLayout;
    trai->addWidget(khungDs, 1);
    trai->addWidget(noiThep);

    // The view with its toolbar and pop-up.
    m_view = new cad::CadView(this);
    m_view->setObjectName("VD5");
    m_view->setMinimumSize(420, 420);
    // The stack is zoomed when drawn, before the window has its final size: zoomed again at that size.
    reinforcement::zoomAgainOnResize(m_view, [this] {
        // A resize before the first stack is drawn has nothing to fit.
        if (m_idCotVe < 1) return;
        m_view->zoom("E");
        m_view->redraw();
    });
    auto* congCu = new QToolBar(QStringLiteral("Công cụ"), this);
    congCu->setObjectName("TBXToolbar1");
    m_radBanVeThep = new QRadioButton(QStringLiteral("Bản vẽ thép"), congCu);
    m_radBanVeThep->setObjectName("RadBanVeThep");
    m_radBanVeThep->setChecked(true);
    m_radDienTich = new QRadioButton(QStringLiteral("Diện tích"), congCu);
    m_radDienTich->setObjectName("RadDienTich");
    congCu->addWidget(m_radBanVeThep);
    congCu->addWidget(m_radDienTich);
    congCu->addSeparator();
    m_popup = new QMenu(m_view);
    m_popup->setObjectName("PopupMenu1");
    // One table feeds both the toolbar and the pop-up menu, so a command added here appears in
    // both with the same action.
    struct Lenh {
        const char* chu;
        std::function<void()> lam;
    };
    const Lenh lenh[] = {
        {"Xem theo cửa sổ", [this] { m_view->startZoomWindow(); }},
        {"Xem toàn màn hình", [this] { xemToanManHinh(); }},
        {"Phóng to", [this] { m_view->zoom("S", kBuocZoom); }},
        {"Thu nhỏ", [this] { m_view->zoom("S", 1 / kBuocZoom); }},
        {"Dịch chuyển bản vẽ", [this] { m_view->startPan(); }},
    };
    int so = 1;
    for (const Lenh& x : lenh) {
        // `lam` is copied into the closure because the table is local to the constructor, while
        // the actions run later. Any running view command is cancelled first, so two never
        // overlap.
        const auto chay = [this, lam = x.lam] {
            m_view->cancelCommand();
            lam();
        };
        QAction* nut = congCu->addAction(QString::fromUtf8(x.chu));
        nut->setObjectName(QStringLiteral("TBXItem%1").arg(so));
        connect(nut, &QAction::triggered, this, chay);
        QAction* muc = m_popup->addAction(QString::fromUtf8(x.chu));
        muc->setObjectName(QStringLiteral("mnuPopup%1").arg(so));
        connect(muc, &QAction::triggered, this, chay);
        ++so;
    }
    auto* giua = new QVBoxLayout;
    giua->addWidget(congCu);
    giua->addWidget(m_view, 1);

    // The arrangement panel, hidden at first, and its toggle.
    m_btnHideShow = new QPushButton(QStringLiteral("Tự\nđộng\nbố\ntrí\nthép"), this);
    m_btnHideShow->setObjectName("BtnHideShow");
    m_btnHideShow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_btnHideShow->setFixedWidth(48);
    // Push buttons in a dialog are auto-default in Qt; without this, Enter could press the toggle.
    // The same holds for the arrangement button below.
    m_btnHideShow->setAutoDefault(false);
    m_panel = new QGroupBox(this);
    m_panel->setObjectName("PnlBoTriThep");
    auto* f = new QFormLayout(m_panel);
    // These starting values stay in the panel until `hienThongSo()` replaces them with the
    // parameters of a chosen stack.
    m_edHSTangThep = oSoCot(m_panel, "Ed_HSTangThep", 2, QStringLiteral("1.00"));
    m_edTyLeDTThep = oSoCot(m_panel, "ed_TyLeDTThep", 2, QStringLiteral("1.00"));
    m_edHamLuongThep = oSoCot(m_panel, "ed_HamLuongThep", 2, QStringLiteral("1.00"));
    m_ckThepTangDan = new QCheckBox(QStringLiteral("Diện tích thép giảm dần theo\nchiều cao cột"), m_panel);
    m_ckThepTangDan->setObjectName("Ck_ThepTangDan");
    m_cbDkThepDai = hopDuongKinhCot(m_panel, "Cb_DkThepDai", 8);
    m_cbDKThepCT = hopDuongKinhCot(m_panel, "CB_DKThepCT", 16);
    m_edCcaoBtriCauTao = oSoCot(m_panel, "Ed_CcaoBtriCauTao", 0, QStringLiteral("700"));
    m_edUD2 = oSoCot(m_panel, "ed_UD2", 0, QStringLiteral("150"));
    m_cbDuongKinhMin = hopDuongKinhCot(m_panel, "cb_DuongKinhMIn", 14);
    m_cbDuongKinhMax = hopDuongKinhCot(m_panel, "cb_DuongKinhMax", 28);
    m_cbDKUer = hopDuongKinhCot(m_panel, "CB_DKUer", 16);
    m_ckDkinhUser = new QCheckBox(QStringLiteral("Người dùng tự chọn"), m_panel);
    m_ckDkinhUser->setObjectName("CK_DkinhUser");
    f->addRow(QStringLiteral("Hệ số tăng cốt thép"), m_edHSTangThep);
    f->addRow(QStringLiteral("Tỉ lệ d.tích thép phương 2"), m_edTyLeDTThep);
    f->addRow(QStringLiteral("Hàm lượng tối thiểu (%)"), m_edHamLuongThep);
    f->addRow(m_ckThepTangDan);
    f->addRow(QStringLiteral("Đường kính thép đai"), m_cbDkThepDai);
    f->addRow(QStringLiteral("Đường kính thép cấu tạo"), m_cbDKThepCT);
    f->addRow(QStringLiteral("Chiều cao cột bố trí thép cấu tạo"), m_edCcaoBtriCauTao);
    f->addRow(QStringLiteral("Khoảng cách thép đai"), m_edUD2);
    f->addRow(QStringLiteral("Đường kính thép nhỏ nhất"), m_cbDuongKinhMin);
    f->addRow(QStringLiteral("Đường kính thép lớn nhất"), m_cbDuongKinhMax);
    f->addRow(m_ckDkinhUser, m_cbDKUer);
    auto* bitBtn1 = new QPushButton(QStringLiteral("Bố trí thép tự động"), m_panel);
    bitBtn1->setObjectName("BitBtn1");
    bitBtn1->setAutoDefault(false);
    f->addRow(bitBtn1);

    const input::DialogButtons b = input::makeButtons(this, "BtnOK", "BtnHuy", "Bt_TroGiup");
    // The whole copy goes back at once. Leaving the dialog any other way skips this line, so
    // `m_duLieuCot` keeps its old content.
    connect(b.ok, &QPushButton::clicked, this, [this] {
        m_duLieuCot = m_temp;
        accept();
    });

    auto* hang = new QHBoxLayout;
    hang->addLayout(trai);
    hang->addLayout(giua, 1);
    hang->addWidget(m_btnHideShow);
    hang->addWidget(m_panel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(hang, 1);
    l->addLayout(b.row);
    resize(1000, 680);

    // `itemClicked` comes from mouse clicks, not from `setCurrentRow`, which is why the
    // constructor calls the handler itself at the end.
    connect(m_lst, &QListWidget::itemClicked, this, [this] { LstDanhSachCotClick(); });
    // Runs when the view mode changes. `m_dangDoiCheDo` is set while the code itself checks a
    // radio button, and those places call `ve()` on their own, so the stack is drawn once and not
    // twice.
    const auto doiCheDo = [this] {
        if (m_dangDoiCheDo) return;
        m_dienTich = m_radDienTich->isChecked();
        ve();
    };
    // The two buttons exclude each other, so a switch in either direction toggles this one;
    // connecting both would draw twice.
    connect(m_radBanVeThep, &QRadioButton::toggled, this, doiCheDo);
    connect(bitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(m_btnHideShow, &QPushButton::clicked, this, [this] { BtnHideShowClick(); });
    connect(m_view, &cad::CadView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, cad::Point3 p) {
                // The left button edits what lies under the pointer. The right one opens the
                // pop-up, but not during a zoom or pan, which may need the mouse for itself.
                if (button == Qt::LeftButton) {
                    clickTai(p);
                } else if (button == Qt::RightButton && !m_dangZoom && !m_view->isCommandRunning()) {
                    m_popup->popup(QCursor::pos());
                }
            });
    connect(m_view, &cad::CadView::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        // Escape ends a running zoom or pan; other keys are left alone.
        if (key != Qt::Key_Escape) return;
        m_view->cancelCommand();
        m_view->setMousePointer(0);
        m_view->redraw();
    });
    connect(m_view, &cad::CadView::commandStarted, this, [this] { m_dangZoom = true; });
    connect(m_view, &cad::CadView::commandEnded, this, [this] { m_dangZoom = false; });

    // Opening: the panel starts hidden, the groups of the selected columns are listed and the first drawn.
    m_panel->hide();
    // False here means that the next click on the toggle shows the panel, since
    // `BtnHideShowClick()` makes the panel visible when the flag is false.
    m_hidden = false;
    for (const std::string& ten : nhomCotDuocChon(model, DsNhomCot)) m_lst->addItem(qs(ten));
    if (m_lst->count() > 0) m_lst->setCurrentRow(0);
    // Kinds 1 and 2 become ids 0 and 1. The clamp sends any other stored kind to the nearest id,
    // so `button()` always finds a button; `m_temp` itself is not corrected here.
    m_noiThep->button(std::clamp(m_temp.KieuNoiThep - 1, 0, 1))->setChecked(true);
    // Connected after the initial choice and only for user clicks, so opening the dialog neither
    // writes the kind nor draws.
    connect(m_noiThep, &QButtonGroup::idClicked, this, [this](int id) {
        m_temp.KieuNoiThep = id + 1;
        ve();
    });
    // Draws the first listed group; with an empty list the handler returns at once.
    LstDanhSachCotClick();
}

// Each redraw of the stack goes through here and reads `m_temp`, so a change has to be in `m_temp`
// before the call. Mode 1 draws the areas, mode 0 the bars.
void TFormNhapThepCot::ve() {
    if (m_idCotVe < 1) return;
    norvikcad::NhapThepCot(m_state, cad::DrawingTarget(m_view->document(), m_view), m_temp, m_dienTich ? 1 : 0,
                           m_idCotVe);
    m_view->redraw();
}

void TFormNhapThepCot::LstDanhSachCotClick() {
    // With nothing listed nothing is drawn.
    const QListWidgetItem* item = m_lst->currentItem();
    if (!item) return;
    const std::string ten = ss(item->text());
    // Stacks are counted from 1, so entry 0 is passed over. The stack already in the view is
    // skipped too, which spares a redraw when its group is clicked again.
    for (size_t i = 1; i < m_temp.mtcot.size(); ++i) {
        if (static_cast<int>(i) == m_idCotVe || !TenGiongNhau(m_temp.mtcot[i].tencot, ten)) continue;
        m_idCotVe = static_cast<int>(i);
        // Keeps the radio button in step with `m_dienTich` while the flag holds back `doiCheDo`;
        // the drawing follows once, below.
        m_dangDoiCheDo = true;
        (m_dienTich ? m_radDienTich : m_radBanVeThep)->setChecked(true);
        m_dangDoiCheDo = false;
        ve();
    }
    // The panel shows the parameters this dialog holds for the stack, changed ones included.
    if (m_idCotVe >= 1 && m_temp.mtcot[static_cast<size_t>(m_idCotVe)].ThongSoThietKe.DKThepMin > 10)
        hienThongSo(m_temp.mtcot[static_cast<size_t>(m_idCotVe)].ThongSoThietKe);
    // Runs even when the stack was not drawn again, so clicking the same group fits the view anew.
    m_view->zoom("E");
}

// Puts the stored parameters of a stack into the panel. The caller does this only when `DKThepMin`
// is above 10; otherwise the panel keeps what it shows.
void TFormNhapThepCot::hienThongSo(const KThongSoTKCot& t) {
    m_edHSTangThep->setText(input::numberText(t.HeSoTangThep));
    m_edTyLeDTThep->setText(input::numberText(t.TiLeThepP2));
    m_edHamLuongThep->setText(input::numberText(t.HamLuongThep));
    m_ckThepTangDan->setChecked(t.ThepTangDan);
    chonDuongKinh(m_cbDkThepDai, t.DkThepDai);
    chonDuongKinh(m_cbDKThepCT, t.DKThepCauTao);
    m_edCcaoBtriCauTao->setText(input::numberText(t.CCaoBtriThepCT));
    m_edUD2->setText(QString::number(t.UDai));
    chonDuongKinh(m_cbDuongKinhMin, t.DKThepMin);
    chonDuongKinh(m_cbDuongKinhMax, t.DKThepMax);
    chonDuongKinh(m_cbDKUer, t.DKThepNguoiDungChon);
    m_ckDkinhUser->setChecked(t.NguoiDungTuChonThep);
}

// Reads the panel into `t`. The numbers go into locals first and `t` is written only after every
// box has passed, so a refusal returns false with `t` unchanged.
bool TFormNhapThepCot::docThongSo(KThongSoTKCot& t) {
    // The numbers within the ranges "Thông số bố trí thép cột" keeps (KhoangBoTriCot); the stirrup spacing a
    // whole number of millimetres. A refusal names the box and its range, with the panel in sight.
    double hs = 0, tl = 0, hl = 0, cc = 0, ud = 0;
    // The panel is shown first because a hidden box cannot take the focus. Returning false lets a
    // caller refuse and leave in one statement.
    const auto tuChoi = [this](QLineEdit* o) {
        m_panel->show();
        o->setFocus();
        return false;
    };
    // Each entry pairs a box with its range and the local that receives the value. The loop stops
    // at the first refused box, so the user sees one warning at a time.
    for (const auto& [o, k, dich] : {std::tuple{m_edHSTangThep, KhoangBoTriCot::HeSoTangThep, &hs},
                                     std::tuple{m_edTyLeDTThep, KhoangBoTriCot::TiLeThepP2, &tl},
                                     std::tuple{m_edHamLuongThep, KhoangBoTriCot::HamLuongMin, &hl},
                                     std::tuple{m_edCcaoBtriCauTao, KhoangBoTriCot::ChieuCaoThepCT, &cc}}) {
        if (!docSoBoTriCot(o, k, *dich)) return tuChoi(o);
    }
    if (!docSoBoTriCot(m_edUD2, KhoangBoTriCot::KhoangCachThep, ud)) return tuChoi(m_edUD2);
    // A spacing of 150 equals its floor and passes; 150.5 has the floor 150 and is refused,
    // although it may lie within the range.
    if (ud != std::floor(ud)) {
        input::warnAt(m_edUD2, input::GiaTriNhapLoi, true);
        return tuChoi(m_edUD2);
    }
    // A list that shows no choice keeps the diameter already in `t`, so `t` must come in filled
    // with the current parameters.
    t.DKThepMin = duongKinh(m_cbDuongKinhMin, t.DKThepMin);
    t.DKThepMax = duongKinh(m_cbDuongKinhMax, t.DKThepMax);
    t.DKThepNguoiDungChon = duongKinh(m_cbDKUer, t.DKThepNguoiDungChon);
    t.DkThepDai = duongKinh(m_cbDkThepDai, t.DkThepDai);
    t.DKThepCauTao = duongKinh(m_cbDKThepCT, t.DKThepCauTao);
    t.NguoiDungTuChonThep = m_ckDkinhUser->isChecked();
    t.ThepTangDan = m_ckThepTangDan->isChecked();
    t.HeSoTangThep = hs;
    t.TiLeThepP2 = tl;
    t.HamLuongThep = hl;
    t.CCaoBtriThepCT = cc;
    // Nothing is cut off by the cast, since fractions were refused above.
    t.UDai = static_cast<int>(ud);
    return true;
}

// Arranges the bars of the drawn stack anew, in a fixed order: confirm, read the panel, store the
// parameters, read the typed areas, arrange, number the bars, draw. A "no" or a refused box ends
// it before anything in `m_temp` has changed.
void TFormNhapThepCot::BitBtn1Click() {
    if (m_idCotVe < 1) return;
    if (ui::notifier().question(kThongBao,
                                "Khi bố trí lại chương trình sẽ xóa số liệu thép cũ của cột\nBạn có muốn tiếp tục "
                                "hay không ?",
                                ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    KCOT& cot = m_temp.mtcot[static_cast<size_t>(m_idCotVe)];
    // A copy filled with the stack's parameters, so that `docThongSo()` has earlier diameters to
    // fall back on.
    KThongSoTKCot t = cot.ThongSoThietKe;
    if (!docThongSo(t)) return;
    m_temp.KieuNoiThep = m_noiThep->checkedId() + 1;
    cot.ThongSoThietKe = t;
    // The areas typed into the area view; the bar view has no area texts.
    cad::Document& doc = m_view->document();
    // Picks the same texts that can be edited by a click: on layer "Steel" and carrying "STT canh"
    // data.
    cad::SelectionFilter loc;
    loc.kinds = {"VDTEXT"};
    loc.layers = {"Steel"};
    loc.xdataNames = {"STT canh"};
    doc.fill(doc.selectionSet("FILTER1"), loc);
    // This has to come before `ve()`, which replaces the area view with the bar view, where these
    // texts do not exist.
    docLaiDienTichThep(doc, cot);
    norvikcad::clearArrangementError(m_state);
    norvikcad::TuDongBoTriThepCot(m_state, m_temp, cot.tencot);
    // Numbering comes after the arrangement because the bars have just changed; a section edit in
    // `suaTangTai()` makes the same call.
    norvikcad::TuDongDanhSoThepCot(m_state, m_temp, 1, 0);
    // The result is shown as bars. The mode is set directly and the radio button follows under the
    // flag, so `ve()` below is the only redraw.
    m_dienTich = false;
    m_dangDoiCheDo = true;
    m_radBanVeThep->setChecked(true);
    m_dangDoiCheDo = false;
    ve();
}

void TFormNhapThepCot::clickTai(cad::Point3 p) {
    // Clicks that belong to a zoom or pan must not edit anything, and without a drawn stack there
    // is nothing to edit.
    if (m_dangZoom || m_view->isCommandRunning() || m_idCotVe < 1) return;
    if (m_dienTich)
        chonDienTichTai(p);
    else
        suaTangTai(p.y);
}

void TFormNhapThepCot::chonDienTichTai(cad::Point3 p) {
    // Only the area texts can be picked: "Steel" is made pickable and every other layer unpickable for the
    // pick, then every layer gets its own state back.
    cad::Document& doc = m_view->document();
    // Holds the lock state of each layer by index while the pick changes them all.
    std::vector<bool> khoa;
    for (int i = 0; i < doc.layerCount(); ++i) {
        cad::Layer& l = doc.layer(i);
        khoa.push_back(l.locked);
        l.locked = !TenGiongNhau(l.name, "Steel");
    }
    // The mouse handler gives drawing coordinates but `entityAt` takes a screen position, so the
    // point is converted back.
    const cad::Point3 s = m_view->viewport().toScreen(p);
    cad::Entity* e = m_view->entityAt(QPointF(s.x, s.y));
    // Restored before the test for a hit, so a click on empty space also leaves the layers as they
    // were.
    for (int i = 0; i < doc.layerCount() && i < static_cast<int>(khoa.size()); ++i)
        doc.layer(i).locked = khoa[static_cast<size_t>(i)];
    if (!e) return;
    auto* chu = e->as<cad::TextData>();
    // Other entities on "Steel", and texts without this data, are passed over.
    if (chu && e->xdata.find("STT canh")) {
        TFormNhapDienTichThepCot d(chu->text, this);
        // The new area goes into the drawing text alone. It reaches the stack when
        // `BitBtn1Click()` reads the texts back, so it has no effect on `m_temp` until then.
        if (d.exec() == QDialog::Accepted) chu->text = formatNumber(d.GiaTri());
    }
    m_view->redraw();
}

void TFormNhapThepCot::suaTangTai(double y) {
    // Storey group g takes the row 350 + 2000 (g - 1) < y <= 350 + 2000 g; y = 350 counts for the first.
    if (y < 350) return;
    // With y = 2350, (2350 - 350) / 2000 is 1, so the top edge still belongs to group 1, while
    // 2351 rounds up to 2. At y = 350 the formula would give 0, hence the separate case.
    const int g = y == 350 ? 1 : static_cast<int>(std::ceil((y - 350) / 2000));
    const KCOT& cot = m_temp.mtcot[static_cast<size_t>(m_idCotVe)];
    // A click above the top row is ignored. The group must exist both in the storey list, which
    // gives the title, and in the sections of this stack, which may have fewer.
    if (g < 1 || g > oneBasedCount(m_temp.mttang) || g > oneBasedCount(cot.MCthep)) return;
    reinforcement::TFrmTietDienCot d(m_temp, m_idCotVe, g, m_temp.mttang[static_cast<size_t>(g)].tentang, m_caoChu,
                                     m_hsmm, this);
    if (d.exec() != QDialog::Accepted) return;
    // An edited section can change the bars, so they are numbered again before the stack is drawn;
    // a cancelled one skips both steps.
    norvikcad::TuDongDanhSoThepCot(m_state, m_temp, 1, 0);
    ve();
}

// Fits the drawing, then shrinks it by one zoom step to about 95 %, which leaves a small margin
// around it.
void TFormNhapThepCot::xemToanManHinh() {
    m_view->zoom("E");
    m_view->zoom("S", 1 / kBuocZoom);
}

void TFormNhapThepCot::BtnHideShowClick() {
    // The first click finds the flag false, shows the panel and sets the flag; the next one hides
    // the panel and clears it.
    m_panel->setVisible(!m_hidden);
    m_hidden = !m_hidden;
    // The view changes its width with the panel, so a half-finished zoom or pan is dropped and the
    // drawing is fitted again.
    m_view->cancelCommand();
    xemToanManHinh();
}

} // namespace kp
