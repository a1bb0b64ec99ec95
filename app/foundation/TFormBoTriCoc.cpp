/*
 * Drives a modal pile layout dialog around one working layout, m_sl, and two lists of axis
 * positions, m_luoiX and m_luoiY. batDau stores the inputs, exec leads through showEvent to
 * FormShow, which converts the layout to millimetres, and accept converts the result back into
 * BoTriCoc. Commands change the data first and then call VeHeLuoiCoc or VeCoc to rebuild the
 * matching part of the CAD document. The drawing is also read back: snapping looks for its point
 * entities, and deletion reads pile numbers from the rectangle labels, so data and drawing must be
 * kept in step. Entry 0 of LuoiCoc is not a pile; pile numbers start at 1.
 */
#include "app/foundation/TFormBoTriCoc.h"

#include "app/foundation/TFormSuaLuoiCoc.h"
#include "app/input/DialogConventions.h"
#include "app/view/TDoHoa.h"
#include "drawing/services/GiaTriBenCanhChuoi.h"
#include "drawing/services/LenhVe.h"
#include "platform/cad/render/Palette.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/ThongBao.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace kp::foundation {

using namespace kp::input;
using botricoc::TBoTriCoc;

namespace {

// The layers VeHeLuoiCoc clears before it redraws. "Coc" is not among them, so the piles survive a
// redraw of the grid; VeCoc clears that layer itself.
const char* const kLopXoa[] = {"DuongBao", "DuongTruc", "Dim", "DTHoa"};
constexpr double kBuocDim = 200; // dimension offset step d, mm

// The whole-number part of a factor typed in its box; false when the text is no number.
bool heSoNguyen(const QString& text, double& value, int& whole) {
    // On success value keeps the number as typed while whole gets its integer part, so 3.7 gives
    // 3.7 and 3. On failure whole is left as the caller set it.
    if (!readNumber(text, value)) return false;
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined; a typed 1e12 becomes 1000000 here.
    whole = static_cast<int>(std::trunc(std::clamp(value, -1e6, 1e6)));
    return true;
}

} // namespace

// "Thêm cọc": the snap marker follows the mouse to the nearest grid point, each left click on it adds a
// pile there, and the right button or Escape (the view cancels its tool) ends it.
class TFormBoTriCoc::ThemCocTool final : public cad::CadTool {
public:
    explicit ThemCocTool(TFormBoTriCoc& w) : m_w(w) {}
    void activate(cad::CadView& view) override {
        CadTool::activate(view);
        view.setMousePointer(10);
    }
    // Leaves the window as it was before the command, however the tool ends: normal pointer, no
    // picking flag and no marker. m_cheDoThemCoc is not touched, so code that cancels the tool
    // must clear it separately where that matters.
    void deactivate(bool cancelled) override {
        if (m_view) m_view->setMousePointer(0);
        CadTool::deactivate(cancelled);
        m_w.m_dangLayDiem = false;
        m_w.xoaDauBatDiem();
    }
    void mouseMove(const cad::ToolEvent& e) override {
        // Copies are passed because BatDiemLuoi overwrites its arguments with the snapped
        // position, and the event is const.
        double x = e.model.x, y = e.model.y;
        m_w.BatDiemLuoi(x, y, true);
    }
    void mousePress(const cad::ToolEvent& e) override {
        if (e.button == Qt::RightButton) {
            // The same click would open the view's pop-up menu next.
            m_w.m_boQuaMenu = true;
            // The zero timer fires once control is back in the event loop. If no menu request came
            // to use up the flag, this clears it, so a later right click still opens the menu. The
            // lambda holds the window and not this tool, which the next line ends.
            QTimer::singleShot(0, &m_w, [w = &m_w] { w->m_boQuaMenu = false; });
            m_view->cancelCommand();
        } else if (e.button == Qt::LeftButton) {
            m_w.nhanChuotTrai(e.model.x, e.model.y);
        }
    }
    void paintOverlay(QPainter& p, const cad::Viewport& vp) const override {
        if (!m_w.m_dau) return;
        const cad::Point3 c = vp.toScreen({m_w.m_dau->x, m_w.m_dau->y, 0});
        // The marker's radius is in model units, so a second point one radius to the right is
        // converted too and the distance between the two on screen is measured. The floor of 3
        // below keeps the circle visible.
        const cad::Point3 e = vp.toScreen({m_w.m_dau->x + m_w.m_dau->r, m_w.m_dau->y, 0});
        const double r = std::max(3.0, std::hypot(e.x - c.x, e.y - c.y));
        QPen pen(cad::aciColor(1)); // the colour of layer "BatDiem"
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(c.x, c.y), r, r);
    }

