/*
 * Limits the drawn model to a range of X axes, Y axes and storeys, trying each choice on the
 * shared drawing state while the dialog is open. The constructor builds the controls and ends in
 * FormShow, which fills the lists and copies what a preview overwrites before the first
 * PreviewVungChon runs. Edits lead back to PreviewVungChon, which writes limits, grid ranges and
 * marks straight into TDoHoa and its model. CmddongyClick validates, commits and stores the choice
 * in m_nho, while reject writes the copies back. m_dangMo mutes the combo box handlers while code
 * fills them.
 */
#include "app/input/display/TFormVungChon.h"

#include "app/input/display/DisplayRegion.h"
#include "app/input/LengthBounds.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/CadViewControl.h"
#include "shared/model/NameIndex.h"
#include "app/view/TDoHoa.h"
#include "platform/cad/view/CadView.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kp::input {

namespace {

// An axis bound: a number box named `ten` in messages (its label, "Nhỏ nhất" or "Lớn nhất", is shared by the
// X and Y groups).
QComboBox* soTruc(const char* name, const QString& ten) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(true);
    // Typed numbers stay out of the list, so the first and last entries remain the axis
    // coordinates from FormShow that the "Tất cả" buttons pick.
    c->setInsertPolicy(QComboBox::NoInsert);
    attachKeyFilter(c, filterChiNhapSoThucCombo());
    c->setAccessibleName(ten);
    // CmddongyClick hands readInRange the line edit alone, so the name has to be on it as well as
    // on the combo box.
    c->lineEdit()->setAccessibleName(ten);
    return c;
}

// Not editable, so a storey is read as an index in the order of MangTang, with -1 when nothing is
// selected.
QComboBox* tang(const char* name) {
    auto* c = new QComboBox;
    c->setObjectName(name);
    return c;
}

