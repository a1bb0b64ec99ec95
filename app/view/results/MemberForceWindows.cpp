// The member force windows.

#include "app/view/results/MemberForceWindows.h"

#include "app/project/io/ProjectTables.h"
#include "app/view/results/ResultGraphics.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

namespace kp {

namespace {

// Formats in fixed notation with `le` decimals and "." in every locale. Negating a zero moment in
// MakeARubber gives -0.0, which to_chars would print with its sign, so zero of either sign is
// replaced by 0.0 first and reads "0.00".
QString so(double v, int le) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v, std::chars_format::fixed, le);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

// An empty `name` leaves the object name unset, as for fixed captions. The text goes through
// fromUtf8 because the captions hold Vietnamese letters.
QLabel* nhan(QWidget* parent, const char* name, const char* text = "") {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    if (*name) l->setObjectName(name);
    return l;
}

// The row is returned without a parent, so the caller has to hand it to its own layout with
// addLayout, which takes ownership; the two buttons belong to `d` from the start.
QHBoxLayout* nutDong(QDialog* d) {
    auto* row = new QHBoxLayout;
    auto* help = new QPushButton(QStringLiteral("&Trợ giúp"), d);
    help->setObjectName("Bt_TroGiup");
    auto* close = new QPushButton(QStringLiteral("Đóng"), d);
    close->setObjectName("Bt_DongY");
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, d, &QDialog::accept);
    row->addWidget(help);
    row->addStretch();
    row->addWidget(close);
    return row;
}

// Indexed by the component code m_Bdnow, 0 to 5. The same codes go to docBieuDoThanh: 1 is Q2 and
// 5 is M3 in the combined window.
const char* const kTenKhac[6] = {"Lực dọc N", "Lực cắt Q2", "Lực cắt Q3", "Mô men xoắn M", "Mô men uốn M2",
                                 "Mô men uốn M3"};

} // namespace