private:
    TFormBoTriCoc& m_w;
};

TFormBoTriCoc::TFormBoTriCoc(TDLFormBoTriCoc& nho, QWidget* parent) : QDialog(parent), m_nho(nho) {
    setObjectName("TFormBoTriCoc");
    setWindowTitle(QStringLiteral("Bố trí cọc trên đài"));

    auto* thongSo = new QGroupBox(this);
    auto* gl = new QGridLayout(thongSo);
    auto row = [&](int r, const QString& text, QWidget* w) {
        auto* l = new QLabel(text, this);
        l->setBuddy(w);
        gl->addWidget(l, r, 0);
        gl->addWidget(w, r, 1);
    };
    m_soCoc = new QComboBox(this);
    m_soCoc->setObjectName("CbSoCoc");
    m_soCoc->setEditable(true);
    // The list offers the same 1 to 25 that BtnTuDongBoTriClick accepts; the check there is still
    // needed because the box is editable.
    for (int i = 1; i <= 25; ++i) m_soCoc->addItem(QString::number(i));
    attachKeyFilter(m_soCoc, filterChiNhapSoNguyen());
    m_loaiCoc = new QComboBox(this);
    m_loaiCoc->setObjectName("CBLoaiCoc");
    m_kcCoc = new QLineEdit(this);
    m_kcCoc->setObjectName("TxtKCCoc");
    attachKeyFilter(m_kcCoc, filterKhongNhapDauPhayVaTru());
    m_kcMep = new QLineEdit(this);
    m_kcMep->setObjectName("TxtKCMepDai");
    attachKeyFilter(m_kcMep, filterKhongNhapDauPhayVaTru());
    row(0, QStringLiteral("Số cọc"), m_soCoc);
    row(1, QStringLiteral("Loại cọc"), m_loaiCoc);
    row(2, QStringLiteral("Khoảng cách giữa các cọc (d)"), m_kcCoc);
    row(3, QStringLiteral("Khoảng cách từ tâm cọc đến mép đài (d)"), m_kcMep);
    for (QWidget* o : std::initializer_list<QWidget*>{m_soCoc, m_loaiCoc, m_kcCoc, m_kcMep}) o->setFixedWidth(90);
    m_chkVeDim = new QCheckBox(QStringLiteral("Hiển thị kích thước đài "), this);
    m_chkVeDim->setObjectName("ChkVeDim");
    m_chkVeDim->setChecked(true);
    gl->addWidget(m_chkVeDim, 4, 0, 1, 2);
    auto* tuDong = new QPushButton(QStringLiteral("Tự động bố trí cọc trên đài"), this);
    tuDong->setObjectName("BtnTuDongBoTri");
    // Without this, Qt could make the button the dialog's default while it has focus, and Enter
    // would then run the automatic layout.
    tuDong->setAutoDefault(false);
    gl->addWidget(tuDong, 5, 0, 1, 2);
    gl->setRowStretch(6, 1);
    connect(tuDong, &QPushButton::clicked, this, &TFormBoTriCoc::BtnTuDongBoTriClick);

    m_view = new cad::CadView(this);
    m_view->setObjectName("VDPro1");
    m_view->setMinimumSize(520, 420);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &TFormBoTriCoc::hienMenu);
    // The number passed by the signal is dropped, since xoaCocDaChon reads the selection set from
    // the document itself.
    connect(m_view, &cad::CadView::windowSelection, this, [this](int) { xoaCocDaChon(); });

    // The toolbar and the view's pop-up menu run the same commands; the pop-up names panning "Dịch chuyển"
    // and holds the hidden "Tạo hệ lưới mới".
    struct Lenh {
        // ten is the ASCII stem of the object names, prefixed "tb" on the toolbar and "mi" in the
        // menu; nut and menu are the two captions, and chay is the slot both actions call.
        const char* ten;
        const char* nut;
        const char* menu;
        void (TFormBoTriCoc::*chay)();
    };
    const Lenh lenh[] = {
        {"XemTheoCuaSo", "Xem theo cửa sổ", "Xem theo cửa sổ", &TFormBoTriCoc::miXemTheoCuaSoClick},
        {"XemToanManHinh", "Xem toàn màn hình", "Xem toàn màn hình", &TFormBoTriCoc::miXemToanManHinhClick},
        {"PhongTo", "Phóng to", "Phóng to", &TFormBoTriCoc::miPhongToClick},
        {"ThuNho", "Thu nhỏ", "Thu nhỏ", &TFormBoTriCoc::miThuNhoClick},
        {"DichChuyenBanVe", "Dịch chuyển bản vẽ", "Dịch chuyển", &TFormBoTriCoc::miDichChuyenBanVeClick},
        {"ThemCoc", "Thêm cọc", "Thêm cọc", &TFormBoTriCoc::miThemCocClick},
        {"XoaCoc", "Xóa cọc", "Xóa cọc", &TFormBoTriCoc::miXoaCocClick},
        {"XoaToanBoCoc", "Xóa toàn bộ cọc", "Xóa toàn bộ cọc", &TFormBoTriCoc::miXoaToanBoCocClick},
        {"ChinhSuaHeLuoi", "Chỉnh sửa hệ lưới", "Chỉnh sửa hệ lưới", &TFormBoTriCoc::miChinhSuaHeLuoiClick},
    };
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName("ToolBar1");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_popup = new QMenu(this);
    m_popup->setObjectName("PopupMenu1");
    for (const Lenh& l : lenh) {
        QAction* nut = toolbar->addAction(QString::fromUtf8(l.nut));
        nut->setObjectName(QStringLiteral("tb") + QString::fromLatin1(l.ten));
        connect(nut, &QAction::triggered, this, l.chay);
        QAction* mi = m_popup->addAction(QString::fromUtf8(l.menu));
        mi->setObjectName(QStringLiteral("mi") + QString::fromLatin1(l.ten));
        connect(mi, &QAction::triggered, this, l.chay);
        // A string_view is built because == on two char pointers would compare addresses, not
        // text.
        if (std::string_view(l.ten) == "DichChuyenBanVe") toolbar->addSeparator();
        if (std::string_view(l.ten) == "ChinhSuaHeLuoi") {
            QAction* moi = m_popup->addAction(QStringLiteral("Tạo hệ lưới mới"));
            moi->setObjectName("miTaoHeLuoiMoi");
            moi->setVisible(false);
        }
    }

    auto* body = new QHBoxLayout;
    body->addWidget(thongSo);
    body->addWidget(m_view, 1);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormBoTriCoc::accept);
    auto* top = new QVBoxLayout(this);
    top->addWidget(toolbar);
    top->addLayout(body, 1);
    top->addLayout(b.row);
    // Wide enough for every tool of the toolbar where the screen allows; on a narrower screen the toolbar's
    // overflow button keeps the rest reachable.
    int can = toolbar->sizeHint().width() + top->contentsMargins().left() + top->contentsMargins().right();
    if (const QScreen* s = screen()) can = std::min(can, s->availableGeometry().width());
    // 980 is the lower bound and the screen limits only what goes beyond it: a toolbar needing
    // 1500 on a screen 1366 wide gives 1366, and one needing 700 gives 980.
    resize(std::max(980, can), 580);
}

