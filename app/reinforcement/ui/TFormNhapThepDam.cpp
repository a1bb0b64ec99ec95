/*
 * Runs a modal window that draws the beam groups and edits their bars: a group list over a section
 * view with the bar grid, an elevation, and a strip of entry controls. The constructor builds the
 * controls and then connects them; the first show fills m_damlt, the working list of beams, and a
 * row chosen in the group list sets m_idDamVe and redraws the elevation. Editing commands are
 * hooks held in m_lenh, which can exchange values with the window through DocDieuKhien,
 * GhiDieuKhien and boiCanh. A click in the section view puts layer, position and count into hidden
 * spin boxes, from which the readers take them. OK hands m_damlt to GhiLaiDamlt together with
 * m_damTang; Cancel leaves without that step.
 */
#include "app/reinforcement/ui/TFormNhapThepDam.h"
#include "shared/util/ThongBao.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/ui/ZoomAgainOnResize.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kp::reinforcement {

using input::qs;
using input::ss;

namespace {

// Also the fixed start of the window title: the drawn beam's name follows it after a colon.
constexpr const char* kTieuDe = "Nhập thép cho dầm";
// The zoom of the elevation after a beam is drawn leaves a small margin around it.
constexpr double kLeVDVe = 1.0 / 1.05;
// The section view is shown smaller than its extents, so that the slab's overhangs stay in sight.
constexpr double kThuNhoVDMC = 0.7;

// The picture of a shape button: the bar as a thick line with its hooks or bends.
QIcon hinhDang(int code) {
    // The same 44 by 24 as the icon size set on the shape buttons; change both together, or the
    // picture is scaled or cut short of its button.
    QPixmap p(44, 24);
    // A new pixmap holds undefined pixels, so it has to be filled before the bar is painted on it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The codes are the ids of the shape buttons: 1 straight, 2 bent down at the left end, 3 at
    // the right end, 4 at both ends. Code 5 falls to the default, the bar that runs low, rises to
    // a raised middle and comes down again.
    switch (code) {
    case 1: g.drawLine(4, 12, 40, 12); break;
    case 2: g.drawPolyline(QPolygonF({QPointF(4, 20), QPointF(4, 6), QPointF(40, 6)})); break;
    case 3: g.drawPolyline(QPolygonF({QPointF(4, 6), QPointF(40, 6), QPointF(40, 20)})); break;
    case 4: g.drawPolyline(QPolygonF({QPointF(4, 20), QPointF(4, 6), QPointF(40, 6), QPointF(40, 20)})); break;
    default:
        g.drawPolyline(QPolygonF({QPointF(2, 19), QPointF(12, 19), QPointF(18, 5), QPointF(26, 5), QPointF(32, 19),
                                  QPointF(42, 19)}));
        break;
    }
    return QIcon(p);
}

// Makes a caption tied to its field by the buddy link, through which datCapNhan later finds the
// field. A name is given where the caption itself is addressed later.
QLabel* nhan(const QString& text, QWidget* buddy, const char* name = nullptr) {
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    if (name) l->setObjectName(name);
    return l;
}

// A caption and its buddy side by side in `g`: the caption at (`hang`, `cot`), the field in the next column.
void datCapNhan(QGridLayout* g, int hang, int cot, QLabel* caption) {
    g->addWidget(caption, hang, cot);
    // The field comes from the buddy link, so the caption must have its buddy set before it gets
    // here.
    g->addWidget(caption->buddy(), hang, cot + 1);
}

QSpinBox* oSo(const char* name, int min, int max, int value) {
    auto* s = new QSpinBox;
    s->setObjectName(name);
    // The range goes in before the value, because setValue clamps to the range in force and a
    // fresh spin box covers only 0 to 99.
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QLineEdit* oNhap(const char* name, const QString& text) {
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    e->setMinimumWidth(56);
    e->setMaximumWidth(80);
    return e;
}

// Hands the text to qs as it stands; no digits are rounded or cut off here.
QString soNgan(const std::string& s) { return qs(s); }

} // namespace

// The window flags name a title bar, a system menu and a close button but no maximise button. That
// matters to phuManHinh, which covers the case where the request to be maximised is not granted.
TFormNhapThepDam::TFormNhapThepDam(const std::vector<TGraphLine>& MangThanh, std::vector<TNhomDam>& DsNhomDam,
                                   KArrDamLT& DamTang, double& CaoChu, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_mangThanh(MangThanh), m_dsNhomDam(DsNhomDam), m_damTang(DamTang), m_caoChu(CaoChu) {
    setObjectName("TFormNhapThepDam");
    setWindowTitle(QString::fromUtf8(kTieuDe));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(font().pointSizeF());
    setFont(f);
    setModal(true);
    // The editor's values at creation.
    m_indexCu = -1;
    // -1 stands for "no beam drawn"; damVe then returns null and a resize does not zoom the
    // elevation.
    m_idDamVe = -1;
    // 2 selects the grid of 1/3 span; 0 is 1/6 and 1 is 1/4, as in chonHeLuoiNhip.
    m_heLuoiNhip = 2;
    m_tt.UDai1 = 150;
    m_tt.UDai2 = 200;
    m_tt.ChieuCaoDamVe = 600.0;
    // The controls must exist before they are connected. Connecting afterwards also means that the
    // starting values set while building do not set off the handlers.
    taoDieuKhien();
    noiDieuKhien();
    setWindowState(Qt::WindowMaximized);
}

TFormNhapThepDam::~TFormNhapThepDam() = default;

// Returns the beam in the elevation, or null when the index is -1 or past the end of the list. The
// pointer leads into m_damlt, so do not keep it across a change to that list.
Kdamlt* TFormNhapThepDam::damVe() {
    if (m_idDamVe < 0 || m_idDamVe >= static_cast<int>(m_damlt.size())) return nullptr;
    return &m_damlt[static_cast<std::size_t>(m_idDamVe)];
}

// ---------------------------------------------------------------------------------------------------------
// Controls

void TFormNhapThepDam::taoDieuKhien() {
    m_congCu = new QToolBar(QStringLiteral("Công cụ"), this);
    m_congCu->setObjectName("ToolBar1");
    m_congCu->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The action becomes a child of the toolbar under the given name, which lets GhiDieuKhien find
    // it by that name to enable or disable it.
    auto muc = [this](const char* name, const char* text) {
        QAction* a = m_congCu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        return a;
    };
    tbxemtheocuaso = muc("tbxemtheocuaso", "Xem theo cửa sổ");
    tbxemtoanmanhinh = muc("tbxemtoanmanhinh", "Xem toàn màn hình");
    tbphongto = muc("tbphongto", "Phóng to");
    tbthunho = muc("tbthunho", "Thu nhỏ");
    tbDichChuyenBanVe = muc("tbDichChuyenBanVe", "Dịch chuyển bản vẽ");
    m_congCu->addSeparator();
    miDichThepLen = muc("miDichThepLen", "Dịch thép lên");
    miDichThepXuong = muc("miDichThepXuong", "Dịch thép xuống");
    m_congCu->addSeparator();
    tbThemThep = muc("tbThemThep", "Thêm thép");
    tbCapNhat = muc("tbCapNhat", "Cập nhật");
    tbXoaThep = muc("tbXoaThep", "Xóa thép");
    tbXoaToanBoThep = muc("tbXoaToanBoThep", "Xóa toàn bộ thép");
    m_congCu->addSeparator();
    tbHeLuoiNhip16 = muc("tbHeLuoiNhip16", "Hệ lưới 1/6 nhịp");
    tbHeLuoiNhip14 = muc("tbHeLuoiNhip14", "Hệ lưới 1/4 nhịp");
    tbHeLuoiNhip13 = muc("tbHeLuoiNhip13", "Hệ lưới 1/3 nhịp");
    // The three are checkable but share no exclusive group. chonHeLuoiNhip sets all three marks
    // itself, which also restores the mark when the user clicks the grid already checked and so
    // toggles it off.
    for (QAction* a : {tbHeLuoiNhip16, tbHeLuoiNhip14, tbHeLuoiNhip13}) a->setCheckable(true);
    m_congCu->addSeparator();
    miXemMPDamBenPhai = muc("miXemMPDamBenPhai", "Xem mặt phẳng dầm bên phải");
    miXemMPDamBenTrai = muc("miXemMPDamBenTrai", "Xem mặt phẳng dầm bên trái");

    // The left column: the group list over the section view.
    auto* nhom = new QGroupBox(QStringLiteral("Danh sách nhóm dầm"));
    nhom->setObjectName("GroupBox1");
    LstDanhSachDam = new QListWidget;
    LstDanhSachDam->setObjectName("LstDanhSachDam");
    auto* ln = new QVBoxLayout(nhom);
    ln->addWidget(LstDanhSachDam);
    m_vdMC = new cad::CadView;
    m_vdMC->setObjectName("VDMC");
    m_vdMC->setMinimumSize(240, 300);
    // Until a grid has been drawn there is nothing to fit, so a resize then leaves the view alone.
    zoomAgainOnResize(m_vdMC, [this] {
        if (!m_mc.ThepMC.empty()) phongVDMC();
    });
    auto* trai = new QVBoxLayout;
    trai->addWidget(nhom, 1);
    trai->addWidget(m_vdMC, 2);

    // The elevation and its popup menu.
    m_vdVe = new cad::CadView;
    m_vdVe->setObjectName("VDVe");
    m_vdVe->setMinimumSize(480, 300);
    // Skipped while no beam is drawn. Otherwise the refit goes through phongVDVe, which also
    // cancels a view command still running.
    zoomAgainOnResize(m_vdVe, [this] {
        if (m_idDamVe >= 0) phongVDVe();
    });
    PopupMenu1 = new QMenu(m_vdVe);
    PopupMenu1->setObjectName("PopupMenu1");
    // A popup entry is an action of its own that triggers the toolbar action, so each of these
    // commands is wired up once, in noiDieuKhien.
    auto pop = [this](const char* name, const char* text, QAction* same) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        connect(a, &QAction::triggered, same, &QAction::trigger);
        return a;
    };
    pop("popCuaSo", "Xem theo cửa sổ", tbxemtheocuaso);
    pop("popToanManHinh", "Xem toàn màn hình", tbxemtoanmanhinh);
    pop("popPhongTo", "Phóng to", tbphongto);
    pop("popThuNho", "Thu nhỏ", tbthunho);
    pop("PopDichChuyen", "Dịch chuyển bản vẽ", tbDichChuyenBanVe);
    PopupMenu1->addSeparator();
    pop("PopNhapMoi", "Nhập mới", tbThemThep);
    // These two entries are kept as members because setThepDangChon enables and disables them
    // itself; as separate actions they do not follow the state of the toolbar ones.
    PopCapNhat = pop("PopCapNhat", "Cập nhật", tbCapNhat);
    PopXoaThep = pop("PopXoaThep", "Xóa thép", tbXoaThep);
    pop("PopXoatoanbo", "Xóa toàn bộ thép", tbXoaToanBoThep);
    PopupMenu1->addSeparator();
    pop("pop16", "Hệ lưới 1/6", tbHeLuoiNhip16);
    pop("pop14", "Hệ lưới 1/4", tbHeLuoiNhip14);
    pop("pop13", "Hệ lưới 1/3", tbHeLuoiNhip13);

    // The hidden panel with its view.
    m_hienMatCat = new QGroupBox(QStringLiteral("Hiển thị mặt cắt dầm"));
    m_hienMatCat->setObjectName("Panel2");
    m_vdPro2 = new cad::CadView;
    m_vdPro2->setObjectName("VDPro2");
    auto* lp = new QVBoxLayout(m_hienMatCat);
    lp->addWidget(m_vdPro2);
    m_hienMatCat->hide();

    auto* giua = new QHBoxLayout;
    giua->addLayout(trai, 0);
    // The elevation has the only stretch in this row, so it receives the spare width when the
    // window grows.
    giua->addWidget(m_vdVe, 1);
    giua->addWidget(m_hienMatCat);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_congCu);
    l->addLayout(giua, 1);
    l->addWidget(taoDaiNhap());
}