QPushButton* nut(const char* name) {
    auto* b = new QPushButton("Tất cả");
    b->setObjectName(name);
    // Inside a QDialog a push button is auto-default, and Enter in a number box could then press
    // it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The handlers are connected before FormShow fills the lists, which relies on m_dangMo starting
// true: otherwise the first text set would run a preview before the opening state had been copied.
TFormVungChon::TFormVungChon(TDoHoa& doHoa, TDLFormVungChon& nho, const HelpOpener& help, QWidget* parent)
    : QDialog(parent), m_doHoa(doHoa), m_nho(nho) {
    setObjectName("TFormVungChon");
    setWindowTitle("Giới hạn vùng chọn");
    m_minX = soTruc("CboMinX", "Giá trị nhỏ nhất theo trục X");
    m_maxX = soTruc("CboMaxX", "Giá trị lớn nhất theo trục X");
    m_minY = soTruc("CboMinY", "Giá trị nhỏ nhất theo trục Y");
    m_maxY = soTruc("CboMaxY", "Giá trị lớn nhất theo trục Y");
    m_tren = tang("CboTangTren");
    m_duoi = tang("CboTangDuoi");
    m_toanBo = new QCheckBox("Thể hiện toàn bộ nhịp lưới");
    m_toanBo->setObjectName("ChkToanBoLuoiNhip");
    QPushButton* allX = nut("BtnAllX");
    QPushButton* allY = nut("BtnAllY");
    QPushButton* allTang = nut("BtnAllTang");

    auto nhom = [](const QString& title, QComboBox* a, const QString& la, QComboBox* b, const QString& lb,
                   QPushButton* all) {
        auto* g = new QGroupBox(title);
        auto* f = new QFormLayout(g);
        f->addRow(la, a);
        f->addRow(lb, b);
        // The empty label puts the button in the field column, under the two boxes.
        f->addRow(QString(), all);
        return g;
    };
    auto* trai = new QVBoxLayout;
    trai->addWidget(nhom("Trục X", m_minX, "Nhỏ nhất", m_maxX, "Lớn nhất", allX));
    trai->addWidget(nhom("Trục Y", m_minY, "Nhỏ nhất", m_maxY, "Lớn nhất", allY));
    trai->addWidget(m_toanBo);
    trai->addWidget(nhom("Giới hạn tầng", m_tren, "Tầng trên", m_duoi, "Tầng dưới", allTang));
    trai->addStretch();

    auto* anh = new QGroupBox("Ảnh minh họa");
    m_view = new cad::CadView;
    m_view->setObjectName("VDView");
    m_view->setMinimumSize(320, 280);
    m_view->setEnabled(false); // the preview takes no mouse input
    auto* la = new QVBoxLayout(anh);
    la->addWidget(m_view);
    m_control = std::make_unique<CadViewControl>(*m_view, m_view);
    // Installed after m_control exists, because eventFilter uses it without a null check.
    m_view->installEventFilter(this);

    const DialogButtons b = makeButtons(this, "Cmddongy", "BitBtn1", "Cmdtrogiup", "MenuHienthi.htm", help);
    connect(b.ok, &QPushButton::clicked, this, [this] { CmddongyClick(); });
    auto* row = new QHBoxLayout;
    row->addLayout(trai);
    row->addWidget(anh, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(row, 1);
    main->addLayout(b.row);

    for (QComboBox* c : {m_minX, m_maxX, m_minY, m_maxY})
        connect(c, &QComboBox::editTextChanged, this, [this](const QString& text) {
            // A box emptied for retyping keeps the last preview on screen until the next character
            // arrives.
            if (m_dangMo || text.isEmpty()) return;
            PreviewVungChon();
            m_toanBo->setChecked(false);
        });
    for (QComboBox* c : {m_tren, m_duoi})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_dangMo) CboTangTrenChange();
        });
    // clicked comes from the user's action and not from setChecked, so the handlers that clear
    // this box do not start a second preview.
    connect(m_toanBo, &QCheckBox::clicked, this, [this] {
        if (duBonTruc()) PreviewVungChon();
    });
    // Sets both texts with the handlers muted, so the two changes cost one preview instead of two,
    // the first of them with a half-changed range. The list is taken in model order: axes at 0, 6
    // and 12 give 0 and 12. With no axes there is nothing to pick and the texts stay.
    auto tatCa = [this](QComboBox* a, QComboBox* z) {
        if (a->count() == 0) return;
        m_dangMo = true;
        a->setEditText(a->itemText(0));
        z->setEditText(z->itemText(z->count() - 1));
        m_dangMo = false;
        CboTangTrenChange();
    };
    connect(allX, &QPushButton::clicked, this, [this, tatCa] { tatCa(m_minX, m_maxX); });
    connect(allY, &QPushButton::clicked, this, [this, tatCa] { tatCa(m_minY, m_maxY); });
    connect(allTang, &QPushButton::clicked, this, [this] {
        if (m_tren->count() == 0) return;
        m_dangMo = true;
        // Storeys run upwards in the list, so the last entry is the top one: with four storeys the
        // range becomes 3 down to 0.
        m_tren->setCurrentIndex(m_tren->count() - 1);
        m_duoi->setCurrentIndex(0);
        m_dangMo = false;
        CboTangTrenChange();
    });

    FormShow();
}

// Defined here because the header only forward-declares ViewControl, and the unique_ptr needs the
// complete type to delete it.
TFormVungChon::~TFormVungChon() = default;

ViewControl& TFormVungChon::VDView() { return *m_control; }

// Covers the four axis texts only; a missing storey is left for TinhVungChon to report.
bool TFormVungChon::duBonTruc() const {
    for (QComboBox* c : {m_minX, m_maxX, m_minY, m_maxY})
        if (c->currentText().isEmpty()) return false;
    return true;
}

// Shared by both storey lists and the three "Tất cả" buttons, which change their controls silently
// and then call this once.
void TFormVungChon::CboTangTrenChange() {
    if (!duBonTruc()) return;
    PreviewVungChon();
    m_toanBo->setChecked(false);
}