// The view is a child widget, destroyed by the base class after this class's own members are gone,
// whereas the tool's deactivate still writes m_dangLayDiem and m_dau.
TFormBoTriCoc::~TFormBoTriCoc() {
    // The tool refers to this window: end it while the window is whole.
    m_view->setTool(nullptr);
}

// An existing layout must already be in BoTriCoc, because FormShow reads it from there. Cancelling
// gives no value and leaves BoTriCoc as it was; accepting without piles gives a value that holds
// an emptied layout.
std::optional<TBoTriCoc> TFormBoTriCoc::moBoTri(QWidget* parent, const LuaChonBoTriCoc& c,
                                                 const std::vector<TCoc>& coc, const std::string& DVMoiDai,
                                                 double CaoChu) {
    (void)parent; // the window keeps its owner; it is shown over whatever window is active
    batDau(c, coc, DVMoiDai, CaoChu);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return BoTriCoc;
}

MoBoTriCoc TFormBoTriCoc::opener(std::vector<TCoc> coc, std::string DVMoiDai, double CaoChu) {
    // The pile types and the unit live inside the callback, so it can be called repeatedly, but
    // the window is captured as a plain pointer and must outlive the callback.
    return [this, coc = std::move(coc), DVMoiDai = std::move(DVMoiDai), CaoChu](QWidget* parent,
                                                                                 const LuaChonBoTriCoc& c) {
        return moBoTri(parent, c, coc, DVMoiDai, CaoChu);
    };
}

void TFormBoTriCoc::batDau(const LuaChonBoTriCoc& c, const std::vector<TCoc>& coc, const std::string& DVMoiDai,
                           double CaoChu) {
    m_luaChon = c;
    m_coc = coc;
    m_donVi = DVMoiDai;
    m_caoChu = CaoChu;
}