// Stores the arguments and builds no widgets. Each derived constructor makes its own layout and
// calls danhSachTruongHop, which creates m_cb, before it connects to m_cb or reads it.
ChiTietNoiLucThanh::ChiTietNoiLucThanh(const ProjectTables& pt, double HSmm, int id, int THT_BieuDo, int Bdnow,
                                       QWidget* parent)
    : QDialog(parent), phantuqr(id), m_pt(pt), m_HSmm(HSmm), m_THT(THT_BieuDo), m_Bdnow(Bdnow) {
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

QComboBox* ChiTietNoiLucThanh::danhSachTruongHop() {
    m_cb = new QComboBox(this);
    m_cb->setObjectName("CbTruonghoptai");
    for (const TTruonghoptai& t : m_pt.model.DsTruongHopTai) m_cb->addItem(QString::fromStdString(t.Tentai));
    // The envelope comes after the load cases, and callers pass the list index + 1 as the case
    // number: with two load cases the envelope goes out as 3. The order of the entries is
    // therefore part of the lookup.
    m_cb->addItem(QStringLiteral("Biểu đồ bao"));
    // The envelope entry guarantees a count of at least 1, so the clamp range is valid even
    // without load cases. A negative m_THT selects the first entry, one past the end the envelope.
    m_cb->setCurrentIndex(std::clamp(m_THT, 0, m_cb->count() - 1));
    return m_cb;
}

// Gives the box the member's end names, length and rigid ends. An index outside MangThanh leaves
// the box as it was.
void ChiTietNoiLucThanh::datThanh(HopBieuDo* hop) {
    const Model& m = m_pt.model;
    if (phantuqr < 0 || phantuqr >= static_cast<int>(m.MangThanh.size())) return;
    const TGraphLine& t = m.MangThanh[static_cast<size_t>(phantuqr)];
    const int a = m.LayTTNut(t.StartPoint), b = m.LayTTNut(t.StopPoint);
    // Stays 0 when either end node is not found, since a negative index must not reach MangNut.
    double L = 0;
    if (a >= 0 && b >= 0) {
        const T3DPoint& A = m.MangNut[static_cast<size_t>(a)];
        const T3DPoint& B = m.MangNut[static_cast<size_t>(b)];
        // Straight distance between the end nodes, scaled by m_HSmm / 1000: differences of 3000
        // and 4000 with m_HSmm = 1 give a length of 5.
        L = std::sqrt((B.x - A.x) * (B.x - A.x) + (B.y - A.y) * (B.y - A.y) + (B.z - A.z) * (B.z - A.z)) * m_HSmm / 1000;
    }
    hop->setThanh(std::to_string(t.StartPoint), std::to_string(t.StopPoint), L, t.rigid[0], t.rigid[1]);
}

// Turns a horizontal pixel into a diagram point, counted from 1; 0 means no point there. `doiNhan`
// tells the caller whether the value labels should follow too.
int ChiTietNoiLucThanh::diemTai(const HopBieuDo* hop, int X, bool& doiNhan) const {
    const int n = sodiem();
    doiNhan = false;
    if (n <= 0) return 0;
    // In the margins the marker goes to the first or last point while `doiNhan` stays false, so
    // the labels keep their text.
    if (X < HopBieuDo::KC) return 1;
    if (X > hop->width() - HopBieuDo::KC) return n;
    // The first point within 5 pixels wins, not the nearest: with points at 100 and 106, X = 104
    // gives the point at 100.
    for (int i = 1; i <= n; ++i)
        if (std::abs(hop->Diemve(i) - X) <= 5) {
            doiNhan = true;
            return i;
        }
    return 0;
}

// --- Q2 and M3

TFrmNoiLucQ2M3::TFrmNoiLucQ2M3(const ProjectTables& pt, double HSmm, int id, int THT_BieuDo, int Bdnow,
                               QWidget* parent)
    : ChiTietNoiLucThanh(pt, HSmm, id, THT_BieuDo, Bdnow, parent) {
    setObjectName("TFrmNoiLucQ2M3");
    const Model& m = pt.model;
    // The name is looked up with its own range check, so a bad `id` gives a title without a name.
    const std::string ten = id >= 0 && id < static_cast<int>(m.MangThanh.size()) ? m.MangThanh[static_cast<size_t>(id)].TenTD : "";
    setWindowTitle(QString::fromStdString("Chi tiết nội lực Q2 và M3 của thanh " + ten));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(nhan(this, "", "Trường hợp tải trọng"));
    top->addWidget(danhSachTruongHop(), 1);
    layout->addLayout(top);

    // Builds one group, diagram on the left and values on the right, and stores the new widgets in
    // the members passed by reference. It has to run for both groups before anything uses m_q, m_m
    // or their labels.
    auto nhom = [&](const char* title, const char* label, const char* hop, HopBieuDo*& out, QLabel*& gt,
                    const char* gtName, QLabel*& gtMin, const char* minName, QLabel*& capMax, const char* capMaxName,
                    QLabel*& capMin, const char* capMinName) {
        auto* g = new QGroupBox(QString::fromUtf8(title), this);
        auto* gl = new QGridLayout(g);
        gl->addWidget(nhan(g, "", label), 0, 0);
        out = new HopBieuDo(hop, QSize(436, 80), g);
        gl->addWidget(out, 1, 0, 2, 1);
        capMax = nhan(g, capMaxName, "Max");
        capMin = nhan(g, capMinName, "Min");
        gt = nhan(g, gtName, "0.00");
        gtMin = nhan(g, minName, "0.00");
        gl->addWidget(capMax, 1, 1);
        gl->addWidget(gt, 1, 2);
        gl->addWidget(capMin, 2, 1);
        gl->addWidget(gtMin, 2, 2);
        gl->setColumnStretch(0, 1);
        layout->addWidget(g, 1);
    };
    nhom("Lực cắt", "Lực cắt Q2", "PaintBoxQ", m_q, m_v2, "LabV2", m_minQ, "lbGTminQ", m_capMaxQ, "LBMaxQ", m_capMinQ,
         "lbMinQ");
    nhom("Momen", "Momen M3", "PaintBoxM", m_m, m_m3, "LabM3", m_minM, "LBGtMinM", m_capMaxM, "LBMaxM", m_capMinM,
         "lbMinM");

    auto* bottom = new QHBoxLayout;
    auto* cheDo = new QGroupBox(QStringLiteral("Chế độ hiển thị"), this);
    cheDo->setObjectName("GroupCheDoHienThi");
    auto* cl = new QHBoxLayout(cheDo);
    // Both radio buttons have the same parent, which makes them exclusive: checking one unchecks
    // the other.
    m_batKy = new QRadioButton(QStringLiteral("Vị trí bất kì"), cheDo);
    m_batKy->setObjectName("GroupCheDoHienThi_0");
    m_lonNhat = new QRadioButton(QStringLiteral("Vị trí lớn nhất"), cheDo);
    m_lonNhat->setObjectName("GroupCheDoHienThi_1");
    m_batKy->setChecked(true);
    cl->addWidget(m_batKy);
    cl->addWidget(m_lonNhat);
    bottom->addWidget(cheDo);
    auto* dau = new QPushButton(QStringLiteral("Đầu"), this);
    dau->setObjectName("BitBtn1");
    m_dau = nhan(this, "LabDau", "0.000");
    auto* cuoi = new QPushButton(QStringLiteral("Cuối"), this);
    cuoi->setObjectName("BitBtn2");
    m_cuoi = nhan(this, "LabCuoi", "0.000");
    bottom->addWidget(dau);
    bottom->addWidget(m_dau);
    bottom->addWidget(cuoi);
    bottom->addWidget(m_cuoi);
    layout->addLayout(bottom);
    layout->addLayout(nutDong(this));

    datThanh(m_q);
    datThanh(m_m);
    // Connected only after the list is filled and its index set, so building the list triggers no
    // reading; the call at the end of the constructor does the first one.
    connect(m_cb, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CbTruonghoptaiChange(); });
    for (HopBieuDo* h : {m_q, m_m})
        connect(h, &HopBieuDo::diChuot, this, [this](int x) {
            if (m_batKy->isChecked()) MakeARubber(x);
        });
    // toggled fires on unchecking as well, and the slot returns at once in that case.
    connect(m_lonNhat, &QRadioButton::toggled, this, [this] { GroupCheDoHienThiClick(); });
    // The two end buttons work in either display mode. They go through MakeARubber with the pixel
    // of the end point, and need a loaded diagram for Diemve to have a point.
    connect(dau, &QPushButton::clicked, this, [this] {
        if (sodiem() > 0) MakeARubber(m_q->Diemve(1));
    });
    connect(cuoi, &QPushButton::clicked, this, [this] {
        if (sodiem() > 0) MakeARubber(m_q->Diemve(sodiem()));
    });
    resize(560, 420);
    // Loads the first diagram and switches to the largest-value mode, replacing the choice of
    // m_batKy made above.
    CbTruonghoptaiChange();
}