// Runs once, from the constructor. It appends to the lists without clearing them, so a second call
// would double every entry and take the previewed state for the opening one.
void TFormVungChon::FormShow() {
    TDoHoa& d = m_doHoa;
    const Model& m = d.project().model;
    // Factor between the coordinates shown in the boxes and the extents in Limit. With a factor of
    // 1000, an Xmin of 6000 is shown as 6.
    const double k = d.HS.HSmm;
    for (const KTrucKT& t : m.MangTrucX)
        for (QComboBox* c : {m_minX, m_maxX}) c->addItem(numberText(t.ToaDo));
    for (const KTrucKT& t : m.MangTrucY)
        for (QComboBox* c : {m_minY, m_maxY}) c->addItem(numberText(t.ToaDo));
    for (const KTang& t : m.MangTang)
        for (QComboBox* c : {m_tren, m_duoi}) c->addItem(qs(t.TenTang));
    const int soTang = static_cast<int>(m.MangTang.size());
    auto coTang = [soTang](int i) { return i >= 0 && i < soTang; };
    if (m_nho.DaCoGioiHan) {
        m_minX->setEditText(qs(m_nho.MinX));
        m_maxX->setEditText(qs(m_nho.MaxX));
        m_minY->setEditText(qs(m_nho.MinY));
        m_maxY->setEditText(qs(m_nho.MaxY));
        // Storeys deleted since: the lowest and the top storey.
        const bool co = coTang(m_nho.TangCuoi) && coTang(m_nho.TangDau);
        // The remembered pair is used only if both indexes still exist; one missing storey resets
        // both, so an old bound is never paired with a default one.
        m_tren->setCurrentIndex(co ? m_nho.TangCuoi : soTang - 1);
        m_duoi->setCurrentIndex(co ? m_nho.TangDau : 0);
        m_toanBo->setChecked(m_nho.ChkToanBoLuoiNhip);
    } else if (k > 0) {
        m_minX->setEditText(numberText(d.Limit.Xmin / k));
        m_maxX->setEditText(numberText(d.Limit.Xmax / k));
        m_minY->setEditText(numberText(d.Limit.Ymin / k));
        m_maxY->setEditText(numberText(d.Limit.Ymax / k));
        m_tren->setCurrentIndex(coTang(d.HiZgrid) ? d.HiZgrid : soTang - 1);
        m_duoi->setCurrentIndex(coTang(d.LowZGrid) ? d.LowZGrid : 0);
    }
    // These copies must be taken before the PreviewVungChon call below, which overwrites Limit,
    // the marks, the working plane and the grid ranges. reject has no other source for them.
    Limitdau = d.Limit;
    for (const T3DPoint& p : m.MangNut) PoiTamShow.push_back(p.show);
    for (const TGraphLine& t : m.MangThanh) FraTamShow.push_back(t.Show);
    for (const TShell& s : m.MangTam) ShellTamShow.push_back(s.Show);
    m_cpDau = d.Cp;
    // The order is low then high for X, Y and Z; reject reads the array back by the same
    // positions.
    const int luoi[6] = {d.LowXGrid, d.HiXgrid, d.LowYGrid, d.HiYgrid, d.LowZGrid, d.HiZgrid};
    std::copy(std::begin(luoi), std::end(luoi), m_luoiDau);
    m_dangMo = false;
    PreviewVungChon();
}

void TFormVungChon::PreviewVungChon() {
    TDoHoa& d = m_doHoa;
    cad::Document& doc = m_control->document();
    // Erased before the input is checked, so a bound that cannot be used leaves an empty preview
    // rather than a region that no longer matches the texts.
    doc.eraseAll();
    TDoHoa::KhoiTaoLayer(doc, {"Thanh", "An", "Tam"}, {true, false, true}, {1, 2, 8});
    Model& m = d.project().model;
    const VungChonNhap nhap{ss(m_minX->currentText()), ss(m_maxX->currentText()), ss(m_minY->currentText()),
                            ss(m_maxY->currentText()), m_tren->currentIndex(), m_duoi->currentIndex(),
                            m_toanBo->isChecked()};
    VungChon v;
    // Returning here leaves TDoHoa and the marks as the last successful preview set them.
    if (TinhVungChon(m, d.HS.HSmm, nhap, v) != LoiVungChon::KhongLoi) {
        m_control->repaint();
        return; // a text still being typed: the preview waits for a number
    }
    d.Limit = v.Limit;
    // Previews put the working plane at the low end of the region. CmddongyClick decides its final
    // place from m_cpDau, not from this value.
    d.Cp.CposZ = d.LowZGrid = v.LowZ;
    d.HiZgrid = v.HiZ;
    // With the whole grid wanted, only the storey range follows the region; the X and Y ranges are
    // left as they stand.
    if (!nhap.ToanBoLuoiNhip) {
        d.Cp.CposX = d.LowXGrid = v.LowX;
        d.HiXgrid = v.HiX;
        d.Cp.CposY = d.LowYGrid = v.LowY;
        d.HiYgrid = v.HiY;
    }
    DanhDauVungChon(m, v.Limit, d.HS.HSmm, false);
    // Built once and passed to each draw call, so the nodes are not indexed again for every
    // member.
    const NameIndex nut(m.MangNut);
    for (size_t i = 0; i < m.MangThanh.size(); ++i)
        if (m.MangThanh[i].Show != 'K') d.DrawOneFrameVungChon(*m_control, static_cast<int>(i), &nut);
    // The one preview control fills both view parameters, where CmddongyClick passes the 2D and
    // the 3D view.
    d.DrawShell(*m_control, *m_control, true, false);
    m_control->viewCommand("VISW");
    m_control->zoom("E");
    m_control->repaint();
}