void TFormBoTriCoc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for those would throw away the layout being edited.
    if (!event->spontaneous()) FormShow();
}

void TFormBoTriCoc::FormShow() {
    m_p = botricoc::heSoP(m_donVi);
    m_veDim = m_chkVeDim->isChecked();
    m_loaiCoc->clear();
    for (const TCoc& c : m_coc) m_loaiCoc->addItem(qs(c.Ten));
    // m_p turns project lengths into millimetres: with a factor of 1000, a cap side of 2.4 is
    // worked on as 2400.
    m_sl = botricoc::lopLamViec(BoTriCoc, m_p, m_luaChon.daiX * m_p, m_luaChon.daiY * m_p);
    m_cheDoThemCoc = false;
    m_viTriXoa.clear();
    // An edited cap takes this branch even when it has no laid-out flag, so the boxes show its own
    // values and not the remembered ones.
    if (m_luaChon.daBoTriCoc || !m_luaChon.them) {
        // findText gives -1 for a type name that is no longer in the list, which leaves the box
        // without a selection.
        m_loaiCoc->setCurrentIndex(m_loaiCoc->findText(qs(m_sl.LoaiCoc)));
        // Entry 0 is not a pile, so five entries show as 4 piles.
        m_soCoc->setEditText(QString::number(m_sl.LuoiCoc.size() - 1));
        m_kcCoc->setText(numberText(m_sl.KCCoc));
        m_kcMep->setText(numberText(m_sl.KCMep));
        // The axis lists must be filled from the layout before drawing, since VeHeLuoiCoc draws
        // from them.
        botricoc::luoiTuCoc(m_sl, m_luoiX, m_luoiY);
        VeHeLuoiCoc();
        VeCoc();
    } else {
        // A new cap not laid out yet starts without piles: the view is empty, and piles of an earlier cap
        // must not come back unseen on OK.
        botricoc::xoaToanBoCoc(m_sl);
        const int i = m_nho.CBLoaiCoc;
        // The remembered index may come from a project with more pile types: 7 in a list of three
        // falls back to 0, and an empty list gets -1.
        m_loaiCoc->setCurrentIndex(m_loaiCoc->count() == 0 ? -1 : (i >= 0 && i < m_loaiCoc->count() ? i : 0));
        m_soCoc->setEditText(QString::number(m_nho.CbSoCoc));
        m_kcCoc->setText(QString::number(m_nho.TxtKCCoc));
        m_kcMep->setText(QString::number(m_nho.TxtKCMepDai));
        m_chkVeDim->setChecked(m_nho.ChkVeDim);
        m_view->document().eraseAll();
        m_view->update();
    }
}