// The strip of entry controls and dialog buttons along the bottom.
QWidget* TFormNhapThepDam::taoDaiNhap() {
    auto* dai = new QWidget;
    dai->setObjectName("Panel1");
    auto* ngoai = new QHBoxLayout(dai);
    ngoai->setContentsMargins(0, 0, 0, 0);
    // The entry groups stand in columns, two small groups one over the other, so that the strip fits the
    // width of a 1,366-pixel screen beside the buttons. On a narrower screen they scroll sideways; the
    // dialog's buttons stay beside them in view.
    auto* nhom = new QWidget;
    auto* h = new QHBoxLayout(nhom);
    h->setContentsMargins(0, 0, 0, 0);
    auto* cuon = new QScrollArea;
    cuon->setObjectName("CuonNhapThep");
    cuon->setFrameShape(QFrame::NoFrame);
    // Lets the row of groups widen with the scroll area; the stretch added after the last group
    // then takes up the surplus.
    cuon->setWidgetResizable(true);
    // A vertical bar is not needed, since the area's minimum height is set further down from the
    // height of the groups.
    cuon->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cuon->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ngoai->addWidget(cuon, 1);

    auto* luoi = new QGroupBox(QStringLiteral("Lưới nhập thép"));
    luoi->setObjectName("GroupBox2");
    // The grid needs two columns and one row per half at least.
    TxtSoLuoiH = oSo("TxtSoLuoiH", 1, 20, 3);
    TxtSoLuoiB = oSo("TxtSoLuoiB", 2, 20, 5);
    // Both start disabled. Like other named controls they can be switched on through the BatTat
    // list handled in GhiDieuKhien.
    TxtSoLuoiH->setEnabled(false);
    TxtSoLuoiB->setEnabled(false);
    auto* gl = new QGridLayout(luoi);
    datCapNhan(gl, 0, 0, nhan(QStringLiteral("Số lưới H"), TxtSoLuoiH));
    datCapNhan(gl, 1, 0, nhan(QStringLiteral("Số lưới B"), TxtSoLuoiB));
    gl->setColumnStretch(2, 1); // the spins keep their own width in the wider column

    auto* chung = new QGroupBox(QStringLiteral("Thông số chung"));
    chung->setObjectName("GroupBox3");
    spnSHT = oSo("spnSHT", 0, 9999, 1);
    cmbDuongKinh = new QComboBox;
    cmbDuongKinh->setObjectName("cmbDuongKinh");
    // Editable: a bar's diameter need not be one of the list and must still show and be kept on update.
    cmbDuongKinh->setEditable(true);
    // Without this, Enter after typing a diameter would add the typed text to the list.
    cmbDuongKinh->setInsertPolicy(QComboBox::NoInsert);
    for (const char* d : {"6", "8", "10", "12", "14", "16", "18", "20", "22", "25", "28", "30", "32", "36", "40"})
        cmbDuongKinh->addItem(QString::fromLatin1(d));
    // On an editable combo box this changes the text and not the current index. The diameter
    // therefore has to be read from currentText, as the readers in this class do.
    cmbDuongKinh->setCurrentText(QStringLiteral("16"));
    cmbLoaiThep = new QComboBox;
    cmbLoaiThep->setObjectName("cmbLoaiThep");
    cmbLoaiThep->addItems({QStringLiteral("Trơn"), QStringLiteral("Gai")});
    // Index 1 is "Gai"; DocThongSoThanhThep turns index 0 into "T" and everything else into "G",
    // so the order of the two entries matters.
    cmbLoaiThep->setCurrentIndex(1);
    TxtBaoVe = oNhap("TxtBaoVe", QStringLiteral("25"));
    // This acts on the keys typed; the finished value is still parsed and checked in
    // VeLaiLuoiThep.
    input::attachKeyFilter(TxtBaoVe, input::filterKhongNhapDauPhayVaTru());
    auto* gc = new QGridLayout(chung);
    datCapNhan(gc, 0, 0, nhan(QStringLiteral("Số hiệu"), spnSHT));
    datCapNhan(gc, 0, 2, nhan(QStringLiteral("Đ.kính"), cmbDuongKinh));
    datCapNhan(gc, 1, 0, nhan(QStringLiteral("Loại thép"), cmbLoaiThep));
    datCapNhan(gc, 1, 2, nhan(QStringLiteral("Lớp BV"), TxtBaoVe));
    // The section grid over the bar's common values.
    auto* cotChung = new QVBoxLayout;
    cotChung->addWidget(luoi);
    cotChung->addWidget(chung);
    cotChung->addStretch();
    h->addLayout(cotChung);

    auto* dang = new QGroupBox(QStringLiteral("Dạng thanh thép"));
    dang->setObjectName("GroupBox4");
    // The group keeps one shape chosen at a time, and its checked id is the shape code that
    // DangThanhThep returns.
    m_dang = new QButtonGroup(this);
    m_dang->setExclusive(true);
    // `code` serves twice: it picks the picture and becomes the button's id in the group. Giving a
    // button another code changes both what it shows and what is stored for the bar.
    auto nut = [this](const char* name, int code) {
        auto* b = new QToolButton;
        b->setObjectName(name);
        b->setCheckable(true);
        b->setIcon(hinhDang(code));
        b->setIconSize(QSize(44, 24));
        m_dang->addButton(b, code);
        return b;
    };
    btnKU = nut("btnKU", 1);
    btnUDT = nut("btnUDT", 2);
    btnUDP = nut("btnUDP", 3);
    btnU2D = nut("btnU2D", 4);
    btnVB = nut("btnVB", 5);
    btnKU->setChecked(true);
    txtGNVB = oNhap("txtGNVB", QStringLiteral("45"));
    txtCDNT = oNhap("txtCDNT", QStringLiteral("1800"));
    txtCDNP = oNhap("txtCDNP", QStringLiteral("1800"));
    // The three captions are members because they change at run time: HienGiaTriThanhThep enables
    // and disables them, and GhiDieuKhien rewrites the texts of the two anchor lengths.
    lblGNVB = nhan(QStringLiteral("Góc nghiêng vai bò"), txtGNVB, "lblGNVB");
    LblCDNT = nhan(QStringLiteral("Chiều dài neo trái"), txtCDNT, "LblCDNT");
    LblCDNP = nhan(QStringLiteral("Chiều dài neo phải"), txtCDNP, "LblCDNP");
    CheckBox1 = new QCheckBox(QStringLiteral("Kh.cách tương đối"));
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    auto* gd = new QGridLayout(dang);
    auto* nutHang = new QHBoxLayout;
    for (QToolButton* b : {btnKU, btnUDT, btnUDP, btnU2D, btnVB}) nutHang->addWidget(b);
    nutHang->addStretch();
    gd->addLayout(nutHang, 0, 0, 1, 4);
    datCapNhan(gd, 1, 0, lblGNVB);
    gd->addWidget(CheckBox1, 1, 2, 1, 2);
    datCapNhan(gd, 2, 0, LblCDNT);
    datCapNhan(gd, 2, 2, LblCDNP);
    h->addWidget(dang, 0, Qt::AlignTop);

    // Builds one end of the bar, a span number and a distance. `nhip` and `kc` are references to
    // the member pointers, which are set through them, so one builder serves both the start and
    // the end.
    auto viTri = [](const QString& title, const char* groupName, QComboBox*& nhip, const char* nhipName,
                    QLineEdit*& kc, const char* kcName) {
        auto* g = new QGroupBox(title);
        g->setObjectName(groupName);
        // Stays empty until a beam is drawn; LstDanhSachDamClick then fills in the span numbers.
        nhip = new QComboBox;
        nhip->setObjectName(nhipName);
        kc = oNhap(kcName, QStringLiteral("1"));
        input::attachKeyFilter(kc, input::filterKhongNhapDauPhay());
        auto* gl = new QGridLayout(g);
        datCapNhan(gl, 0, 0, nhan(QStringLiteral("STT nhịp"), nhip));
        datCapNhan(gl, 1, 0, nhan(QStringLiteral("Kh.cách tới đầu nhịp"), kc));
        return g;
    };
    // The start over the end of the bar, then the anchor switch.
    auto* cotViTri = new QVBoxLayout;
    cotViTri->addWidget(
        viTri(QStringLiteral("Vị trí điểm đầu"), "GroupBox5", cmbTTNDau, "cmbTTNDau", txtKCD, "txtKCD"));
    cotViTri->addWidget(
        viTri(QStringLiteral("Vị trí điểm cuối"), "GroupBox6", cmbTTNCuoi, "cmbTTNCuoi", txtKCC, "txtKCC"));
    chkTDTN = new QCheckBox(QStringLiteral("Tự động tính điểm neo"));
    chkTDTN->setObjectName("chkTDTN");
    chkTDTN->setChecked(true);
    cotViTri->addWidget(chkTDTN);
    cotViTri->addStretch();
    h->addLayout(cotViTri);

    auto* nhap = new QGroupBox(QStringLiteral("Nhập thép"));
    nhap->setObjectName("GroupBox7");
    auto nutBam = [](const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default, so Enter in an entry field could otherwise
        // press one of these and run its command.
        b->setAutoDefault(false);
        return b;
    };
    BtnNhapMoi = nutBam("BtnNhapMoi", QStringLiteral("Nhập mới"));
    BtnUpdate = nutBam("BtnUpdate", QStringLiteral("Cập nhật"));
    BtnXoa = nutBam("BtnXoa", QStringLiteral("Xóa"));
    auto* vn = new QVBoxLayout(nhap);
    vn->addWidget(BtnNhapMoi);
    vn->addWidget(BtnUpdate);
    vn->addWidget(BtnXoa);
    h->addWidget(nhap, 0, Qt::AlignTop);

    // The hidden spins that carry the layer, position and count of the bar being edited.
    spnVTT = oSo("spnVTT", 0, 99, 1);
    spnLopThep = oSo("spnLopThep", 0, 4, 1);
    spnSTT = oSo("spnSTT", 0, 99, 2);
    for (QSpinBox* s : {spnVTT, spnLopThep, spnSTT}) {
        // No layout takes these spin boxes in, so the strip is made their parent by hand; it keeps
        // them inside the window and deletes them with itself.
        s->setParent(dai);
        s->hide();
    }

    BtnThietLap = nutBam("BtnThietLap", QStringLiteral("Thiết lập thông số tự động"));
    ChkTuDongDanhSoHieu = new QCheckBox(QStringLiteral("Tự động đánh lại số hiệu"));
    ChkTuDongDanhSoHieu->setObjectName("ChkTuDongDanhSoHieu");
    ChkTuDongDanhSoHieu->setChecked(true);
    // The three names passed here become the object names of the buttons; the row that holds them
    // is placed under the automatic settings.
    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    Bt_DongY = b.ok;
    Bt_Huybo = b.cancel;
    Bt_TroGiup = b.help;
    auto* phai = new QVBoxLayout;
    phai->addWidget(BtnThietLap);
    phai->addWidget(ChkTuDongDanhSoHieu);
    phai->addStretch();
    phai->addLayout(b.row);
    h->addStretch();
    // The groups are all in place by now, so the size hint used next for the minimum height counts
    // them all. Groups added after this point would not be allowed for.
    cuon->setWidget(nhom);
    // As tall as the groups and a scroll bar under them, so that nothing of them is hidden.
    cuon->setMinimumHeight(nhom->sizeHint().height() + cuon->horizontalScrollBar()->sizeHint().height());
    ngoai->addLayout(phai);
    return dai;
}