// Checks run from cheap to complete: empty boxes, then number and range, then the region as a
// whole. Each refusal returns with the dialog open and before m_nho is written.
void TFormVungChon::CmddongyClick() {
    if (!requireFilled({{m_minX, "Hãy nhập giá trị nhỏ nhất theo trục X"},
                        {m_maxX, "Hãy nhập giá trị lớn nhất theo trục X"},
                        {m_minY, "Hãy nhập giá trị nhỏ nhất theo trục Y"},
                        {m_maxY, "Hãy nhập giá trị lớn nhất theo trục Y"}}))
        return;
    TDoHoa& d = m_doHoa;
    Model& m = d.project().model;
    const double k = d.HS.HSmm;
    // Each bound a number within the largest distance either side of zero, read as every number box reads
    // it; a refusal names the box and its range.
    for (QComboBox* c : {m_minX, m_maxX, m_minY, m_maxY}) {
        // The limit is a constant in metres, converted to the unit that the boxes use. The parsed
        // v is not kept, since TinhVungChon reads the texts itself.
        const double lonNhat = metTheoDonVi(kDoDaiLonNhatMet, k);
        double v = 0;
        if (!readInRange(c->lineEdit(), -lonNhat, lonNhat, tenDonViDai(k), v)) return;
    }
    const VungChonNhap nhap{ss(m_minX->currentText()), ss(m_maxX->currentText()), ss(m_minY->currentText()),
                            ss(m_maxY->currentText()), m_tren->currentIndex(), m_duoi->currentIndex(),
                            m_toanBo->isChecked()};
    VungChon v;
    switch (TinhVungChon(m, k, nhap, v)) {
    case LoiVungChon::KhongLoi: break;
    case LoiVungChon::MinX: return warnAt(m_minX, GiaTriNhapLoi, true);
    case LoiVungChon::MaxX: return warnAt(m_maxX, GiaTriNhapLoi, true);
    case LoiVungChon::MinY: return warnAt(m_minY, GiaTriNhapLoi, true);
    case LoiVungChon::MaxY: return warnAt(m_maxY, GiaTriNhapLoi, true);
    case LoiVungChon::Tang: return warnAt(m_tren, "Bạn hãy chọn tầng cần xem");
    }
    d.Limit = v.Limit;
    // The working plane the user had stays when the region shows it (the previews moved it); otherwise it
    // goes to the first storey not below the region and the first axes within it.
    const auto muc = [k](double toaDo) { return std::round(toaDo * 1000.0) / 1000.0 * k; };
    const int tangCu = m_cpDau.CposZ;
    if (tangCu >= 0 && tangCu < static_cast<int>(m.MangTang.size()) &&
        muc(m.MangTang[static_cast<size_t>(tangCu)].ToaDo) >= v.Limit.Zmin &&
        muc(m.MangTang[static_cast<size_t>(tangCu)].ToaDo) <= v.Limit.Zmax) {
        d.Cp.CposZ = tangCu;
    } else {
        // Stops at the first match, which is the lowest such storey because MangTang runs upwards.
        // Without a match CposZ keeps its current value.
        for (size_t i = 0; i < m.MangTang.size(); ++i)
            if (muc(m.MangTang[i].ToaDo) >= v.Limit.Zmin) {
                d.Cp.CposZ = static_cast<int>(i);
                break;
            }
    }
    // The whole grid contains the user's old axes, so they come back unchanged, undoing what
    // earlier previews did to them.
    if (nhap.ToanBoLuoiNhip) {
        d.Cp.CposX = m_cpDau.CposX;
        d.Cp.CposY = m_cpDau.CposY;
    } else {
        const auto trongKhoang = [](int i, int lo, int hi) { return i >= lo && i <= hi; };
        // For a region of axes 2 to 5, an old position of 3 stays, while 7 falls back to 2.
        d.Cp.CposX = trongKhoang(m_cpDau.CposX, v.LowX, v.HiX) ? m_cpDau.CposX : v.LowX;
        d.Cp.CposY = trongKhoang(m_cpDau.CposY, v.LowY, v.HiY) ? m_cpDau.CposY : v.LowY;
    }
    DanhDauVungChon(m, v.Limit, k, true);
    // The texts are remembered as the numbers they are.
    double so = 0;
    // Rewrites a readable text in the form numberText gives and keeps any other text as typed; so
    // is only the output variable for readNumber.
    auto soChu = [&so](const std::string& t) { return readNumber(qs(t), so) ? ss(numberText(so)) : t; };
    m_nho.MinX = soChu(nhap.MinX);
    m_nho.MaxX = soChu(nhap.MaxX);
    m_nho.MinY = soChu(nhap.MinY);
    m_nho.MaxY = soChu(nhap.MaxY);
    m_nho.TangCuoi = nhap.TangTren;
    m_nho.TangDau = nhap.TangDuoi;
    m_nho.TrucXDau = v.LowX;
    m_nho.TrucXCuoi = v.HiX;
    m_nho.TrucYDau = v.LowY;
    m_nho.TrucYCuoi = v.HiY;
    m_nho.ChkToanBoLuoiNhip = nhap.ToanBoLuoiNhip;
    m_nho.DaCoGioiHan = true;

    d.LimitKhongGian();
    d.Create3DView();
    d.Create2Dview(true, d.Cp, d.project().CongTrinh.CaoChu);
    d.DrawShell(d.Vdraw2D(), d.Vdraw3D(), true, true);
    d.ShowGreenRectangle(d.Cp);
    // Both views show the region at once, whichever of them is active: each is fitted as the view's own
    // "fit" does it.
    int& manHinh = d.ManHinhHoatDong();
    const int manHinhCu = manHinh;
    for (int v3d2d : {1, 2}) {
        manHinh = v3d2d;
        d.ZoomExtent();
    }
    manHinh = manHinhCu;
    d.Vdraw2D().repaint();
    d.Vdraw3D().repaint();
    accept();
}