// Rebuilds everything except the piles from m_sl, the axis lists and m_veDim. It also sets up the
// layers, including the one VeCoc draws on, so on opening and after an automatic layout it runs
// before VeCoc.
void TFormBoTriCoc::VeHeLuoiCoc() {
    cad::Document& d = m_view->document();
    cad::SelectionSet& set = d.selectionSet("FILTER1");
    d.fill(set, cad::SelectionFilter{{"VDLINE", "VDRECT", "VDPOINT", "VDTEXT", "VDDIMENSION"},
                                     {std::begin(kLopXoa), std::end(kLopXoa)},
                                     {}});
    if (set.count() > 0) d.eraseEntities(set);

    // The text height: twice the project's, in mm, but no larger than the dimension offset step allows, so
    // that the texts of the two chains and the overall sizes (d apart) do not run into each other; a project
    // without a text height gets that largest size.
    double T = 2 * m_caoChu * m_p;
    // With a factor of 1000, a project height of 0.05 gives 100 and is kept, while 0.1 gives 200
    // and is cut to 160. Writing the test as !(T > 0) catches NaN as well as zero and negative
    // heights.
    if (!(T > 0) || T > 0.8 * kBuocDim) T = 0.8 * kBuocDim;
    // The colour 1 given to "BatDiem" is repeated in ThemCocTool::paintOverlay, so the two have to
    // be changed together.
    TDoHoa::KhoiTaoLayer(d, {"DuongBao", "DuongTruc", "Coc", "BatDiem", "Dim"}, {false, false, false, false, false},
                         {7, 8, 2, 1, 43});
    d.addTextStyle("DTHoa").font = "Arial";
    TDoHoa::KhoiTaoBlockGachCheo(d, cad::kColorByLayer);
    TDoHoa::KhoiTaoDimStyle(d, T);
    d.currentColor = cad::kColorByLayer;

    const double X = m_sl.DaiX, Y = m_sl.DaiY;
    d.setActiveLayer("DuongBao");
    // The cap centre is the origin, so the rectangle starts half a side to the left and below it.
    cLenhVe::AddRect2D(d, -X / 2, -Y / 2, X, Y);
    if (!m_luoiX.empty() && !m_luoiY.empty()) {
        // One point per intersection, so 3 by 4 axes give 12. BatDiemLuoi snaps to these entities
        // and not to the lists, so without them no pile could be added by clicking.
        for (double x : m_luoiX)
            for (double y : m_luoiY) cLenhVe::AddPoint2D(d, x, y);
    }
    // Ascending order makes consecutive entries neighbouring axes, which is the order the
    // dimension chains below are built from.
    std::sort(m_luoiX.begin(), m_luoiX.end());
    std::sort(m_luoiY.begin(), m_luoiY.end());

    d.setActiveLayer("DuongTruc");
    const bool tuDong = m_luaChon.tuDongKichThuoc;
    // The lists cross over here: an axis at a fixed x runs along Y, so its two ends come from the
    // Y positions and the cap's Y side, and the other way round for the next line.
    const botricoc::DoanKichThuoc doc = botricoc::doDaiDuongLuoi(m_luoiY, Y, tuDong);
    const botricoc::DoanKichThuoc ngang = botricoc::doDaiDuongLuoi(m_luoiX, X, tuDong);
    for (double x : m_luoiX) cLenhVe::AddLine2D(d, x, doc.a, x, doc.b);
    for (double y : m_luoiY) cLenhVe::AddLine2D(d, ngang.a, y, ngang.b, y);

    if (m_veDim) {
        d.setActiveLayer("Dim");
        d.setCurrentDimStyle("Dim");
        const double dd = kBuocDim;
        // Overall sizes stand two steps outside the cap and the chains one step. For a cap 1800
        // deep the lower edge is at -900, the chain at -1100 and the overall size at -1300.
        TDoHoa::AddDimAligned(d, -X / 2, -Y / 2, X / 2, -Y / 2, -X / 2, -Y / 2 - 2 * dd);
        TDoHoa::AddDimAligned(d, X / 2, -Y / 2, X / 2, Y / 2, X / 2 + 2 * dd, -Y / 2);
        for (const botricoc::DoanKichThuoc& s : botricoc::chuoiKichThuoc(m_luoiX, -X / 2, X / 2))
            TDoHoa::AddDimAligned(d, s.a, -Y / 2, s.b, -Y / 2, s.a, -Y / 2 - dd);
        for (const botricoc::DoanKichThuoc& s : botricoc::chuoiKichThuoc(m_luoiY, -Y / 2, Y / 2))
            TDoHoa::AddDimAligned(d, X / 2, s.a, X / 2, s.b, X / 2 + dd, s.a);
        // Only a positive index names a pile; otherwise the pile's own width and depth are not
        // dimensioned.
        if (const int i = botricoc::cocGhiKichThuoc(m_sl); i > 0) {
            const double x = m_sl.LuoiCoc[static_cast<std::size_t>(i)].X;
            const double y = m_sl.LuoiCoc[static_cast<std::size_t>(i)].Y;
            const double bc = m_sl.bc, hc = m_sl.hc;
            // Above and left of the pile: the chains stand below and right of the cap, and a pile near those
            // edges would put its values among theirs.
            TDoHoa::AddDimAligned(d, x - bc / 2, y + hc / 2, x + bc / 2, y + hc / 2, x - bc / 2, y + hc / 2 + dd);
            TDoHoa::AddDimAligned(d, x - bc / 2, y - hc / 2, x - bc / 2, y + hc / 2, x - bc / 2 - dd, y - hc / 2);
        }
        // Values too long for their steps (edge distances as wide as their text) stand beside the chain.
        kp::drawing::VietGiaTriBenCanhChuoi(d, 0);
    }
    // Fits the whole drawing and then shrinks it a little to leave a margin. This discards the
    // user's zoom on every grid redraw, whereas VeCoc leaves it alone, so adding or deleting a
    // pile does not move the view.
    m_view->zoom("E");
    m_view->zoom("S", 0.9);
}

// Erases and redraws all the piles, so their labels match the current indexes again after a pile
// was added or removed.
void TFormBoTriCoc::VeCoc() {
    cad::Document& d = m_view->document();
    cad::SelectionSet& set = d.selectionSet("FILTER1");
    d.fill(set, cad::SelectionFilter{{"VDRECT"}, {"Coc"}, {}});
    if (set.count() > 0) d.eraseEntities(set);
    d.setActiveLayer("Coc");
    for (std::size_t i = 1; i < m_sl.LuoiCoc.size(); ++i) {
        const botricoc::ToaDoCoc& c = m_sl.LuoiCoc[i];
        // Positions are pile centres: a pile 300 wide at x = 600 starts at 450. The label is the
        // index into LuoiCoc that xoaCocDaChon later parses back.
        cLenhVe::AddRect2D(d, c.X - m_sl.bc / 2, c.Y - m_sl.hc / 2, m_sl.bc, m_sl.hc).label = std::to_string(i);
    }
    m_view->update();
}

