/*
 * Edits the print settings that the caller passes by reference: margins, printer, binding side,
 * page numbering and the company details with their logo. FormShow loads the settings into the
 * controls and keeps a copy in m_bak; the margin boxes then switch the page sketches through
 * eventFilter, and the logo buttons change only m_tepLogo and m_xoaLogo. BtnDongYClick validates,
 * builds a changed copy, updates the logo file, and assigns the copy back as the last step before
 * saving. The one setting written without OK is the flag for the extended part.
 */
#include "app/reports/TFrmRP_PrintOption.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/reports/ReportOptions.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ThongBao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kp::reports {

namespace {

constexpr int kRong = 620;       // width without the extended part
constexpr int kRongMoRong = 850; // width with it

// Auto-default is off here so that Enter keeps pressing BtnDongY, which is made the default button
// explicitly.
QPushButton* nutTuyChon(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A number box of the program's kind (a typed comma is the point, a minus goes in and is refused on OK by
// the box's name), named `ten` in messages.
QLineEdit* oSo(const char* name, bool decimals, const QString& ten, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(ten);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(48);
    // Margins take two decimals; the first page number takes none.
    input::setupNumberBox(e, decimals ? 2 : 0, false);
    return e;
}

// Radio buttons with the same parent exclude each other, so the parent decides the set: the
// binding pair and the three number positions must stay in separate group boxes.
QRadioButton* chon(const char* name, const QString& text, QWidget* parent) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QCheckBox* hop(const char* name, const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Settings hold centimetres, the boxes show millimetres. Ten significant digits without trailing
// zeros hide binary rounding: 1.27 cm becomes "12.7" and not 12.700000000000001.
QString soMm(double cm) { return QString::number(cm * 10, 'g', 10); }

// A sketch of the page with one margin marked: 0 top, 1 bottom, 2 left, 3 right.
QPixmap hinhLe(int canh) {
    QPixmap pm(120, 150);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The paper spans x 15 to 105 and y 5 to 135. Taking the insets off gives a printed area from
    // x 31 to 93 and y 19 to 121, which the margin lines and arrows below refer to.
    const QRectF trang(15, 5, 90, 130);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(trang);
    const QRectF noiDung = trang.adjusted(16, 14, -12, -14);
    p.setPen(QPen(QColor(170, 170, 170), 1));
    for (double y = noiDung.top() + 4; y < noiDung.bottom(); y += 8)
        p.drawLine(QPointF(noiDung.left(), y), QPointF(noiDung.right(), y));
    p.setPen(QPen(QColor(200, 30, 30), 1.5, Qt::DashLine));
    QPointF a, b; // the arrow between the paper edge and the printed area
    // In each case a is the upper or left end of the arrow and b the lower or right one. The arrow
    // heads below depend on that order.
    switch (canh) {
    case 0:
        p.drawLine(QPointF(trang.left(), noiDung.top()), QPointF(trang.right(), noiDung.top()));
        a = {trang.center().x(), trang.top()};
        b = {trang.center().x(), noiDung.top()};
        break;
    case 1:
        p.drawLine(QPointF(trang.left(), noiDung.bottom()), QPointF(trang.right(), noiDung.bottom()));
        a = {trang.center().x(), noiDung.bottom()};
        b = {trang.center().x(), trang.bottom()};
        break;
    case 2:
        p.drawLine(QPointF(noiDung.left(), trang.top()), QPointF(noiDung.left(), trang.bottom()));
        a = {trang.left(), trang.center().y()};
        b = {noiDung.left(), trang.center().y()};
        break;
    // The right margin, and also the result for any number outside 0 to 2.
    default:
        p.drawLine(QPointF(noiDung.right(), trang.top()), QPointF(noiDung.right(), trang.bottom()));
        a = {noiDung.right(), trang.center().y()};
        b = {trang.right(), trang.center().y()};
        break;
    }
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    p.drawLine(a, b);
    // An exact comparison is enough: in the vertical cases both ends take their x from the same
    // expression, the centre of the paper.
    const bool doc = a.x() == b.x();
    for (const QPointF& end : {a, b}) {
        // The strokes run back towards the other end, so both heads point outwards. For the top
        // margin a is (60, 5) with strokes to y = 9, and b is (60, 19) with strokes to y = 15.
        const double s = (end == a) ? 1 : -1;
        if (doc) {
            p.drawLine(end, end + QPointF(-3, 4 * s));
            p.drawLine(end, end + QPointF(3, 4 * s));
        } else {
            p.drawLine(end, end + QPointF(4 * s, -3));
            p.drawLine(end, end + QPointF(4 * s, 3));
        }
    }
    return pm;
}

QLabel* anhLe(const char* name, int canh, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(hinhLe(canh));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// This text is the entry's identity as well as its label: OK stores the combo box text as
// PrinterName and FormShow looks it up by text. If the wording changes, a name stored earlier is
// no longer found.
QString InRaTepPdf() { return QStringLiteral("In ra tệp PDF"); }

// The PDF entry comes last, so the first system printer is the fallback at index 0. With no
// printer installed the PDF entry itself takes that place, and the list is never empty.
QStringList DanhSachMayIn() {
    QStringList list = QPrinterInfo::availablePrinterNames();
    list << InRaTepPdf();
    return list;
}

// The settings are held by reference and must outlive the dialog, since OK and the two extend and
// shrink buttons write into them. FormShow runs at the end because it touches nearly all the
// controls created before it.
TFrmRP_PrintOption::TFrmRP_PrintOption(KPageSetting& settings, std::string systemDatabase, QStringList printers,
                                       QWidget* parent)
    : QDialog(parent), m_settings(settings), m_systemDatabase(std::move(systemDatabase)),
      m_printers(std::move(printers)) {
    setObjectName(QStringLiteral("FrmRP_PrintOption"));
    setWindowTitle(QStringLiteral("Thiết lập thông số in"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma")));

    // Margins around the page sketch.
    auto* canLe = new QGroupBox(QStringLiteral("Căn lề in"), this);
    canLe->setObjectName(QStringLiteral("grCanLe"));
    txtCanTren = oSo("txtCanTren", true, QStringLiteral("Khoảng căn lề trên"), canLe);
    txtCanDuoi = oSo("txtCanDuoi", true, QStringLiteral("Khoảng căn lề dưới"), canLe);
    txtCanTrai = oSo("txtCanTrai", true, QStringLiteral("Khoảng căn lề trái"), canLe);
    txtCanPhai = oSo("txtCanPhai", true, QStringLiteral("Khoảng căn lề phải"), canLe);
    imTren = anhLe("imTren", 0, canLe);
    imDuoi = anhLe("imDuoi", 1, canLe);
    imTrai = anhLe("imTrai", 2, canLe);
    imPhai = anhLe("imPhai", 3, canLe);
    // A margin box with its name and unit: in one row above and below the page, the name over the box
    // beside it.
    const auto oLe = [canLe](const QString& ten, QLineEdit* e, bool mauNgang) {
        auto* w = new QWidget(canLe);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(4);
        auto* nhan = new QLabel(ten, w);
        auto* donVi = new QLabel(QStringLiteral("(mm)"), w);
        if (mauNgang) {
            g->addWidget(nhan, 0, 0);
            g->addWidget(e, 0, 1);
            g->addWidget(donVi, 0, 2);
        } else {
            g->addWidget(nhan, 0, 0, 1, 2);
            g->addWidget(e, 1, 0);
            g->addWidget(donVi, 1, 1);
        }
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return w;
    };
    auto* gLe = new QGridLayout(canLe);
    gLe->addWidget(oLe(QStringLiteral("Trên"), txtCanTren, true), 0, 1, Qt::AlignHCenter);
    gLe->addWidget(oLe(QStringLiteral("Trái"), txtCanTrai, false), 1, 0, Qt::AlignVCenter);
    // The four sketches lie in the same central cell, and showMarginPicture makes one visible at a
    // time.
    for (QLabel* im : {imTren, imDuoi, imTrai, imPhai})
        gLe->addWidget(im, 1, 1, Qt::AlignCenter);
    gLe->addWidget(oLe(QStringLiteral("Phải"), txtCanPhai, false), 1, 2, Qt::AlignVCenter);
    gLe->addWidget(oLe(QStringLiteral("Dưới"), txtCanDuoi, true), 2, 1, Qt::AlignHCenter);
    // Only the margin boxes are watched. Moving on to the page number box therefore leaves the
    // last sketch in place.
    for (QLineEdit* e : {txtCanTren, txtCanDuoi, txtCanTrai, txtCanPhai})
        e->installEventFilter(this);

    auto* mayIn = new QGroupBox(QStringLiteral("Chọn máy in"), this);
    mayIn->setObjectName(QStringLiteral("grMayIn"));
    cbMayIn = new QComboBox(mayIn);
    cbMayIn->setObjectName(QStringLiteral("cbMayIn"));
    cbMayIn->setMinimumWidth(150);
    auto* hMayIn = new QHBoxLayout(mayIn);
    hMayIn->addWidget(new QLabel(QStringLiteral("Tên máy in:"), mayIn));
    hMayIn->addWidget(cbMayIn, 1);

    auto* gay = new QGroupBox(QStringLiteral("Hướng đóng gáy"), this);
    gay->setObjectName(QStringLiteral("grDongGay"));
    radDongGayNgang = chon("radDongGayNgang", QStringLiteral("Đóng gáy ngang"), gay);
    RadDongGayDoc = chon("RadDongGayDoc", QStringLiteral("Đóng gáy dọc"), gay);
    radDongGayNgang->setChecked(true);
    auto* hGay = new QHBoxLayout(gay);
    hGay->addWidget(radDongGayNgang);
    hGay->addWidget(RadDongGayDoc);

    auto* soTrang = new QGroupBox(QStringLiteral("Đánh số trang"), this);
    soTrang->setObjectName(QStringLiteral("grDanhSoTrang"));
    txtSoTrang = oSo("txtSoTrang", false, QStringLiteral("Bắt đầu từ trang"), soTrang);
    radCanTrai = chon("radCanTrai", QStringLiteral("Căn trái"), soTrang);
    radCanGiua = chon("radCanGiua", QStringLiteral("Căn giữa"), soTrang);
    radCanPhai = chon("radCanPhai", QStringLiteral("Căn phải"), soTrang);
    radCanGiua->setChecked(true);
    auto* gSo = new QGridLayout(soTrang);
    auto* batDau = new QHBoxLayout;
    batDau->addWidget(new QLabel(QStringLiteral("Bắt đầu từ trang:"), soTrang));
    batDau->addWidget(txtSoTrang);
    batDau->addStretch(1);
    gSo->addLayout(batDau, 0, 0, 1, 3);
    gSo->addWidget(radCanTrai, 1, 0);
    gSo->addWidget(radCanGiua, 1, 1);
    gSo->addWidget(radCanPhai, 1, 2);

    // The extended part.
    grThongTinCongTy = new QGroupBox(QStringLiteral("Thông tin công ty"), this);
    grThongTinCongTy->setObjectName(QStringLiteral("grThongTinCongTy"));
    ImgLogo = new QLabel(grThongTinCongTy);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    // The same 90 by 90 limit is used in showLogo; change both together.
    ImgLogo->setFixedSize(90, 90);
    ImgLogo->setAlignment(Qt::AlignCenter);
    ImgLogo->setFrameShape(QFrame::Box);
    chkHienThiLogo = hop("chkHienThiLogo", QStringLiteral("Hiển thị logo"), grThongTinCongTy);
    chkHienThiTenWeb = hop("chkHienThiTenWeb", QStringLiteral("Hiển thị tên website"), grThongTinCongTy);
    chkHienThiTenPM = hop("chkHienThiTenPM", QStringLiteral("Hiển thị tên phần mềm"), grThongTinCongTy);
    btnDoiLogo = nutTuyChon("btnDoiLogo", QStringLiteral("Đổi logo"), grThongTinCongTy);
    btnMacDinh = nutTuyChon("btnMacDinh", QStringLiteral("Mặc định"), grThongTinCongTy);
    txtTenWeb = new QLineEdit(grThongTinCongTy);
    txtTenWeb->setObjectName(QStringLiteral("txtTenWeb"));
    auto* vCty = new QVBoxLayout(grThongTinCongTy);
    auto* hLogo = new QHBoxLayout;
    hLogo->addWidget(ImgLogo);
    auto* vNut = new QVBoxLayout;
    vNut->addWidget(btnDoiLogo);
    vNut->addWidget(btnMacDinh);
    vNut->addStretch(1);
    hLogo->addLayout(vNut);
    vCty->addLayout(hLogo);
    vCty->addWidget(chkHienThiLogo);
    vCty->addWidget(chkHienThiTenWeb);
    vCty->addWidget(txtTenWeb);
    vCty->addWidget(chkHienThiTenPM);
    vCty->addStretch(1);

    BtnTroGiup = nutTuyChon("BtnTroGiup", QStringLiteral("&Trợ giúp"), this);
    btnThietLapMoRong = nutTuyChon("btnThietLapMoRong", QStringLiteral("Mở rộng"), this);
    btnThuHep = nutTuyChon("btnThuHep", QStringLiteral("Thu nhỏ"), this);
    BtnDongY = nutTuyChon("BtnDongY", QStringLiteral("&Cập nhật"), this);
    BtnDongY->setDefault(true);
    BtnHuy = nutTuyChon("BtnHuy", QStringLiteral("&Hủy bỏ"), this);

    auto* phai = new QVBoxLayout;
    phai->addWidget(mayIn);
    phai->addWidget(gay);
    phai->addWidget(soTrang);
    phai->addStretch(1);
    auto* nhom = new QHBoxLayout;
    nhom->addWidget(canLe, 1);
    nhom->addLayout(phai);
    nhom->addWidget(grThongTinCongTy);
    auto* nuts = new QHBoxLayout;
    nuts->addWidget(BtnTroGiup);
    nuts->addWidget(btnThietLapMoRong);
    nuts->addWidget(btnThuHep);
    nuts->addStretch(1);
    nuts->addWidget(BtnDongY);
    nuts->addWidget(BtnHuy);
    auto* v = new QVBoxLayout(this);
    v->addLayout(nhom);
    v->addLayout(nuts);
    // 850 - 620 - 12 = 218 pixels for the company group, so that the rest of the dialog keeps
    // about the same width when it opens.
    grThongTinCongTy->setFixedWidth(kRongMoRong - kRong - 12);

    connect(BtnDongY, &QPushButton::clicked, this, &TFrmRP_PrintOption::BtnDongYClick);
    connect(BtnHuy, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnMacDinh, &QPushButton::clicked, this, &TFrmRP_PrintOption::btnMacDinhClick);
    connect(btnDoiLogo, &QPushButton::clicked, this, &TFrmRP_PrintOption::btnDoiLogoClick);
    connect(chkHienThiLogo, &QCheckBox::toggled, this, [this] { enableLogoControls(); });
    connect(chkHienThiTenWeb, &QCheckBox::toggled, this, [this](bool on) { txtTenWeb->setEnabled(on); });
    // Both buttons share one handler, as only one of them is visible at a time. The flag goes into
    // the caller's settings at once, so it survives Cancel.
    for (QPushButton* b : {btnThietLapMoRong, btnThuHep})
        connect(b, &QPushButton::clicked, this, [this] {
            m_settings.HienThiPhanMoRongThietLap = !m_settings.HienThiPhanMoRongThietLap;
            applyExtendedWidth();
        });

    // Kept as a callable member, so the way of choosing a file can be replaced. An empty string
    // means the user cancelled.
    ChonTepLogo = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Chọn tệp logo cần sử dụng (kích thước không quá 90x90)"),
                                            QDir::homePath(), QStringLiteral("Tệp ảnh (*.bmp *.jpg *.png)"));
    };
    FormShow();
}

// The focus goes to the left margin box on each show, and its FocusIn event brings up the matching
// sketch.
void TFrmRP_PrintOption::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtCanTrai->setFocus();
}

// Only observes: the event is passed on to QDialog in every case, so the line edits behave as
// usual.
bool TFrmRP_PrintOption::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            showMarginPicture(e);
    return QDialog::eventFilter(watched, event);
}

// Loads the controls from m_settings and resets the pending logo change. The copy in m_bak must be
// taken before the user edits anything, because OK compares against it to see whether something
// changed.
void TFrmRP_PrintOption::FormShow() {
    m_bak = m_settings.Clone();
    m_tepLogo = QString::fromStdString(m_settings.DuongDanLogo);
    m_xoaLogo = false;

    cbMayIn->clear();
    cbMayIn->addItems(m_printers);
    // With no printers the combo box stays at index -1, which validate() refuses. Otherwise an
    // empty or unknown stored name falls back to the first entry.
    if (!m_printers.isEmpty()) {
        const int i = cbMayIn->findText(QString::fromStdString(m_settings.PrinterName));
        cbMayIn->setCurrentIndex(m_settings.PrinterName.empty() || i < 0 ? 0 : i);
    }

    txtCanTrai->setText(soMm(m_settings.LeftMargin));
    txtCanPhai->setText(soMm(m_settings.RightMargin));
    txtCanTren->setText(soMm(m_settings.TopMargin));
    txtCanDuoi->setText(soMm(m_settings.BottomMargin));
    (m_settings.IsDongGayDoc ? RadDongGayDoc : radDongGayNgang)->setChecked(true);
    txtSoTrang->setText(QString::number(m_settings.StartPageNumber));
    switch (m_settings.CanLeDanhSoTrang) {
    case CanLe::Trai:
        radCanTrai->setChecked(true);
        break;
    case CanLe::Giua:
        radCanGiua->setChecked(true);
        break;
    default:
        radCanPhai->setChecked(true);
        break;
    }

    chkHienThiLogo->setChecked(m_settings.HienThiLogo);
    // A logo path that no longer leads to a file is dropped for this session, so the default
    // picture is shown. The path in the settings stays as it is.
    if (!m_tepLogo.isEmpty() && !QFileInfo(m_tepLogo).isFile())
        m_tepLogo.clear();
    showLogo();
    // Called directly because toggled is not sent when setChecked leaves the state unchanged, as
    // with a new unticked box and a setting of false. The website box is enabled by hand below for
    // the same reason.
    enableLogoControls();
    chkHienThiTenWeb->setChecked(m_settings.HienThiTenWeb);
    txtTenWeb->setText(QString::fromStdString(m_settings.TenWeb));
    txtTenWeb->setEnabled(m_settings.HienThiTenWeb);
    chkHienThiTenPM->setChecked(m_settings.HienThiTenPM);

    txtCanTrai->setFocus();
    showMarginPicture(txtCanTrai);
    applyExtendedWidth();
}

// Shows or hides the company group and offers the one button that leads to the opposite state.
void TFrmRP_PrintOption::applyExtendedWidth() {
    const bool moRong = m_settings.HienThiPhanMoRongThietLap;
    grThongTinCongTy->setVisible(moRong);
    btnThuHep->setVisible(moRong);
    btnThietLapMoRong->setVisible(!moRong);
    // The layout has to take in the visibility changes first; otherwise sizeHint could still give
    // the height of the former state.
    layout()->activate();
    setFixedSize(moRong ? kRongMoRong : kRong, sizeHint().height());
}

// Compares by pointer, so a line edit other than the four margin boxes would hide all the
// sketches.
void TFrmRP_PrintOption::showMarginPicture(QLineEdit* focused) {
    imTren->setVisible(focused == txtCanTren);
    imDuoi->setVisible(focused == txtCanDuoi);
    imTrai->setVisible(focused == txtCanTrai);
    imPhai->setVisible(focused == txtCanPhai);
}

// Falls back to the default logo in two cases: no file is chosen, or the file cannot be read as an
// image.
void TFrmRP_PrintOption::showLogo() {
    QImage img = m_tepLogo.isEmpty() ? LogoMacDinh() : QImage(m_tepLogo);
    if (img.isNull())
        img = LogoMacDinh();
    QPixmap pm = QPixmap::fromImage(img);
    // Logos are only ever shrunk, keeping their proportions: 180 by 60 becomes 90 by 30, while 40
    // by 40 stays as it is.
    if (pm.width() > 90 || pm.height() > 90)
        pm = pm.scaled(90, 90, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ImgLogo->setPixmap(pm);
}

// Touches the appearance only; a logo already chosen or marked for removal stays pending while the
// box is unticked.
void TFrmRP_PrintOption::enableLogoControls() {
    const bool on = chkHienThiLogo->isChecked();
    ImgLogo->setEnabled(on);
    btnDoiLogo->setEnabled(on);
    btnMacDinh->setEnabled(on);
}

// Checks just that something is entered or selected; numbers and ranges are read later by
// BtnDongYClick. The loop does not stop at the first gap: with the left and top margins empty two
// warnings appear, and the focus ends in the top one.
bool TFrmRP_PrintOption::validate() {
    // One row per control. The empty flags are worked out when the array is built, before the
    // first warning is shown.
    struct Rule {
        QWidget* box;
        bool empty;
        const char* text;
    };
    const Rule rules[] = {
        {txtCanTrai, txtCanTrai->text().trimmed().isEmpty(), "Bạn chưa nhập khoảng căn lề trái\r\nVui lòng kiểm tra lại"},
        {txtCanPhai, txtCanPhai->text().trimmed().isEmpty(), "Bạn chưa nhập khoảng căn lề phải\r\nVui lòng kiểm tra lại"},
        {txtCanTren, txtCanTren->text().trimmed().isEmpty(), "Bạn chưa nhập khoảng căn lề trên\r\nVui lòng kiểm tra lại"},
        {txtCanDuoi, txtCanDuoi->text().trimmed().isEmpty(), "Bạn chưa nhập khoảng căn lề dưới\r\nVui lòng kiểm tra lại"},
        {txtSoTrang, txtSoTrang->text().trimmed().isEmpty(), "Bạn chưa nhập đánh số trang\r\nVui lòng kiểm tra lại"},
        {cbMayIn, cbMayIn->currentIndex() < 0, "Chưa có máy in nào được chọn\r\nVui lòng kiểm tra lại"},
    };
    bool ok = true;
    for (const Rule& r : rules) {
        if (!r.empty)
            continue;
        ui::notifier().warning(kThongBao, r.text);
        r.box->setFocus();
        ok = false;
    }
    return ok;
}

// Runs from checks that change nothing, through the logo file, to the assignment of m_settings. A
// return before that assignment leaves the settings untouched and the dialog open, and the logo
// file is not touched until all entries have been accepted.
void TFrmRP_PrintOption::BtnDongYClick() {
    if (!validate())
        return;
    // Each margin from 0 to MaxMarginMm, the two at the sides of the page (the binding one at the left or at
    // the top, as the report places it) leaving the table its width, so that the text of every report stays
    // on the paper; the first page number a whole number from 1. A text that is no number, or a number
    // beyond, is refused naming the box and its range, and nothing is stored.
    double trai = 0, phai = 0, tren = 0, duoi = 0;
    for (const auto& [o, mm] : {std::pair{txtCanTrai, &trai}, std::pair{txtCanPhai, &phai},
                                std::pair{txtCanTren, &tren}, std::pair{txtCanDuoi, &duoi}})
        if (!input::readInRange(o, 0, MaxMarginMm, "mm", *mm))
            return;
    // Works on a copy, so a later refusal has nothing to undo. Dividing by 10 reverses soMm: 12.7
    // mm is stored as 1.27 cm.
    KPageSetting s = m_settings;
    s.LeftMargin = trai / 10;
    s.RightMargin = phai / 10;
    s.TopMargin = tren / 10;
    s.BottomMargin = duoi / 10;
    // Set before the paper check, which is given the whole setting; the message below also picks
    // its box by this side.
    s.IsDongGayDoc = RadDongGayDoc->isChecked();
    if (!MarginsFitReportPaper(s)) {
        // On the reports' portrait page a horizontal binding puts the binding margin at the top and the top
        // margin at the left.
        QLineEdit* ben = s.IsDongGayDoc ? txtCanTrai : txtCanTren;
        // Must be the value of the same box as ben. The right margin is the other half of the sum
        // in both cases.
        const double a = s.IsDongGayDoc ? trai : tren;
        // Gives a box's name with its value for the message. With dau false the first letter is
        // lowered because the name stands in mid-sentence; the empty test protects the access to
        // t[0].
        const auto ten = [](QLineEdit* o, double mm, bool dau) {
            QString t = QString::fromStdString(input::tenTruong(o));
            if (!dau && !t.isEmpty())
                t[0] = t[0].toLower();
            return input::ss(t) + " (" + input::ss(input::numberText(mm)) + " mm)";
        };
        input::warnAt(ben, ten(ben, a, true) + " và " + ten(txtCanPhai, phai, false) + " cộng lại phải nhỏ hơn hoặc bằng " +
                               input::ss(input::numberText(MaxMarginMm)) + " mm: bảng của báo cáo cần " +
                               input::ss(input::numberText(MinReportBodyMm)) + " mm trong chiều rộng " +
                               input::ss(input::numberText(ReportPaperWidthMm)) + " mm của trang A4",
                      true);
        return;
    }
    int trangDau = 1;
    if (!input::readWholeInRange(txtSoTrang, 1, MaxStartPageNumber, trangDau))
        return;
    // Cleared while the copy is being filled; the comparison with m_bak below sets its real value.
    s.IsForcePrepare = false;
    s.PrinterName = cbMayIn->currentText().toStdString();
    s.StartPageNumber = trangDau;
    s.CanLeDanhSoTrang = radCanTrai->isChecked() ? CanLe::Trai : radCanGiua->isChecked() ? CanLe::Giua : CanLe::Phai;
    s.HienThiTenWeb = chkHienThiTenWeb->isChecked();
    s.TenWeb = txtTenWeb->text().toStdString();
    s.HienThiLogo = chkHienThiLogo->isChecked();
    s.HienThiTenPM = chkHienThiTenPM->isChecked();
    // The flag now says whether the entries differ from those the dialog opened with. It later
    // decides whether anything is written to the database.
    s.IsForcePrepare = !s.Equals(m_bak);

    // The logo: the file "Mặc định" marked goes now; a newly chosen file replaces the stored one.
    const QString stored = QString::fromStdString(s.DuongDanLogo);
    // Deletes only if the default was asked for and no new file was chosen since. A missing file
    // counts as done, while a failed deletion stops OK with a warning.
    if (m_xoaLogo && m_tepLogo.isEmpty() && !stored.isEmpty() && QFileInfo::exists(stored) && !QFile::remove(stored)) {
        ui::notifier().warning(kThongBao, "Không xoá được tệp logo " + stored.toStdString());
        return;
    }
    // The stored path is a fixed destination: a chosen file is copied over it and the path in the
    // settings never changes. Nothing is copied if the chosen file has vanished, is the stored one
    // already, or no destination is set.
    if (!m_tepLogo.isEmpty() && QFileInfo(m_tepLogo).isFile() && m_tepLogo != stored && !stored.isEmpty()) {
        QDir().mkpath(QFileInfo(stored).absolutePath());
        // QFile::copy refuses to overwrite an existing file, so the old logo has to go first.
        if (QFileInfo::exists(stored))
            QFile::remove(stored);
        if (!QFile::copy(m_tepLogo, stored)) {
            ui::notifier().warning(kThongBao, "Không chép được tệp logo " + m_tepLogo.toStdString() + " vào " +
                                                  stored.toStdString());
            return;
        }
        // The copy takes over the permissions of its source. A logo copied from a read-only file
        // would stay read-only, so the owner's write permission is set explicitly.
        QFile::setPermissions(stored, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Because the path in s stays the same, the comparison with m_bak cannot reveal a changed
    // logo. A new file or a cleared m_tepLogo differs from the stored path and is caught here.
    if (!s.IsForcePrepare)
        s.IsForcePrepare = m_tepLogo != stored;

    // From here on the caller sees the new values, whether or not saving succeeds.
    m_settings = s;
    if (m_settings.IsForcePrepare) {
        // A failed store keeps the user's choice in force for this report.
        std::string error;
        if (!m_settings.LuuThongSoThietLap(m_systemDatabase, &error))
            ui::notifier().warning(kThongBao, "Không lưu được thiết lập in: " + error);
    }
    // Reached after a failed save too; the warning has then already been shown.
    accept();
}

// Only marks the change and previews it. The stored file is deleted on OK, so Cancel keeps the old
// logo.
void TFrmRP_PrintOption::btnMacDinhClick() {
    m_tepLogo.clear();
    m_xoaLogo = true;
    showLogo();
}

// A cancelled choice, or a path that is no file, leaves the current logo and any pending removal
// as they were.
void TFrmRP_PrintOption::btnDoiLogoClick() {
    const QString file = ChonTepLogo ? ChonTepLogo() : QString();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // Loaded once as a test, so that an unreadable image is refused here and cannot replace the
    // current choice.
    QImage img(file);
    if (img.isNull()) {
        ui::notifier().warning(kThongBao, "Không đọc được ảnh " + file.toStdString());
        return;
    }
    m_tepLogo = file;
    // Withdraws an earlier "Mặc định", so the button pressed last decides what OK does.
    m_xoaLogo = false;
    showLogo();
}

} // namespace kp::reports