// The lambdas read the hooks from m_lenh when a command is given, not when they are connected
// here, so m_lenh may be filled or replaced after the window has been constructed.
void TFormNhapThepDam::noiDieuKhien() {
    connect(tbxemtheocuaso, &QAction::triggered, this, [this] { tbxemtheocuasoClick(); });
    connect(tbxemtoanmanhinh, &QAction::triggered, this, [this] { tbxemtoanmanhinhClick(); });
    connect(tbphongto, &QAction::triggered, this, [this] { tbphongtoClick(); });
    connect(tbthunho, &QAction::triggered, this, [this] { tbthunhoClick(); });
    connect(tbDichChuyenBanVe, &QAction::triggered, this, [this] { tbDichChuyenBanVeClick(); });
    connect(tbHeLuoiNhip13, &QAction::triggered, this, [this] { tbHeLuoiNhip13Click(); });
    connect(tbHeLuoiNhip14, &QAction::triggered, this, [this] { tbHeLuoiNhip14Click(); });
    connect(tbHeLuoiNhip16, &QAction::triggered, this, [this] { tbHeLuoiNhip16Click(); });
    // The editing commands.
    connect(tbThemThep, &QAction::triggered, this, [this] { chay(m_lenh.NhapMoi); });
    connect(BtnNhapMoi, &QPushButton::clicked, this, [this] { chay(m_lenh.NhapMoi); });
    connect(tbCapNhat, &QAction::triggered, this, [this] { chay(m_lenh.CapNhat); });
    connect(BtnUpdate, &QPushButton::clicked, this, [this] { chay(m_lenh.CapNhat); });
    connect(tbXoaThep, &QAction::triggered, this, [this] { chay(m_lenh.XoaThep); });
    connect(BtnXoa, &QPushButton::clicked, this, [this] { chay(m_lenh.XoaThep); });
    connect(tbXoaToanBoThep, &QAction::triggered, this, [this] { chay(m_lenh.XoaToanBoThep); });
    connect(miDichThepLen, &QAction::triggered, this, [this] { chay(m_lenh.DichThepLen); });
    connect(miDichThepXuong, &QAction::triggered, this, [this] { chay(m_lenh.DichThepXuong); });
    connect(BtnThietLap, &QPushButton::clicked, this, [this] { chay(m_lenh.ThietLap); });

    // The signal follows the current row, so moving by keyboard redraws too, and so does a change
    // made from code unless the list's signals are blocked, as in FormShow.
    connect(LstDanhSachDam, &QListWidget::currentRowChanged, this, [this] { LstDanhSachDamClick(); });
    connect(Bt_DongY, &QPushButton::clicked, this, [this] { Bt_DongYClick(); });
    // Bt_Huybo rejects the window (makeButtons), as Escape does.
    connect(TxtSoLuoiH, &QSpinBox::valueChanged, this, [this] { VeLaiLuoiThep(); });
    // Either count redraws the whole grid, which also reads the cover and the diameter again, so a
    // bad entry there is reported on this occasion.
    connect(TxtSoLuoiB, &QSpinBox::valueChanged, this, [this] { VeLaiLuoiThep(); });

    connect(m_vdVe, &cad::CadView::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, cad::Point3 p) { VDVeMouseMove(p.x, p.y); });
    connect(m_vdVe, &cad::CadView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, cad::Point3 p) {
                // A right click opens the menu only while neither an editing command nor a view
                // command is running. During a command it goes on to the hook below, which can
                // then give the right button a meaning of its own.
                if (button == Qt::RightButton && !m_chon.DangChayLenh && !m_vdVe->isCommandRunning()) {
                    PopupMenu1->popup(QCursor::pos());
                    return;
                }
                if (m_lenh.VDVeMouseDown) m_lenh.VDVeMouseDown(*this, button, p.x, p.y);
            });
    connect(m_vdVe, &cad::CadView::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (m_lenh.VDVeKeyDown) m_lenh.VDVeKeyDown(*this, key);
    });
    connect(m_vdMC, &cad::CadView::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, cad::Point3 p) { VDMCCoordMouseMove(p.x, p.y); });
    connect(m_vdMC, &cad::CadView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, cad::Point3 p) {
                // Other buttons do nothing in the section view; a left click picks a bar position.
                if (button == Qt::LeftButton) VDMCLeftMouseButtonDown(p.x, p.y);
            });
}