bool TFormVungChon::eventFilter(QObject* watched, QEvent* event) {
    // The event still goes on to the base class and the view, since fitting the drawing does not
    // consume it.
    if (watched == m_view && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        m_control->zoom("E");
        m_control->repaint();
    }
    return QDialog::eventFilter(watched, event);
}

// Qt also routes Esc and closing the window here, so every way out except OK restores the opening
// state before the dialog ends.
void TFormVungChon::reject() {
    TDoHoa& d = m_doHoa;
    Model& m = d.project().model;
    d.Limit = Limitdau;
    // Marks are matched by position, and both sizes bound the loop, so neither array is read past
    // its end.
    for (size_t i = 0; i < m.MangNut.size() && i < PoiTamShow.size(); ++i) m.MangNut[i].show = PoiTamShow[i];
    for (size_t i = 0; i < m.MangThanh.size() && i < FraTamShow.size(); ++i) m.MangThanh[i].Show = FraTamShow[i];
    for (size_t i = 0; i < m.MangTam.size() && i < ShellTamShow.size(); ++i) m.MangTam[i].Show = ShellTamShow[i];
    d.Cp.CposX = m_cpDau.CposX;
    d.Cp.CposY = m_cpDau.CposY;
    d.Cp.CposZ = m_cpDau.CposZ;
    d.LowXGrid = m_luoiDau[0];
    d.HiXgrid = m_luoiDau[1];
    d.LowYGrid = m_luoiDau[2];
    d.HiYgrid = m_luoiDau[3];
    d.LowZGrid = m_luoiDau[4];
    d.HiZgrid = m_luoiDau[5];
    QDialog::reject();
}

} // namespace kp::input