void TFrmNoiLucQ2M3::Drawquery(int THTNow) {
    // Both components are read into locals first, so a failure of the second cannot leave a new Q2
    // beside an old M3.
    BieuDoThanh q, mm;
    if (!docBieuDoThanh(m_pt, m_HSmm, THTNow, phantuqr, 1, true, q) ||
        !docBieuDoThanh(m_pt, m_HSmm, THTNow, phantuqr, 5, true, mm))
        return; // the boxes and labels keep what they showed
    m_bd[0] = std::move(q);
    m_bd[1] = std::move(mm);
    // The boxes receive pointers to the window's own m_bd elements, so those must stay in place
    // while the boxes show them.
    m_q->setBieuDo(&m_bd[0]);
    m_m->setBieuDo(&m_bd[1]);
    // Point numbers start at 1, so 0 takes the marker off until a point is chosen.
    m_q->setDiemConTro(0);
    m_m->setDiemConTro(0);
    const bool bao = m_bd[0].bao();
    for (QLabel* l : {m_capMaxQ, m_capMinQ, m_capMaxM, m_capMinM, m_minQ, m_minM}) l->setVisible(bao);
    // Slot 0 of the arrays is not a point; the first position is at index 1 and the last at the
    // back.
    m_dau->setText(so(m_bd[0].ViTri[1], 3));
    m_cuoi->setText(so(m_bd[0].ViTri.back(), 3));
}

void TFrmNoiLucQ2M3::CbTruonghoptaiChange() {
    Drawquery(m_cb->currentIndex() + 1);
    // Checking the button would run GroupCheDoHienThiClick through toggled, but not if it was
    // already checked. Blocking the signal and calling the method directly runs it exactly once in
    // both cases.
    const QSignalBlocker b(m_lonNhat);
    m_lonNhat->setChecked(true);
    GroupCheDoHienThiClick();
}

void TFrmNoiLucQ2M3::GroupCheDoHienThiClick() {
    if (!m_lonNhat->isChecked() || sodiem() <= 0) return;
    // The search follows the component the window was opened for: M3 for code 5, Q2 for any other.
    const BieuDoThanh& bd = m_bd[m_Bdnow == 5 ? 1 : 0];
    // Compares magnitudes, and the strict test keeps the first of equals: -30, 20, 30 gives point
    // 1.
    int best = 1;
    for (int i = 2; i <= bd.sodiem(); ++i)
        if (std::fabs(bd.gt[static_cast<size_t>(i)]) > std::fabs(bd.gt[static_cast<size_t>(best)])) best = i;
    MakeARubber(m_q->Diemve(best));
}