// Runs one editing command on this window. A hook that has not been set makes the command do
// nothing, whereas calling an empty std::function would throw.
void TFormNhapThepDam::chay(const std::function<void(TFormNhapThepDam&)>& hook) {
    if (hook) hook(*this);
}

// Records the selected bar and keeps the delete and update commands in step with it: they are
// enabled while a bar is selected and disabled for kNoHandle. Change the selection through this
// method, or call it again afterwards as GhiDieuKhien does.
void TFormNhapThepDam::setThepDangChon(cad::Handle line) {
    m_chon.ThepDangChon = line;
    const bool co = line != cad::kNoHandle;
    for (QAction* a : {tbXoaThep, tbCapNhat, PopXoaThep, PopCapNhat}) a->setEnabled(co);
    BtnXoa->setEnabled(co);
    BtnUpdate->setEnabled(co);
}

// ---------------------------------------------------------------------------------------------------------
// Opening and choosing the beam shown

void TFormNhapThepDam::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window hidden and shown again gets another show event. Loading a second time would rebuild
    // m_damlt from the project's data and drop the edits made so far.
    if (m_daHien) return;
    m_daHien = true;
    // The size is settled before FormShow draws, because the drawing of the beam is given the
    // elevation's width and height in pixels.
    phuManHinh();
    FormShow();
    // Once the window manager has framed the window, the frame it gave is known and taken into account.
    QTimer::singleShot(0, this, &TFormNhapThepDam::phuManHinh);
}