// Checks every input before touching m_sl, the axis lists or the drawing, so a refused value
// leaves the present layout as it was.
void TFormBoTriCoc::BtnTuDongBoTriClick() {
    double kv = 0, mv = 0;
    int k = 0, m = 0, N = 0;
    // Nothing typed (or no number) in a box: nothing to lay out.
    if (!heSoNguyen(m_kcCoc->text(), kv, k) || !heSoNguyen(m_kcMep->text(), mv, m) ||
        !readWholeNumber(m_soCoc->currentText().trimmed(), N))
        return;
    if (N < 1 || N > 25) {
        ThongBao("Số cọc phải là số nguyên từ 1 đến 25");
        return;
    }
    // A factor below 1 (a typed minus included) is refused at its own box.
    for (auto [o, heSo] : {std::pair{m_kcCoc, k}, std::pair{m_kcMep, m}}) {
        // The test is on the whole part, so 0.9 counts as 0 and is refused, while 1.9 passes and
        // is laid out as 1.
        if (heSo < 1) {
            warnAt(o, "Hệ số khoảng cách phải là số nguyên lớn hơn hoặc bằng 1" + oNhap(o), true);
            return;
        }
        if (heSo > kHeSoCocLonNhat) {
            warnAt(o, "Hệ số khoảng cách phải là số nguyên không lớn hơn " + std::to_string(kHeSoCocLonNhat) + oNhap(o),
                   true);
            return;
        }
    }
    const std::string ten = ss(m_loaiCoc->currentText());
    const auto coc = std::find_if(m_coc.begin(), m_coc.end(), [&](const TCoc& c) { return TenGiongNhau(c.Ten, ten); });
    if (coc == m_coc.end()) {
        ThongBao("Không tìm thấy loại cọc " + ten);
        return;
    }
    NhapBoTriCoc n;
    n.N = N;
    n.b = coc->Bcoc * m_p;
    // A pile's depth is its width (the pile dialog shows and writes it so); a type read without one takes
    // its width.
    n.h = coc->Hcoc > 0 ? coc->Hcoc * m_p : n.b;
    n.k = k;
    n.m = m;
    // Any direction value other than 1 leaves phuongY false.
    n.phuongY = m_luaChon.phuong == 1;
    n.tuDongKichThuoc = m_luaChon.tuDongKichThuoc;
    n.daiX = m_luaChon.daiX * m_p;
    n.daiY = m_luaChon.daiY * m_p;
    n.loaiCoc = ten;
    // A pile type read from a project file may hold any width: one the layout cannot take is refused here.
    if (n.b > 0 && n.h > 0 && (!kichThuocCocHopLe(n.b) || !kichThuocCocHopLe(n.h))) {
        ThongBao("Chiều rộng cọc " + ten + " phải là số không lớn hơn " + formatNumber(kKichThuocCocLonNhat) +
                 " mm\rXin vui lòng sửa loại cọc");
        return;
    }
    const std::optional<KetQuaBoTriCoc> r = boTriCocTuDong(n);
    if (!r) {
        ThongBao("Chiều rộng cọc không nhỏ hơn hoặc bằng 0\rXin vui lòng nhập lại");
        return;
    }
    m_veDim = m_chkVeDim->isChecked();
    m_sl = r->boTri;
    // The factors are stored as typed although the layout used their whole parts: 3.5 is laid out
    // with 3 and stored as 3.5. This has to follow the assignment of m_sl, which would overwrite
    // them.
    m_sl.KCCoc = kv;
    m_sl.KCMep = mv;
    m_luoiX = r->LuoiCocX;
    m_luoiY = r->LuoiCocY;
    VeHeLuoiCoc();
    VeCoc();
}

// Ends whatever command the view is running. For the pile-adding tool that goes through its
// deactivate, which also clears m_dangLayDiem and the marker.
void TFormBoTriCoc::huyLenh() { m_view->cancelCommand(); }

void TFormBoTriCoc::xoaDauBatDiem() {
    if (!m_dau) return;
    m_dau.reset();
    m_view->update();
}

void TFormBoTriCoc::miXemTheoCuaSoClick() {
    huyLenh();
    m_view->startZoomWindow();
}

