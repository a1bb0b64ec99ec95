/*
 * Shows the remembered settings of the automatic beam arrangement beside a tick list of beams, and
 * keeps the outcome for the caller. m_ds holds the beams and their ticks; CapNhatDS fills the grid
 * from it and ghiChon carries ticks back by name, so they survive a change of the filter. On OK,
 * dongY checks the numbers and the choice of beams first, then writes m_nho, collects the ticked
 * names into m_damChon and accepts. A refusal at any check leaves the dialog open and the settings
 * as they were.
 */
#include "app/reinforcement/ui/TFormTuDongBoTriThepDam.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "shared/model/TenGiongNhau.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp {

using input::qs;
using input::ss;

namespace {

constexpr int kDuongKinh[] = {6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40};

// A value outside the list leaves the first item, 6, as Qt selected it on insertion. The box
// therefore has a current text in every case, which dongY relies on when it converts without
// looking at the index.
QComboBox* hopDuongKinh(QWidget* parent, const char* name, int value) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (int d : kDuongKinh) c->addItem(QString::number(d));
    const int i = c->findText(QString::number(value));
    if (i >= 0) c->setCurrentIndex(i);
    return c;
}

} // namespace

// The beam list is taken by value and moved in, so ticks change the dialog's own copy. `nho` stays
// a reference that is written on OK and must outlive the dialog.
TFormTuDongBoTriThepDam::TFormTuDongBoTriThepDam(std::vector<DamBoTri> DSDam, TDLFormTuDongBoTriThepDam& nho,
                                                 QWidget* parent)
    : QDialog(parent), m_ds(std::move(DSDam)), m_nho(nho) {
    setObjectName("TFormTuDongBoTriThepDam");
    setWindowTitle(QStringLiteral("Thông số bố trí thép dầm"));

    // The beam list.
    auto* ds = new QGroupBox(QStringLiteral("Danh sách dầm"), this);
    m_radTatCa = new QRadioButton(QStringLiteral("Tất cả"), ds);
    m_radTatCa->setObjectName("RadTatCa");
    m_radChon = new QRadioButton(QStringLiteral("Chỉ các dầm được chọn"), ds);
    m_radChon->setObjectName("RadChiCacDamDuocChon");
    auto* cheDo = new QButtonGroup(ds);
    cheDo->addButton(m_radTatCa);
    cheDo->addButton(m_radChon);
    // Both callbacks end in ghiChon, the first for all rows and the second for one. The bool is
    // not needed, because ghiChon reads the tick from the grid. They reach m_luoi through `this`
    // when called, so they work on the grid assigned here.
    m_luoi = taoLuoiChon(
        ds, {QStringLiteral("STT"), QStringLiteral("Tên dầm"), QStringLiteral("Chọn")},
        [this](bool) {
            for (int r = 0; r < m_luoi.soDong(); ++r) ghiChon(r);
        },
        [this](int row) { ghiChon(row); });
    m_luoi.grid->setColumnWidth(0, 40);
    m_luoi.grid->setColumnWidth(2, 50);
    m_luoi.grid->setMinimumWidth(240);
    auto* lDs = new QVBoxLayout(ds);
    lDs->addWidget(m_radTatCa);
    lDs->addWidget(m_radChon);
    lDs->addWidget(m_luoi.grid, 1);

    // The parameters.
    auto* ts = new QGroupBox(QStringLiteral("Thông số bố trí"), this);
    m_chkTuChonDK = new QCheckBox(QStringLiteral("Người dùng tự chọn đường kính thép"), ts);
    m_chkTuChonDK->setObjectName("ChkTuChonDK");
    m_chkUon = new QCheckBox(QStringLiteral("Thép dưới uốn lên trên"), ts);
    m_chkUon->setObjectName("ChkThepUonLenTren");
    m_cbDKMin = hopDuongKinh(ts, "CbDKMin", nho.CbDKMin);
    m_cbDKMax = hopDuongKinh(ts, "CbDKMax", nho.CbDKMax);
    m_cbDKNguoiChon = hopDuongKinh(ts, "CbDKNguoiChon", nho.CbDKNguoiChon);
    m_cbDKThepDai = hopDuongKinh(ts, "CbDKThepDai", nho.CbDKThepDai);
    m_cbDKThepCT = hopDuongKinh(ts, "CbDKThepCT", nho.CbDKThepCT);
    // The text is rounded to `decimals` and read back on OK: a factor of 1.256 shows as "1.26" and
    // is then stored as 1.26. The key filter acts on typing; the bounds are checked in dongY.
    const auto so = [ts](const char* name, double value, int decimals) {
        auto* e = new QLineEdit(ts);
        e->setObjectName(name);
        e->setText(QString::number(value, 'f', decimals));
        input::attachKeyFilter(e, input::filterKhongNhapDauPhayVaTru());
        input::markNotNegative(e);
        e->setMaximumWidth(90);
        return e;
    };
    m_txtCDaiKhongCatThep = so("TxtCDaiKhongCatThep", nho.TxtCDaiKhongCatThep, 0);
    m_txtKCLopThepCL = so("TxtKCLopThepCL", nho.TxtKCLopThepCL, 0);
    m_txtKCThepDaiDauNhip = so("TxtKCThepDaiDauNhip", nho.TxtKCThepDaiDauNhip, 0);
    m_txtKCThepDaiGiuaNhip = so("TxtKCThepDaiGiuaNhip", nho.TxtKCThepDaiGiuaNhip, 0);
    m_txtCDaiMaxDatTD = so("TxtCDaiMaxDatTD", nho.TxtCDaiMaxDatTD, 0);
    m_txtChieuCaoBoTriTCT = so("TxtChieuCaoBoTriTCT", nho.TxtChieuCaoBoTriTCT, 0);
    m_txtKCGiaCuong = so("TxtKCGiaCuong", nho.TxtKCGiaCuong, 0);
    m_txtHSTangCTTren = so("TxtHSTangCTTren", nho.TxtHSTangCTTren, 2);
    m_txtHSTangCTDuoi = so("TxtHSTangCTDuoi", nho.TxtHSTangCTDuoi, 2);
    m_txtSoThanhGiaCuong = new QLineEdit(QString::number(nho.TxtSoThanhGiaCuong), ts);
    m_txtSoThanhGiaCuong->setObjectName("TxtSoThanhGiaCuong");
    m_txtSoThanhGiaCuong->setMaximumWidth(90);
    input::attachKeyFilter(m_txtSoThanhGiaCuong, input::filterChiNhapSoNguyen());

    auto* g = new QGridLayout(ts);
    int r = 0;
    // `r` is captured by reference and moves on with each call, so the order of the calls below is
    // the order of the rows.
    const auto dong = [&](const QString& nhan, QWidget* w) {
        auto* l = new QLabel(nhan, ts);
        l->setBuddy(w);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        ++r;
    };
    // The tick box stands in the label's place. `r` moves on only after the diameter box, which
    // puts both in row 0; the next tick box spans both columns of row 1, and the first call of
    // dong fills row 2.
    g->addWidget(m_chkTuChonDK, r, 0);
    g->addWidget(m_cbDKNguoiChon, r++, 1);
    g->addWidget(m_chkUon, r++, 0, 1, 2);
    dong(QStringLiteral("Đường kính thép nhỏ nhất"), m_cbDKMin);
    dong(QStringLiteral("Đường kính thép lớn nhất"), m_cbDKMax);
    dong(QStringLiteral("Chiều dài nhịp không cắt thép"), m_txtCDaiKhongCatThep);
    dong(QStringLiteral("Khoảng cách các lớp thép"), m_txtKCLopThepCL);
    dong(QStringLiteral("Đường kính thép đai"), m_cbDKThepDai);
    dong(QStringLiteral("Khoảng cách thép đai đầu nhịp"), m_txtKCThepDaiDauNhip);
    dong(QStringLiteral("Khoảng cách thép đai giữa nhịp"), m_txtKCThepDaiGiuaNhip);
    dong(QStringLiteral("Chiều dài nhịp lớn nhất đặt một kiểu thép đai"), m_txtCDaiMaxDatTD);
    dong(QStringLiteral("Đường kính thép cấu tạo"), m_cbDKThepCT);
    dong(QStringLiteral("Chiều cao bố trí thép cấu tạo"), m_txtChieuCaoBoTriTCT);
    dong(QStringLiteral("Hệ số tăng cốt thép trên"), m_txtHSTangCTTren);
    dong(QStringLiteral("Hệ số tăng cốt thép dưới"), m_txtHSTangCTDuoi);

    auto* giaCuong = new QGroupBox(QStringLiteral("Thép gia cường dầm phụ"), this);
    m_cbDKThepDP = hopDuongKinh(giaCuong, "CbDKThepDP", nho.CbDKThepDP);
    // These two boxes were created as children of the parameter group; they move to the group
    // whose layout takes them below.
    m_txtSoThanhGiaCuong->setParent(giaCuong);
    m_txtKCGiaCuong->setParent(giaCuong);
    auto* gc = new QGridLayout(giaCuong);
    const std::pair<QString, QWidget*> gcDong[] = {{QStringLiteral("Đường kính"), m_cbDKThepDP},
                                                   {QStringLiteral("Số thanh một bên"), m_txtSoThanhGiaCuong},
                                                   {QStringLiteral("Khoảng cách"), m_txtKCGiaCuong}};
    // The bound must match the number of pairs above: a fourth pair would not be laid out unless
    // it is raised.
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(gcDong[i].first, giaCuong);
        l->setBuddy(gcDong[i].second);
        gc->addWidget(l, i, 0);
        gc->addWidget(gcDong[i].second, i, 1);
    }

    m_chkTuChonDK->setChecked(nho.ChkTuChonDK);
    m_chkUon->setChecked(nho.ChkThepUonLenTren);
    connect(m_chkTuChonDK, &QCheckBox::toggled, m_cbDKNguoiChon, &QWidget::setEnabled);
    // The tick was set before toggled was connected, so the first enabled state is set here. The
    // disabled box still holds its value, and dongY stores it whether or not the tick is on.
    m_cbDKNguoiChon->setEnabled(nho.ChkTuChonDK);

    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, [this] { dongY(); });
    auto* phai = new QVBoxLayout;
    phai->addWidget(ts);
    phai->addWidget(giaCuong);
    phai->addStretch(1);
    auto* tren = new QHBoxLayout;
    tren->addWidget(ds, 1);
    tren->addLayout(phai);
    auto* l = new QVBoxLayout(this);
    l->addLayout(tren);
    l->addLayout(b.row);

    (nho.RadTatCa ? m_radTatCa : m_radChon)->setChecked(true);
    // One connection serves both buttons: they exclude each other, so "Tất cả" toggles on either
    // change. It is made after the remembered mode is set, and the call below does the first fill.
    connect(m_radTatCa, &QRadioButton::toggled, this, [this] { CapNhatDS(); });
    CapNhatDS();
}