void TFormNhapThepDam::phuManHinh() {
    // A window manager may leave a dialog at its own size although it asks to be maximised (it has no
    // maximise button): the window then takes the screen's free area itself, so that its entry groups, laid
    // out for a screen's width, show whole.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect free = s->availableGeometry();
    // The frame's thickness on each side is the difference between the window with its frame and
    // the area inside it. An outer left edge at 100 and an inner one at 108 give 8.
    const QRect outer = frameGeometry(), inner = geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.isNull()) {
        // Not framed yet, or framed by nothing: the style's title bar and borders stand for a frame.
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        frame =
            QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + border, border, border);
    }
    // setGeometry places the area inside the frame, so the frame is taken off first. A free area
    // of 1366 by 728 with margins of 8 left, 31 top, 8 right and 8 bottom leaves 1350 by 689.
    setGeometry(free.marginsRemoved(frame));
}

void TFormNhapThepDam::FormShow() {
    setThepDangChon(cad::kNoHandle);
    {
        // Clearing the list can change its current row, which would run LstDanhSachDamClick in the
        // middle of the reset.
        const QSignalBlocker chan(LstDanhSachDam);
        LstDanhSachDam->clear();
    }
    m_idDamVe = -1;
    // With -1 here the explicit call of LstDanhSachDamClick below sees row 0 as new and draws it.
    m_indexCu = -1;
    DanhSachNhapThep ds = LapDanhSachNhapThep(m_mangThanh, m_damTang, m_dsNhomDam);
    m_damlt = std::move(ds.Damlt);
    if (!ds.TenNhom.empty()) {
        {
            // Adding names and choosing the first row stay silent, so that the beam is drawn once,
            // by the call below, after the section grid is ready.
            const QSignalBlocker chan(LstDanhSachDam);
            for (const std::string& ten : ds.TenNhom) LstDanhSachDam->addItem(qs(ten));
            LstDanhSachDam->setCurrentRow(0);
        }
        // A provisional index; LstDanhSachDamClick replaces it with the beam it finds for the
        // group's name.
        m_idDamVe = 0;
        // Gives the section view its grid before BatDiemMC is turned on and the first beam is
        // drawn.
        VeLaiLuoiThep();
        m_vdMC->setCursor(Qt::UpArrowCursor);
        m_vdMC->setMousePointer(10);
        m_mc.BatDiemMC = true;
        LstDanhSachDamClick();
        // Brings the toolbar marks into line with m_heLuoiNhip. The constructor's value 2 takes
        // the default branch, the 1/3 grid.
        switch (m_heLuoiNhip) {
        case 0: tbHeLuoiNhip16Click(); break;
        case 1: tbHeLuoiNhip14Click(); break;
        default: tbHeLuoiNhip13Click(); break;
        }
    }
    // The two action switches every drawing window turns on when it is shown.
    for (cad::CadView* v : {m_vdVe, m_vdMC}) {
        v->inertSettings["Actions1"] = 1;
        v->inertSettings["Actions2"] = 1;
    }
}