void TFormBoTriCoc::miXemToanManHinhClick() {
    huyLenh();
    m_view->zoom("E");
}

void TFormBoTriCoc::miPhongToClick() {
    huyLenh();
    m_view->zoom("S", 1.1);
}

void TFormBoTriCoc::miThuNhoClick() {
    huyLenh();
    m_view->zoom("S", 0.85);
}

void TFormBoTriCoc::miDichChuyenBanVeClick() {
    huyLenh();
    m_view->startPan();
}

void TFormBoTriCoc::miThemCocClick() {
    m_cheDoThemCoc = true;
    huyLenh();
    m_view->setTool(std::make_unique<ThemCocTool>(*this));
    // Must come after huyLenh and setTool: ending an earlier pile-adding tool resets this flag to
    // false.
    m_dangLayDiem = true;
    // After a click on the toolbar or menu the view needs the keyboard focus for Escape to reach
    // it.
    m_view->setFocus();
}

// Scans every entity of the document for the nearest point, with no distance limit. Without any
// point it returns false and leaves x and y unchanged; otherwise both are overwritten.
bool TFormBoTriCoc::BatDiemLuoi(double& x, double& y, bool hover) {
    const cad::Document& d = m_view->document();
    const cad::PointData* best = nullptr;
    double gan = 0;
    for (int i = 0; i < d.count(); ++i) {
        const auto* p = d.item(i).as<cad::PointData>();
        if (!p) continue;
        const double k = std::hypot(p->position.x - x, p->position.y - y);
        if (!best || k <= gan) { // of equal distances the later point wins
            best = p;
            gan = k;
        }
    }
    if (!best) return false;
    x = best->position.x;
    y = best->position.y;
    if (hover) {
        DauBatDiem dau;
        dau.x = x;
        dau.y = y;
        const cad::Extents w = m_view->visibleWindow();
        // The radius follows the visible window: 5000 by 4000 gives the larger of 20 and 40, so
        // 40.
        dau.r = std::max((w.max.x - w.min.x) / 250, (w.max.y - w.min.y) / 100);
        // -1 marks an axis that was not found, and nhanChuotTrai then refuses the click. The small
        // tolerance avoids comparing doubles for exact equality.
        dau.ix = dau.iy = -1;
        for (std::size_t i = 0; i < m_luoiX.size(); ++i)
            if (std::abs(x - m_luoiX[i]) < 0.001) dau.ix = static_cast<int>(i);
        for (std::size_t i = 0; i < m_luoiY.size(); ++i)
            if (std::abs(y - m_luoiY[i]) < 0.001) dau.iy = static_cast<int>(i);
        m_dau = dau;
        // The marker is painted by the tool's paintOverlay and is not an entity, so refreshing the
        // overlay is enough.
        m_view->updateOverlay();
    }
    return true;
}

void TFormBoTriCoc::nhanChuotTrai(double x, double y) {
    // The snap works on copies, since the raw click position is still needed below to measure its
    // distance from the marker.
    double sx = x, sy = y;
    if (!BatDiemLuoi(sx, sy, true) || !m_dau) return;
    // The click must fall on the marker: within its radius and the view's pick aperture.
    const cad::Extents w = m_view->visibleWindow();
    // Model units per pixel, used to turn the pick aperture into model units: 5200 units across
    // 520 pixels give 10, so an aperture of 5 would add 50 to the radius. A view without width
    // adds nothing.
    const double px = m_view->width() > 0 ? (w.max.x - w.min.x) / m_view->width() : 0;
    if (std::hypot(x - m_dau->x, y - m_dau->y) > m_dau->r + m_view->pickAperture * px) return;
    if (!m_cheDoThemCoc || m_dau->ix < 0 || m_dau->iy < 0) return;
    // themCoc reports whether the layout changed; the piles are redrawn only then.
    if (botricoc::themCoc(m_sl, m_luoiX[static_cast<std::size_t>(m_dau->ix)],
                          m_luoiY[static_cast<std::size_t>(m_dau->iy)]))
        VeCoc();
}

// Clears the flag and the marker itself as well, so it also works when no tool is running, for
// example after a direct call of BatDiemLuoi with hover set.
void TFormBoTriCoc::ketThucLayDiem() {
    huyLenh();
    m_dangLayDiem = false;
    xoaDauBatDiem();
}