// The grid from the list: every beam, or only those selected in the model when the dialog opened.
void TFormTuDongBoTriThepDam::CapNhatDS() {
    m_luoi.grid->setRowCount(0);
    // Numbers count the rows on view, not the places in m_ds: if only the second and fourth beams
    // are selected in the model, the filtered list numbers them 1 and 2.
    int stt = 0;
    for (const DamBoTri& d : m_ds) {
        // Chon picks the rows and ChonL gives the tick, so a beam hidden by the filter keeps its
        // tick for when all beams are listed again.
        if (!m_radTatCa->isChecked() && !d.Chon) continue;
        m_luoi.themDong({QString::number(++stt), qs(d.TenDam)}, d.ChonL);
    }
    m_luoi.danhDau();
}

// A row's tick into the first list entry of its name.
void TFormTuDongBoTriThepDam::ghiChon(int row) {
    // The row number cannot serve as an index into m_ds, since the filter leaves beams out; column
    // 1 holds the name that finds the entry again.
    const std::string ten = ss(m_luoi.chu(row, 1));
    for (DamBoTri& d : m_ds) {
        if (TenGiongNhau(d.TenDam, ten)) {
            d.ChonL = m_luoi.daChon(row);
            break;
        }
    }
}

void TFormTuDongBoTriThepDam::dongY() {
    // One record per number box: where its value goes, the bounds and their unit, and whether the
    // lower bound itself is refused.
    struct O {
        QLineEdit* e;
        double* out;
        double tu, den;
        const char* donVi;
        bool tuLoaiTru;
    };
    // Lengths along a span (mm) within a distance, heights within a section's size, spacings from the
    // smallest spacing of bars up to a section's size (above 0 for the layers), the factors above 0 up to
    // MaxSteelFactor; the hanger count within what the detailing data keeps of it. The arrangement takes
    // a stirrup spacing of 10 mm or less, and a zone length of 1 mm or less, as not given (it would use
    // its own): such values are refused here rather than replaced without a word.
    constexpr double mm = 1000;
    // The limits are kept in metres and the boxes hold millimetres, so the limits are converted,
    // not the input.
    const double chieuDai = MaxDistanceMetres * mm, kichThuoc = MaxSectionSizeMetres * mm;
    const double buocNhoNhat = MinBarSpacingMetres * mm;
    // The places in `v` link the table below to the assignments at the end: v[4] is read from
    // TxtCDaiMaxDatTD and stored there again. A new box needs a larger array, a record and an
    // assignment with the same place.
    double v[9] = {};
    // The last field makes the difference at the lower bound. A zone length of 1 is refused and 2
    // passes; a stirrup spacing of exactly buocNhoNhat is refused, while the same spacing in
    // TxtKCGiaCuong is taken. For TxtCDaiKhongCatThep and TxtChieuCaoBoTriTCT 0 is a valid entry.
    const O so[] = {{m_txtCDaiKhongCatThep, &v[0], 0, chieuDai, "mm", false},
                    {m_txtKCLopThepCL, &v[1], 0, kichThuoc, "mm", true},
                    {m_txtKCThepDaiDauNhip, &v[2], buocNhoNhat, kichThuoc, "mm", true},
                    {m_txtKCThepDaiGiuaNhip, &v[3], buocNhoNhat, kichThuoc, "mm", true},
                    {m_txtCDaiMaxDatTD, &v[4], 1, chieuDai, "mm", true},
                    {m_txtChieuCaoBoTriTCT, &v[5], 0, kichThuoc, "mm", false},
                    {m_txtKCGiaCuong, &v[6], buocNhoNhat, kichThuoc, "mm", false},
                    {m_txtHSTangCTTren, &v[7], 0, MaxSteelFactor, "", true},
                    {m_txtHSTangCTDuoi, &v[8], 0, MaxSteelFactor, "", true}};
    // Stops at the first refused box. The values read so far sit in `v` and are dropped, so m_nho
    // is never half updated.
    for (const O& o : so) {
        if (!input::readInRange(o.e, o.tu, o.den, o.donVi, *o.out, o.tuLoaiTru)) return;
    }
    int soThanh = 0;
    // The hanger count is an int and has its own reader; 0 bars is accepted.
    if (!input::readWholeInRange(m_txtSoThanhGiaCuong, 0, MaxHangerBarsPerSide, soThanh)) return;
    // Without a beam chosen the command would close and arrange nothing: the dialog says so and stays.
    bool coDam = false;
    // Looks at the rows on view and stops at the first tick. A ticked beam hidden by the filter
    // does not count, in line with the names collected at the end.
    for (int r = 0; r < m_luoi.soDong() && !coDam; ++r) coDam = m_luoi.daChon(r);
    if (m_luoi.soDong() > 0 && !coDam) {
        input::warnAt(m_luoi.grid, "Chưa chọn dầm nào để bố trí thép\rHãy chọn \"Y\" ở ít nhất một dầm");
        return;
    }
    // No rows under the filter means that nothing was selected in the model, which needs another
    // hint than missing ticks. An empty list under "Tất cả" is not refused and leaves m_damChon
    // empty.
    if (m_luoi.soDong() == 0 && m_radChon->isChecked()) {
        input::warnAt(m_luoi.grid, "Chưa chọn dầm nào trên mô hình\rHãy chọn các dầm cần bố trí thép trên mô hình "
                                   "hoặc chọn \"Tất cả\"");
        return;
    }
    // From here on nothing can refuse, so the settings are written as one set.
    TDLFormTuDongBoTriThepDam& n = m_nho;
    n.RadTatCa = m_radTatCa->isChecked();
    n.ChkTuChonDK = m_chkTuChonDK->isChecked();
    n.ChkThepUonLenTren = m_chkUon->isChecked();
    n.CbDKMin = m_cbDKMin->currentText().toInt();
    n.CbDKMax = m_cbDKMax->currentText().toInt();
    n.CbDKNguoiChon = m_cbDKNguoiChon->currentText().toInt();
    n.CbDKThepDai = m_cbDKThepDai->currentText().toInt();
    n.CbDKThepCT = m_cbDKThepCT->currentText().toInt();
    n.CbDKThepDP = m_cbDKThepDP->currentText().toInt();
    n.TxtCDaiKhongCatThep = v[0];
    n.TxtKCLopThepCL = v[1];
    n.TxtKCThepDaiDauNhip = v[2];
    n.TxtKCThepDaiGiuaNhip = v[3];
    n.TxtCDaiMaxDatTD = v[4];
    n.TxtChieuCaoBoTriTCT = v[5];
    n.TxtKCGiaCuong = v[6];
    n.TxtHSTangCTTren = v[7];
    n.TxtHSTangCTDuoi = v[8];
    n.TxtSoThanhGiaCuong = soThanh;
    // The names are copied out of the grid at OK, in row order, so the result no longer depends on
    // the grid. Clearing first keeps names of an earlier OK from being added to.
    m_damChon.clear();
    for (int r = 0; r < m_luoi.soDong(); ++r)
        if (m_luoi.daChon(r)) m_damChon.push_back(ss(m_luoi.chu(r, 1)));
    accept();
}

} // namespace kp