void TFormNhapThepDam::LstDanhSachDamClick() {
    // Runs before the early returns below, so a zero is replaced by 250 even when no new row was
    // chosen.
    if (m_caoChu == 0) m_caoChu = 250;
    const int chon = LstDanhSachDam->currentRow();
    // The row already drawn is not drawn again; VeLaiDamDangChon resets m_indexCu to get past this
    // test.
    if (LstDanhSachDam->count() == 0 || chon == m_indexCu) return;
    m_indexCu = chon;
    m_idDamVe = -1;
    if (chon < 0) return;
    const std::string ten = ss(LstDanhSachDam->item(chon)->text());
    // A list row is not an index into m_damlt. The beam is looked up by the group's name, and
    // damVe returns null below if the result is outside the list.
    if (!m_damlt.empty()) m_idDamVe = TimDamVe(ten, m_dsNhomDam, m_damlt);
    Kdamlt* dam = damVe();
    if (!dam) return;
    setWindowTitle(QString::fromUtf8(kTieuDe) + QStringLiteral(": ") + qs(dam->Ten));
    double L = 0;
    for (const KNhip& n : dam->Nhip) L += n.ChieuDaiNhip;
    // The total length of the spans in steps of 150, rounded down: spans of 6000 and 4500 give
    // 10500 / 150 = 70.
    const int k = static_cast<int>(std::trunc(L / 150));
    m_batDiem.DangBatDiemLuoi = false;
    // The selected bar belongs to the drawing about to be erased, so the selection is dropped and
    // the delete and update commands go off with it.
    setThepDangChon(cad::kNoHandle);

    cad::Document& doc = m_vdVe->document();
    doc.eraseAll();
    // The ring was erased with everything else. A handle left here would make VDVeMouseMove go on
    // working with an entity that is gone.
    m_batDiem.VongBatDiem = cad::kNoHandle;
    KhoiTaoBanVeNhapThep(doc, k, 300);
    doc.orthoMode = true;
    doc.snapMode = 128;
    doc.inertSettings["real2"] = 200.0;
    KCaoDoHopLy hang;
    // The view's pixel size is raised to at least 1 by 1, so a view that has no size yet does not
    // pass a zero.
    VeDamNhapThep(doc, m_tt, *dam, 7, 0, 0, 5, hang, {std::max(1, m_vdVe->width()), std::max(1, m_vdVe->height())},
                  m_dsNhomDam, ten);
    // Has to be stored before the bars are drawn, because the next call takes these levels from
    // m_tt. Levels left from the previous beam would be used otherwise.
    m_tt.CaoDoHopLy = hang;
    VeToanBoThepDam(doc, m_tt.CaoDoHopLy, *dam, m_idDamVe);
    // The drawing shows the span grid the toolbar has checked.
    HienHeLuoiNhip(doc, m_heLuoiNhip);

    // Item 0 is span 1: the text shows the number counted from 1, while the index counts from 0.
    // Refilling also puts both ends of the bar back to the first span.
    for (QComboBox* c : {cmbTTNDau, cmbTTNCuoi}) {
        c->clear();
        for (std::size_t i = 1; i <= dam->Nhip.size(); ++i) c->addItem(QString::number(i));
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    DocDienTichThep(doc, m_tt, *dam);
    phongVDVe();
}

// Draws the current beam again from m_damlt by forgetting which row was drawn. It is a full
// redraw: the bar selection, the two span lists and the zoom are reset as for a newly chosen beam.
void TFormNhapThepDam::VeLaiDamDangChon() {
    m_indexCu = -1;
    LstDanhSachDamClick();
}

// Zoom to the elevation's extents with a small margin.
void TFormNhapThepDam::phongVDVe() {
    // A zoom window or pan still in progress is ended before the view is changed under it.
    m_vdVe->cancelCommand();
    m_vdVe->zoom("E");
    // Applies on top of the fit just made: 1 / 1.05 is about 0.952, so the beam fills some 95% of
    // the view and about 2.4% stays free on either side.
    m_vdVe->zoom("S", kLeVDVe);
    m_vdVe->redraw();
}

void TFormNhapThepDam::phongVDMC() {
    m_vdMC->zoom("E");
    m_vdMC->zoom("S", kThuNhoVDMC);
    m_vdMC->redraw();
}

// ---------------------------------------------------------------------------------------------------------
// OK and Cancel

void TFormNhapThepDam::Bt_DongYClick() {
    // Bars that provide less than the design requires are kept only when the user says so.
    const std::string thieu = MoTaThieuThep(m_damlt);
    if (!thieu.empty() && ui::notifier().question(
                              kThongBao, "Thép bố trí nhỏ hơn thép yêu cầu tại " + thieu + ". Bạn có muốn tiếp tục?",
                              ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // Has to come before the list is emptied below. An answer other than Yes has already returned
    // above, with m_damlt intact and the window still open.
    GhiLaiDamlt(m_damlt, m_damTang, ChkTuDongDanhSoHieu->isChecked());
    m_damlt.clear();
    // Keeps the index in step with the emptied list, so that damVe returns null from here on.
    m_idDamVe = -1;
    accept();
}

// GhiLaiDamlt is not called on this way out, so the edits held in m_damlt are dropped with the
// window.
void TFormNhapThepDam::Bt_HuyboClick() { reject(); }

// ---------------------------------------------------------------------------------------------------------
// View commands and span grids

void TFormNhapThepDam::lenhXem() {
    // The common start of the view commands: a command still running is ended first, so that two
    // of them do not compete for the mouse.
    m_vdVe->cancelCommand();
    m_vdVe->setMousePointer(0);
    // Turns off the mode 128 that LstDanhSachDamClick sets when it draws a beam; the next beam
    // drawn sets it again.
    m_vdVe->document().snapMode = 0;
}

void TFormNhapThepDam::tbxemtheocuasoClick() {
    lenhXem();
    // Only starts the command; the view completes it with the user's next mouse actions, so
    // nothing is redrawn here.
    m_vdVe->startZoomWindow();
}

void TFormNhapThepDam::tbxemtoanmanhinhClick() {
    lenhXem();
    // Fits the drawing to the view exactly, without the margin that phongVDVe adds.
    m_vdVe->zoom("E");
    m_vdVe->redraw();
}

void TFormNhapThepDam::tbphongtoClick() {
    lenhXem();
    // The factor applies to the present zoom, so clicks add up: two of them enlarge by 1.1 x 1.1 =
    // 1.21.
    m_vdVe->zoom("S", 1.1);
    m_vdVe->redraw();
}

void TFormNhapThepDam::tbthunhoClick() {
    lenhXem();
    // Not the inverse of the step in tbphongtoClick: one click on each leaves 1.1 x 0.85 = 0.935
    // of the former size.
    m_vdVe->zoom("S", 0.85);
    m_vdVe->redraw();
}

void TFormNhapThepDam::tbDichChuyenBanVeClick() {
    lenhXem();
    m_vdVe->startPan();
}

// Shows span grid `he` (0 for 1/6, 1 for 1/4, 2 for 1/3) and remembers it, so that the next beam
// drawn comes up with the same grid. setChecked does not emit triggered, so setting the marks does
// not call back into this method.
void TFormNhapThepDam::chonHeLuoiNhip(int he) {
    m_heLuoiNhip = he;
    tbHeLuoiNhip16->setChecked(he == 0);
    tbHeLuoiNhip14->setChecked(he == 1);
    tbHeLuoiNhip13->setChecked(he == 2);
    HienHeLuoiNhip(m_vdVe->document(), he);
    m_vdVe->redraw();
}

void TFormNhapThepDam::tbHeLuoiNhip13Click() { chonHeLuoiNhip(2); }
void TFormNhapThepDam::tbHeLuoiNhip14Click() { chonHeLuoiNhip(1); }
void TFormNhapThepDam::tbHeLuoiNhip16Click() { chonHeLuoiNhip(0); }

// ---------------------------------------------------------------------------------------------------------
// Section view

bool TFormNhapThepDam::VeLaiLuoiThep() {
    // Both entries are checked before the section document is touched, so after a bad cover or
    // diameter the old grid stays on view and the result is false.
    int baoVe = 0;
    if (!input::readWholeNumber(TxtBaoVe->text(), baoVe)) {
        input::warnAt(TxtBaoVe, "Giá trị lớp bảo vệ không phải là số nguyên: \"" + ss(TxtBaoVe->text()) + "\"");
        return false;
    }
    if (!input::requireNotNegative(TxtBaoVe, baoVe)) return false;
    int duongKinh = 0;
    // Read from the text rather than the list index, so a typed diameter such as 17, which is not
    // in the list, is accepted too.
    if (!input::readWholeNumber(cmbDuongKinh->currentText(), duongKinh)) {
        input::warnAt(cmbDuongKinh,
                      "Giá trị đường kính không phải là số nguyên: \"" + ss(cmbDuongKinh->currentText()) + "\"");
        return false;
    }
    cad::Document& doc = m_vdMC->document();
    // The 300 and 500 are constants and do not follow the selected beam. The count across B goes
    // in before the count across H.
    if (!VeLuoiThep(doc, m_mc, 300, 500, TxtSoLuoiB->value(), TxtSoLuoiH->value(), baoVe, duongKinh)) return false;
    m_vdMC->setShowAxisIcon(false);
    phongVDMC();
    return true;
}

void TFormNhapThepDam::VDMCCoordMouseMove(double X, double Y) {
    // Mouse moves come in quick succession, so the view is repainted only when the call reports a
    // change.
    if (DiChuotMC(m_vdMC->document(), m_mc, X, Y)) m_vdMC->redraw();
}

void TFormNhapThepDam::VDMCLeftMouseButtonDown(double X, double Y) {
    const double scale = m_vdMC->viewport().scale();
    // Turns the pick aperture into drawing units, so that a click is equally forgiving at every
    // zoom. An aperture of 10 at a scale of 0.5 gives 20 units; a scale of zero gives 0 instead of
    // a division by zero.
    const double tolerance = scale > 0 ? m_vdMC->pickAperture / scale : 0.0;
    ChonViTriMC chon;
    // A click that hits no bar position leaves the count, layer and position as they were.
    if (!BamChuotMC(m_vdMC->document(), m_mc, X, Y, tolerance, chon)) return;
    spnSTT->setValue(chon.spnSTT);
    spnLopThep->setValue(chon.spnLopThep);
    spnVTT->setValue(chon.spnVTT);
    m_vdMC->redraw();
}

void TFormNhapThepDam::VDVeMouseMove(double X, double Y) {
    // Does nothing while snapping is off and no ring is shown. If snapping has gone off but a ring
    // is still recorded, the call goes through, so that the ring can still be dealt with.
    if (!m_batDiem.DangBatDiemLuoi && m_batDiem.VongBatDiem == cad::kNoHandle) return;
    if (BatDiemLuoiThep(m_vdVe->document(), m_batDiem, X, Y, true)) m_vdVe->redraw();
}

// ---------------------------------------------------------------------------------------------------------
// Entry controls

void TFormNhapThepDam::hienDuongKinh(const QString& dk) {
    const int i = cmbDuongKinh->findText(dk);
    cmbDuongKinh->setCurrentIndex(i);
    // A diameter outside the list has no index, so its text is written after the index has been
    // set to -1; the other way round, the change of index could wipe it out.
    if (i < 0) cmbDuongKinh->setEditText(dk);
}

// Puts the values of one bar into the entry controls. The shape button is changed only for a
// `thepCT` bar; for other bars the caller sets it, for instance with chonDangThanhThep.
void TFormNhapThepDam::HienGiaTriThanhThep(const GiaTriThanhThep& g) {
    spnSHT->setValue(g.spnSHT);
    spnSTT->setValue(g.spnSTT);
    spnVTT->setValue(g.spnVTT);
    spnLopThep->setValue(g.spnLopThep);
    hienDuongKinh(soNgan(g.DK));
    txtCDNT->setText(soNgan(g.txtCDNT));
    txtCDNP->setText(soNgan(g.txtCDNP));
    // An index past the last span selects nothing: with three spans the valid indices are 0 to 2,
    // so 3 becomes -1. The end span below is treated alike.
    cmbTTNDau->setCurrentIndex(g.cmbTTNDau < cmbTTNDau->count() ? g.cmbTTNDau : -1);
    txtKCD->setText(soNgan(g.txtKCD));
    cmbTTNCuoi->setCurrentIndex(g.cmbTTNCuoi < cmbTTNCuoi->count() ? g.cmbTTNCuoi : -1);
    txtKCC->setText(soNgan(g.txtKCC));
    cmbLoaiThep->setCurrentIndex(g.cmbLoaiThep);
    // A `thepCT` bar can only be straight here: the bent shapes, the bend angle and the anchor
    // lengths are disabled, and the straight button is checked at the end.
    const bool uon = !g.thepCT;
    for (QWidget* w : std::initializer_list<QWidget*>{btnU2D, btnUDT, btnUDP, btnVB, lblGNVB, LblCDNT, LblCDNP,
                                                      txtGNVB, txtCDNT, txtCDNP})
        w->setEnabled(uon);
    btnKU->setEnabled(true);
    if (g.thepCT) btnKU->setChecked(true);
}

// Collects the entries as text, unchecked. The spans are given as the numbers shown, counted from
// 1, while DocDieuKhien gives the same combo boxes as indices from 0; do not mix the two.
ThongSoThanhThep TFormNhapThepDam::DocThongSoThanhThep() const {
    ThongSoThanhThep t;
    t.SH = ss(spnSHT->text());
    t.ST = ss(spnSTT->text());
    t.VT = ss(spnVTT->text());
    t.Lop = ss(spnLopThep->text());
    t.DK = ss(cmbDuongKinh->currentText());
    t.shape = std::to_string(DangThanhThep());
    t.leftText = ss(txtCDNT->text());
    t.rightText = ss(txtCDNP->text());
    t.startSpan = ss(cmbTTNDau->currentText());
    t.startDistance = ss(txtKCD->text());
    t.endSpan = ss(cmbTTNCuoi->currentText());
    t.endDistance = ss(txtKCC->text());
    t.steelKind = cmbLoaiThep->currentIndex() == 0 ? "T" : "G";
    double goc = 0;
    // An angle that cannot be read leaves bendAngle at the value it has in a new ThongSoThanhThep.
    if (input::readNumber(txtGNVB->text(), goc)) t.bendAngle = goc;
    return t;
}

int TFormNhapThepDam::DangThanhThep() const {
    const int id = m_dang->checkedId();
    // checkedId is -1 when no button is checked; the bar then counts as straight, code 1.
    return id > 0 ? id : 1;
}

void TFormNhapThepDam::chonDangThanhThep(int code) {
    // A code that belongs to no button gives null, and the shape chosen before stays.
    if (QAbstractButton* b = m_dang->button(code)) b->setChecked(true);
}

// Takes a snapshot of the entry controls, which GhiDieuKhien can write back after a command has
// changed it. BatTat, TieuDiem and ConTro are not read from the window and keep their initial
// values.
DieuKhienThep TFormNhapThepDam::DocDieuKhien() const {
    DieuKhienThep dk;
    dk.spnSHT = spnSHT->value();
    dk.cmbDuongKinh = ss(cmbDuongKinh->currentText());
    dk.cmbLoaiThep = cmbLoaiThep->currentIndex();
    dk.spnLopThep = spnLopThep->value();
    dk.spnVTT = spnVTT->value();
    dk.spnSTT = spnSTT->value();
    dk.cmbTTNDau = cmbTTNDau->currentIndex();
    dk.txtKCD = ss(txtKCD->text());
    dk.cmbTTNCuoi = cmbTTNCuoi->currentIndex();
    dk.txtKCC = ss(txtKCC->text());
    dk.txtCDNT = ss(txtCDNT->text());
    dk.txtCDNP = ss(txtCDNP->text());
    dk.txtGNVB = ss(txtGNVB->text());
    dk.chkTDTN = chkTDTN->isChecked();
    dk.DangThanhChon = DangThanhThep();
    dk.LblCDNT = ss(LblCDNT->text());
    dk.LblCDNP = ss(LblCDNP->text());
    return dk;
}

// Writes a snapshot back to the controls. The order counts towards the end: enabled states from
// the selection, then the exceptions listed in BatTat, then the focus.
void TFormNhapThepDam::GhiDieuKhien(const DieuKhienThep& dk) {
    spnSHT->setValue(dk.spnSHT);
    hienDuongKinh(qs(dk.cmbDuongKinh));
    cmbLoaiThep->setCurrentIndex(dk.cmbLoaiThep);
    spnLopThep->setValue(dk.spnLopThep);
    spnVTT->setValue(dk.spnVTT);
    spnSTT->setValue(dk.spnSTT);
    cmbTTNDau->setCurrentIndex(dk.cmbTTNDau < cmbTTNDau->count() ? dk.cmbTTNDau : -1);
    txtKCD->setText(qs(dk.txtKCD));
    cmbTTNCuoi->setCurrentIndex(dk.cmbTTNCuoi < cmbTTNCuoi->count() ? dk.cmbTTNCuoi : -1);
    txtKCC->setText(qs(dk.txtKCC));
    txtCDNT->setText(qs(dk.txtCDNT));
    txtCDNP->setText(qs(dk.txtCDNP));
    txtGNVB->setText(qs(dk.txtGNVB));
    chkTDTN->setChecked(dk.chkTDTN);
    chonDangThanhThep(dk.DangThanhChon);
    LblCDNT->setText(qs(dk.LblCDNT));
    LblCDNP->setText(qs(dk.LblCDNP));
    // Sets the delete and update commands again from the recorded selection, which may have been
    // changed without going through setThepDangChon. It comes before the BatTat loop, whose
    // entries would otherwise be overwritten.
    setThepDangChon(m_chon.ThepDangChon);
    for (const auto& [name, on] : dk.BatTat) {
        const QString n = qs(name);
        // The name is tried among the widgets first and then among the actions, such as those of
        // the toolbar. A name found in neither is passed over.
        if (QWidget* w = findChild<QWidget*>(n)) w->setEnabled(on);
        else if (QAction* a = findChild<QAction*>(n)) a->setEnabled(on);
    }
    if (!dk.TieuDiem.empty()) {
        // Comes after the enabling above, because a disabled widget does not take the focus.
        if (QWidget* w = findChild<QWidget*>(qs(dk.TieuDiem))) w->setFocus();
    }
    m_vdVe->setMousePointer(dk.ConTro);
}

// Bundles the two drawings, the working beams, the index of the drawn beam and the editing state
// for the functions that change bars. Changes made to `dk` show in the window only after
// GhiDieuKhien has been called with it.
BoiCanhSuaThep TFormNhapThepDam::boiCanh(DieuKhienThep& dk) {
    return BoiCanhSuaThep{m_vdVe->document(), m_vdMC->document(), m_tt, m_mc, m_batDiem, m_damlt, m_idDamVe,
                          m_chon, dk};
}

} // namespace kp::reinforcement