// X is read on the scale of m_q even when the mouse is over m_m; the resulting point number then
// serves both diagrams.
void TFrmNoiLucQ2M3::MakeARubber(int X) {
    bool doiNhan = false;
    const int i = diemTai(m_q, X, doiNhan);
    if (i == 0) return;
    if (doiNhan) {
        const size_t k = static_cast<size_t>(i);
        m_v2->setText(so(m_bd[0].gt[k], 2));
        m_m3->setText(so(-m_bd[1].gt[k], 2)); // stored with the opposite sign
        // Minima are present only when the array reaches beyond its unused slot 0; otherwise index
        // k would lie outside it.
        if (m_bd[0].gtMin.size() > 1) m_minQ->setText(so(m_bd[0].gtMin[k], 2));
        if (m_bd[1].gtMin.size() > 1) m_minM->setText(so(-m_bd[1].gtMin[k], 2));
    }
    m_q->setDiemConTro(i);
    m_m->setDiemConTro(i);
}

// --- other components

TFrmNoiLucKhac::TFrmNoiLucKhac(const ProjectTables& pt, double HSmm, int id, int THT_BieuDo, int Bdnow,
                               QWidget* parent)
    : ChiTietNoiLucThanh(pt, HSmm, id, THT_BieuDo, Bdnow, parent) {
    setObjectName("TFrmNoiLucKhac");
    const Model& m = pt.model;
    const std::string ten = id >= 0 && id < static_cast<int>(m.MangThanh.size()) ? m.MangThanh[static_cast<size_t>(id)].TenTD : "";
    setWindowTitle(QString::fromStdString(std::string("Chi tiết ") + (Bdnow >= 0 && Bdnow < 6 ? kTenKhac[Bdnow] : "") +
                                          " của thanh " + ten));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(nhan(this, "", "Trường hợp tải trọng"));
    top->addWidget(danhSachTruongHop(), 1);
    layout->addLayout(top);
    m_q = new HopBieuDo("PaintBoxQ", QSize(313, 94), this);
    layout->addWidget(m_q, 1);
    auto* g = new QGridLayout;
    g->addWidget(nhan(this, "", "Vị trí"), 0, 0);
    m_viTri = nhan(this, "lbVitri", "0.000");
    g->addWidget(m_viTri, 0, 1);
    g->addWidget(nhan(this, "", "có giá trị nội lực "), 0, 2);
    m_capMax = nhan(this, "LBMaxQ", "Max");
    m_value = nhan(this, "LabValue", "0.00");
    m_capMin = nhan(this, "lbMinQ", "Min");
    m_min = nhan(this, "lbGtMin", "0.00");
    g->addWidget(m_capMax, 0, 3);
    g->addWidget(m_value, 0, 4);
    g->addWidget(m_capMin, 1, 3);
    g->addWidget(m_min, 1, 4);
    layout->addLayout(g);
    layout->addLayout(nutDong(this));
    datThanh(m_q);
    // There is no display mode here: a new case is only redrawn, and the value labels keep their
    // text until the mouse reaches a point.
    connect(m_cb, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { Drawquery(i + 1); });
    connect(m_q, &HopBieuDo::diChuot, this, [this](int x) { MakeARubber(x); });
    resize(420, 260);
    Drawquery(m_cb->currentIndex() + 1);
}

void TFrmNoiLucKhac::Drawquery(int THTNow) {
    BieuDoThanh bd;
    // On failure the previous diagram and captions remain.
    if (!docBieuDoThanh(m_pt, m_HSmm, THTNow, phantuqr, m_Bdnow, false, bd)) return;
    m_bd[0] = std::move(bd);
    m_q->setBieuDo(&m_bd[0]);
    m_q->setDiemConTro(0);
    const bool bao = m_bd[0].bao();
    for (QLabel* l : {m_capMax, m_capMin, m_min}) l->setVisible(bao);
}

void TFrmNoiLucKhac::MakeARubber(int X) {
    bool doiNhan = false;
    const int i = diemTai(m_q, X, doiNhan);
    if (i == 0) return;
    if (doiNhan) {
        const size_t k = static_cast<size_t>(i);
        // The envelope of torsion and moments is stored with the opposite sign.
        const double dau = m_bd[0].bao() && m_Bdnow >= 3 ? -1 : 1;
        m_viTri->setText(so(m_bd[0].ViTri[k], 3));
        // With m_Bdnow = 4, a stored -8 shows as "8.00" in the envelope and as "-8.00" in a single
        // load case; codes 0 to 2 are never turned.
        m_value->setText(so(dau * m_bd[0].gt[k], 2));
        if (m_bd[0].gtMin.size() > 1) m_min->setText(so(dau * m_bd[0].gtMin[k], 2));
    }
    m_q->setDiemConTro(i);
}

} // namespace kp