void TFormBoTriCoc::miXoaCocClick() {
    m_cheDoThemCoc = false;
    ketThucLayDiem();
    cad::Document& d = m_view->document();
    if (d.count() == 0) return;
    // The cap outline is a rectangle like the piles and would pass the kind test in xoaCocDaChon,
    // so its layer is locked before the selection starts.
    for (const char* l : {"DuongBao", "DuongTruc", "BatDiem"}) d.addLayer(l).locked = true;
    d.addLayer("Coc").locked = false;
    // Only starts the selection; the deletion happens later, when the view's windowSelection
    // signal calls xoaCocDaChon.
    m_view->startWindowSelection(cad::kPreviousSelection);
}

void TFormBoTriCoc::xoaCocDaChon() {
    cad::Document& d = m_view->document();
    if (const cad::SelectionSet* set = d.findSelectionSet(cad::kPreviousSelection); set && set->count() > 0) {
        m_viTriXoa.clear();
        // Labels are indexes into m_sl as it was last drawn, so all of them are collected before
        // anything is removed; deleting one at a time could shift the numbers still to come.
        for (cad::Handle h : set->handles()) {
            const cad::Entity* e = d.find(h);
            if (e && e->kind() == cad::EntityKind::Rect) m_viTriXoa.push_back(std::atoi(e->label.c_str()));
        }
    }
    // A size above 1 means there is at least one pile, as entry 0 does not count.
    if (m_sl.LuoiCoc.size() > 1 && !m_viTriXoa.empty()) {
        botricoc::xoaCoc(m_sl, m_viTriXoa);
        VeCoc();
    }
    m_viTriXoa.clear();
}

void TFormBoTriCoc::miXoaToanBoCocClick() {
    ketThucLayDiem();
    botricoc::xoaToanBoCoc(m_sl);
    // Hides the dimensions without unticking the box; the next automatic layout reads the box
    // again. The axis lists stay, so piles can still be added on the grid.
    m_veDim = false;
    VeCoc();
    VeHeLuoiCoc();
}

void TFormBoTriCoc::miChinhSuaHeLuoiClick() {
    TFormSuaLuoiCoc f(m_luoiX, m_luoiY, this);
    if (f.exec() != QDialog::Accepted) return;
    m_luoiX = f.LuoiCocX();
    m_luoiY = f.LuoiCocY();
    // Only the grid is redrawn. Piles already placed keep their positions, even where no axis of
    // the edited grid passes through them.
    VeHeLuoiCoc();
}

void TFormBoTriCoc::hienMenu(const QPoint& pos) {
    if (m_boQuaMenu) {
        m_boQuaMenu = false;
        return;
    }
    m_popup->popup(m_view->mapToGlobal(pos));
}

void TFormBoTriCoc::accept() {
    huyLenh();
    if (m_sl.LuoiCoc.size() > 1) {
        m_luaChon.daBoTriCoc = true;
        // The conversion back to the project unit has to run before the next line empties the
        // working layout.
        BoTriCoc = botricoc::traVe(m_sl, m_p);
        botricoc::xoaToanBoCoc(m_sl);
    } else {
        const ::ui::Answer a = ::ui::notifier().question(
            kThongBao, "Chưa có số liệu bố trí cọc\r\nBạn có muốn tiếp tục không?", ::ui::Buttons::YesNo);
        // Any answer but Yes keeps the dialog open with the layout and the remembered settings
        // unchanged, though a running view command has already been ended.
        if (a != ::ui::Answer::Yes) return; // the user goes on laying piles out
        botricoc::xoaToanBoCoc(BoTriCoc);
        botricoc::xoaToanBoCoc(m_sl);
    }
    // A missing selection (-1) is remembered as 0, and with no pile types at all the earlier index
    // is kept.
    if (m_loaiCoc->count() > 0) m_nho.CBLoaiCoc = std::max(0, m_loaiCoc->currentIndex());
    int so = 0;
    // Text that is no number leaves the remembered value alone, here and for the two factors
    // below. Of a factor only the whole part is remembered, so 3.5 comes back as 3.
    if (readWholeNumber(m_soCoc->currentText().trimmed(), so)) m_nho.CbSoCoc = so;
    double v = 0;
    int whole = 0;
    if (heSoNguyen(m_kcCoc->text(), v, whole)) m_nho.TxtKCCoc = whole;
    if (heSoNguyen(m_kcMep->text(), v, whole)) m_nho.TxtKCMepDai = whole;
    m_nho.ChkVeDim = m_chkVeDim->isChecked();
    QDialog::accept();
}

// Leaves both BoTriCoc and the remembered settings as they were; only the laid-out flag is
// cleared.
void TFormBoTriCoc::reject() {
    huyLenh();
    m_luaChon.daBoTriCoc = false;
    QDialog::reject();
}

} // namespace kp::foundation
