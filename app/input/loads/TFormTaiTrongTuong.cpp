/*
 * Runs the wall load dialog, the slab load dialog and a detail dialog that both of them open for a
 * library entry. The load dialogs turn the chosen entry into proposed values, which the user may
 * overwrite; their accept applies what the fields say, not what the library says. The detail
 * dialog reaches its opener through HopThoaiTaiLop and lets an editor change a working copy held
 * in the model (DsThuVienTaiTuong2 or DsThuVienTaiSan2). Its OK writes that copy to the system
 * database and then makes it the library, while Cancel clears it and shows the library again.
 */
#include "app/input/loads/TFormTaiTrongTuong.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/input/UnitLabels.h"
#include "app/input/loads/LoadDialogParts.h"
#include "app/input/loads/TFormThuVienTaiLop.h"
#include "app/input/loads/ThuVienTaiLop.h"
#include "shared/model/NameIndex.h"
#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

#include <QButtonGroup>

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include <type_traits>
#include <utility>

namespace kp::input {

namespace {

// Sets a caption before w, which takes the spare width. The row has no owner until the caller adds
// it to a layout.
QHBoxLayout* nhan(QWidget* parent, const QString& label, QWidget* w) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, parent));
    row->addWidget(w, 1);
    return row;
}

// Refills `box` with the entries of `working`, or of `library` when the working copy is empty; an empty
// list disables the box and the detail button. Item 0 is chosen.
template <class Row>
void dienLoai(QComboBox* box, QPushButton* chiTiet, const std::vector<Row>& working, const std::vector<Row>& library) {
    // clear, addItem and setCurrentIndex move the current index, and without the block each move
    // could start a recalculation on a half-filled list. The callers must therefore refresh the
    // values themselves. Index -1 is Qt's mark for no choice, which the change handlers test for.
    const QSignalBlocker block(box);
    box->clear();
    const std::vector<Row>& rows = working.empty() ? library : working;
    for (const std::string& t : tenCacMuc(rows)) box->addItem(qs(t));
    box->setEnabled(box->count() > 0);
    chiTiet->setEnabled(box->count() > 0);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// The height in metres of the storey under the first selected horizontal member (the distance from its
// level down to the next storey level below), rounded to the millimetre; 0 when there is none, so that
// the remembered height stands.
double chieuCaoTangDuoiThanhChon(const Model& m, const std::string& DVMoiDai) {
    // HSmm is the number of millimetres in the project's length unit, so tol is one millimetre in
    // that unit: 0.001 for metres, 1 for millimetres. A unit without a positive factor is taken as
    // metres.
    const double k = HeSoDoiDonViSangMM(DVMoiDai);
    const double HSmm = k > 0 ? k : 1000;
    const double tol = 1 / HSmm;
    // Gives a node's position in MangNut by its name; a member with an end that is not found
    // (negative position) is passed over.
    const NameIndex nut(m.MangNut);
    for (const TGraphLine& t : m.MangThanh) {
        if (!t.select)
            continue;
        const int a = nut(t.StartPoint), b = nut(t.StopPoint);
        if (a < 0 || b < 0)
            continue;
        const double z = m.MangNut[static_cast<std::size_t>(a)].z;
        // Ends that differ in height by a millimetre or more make a column or sloping member, and
        // the search goes on to the next selected one.
        if (std::fabs(m.MangNut[static_cast<std::size_t>(b)].z - z) >= tol)
            continue;
        // Looks for the highest level more than tol below the beam. co records that one was found,
        // since 0 is a possible level and cannot serve as the mark. With levels 0, 3.6 and 7.2 m
        // and a beam at 7.2, duoi ends as 3.6.
        double duoi = 0;
        bool co = false;
        for (const KTang& tg : m.MangTang)
            if (tg.ToaDo < z - tol && (!co || tg.ToaDo > duoi))
                duoi = tg.ToaDo, co = true;
        // The first selected horizontal member decides: if it has no level below it the answer is
        // 0, and later members are not tried.
        if (!co)
            return 0;
        // The result is in metres whatever the project's unit. For 7.2 and 3.6 m the difference is
        // 3600 mm after rounding, and the division gives 3.6.
        return std::round((z - duoi) * HSmm) / 1000;
    }
    return 0;
}

} // namespace

// ---- wall loads -----------------------------------------------------------------------------------------

TFormTaiTrongTuong::TFormTaiTrongTuong(Model& model, const std::string& DVMoiLuc, const std::string& DVMoiDai,
                                       const std::string& heThongFile, TruongHopHienHanh th, TDLFormTaiTrongTuong& nho,
                                       std::function<void()> huyChonPhanTu, QWidget* parent)
    : QDialog(parent), m_model(model), m_DVMoiLuc(DVMoiLuc), m_DVMoiDai(DVMoiDai), m_heThong(heThongFile), m_th(th),
      m_nho(nho), m_huyChon(std::move(huyChonPhanTu)) {
    setObjectName("TFormTaiTrongTuong");
    setWindowTitle(QStringLiteral("Tải trọng tường"));
    m_case = hopTruongHopTai(this, model, th.hienHanh);

    auto* kieu = new QGroupBox(QStringLiteral("Kiểu tải trọng"), this);
    m_loai = new QComboBox(kieu);
    m_loai->setObjectName("CbLoaiTaiTrong");
    m_chiTiet = new QPushButton(QStringLiteral("Xem chi tiết"), kieu);
    m_chiTiet->setObjectName("BtnThemVaoThuVien");
    // Push buttons in a Qt dialog are auto-default, so without this Enter in a field could press
    // this button instead of OK.
    m_chiTiet->setAutoDefault(false);
    m_coCua = new QCheckBox(QStringLiteral("Tường có cửa"), kieu);
    m_coCua->setObjectName("ChkTuongCoCua");
    m_heSoCua = oSo(kieu, "TxtHeSoCua", numberText(nho.TxtHeSoCua));
    m_caoTang = oSo(kieu, "TxtCaoTang", numberText(nho.TxtCaoTang));
    // The wall stands in the storey under the selected beam: its height is proposed.
    if (const double h = chieuCaoTangDuoiThanhChon(model, DVMoiDai); h > 0)
        m_caoTang->setText(numberText(h));
    auto* kg = new QGridLayout(kieu);
    kg->addWidget(new QLabel(QStringLiteral("Loại tải"), kieu), 0, 0);
    kg->addWidget(m_loai, 0, 1);
    kg->addWidget(m_chiTiet, 0, 2);
    kg->addWidget(m_coCua, 1, 0);
    kg->addWidget(new QLabel(QStringLiteral("Hệ số khi có cửa"), kieu), 1, 1, Qt::AlignRight);
    kg->addWidget(m_heSoCua, 1, 2);
    kg->addWidget(new QLabel(QStringLiteral("Chiều cao tầng (m)"), kieu), 2, 1, Qt::AlignRight);
    kg->addWidget(m_caoTang, 2, 2);

    auto* luaChon = new QGroupBox(QStringLiteral("Lựa chọn"), this);
    m_luaChon = nhomChon(luaChon, "RadLuaChon",
                         {QStringLiteral("Thêm tải trọng thanh"), QStringLiteral("Thay tải trọng thanh"),
                          QStringLiteral("Xóa tải trọng thanh")},
                         nho.RadLuaChon);

    auto* phanBo = new QGroupBox(this);
    m_pb1 = new QRadioButton(QStringLiteral("Phân bố theo "), phanBo);
    m_pb1->setObjectName("RadPb1");
    m_kcDau = oSo(phanBo, "TxtKCDau", numberText(nho.TxtKCDau), false);
    m_kcCuoi = oSo(phanBo, "TxtKCCuoi", numberText(nho.TxtKCCuoi), false);
    m_gtDau = oSo(phanBo, "TxtGiatriDau", numberText(nho.TxtGiatriDau));
    m_gtCuoi = oSo(phanBo, "TxtGiatriCuoi", numberText(nho.TxtGiatriCuoi));
    m_tuongDoi = new QRadioButton(QStringLiteral("Kh.cách tương đối"), phanBo);
    m_tuongDoi->setObjectName("RadKCTuongdoi");
    m_chinhXac = new QRadioButton(QStringLiteral("Kh.cách chính xác"), phanBo);
    m_chinhXac->setObjectName("RadKCChinhXac");
    // The four radio buttons of this box share one parent, and without groups Qt would treat them
    // as a single exclusive set. The two groups keep the distance mode and the load shape
    // independent.
    auto* khoang = new QButtonGroup(phanBo);
    khoang->addButton(m_tuongDoi);
    khoang->addButton(m_chinhXac);
    (nho.RadKCTuongdoi ? m_tuongDoi : m_chinhXac)->setChecked(true);
    m_pbDeu = new QRadioButton(QStringLiteral("Tải trọng phân bố đều"), phanBo);
    m_pbDeu->setObjectName("RadPbDeu");
    auto* kieuPb = new QButtonGroup(phanBo);
    kieuPb->addButton(m_pb1);
    kieuPb->addButton(m_pbDeu);
    (nho.RadPbDeu ? m_pbDeu : m_pb1)->setChecked(true);
    m_gtDeu = oSo(phanBo, "TxtGiaTriDeu", numberText(nho.TxtGiaTriDeu));
    auto* pg = new QGridLayout(phanBo);
    pg->addWidget(m_pb1, 0, 0, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("Đầu"), phanBo), 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("Cuối"), phanBo), 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("Khoảng cách"), phanBo), 2, 0);
    pg->addWidget(m_kcDau, 2, 1);
    pg->addWidget(m_kcCuoi, 2, 2);
    pg->addWidget(new QLabel(QStringLiteral("Giá trị"), phanBo), 3, 0);
    pg->addWidget(m_gtDau, 3, 1);
    pg->addWidget(m_gtCuoi, 3, 2);
    pg->addWidget(m_tuongDoi, 4, 1);
    pg->addWidget(m_chinhXac, 4, 2);
    pg->addWidget(m_pbDeu, 5, 0, 1, 3);
    pg->addWidget(new QLabel(QStringLiteral("Giá trị"), phanBo), 6, 0);
    pg->addWidget(m_gtDeu, 6, 1);
    // The values are loads per length in the project's units.
    const QString perLength = donViTai(DVMoiLuc, DVMoiDai, -1);
    // Row 3 holds the start and end values and row 6 the uniform value; column 3 is the first one
    // free to the right of both.
    for (const auto& [row, name] : {std::pair{3, "LblDonViGiaTri"}, std::pair{6, "LblDonViGiaTriDeu"}}) {
        auto* unit = new QLabel(perLength, phanBo);
        unit->setObjectName(name);
        pg->addWidget(unit, row, 3);
    }

    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormTaiTrongTuong::accept);

    auto* left = new QVBoxLayout;
    left->addLayout(nhan(this, QStringLiteral("Trường hợp tải trọng"), m_case));
    left->addWidget(kieu);
    left->addWidget(luaChon);
    left->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(phanBo);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);

    // The wall types of the library; the stored position, item 0 when it is beyond the list.
    {
        // With an empty working list dienLoai shows the library itself at opening, whatever
        // DsThuVienTaiTuong2 holds.
        const std::vector<TThuVienTaiTuong> none;
        dienLoai(m_loai, m_chiTiet, none, model.DsThuVienTaiTuong);
        const QSignalBlocker block(m_loai);
        if (nho.TaiTuong >= 0 && nho.TaiTuong < m_loai->count()) m_loai->setCurrentIndex(nho.TaiTuong);
    }
    m_coCua->setChecked(nho.ChkTuongCoCua);
    // Must follow the setting of the check box, because the door factor counts only when it is
    // ticked. The result replaces the remembered values put into the fields above; they stand only
    // when the handler returns early, for example with no wall type in the list.
    CbLoaiTaiTrongChange();
    batTat();

    connect(m_loai, &QComboBox::currentIndexChanged, this, [this] { CbLoaiTaiTrongChange(); });
    // textEdited reports typing but not setText, so filling these fields from code starts no
    // calculation.
    connect(m_heSoCua, &QLineEdit::textEdited, this, [this] { CbLoaiTaiTrongChange(); });
    connect(m_caoTang, &QLineEdit::textEdited, this, [this] { CbLoaiTaiTrongChange(); });
    connect(m_coCua, &QCheckBox::clicked, this, [this] {
        batTat();
        CbLoaiTaiTrongChange();
    });
    // m_pb1 and m_pbDeu are exclusive, so this one signal covers a change in either direction.
    connect(m_pb1, &QRadioButton::toggled, this, [this] { batTat(); });
    connect(m_chiTiet, &QPushButton::clicked, this, &TFormTaiTrongTuong::BtnThemVaoThuVienClick);
}

// Opens the fields of the chosen load shape and closes those of the other. A closed field keeps
// its text, and accept reads that text too.
void TFormTaiTrongTuong::batTat() {
    const bool deu = m_pbDeu->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_kcDau), static_cast<QWidget*>(m_kcCuoi), static_cast<QWidget*>(m_gtDau),
                       static_cast<QWidget*>(m_gtCuoi), static_cast<QWidget*>(m_tuongDoi),
                       static_cast<QWidget*>(m_chinhXac)})
        w->setEnabled(!deu);
    m_gtDeu->setEnabled(deu);
    m_heSoCua->setEnabled(m_coCua->isChecked());
}

QString TFormTaiTrongTuong::caoTangText() const { return m_caoTang->text(); }

// The height as the detail dialog uses it. Text that is not a number counts as 0, so the loads
// there show as 0 until a height is entered.
double TFormTaiTrongTuong::caoTang() const {
    double h = 0;
    return readNumber(m_caoTang->text(), h) ? h : 0;
}

// 0 stands for no door factor: the box is not ticked, the text is not a number, or 0 was typed.
// The detail table then leaves out its row for a wall with doors.
double TFormTaiTrongTuong::heSoCua() const {
    double n = 0;
    return m_coCua->isChecked() && readNumber(m_heSoCua->text(), n) ? n : 0;
}

// Works out the wall's load per length from its layers, the storey height and the door factor, and
// puts the one result into the start, end and uniform fields, over anything typed there. Either
// load shape can then be chosen without calculating again.
void TFormTaiTrongTuong::CbLoaiTaiTrongChange() {
    // A height or factor that is not (yet) a number, or no wall type, leaves the values as they are.
    double H = 0, n = 0;
    if (!readNumber(m_caoTang->text(), H)) return;
    if (m_coCua->isChecked() && !readNumber(m_heSoCua->text(), n)) return;
    if (m_loai->currentIndex() < 0) return;
    // The layers are read from the system database by the entry's name at each call. With the door
    // box not ticked, n is still 0 here.
    std::vector<TThuVienTaiTuong> lop;
    docLopTuong(m_heThong, ss(m_loai->currentText()), lop);
    const QString q = numberText(giaTriTaiTuong(lop, H, n, m_DVMoiLuc, m_DVMoiDai));
    m_gtDau->setText(q);
    m_gtCuoi->setText(q);
    m_gtDeu->setText(q);
}

// Refills the list from the working copy while it has entries, otherwise from the library.
// dienLoai blocks the signals, so the values are not recalculated by this call.
void TFormTaiTrongTuong::CapNhatLoaiTaiTrong() {
    dienLoai(m_loai, m_chiTiet, m_model.DsThuVienTaiTuong2, m_model.DsThuVienTaiTuong);
}

// Passes this dialog twice, as the source of the list, height and door factor and as the Qt
// parent; true selects the wall form. The recalculation follows OK, because by then any edited
// layers are in the database that CbLoaiTaiTrongChange reads.
void TFormTaiTrongTuong::BtnThemVaoThuVienClick() {
    TFormHienThiChiTiet f(true, m_model, m_heThong, *this, this);
    const int r = f.exec();
    m_IndexChon = m_loai->currentIndex();
    if (r == QDialog::Accepted) CbLoaiTaiTrongChange();
}

// Reads the fields in three groups (distances, loads, then height and factor) and stops at the
// first one refused, before the model or the memory is touched.
void TFormTaiTrongTuong::accept() {
    double d1 = 0, d2 = 0, A = 0, B = 0, U = 0, H = 0, n = 0;
    for (auto [e, v] : {std::pair{m_kcDau, &d1}, {m_kcCuoi, &d2}})
        if (!docSo(e, *v)) return;
    // The values are loads per length of the member, within the range of every load box.
    for (auto [e, v] : {std::pair{m_gtDau, &A}, {m_gtCuoi, &B}, {m_gtDeu, &U}})
        if (!docTai(e, m_DVMoiLuc, m_DVMoiDai, -1, *v)) return;
    // The height and the factor do not go to the command, since their effect is already in the
    // proposed values. They are read so that they can be remembered.
    for (auto [e, v] : {std::pair{m_caoTang, &H}, {m_heSoCua, &n}})
        if (!docSo(e, *v)) return;
    const int luaChon = m_luaChon->checkedId();
    const bool deu = m_pbDeu->isChecked();
    const bool chinhXac = m_chinhXac->isChecked();
    // Both load shapes are passed on together, and deu tells the command which one was chosen.
    const KetQuaLenh r = apDungTaiTuong(m_model, m_th, m_case->currentIndex(), static_cast<HanhDongTai>(luaChon), deu,
                                        chinhXac, d1, d2, A, B, U, mmMoiDonViDai(m_DVMoiDai));
    if (!r.ok) {
        // 1 means the start distance and 2 the end distance; with another number the dialog stays
        // open without moving the focus.
        if (r.khoangCachLoi == 1 || r.khoangCachLoi == 2) {
            QLineEdit* e = r.khoangCachLoi == 1 ? m_kcDau : m_kcCuoi;
            e->setFocus();
            e->selectAll();
        }
        return;
    }
    if (m_huyChon) m_huyChon();
    // The memory is written only after the command has succeeded. With no wall type chosen the
    // index is -1, which is stored as 0.
    m_nho.TaiTuong = std::max(0, m_loai->currentIndex());
    m_nho.RadLuaChon = luaChon;
    // The memory holds the relative mode while the command took the exact one, hence the negation.
    m_nho.RadKCTuongdoi = !chinhXac;
    m_nho.RadPbDeu = deu;
    m_nho.ChkTuongCoCua = m_coCua->isChecked();
    m_nho.TxtHeSoCua = n;
    m_nho.TxtCaoTang = H;
    m_nho.TxtKCDau = d1;
    m_nho.TxtKCCuoi = d2;
    m_nho.TxtGiatriDau = A;
    m_nho.TxtGiatriCuoi = B;
    m_nho.TxtGiaTriDeu = U;
    QDialog::accept();
}

// ---- slab loads -----------------------------------------------------------------------------------------

TFormGanTaiTrongTam::TFormGanTaiTrongTam(Model& model, const std::string& DVMoiLuc, const std::string& DVMoiDai,
                                         const std::string& heThongFile, std::uint8_t& hienHanh,
                                         TDLFormGanTaiTrongTam& nho, QWidget* parent)
    : QDialog(parent), m_model(model), m_DVMoiLuc(DVMoiLuc), m_DVMoiDai(DVMoiDai), m_heThong(heThongFile),
      m_hienHanh(hienHanh), m_nho(nho) {
    setObjectName("TFormGanTaiTrongTam");
    setWindowTitle(QStringLiteral("Gán tải trọng tấm"));
    m_case = hopTruongHopTai(this, model, hienHanh);

    auto* deu = new QGroupBox(QStringLiteral("Tải trọng phân bố đều"), this);
    m_loai = new QComboBox(deu);
    m_loai->setObjectName("CbTaiSan");
    m_chiTiet = new QPushButton(QStringLiteral("Xem chi tiết"), deu);
    m_chiTiet->setObjectName("BtnThemVaoThuVien");
    m_chiTiet->setAutoDefault(false);
    // Gravity is the one direction on offer, so the box is disabled and kept in a local; accept
    // does not read it.
    auto* phuong = new QComboBox(deu);
    phuong->setObjectName("CbPhuong");
    phuong->addItem(QStringLiteral("Phương trọng lực"));
    phuong->setEnabled(false);
    // A starting text only: CbTaiSanChange replaces it before the constructor ends.
    m_giaTri = oSo(deu, "TxtGiaTriTai", QStringLiteral("0.000"));
    auto* dg = new QGridLayout(deu);
    dg->addWidget(new QLabel(QStringLiteral("Chọn tải sàn"), deu), 0, 0);
    dg->addWidget(m_loai, 0, 1);
    dg->addWidget(m_chiTiet, 0, 2);
    dg->addWidget(new QLabel(QStringLiteral("Phương tải"), deu), 1, 0);
    dg->addWidget(phuong, 1, 1, 1, 2);
    dg->addWidget(new QLabel(QStringLiteral("Giá trị"), deu), 2, 0);
    dg->addWidget(m_giaTri, 2, 1, 1, 2);
    // A load per surface in the project's units.
    auto* unit = new QLabel(donViTai(DVMoiLuc, DVMoiDai, -2), deu);
    unit->setObjectName("LblDonViGiaTri");
    dg->addWidget(unit, 2, 3);

    auto* luaChon = new QGroupBox(QStringLiteral("Lựa chọn"), this);
    m_luaChon = nhomChon(luaChon, "RadLuaChon",
                         {QStringLiteral("Thêm tải trọng tấm"), QStringLiteral("Thay tải trọng tấm"),
                          QStringLiteral("Xóa tải trọng tấm")},
                         nho.RadLuaChon);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormGanTaiTrongTam::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(nhan(this, QStringLiteral("Trường hợp tải trọng"), m_case));
    top->addWidget(deu);
    top->addWidget(luaChon);
    top->addLayout(b.row);

    {
        const std::vector<TThuVienTaiSan> none;
        dienLoai(m_loai, m_chiTiet, none, model.DsThuVienTaiSan);
        const QSignalBlocker block(m_loai);
        // Here a stored position beyond the list chooses nothing, where the wall dialog keeps item
        // 0. For example, 5 in a list of 3 gives -1, and CbTaiSanChange then works with no layers.
        m_loai->setCurrentIndex(nho.CbTaiSan >= 0 && nho.CbTaiSan < m_loai->count() ? nho.CbTaiSan : -1);
    }
    // Called directly because the signal is connected only on the next line, so setting the index
    // above started no calculation.
    CbTaiSanChange();
    connect(m_loai, &QComboBox::currentIndexChanged, this, [this] { CbTaiSanChange(); });
    connect(m_chiTiet, &QPushButton::clicked, this, &TFormGanTaiTrongTam::BtnThemVaoThuVienClick);
}

// Proposes the load per surface of the chosen entry from its layers in the system database, over
// anything typed in the field. With no entry chosen the layer list stays empty and the value comes
// from that.
void TFormGanTaiTrongTam::CbTaiSanChange() {
    std::vector<TThuVienTaiSan> lop;
    if (m_loai->currentIndex() >= 0) docLopSan(m_heThong, ss(m_loai->currentText()), lop);
    m_giaTri->setText(numberText(giaTriTaiSan(lop, m_DVMoiLuc, m_DVMoiDai)));
}

// The slab counterpart of CapNhatLoaiTaiTrong, with the same rule: the working copy while it has
// entries, otherwise the library, and no recalculation.
void TFormGanTaiTrongTam::CapNhatLoaiTaiSan() {
    dienLoai(m_loai, m_chiTiet, m_model.DsThuVienTaiSan2, m_model.DsThuVienTaiSan);
}

// false selects the slab form of the detail dialog. As for walls, the value is worked out again
// after OK, when the edited layers can be read back from the database.
void TFormGanTaiTrongTam::BtnThemVaoThuVienClick() {
    TFormHienThiChiTiet f(false, m_model, m_heThong, *this, this);
    const int r = f.exec();
    m_IndexChon = m_loai->currentIndex();
    if (r == QDialog::Accepted) CbTaiSanChange();
}

// A field that is empty or holds only spaces gets its own message before docTai tries to read a
// number from it.
void TFormGanTaiTrongTam::accept() {
    if (m_giaTri->text().trimmed().isEmpty()) {
        warnAt(m_giaTri, "Bạn chưa nhập giá trị tải");
        return;
    }
    double x = 0;
    // -2 marks a load per surface, a force divided by a length squared; it matches the unit label
    // beside the field.
    if (!docTai(m_giaTri, m_DVMoiLuc, m_DVMoiDai, -2, x)) return;
    const int luaChon = m_luaChon->checkedId();
    apDungTaiTam(m_model, m_hienHanh, m_case->currentIndex(), static_cast<HanhDongTai>(luaChon), x);
    m_nho.RadLuaChon = luaChon;
    // With nothing chosen the index -1 is stored as 0, so the next opening selects the first entry
    // if the list has one.
    m_nho.CbTaiSan = std::max(0, m_loai->currentIndex());
    QDialog::accept();
}

// ---- library entry detail -------------------------------------------------------------------------------

TFormHienThiChiTiet::TFormHienThiChiTiet(bool tuong, Model& model, const std::string& heThongFile,
                                         HopThoaiTaiLop& nguon, QWidget* parent)
    : QDialog(parent), m_tuong(tuong), m_model(model), m_heThong(heThongFile), m_nguon(nguon) {
    // m_nguon is called again after construction for the list, the height and the factor, so the
    // opening dialog must outlive this one. Both openers ensure this by running it with exec as a
    // local.
    setObjectName(tuong ? "TFormHienThiChiTietTuong" : "TFormHienThiChiTietSan");
    setWindowTitle(tuong ? QStringLiteral("Hiển thị chi tiết tường") : QStringLiteral("Hiển thị chi tiết sàn"));
    m_panel = new QLabel(tuong ? QStringLiteral("Tên loại tường") : QStringLiteral("Tên loại sàn"), this);
    m_panel->setObjectName("Panel1");
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Raised);
    m_panel->setMinimumHeight(28);
    // Walls have eight columns and slabs seven: the door factor takes column 6 for walls and moves
    // the last load to column 7. hang writes by these numbers, so a change of columns must be made
    // in both places.
    const QStringList headers =
        tuong ? QStringList{"", QStringLiteral("Tên lớp"), QStringLiteral("C.Dày"), QStringLiteral("Gamma"),
                            QStringLiteral("Tải TC"), QStringLiteral("HSVT"), QStringLiteral("HS Cửa"),
                            QStringLiteral("Tải TT")}
              : QStringList{"", QStringLiteral("Tên lớp"), QStringLiteral("C.Dày"), QStringLiteral("TL.Riêng"),
                            QStringLiteral("Tải TC"), QStringLiteral("HSVT"), QStringLiteral("Tải TT")};
    m_grid = new QTableWidget(0, static_cast<int>(headers.size()), this);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setFont(QFont("Courier New"));
    m_grid->setStyleSheet("QTableWidget { gridline-color: white; }");
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must come after the call for the whole header, which would otherwise set column 1 back to
    // the width of its contents.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setMinimumWidth(tuong ? 640 : 580);

    auto* sua = new QPushButton(QStringLiteral("&Sửa"), this);
    sua->setObjectName("CmdSua");
    sua->setAutoDefault(false);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    // Position 1 puts the edit button after the first item of the row that makeButtons built.
    b.row->insertWidget(1, sua);
    connect(b.ok, &QPushButton::clicked, this, &TFormHienThiChiTiet::accept);
    connect(sua, &QPushButton::clicked, this, &TFormHienThiChiTiet::CmdSuaClick);
    auto* top = new QVBoxLayout(this);
    top->addWidget(m_panel);
    top->addWidget(m_grid, 1);
    top->addLayout(b.row);

    // Opening: the entry's rows as the system database holds them.
    m_viTriMo = m_nguon.hopLoai()->currentIndex();
    const std::string ten = ss(m_nguon.hopLoai()->currentText());
    if (m_tuong) {
        m_panel->setText(m_nguon.hopLoai()->currentText() + QStringLiteral("-Chiều cao = ") + m_nguon.caoTangText());
        std::vector<TThuVienTaiTuong> lop;
        docLopTuong(m_heThong, ten, lop);
        // Rows of the table: the standard load per metre of wall is H x Gamma x thickness.
        for (TThuVienTaiTuong& l : lop) {
            // These are loads per wall surface; hang multiplies them by the height. Thickness 0.2
            // and unit weight 18 give 3.6, and with HSVT 1.1 the second is 3.96. At height 3 the
            // row then shows 10.8 and 11.88.
            l.TTTC = l.TLRieng * l.ChieuDay;
            l.TTTT = l.TTTC * l.HSVT;
        }
        hang(lop);
    } else {
        m_panel->setText(m_nguon.hopLoai()->currentText());
        std::vector<TThuVienTaiSan> lop;
        // Slab layers keep the TTTC and TTTT they are read with; no product is formed here as it
        // is for walls.
        docLopSan(m_heThong, ten, lop);
        hang(lop);
    }
    resize(sizeHint().width(), 320);
}

// Rebuilds the whole table from the given layers, then adds the totals. The row type decides
// between the wall and slab columns. For slabs H is 1 and n is 0, so their loads pass through
// unchanged and no door row appears.
template <class Row>
void TFormHienThiChiTiet::hang(const std::vector<Row>& rows) {
    constexpr bool tuong = std::is_same_v<Row, TThuVienTaiTuong>;
    const double H = tuong ? m_nguon.caoTang() : 1.0;
    const double n = tuong ? m_nguon.heSoCua() : 0.0;
    // dienBang fills the same table again after an edit, so the merged cells of the earlier total
    // rows are cleared before the rows go.
    m_grid->clearSpans();
    m_grid->setRowCount(0);
    auto cell = [this](int r, int c, const QString& t, Qt::Alignment a = Qt::AlignRight | Qt::AlignVCenter) {
        auto* it = new QTableWidgetItem(t);
        it->setTextAlignment(a);
        m_grid->setItem(r, c, it);
    };
    auto so = [](double v) { return qs(soLop(v)); };
    // The totals add the numbers themselves and not the texts made by soLop, so the formatting of
    // the rows does not build up in them.
    double tongTC = 0, tongTT = 0;
    int r = 0;
    for (const Row& l : rows) {
        const double si = H * l.TTTC, di = H * l.TTTT;
        tongTC += si;
        tongTT += di;
        m_grid->insertRow(r);
        cell(r, 0, QString::number(r + 1), Qt::AlignLeft | Qt::AlignVCenter);
        cell(r, 1, qs(l.LopVL), Qt::AlignLeft | Qt::AlignVCenter);
        cell(r, 2, so(l.ChieuDay));
        cell(r, 3, so(l.TLRieng));
        cell(r, 4, so(si));
        cell(r, 5, so(l.HSVT));
        if (tuong) {
            cell(r, 6, so(n));
            cell(r, 7, so(di));
        } else {
            cell(r, 6, so(di));
        }
        ++r;
    }
    // Adds one closing row. r is captured by reference, so a second call lands below the first.
    // The caption covers columns 0 to 3; for walls columns 5 and 6 are merged as well, since a
    // total has no factors of its own.
    auto tong = [&](const QString& text, double tc, double tt) {
        m_grid->insertRow(r);
        m_grid->setSpan(r, 0, 1, 4);
        cell(r, 0, text, Qt::AlignLeft | Qt::AlignVCenter);
        cell(r, 4, so(tc));
        if (tuong) {
            m_grid->setSpan(r, 5, 1, 2);
            cell(r, 7, so(tt));
        } else {
            cell(r, 6, so(tt));
        }
        ++r;
    };
    tong(tuong ? QStringLiteral("Tải tường phân bố trên 1m dài") : QStringLiteral("Tải sàn phân bố trên 1m2"), tongTC,
         tongTT);
    // The factor applies to the totals of the whole wall, not layer by layer. Totals of 10.8 and
    // 11.88 with a factor of 0.8 give 8.64 and 9.504.
    if (tuong && n != 0)
        tong(QStringLiteral("Tải tường có cửa (hệ số cửa = ") + qs(soLop(n)) + ")", n * tongTC, n * tongTT);
}

// Shows the entry as edited, from the working copy in the model, whereas the constructor reads the
// database, which gets the edits only on OK. The rows are found by the name now chosen in the
// opener's list, so that choice has to be made first.
void TFormHienThiChiTiet::dienBang() {
    const std::string ten = ss(m_nguon.hopLoai()->currentText());
    if (m_tuong) {
        m_panel->setText(m_nguon.hopLoai()->currentText() + QStringLiteral("-Chiều cao = ") + m_nguon.caoTangText());
        std::vector<TThuVienTaiTuong> lop;
        for (TThuVienTaiTuong& l : m_model.DsThuVienTaiTuong2)
            if (l.Ten == ten) {
                // l is a reference, so the door factor goes into the working copy itself and is
                // handed to ghiThuVienTuong with it on OK. The row pushed for display is a copy.
                l.HSCua = m_nguon.heSoCua();
                lop.push_back(l);
            }
        hang(lop);
    } else {
        m_panel->setText(m_nguon.hopLoai()->currentText());
        std::vector<TThuVienTaiSan> lop;
        for (const TThuVienTaiSan& l : m_model.DsThuVienTaiSan2)
            if (l.Ten == ten) lop.push_back(l);
        hang(lop);
    }
}

void TFormHienThiChiTiet::CmdSuaClick() {
    QComboBox* box = m_nguon.hopLoai();
    // A generic lambda, because the wall and slab editors are different types; both are searched
    // for a name field called TxtTenSan.
    auto run = [&](auto& editor) {
        if (editor.exec() != QDialog::Accepted) return;
        // Set only after an editor's OK. It makes accept write the library and makes reject refill
        // the opener's list.
        m_daSua = true;
        // The editor may have changed the name, so the refilled list is searched for the name as
        // it now stands. If it is not found, the choice made by the refill remains. dienBang comes
        // last because it reads the chosen name from the box.
        const QString ten = editor.template findChild<QLineEdit*>("TxtTenSan")->text();
        m_nguon.capNhatLoai();
        const int at = box->findText(ten);
        if (at >= 0) box->setCurrentIndex(at);
        dienBang();
    };
    if (m_tuong) {
        Model& m = m_model;
        // The names are taken by the same rule that dienLoai uses to refill the box, working copy
        // first and library otherwise, so that the box's index points at the same entry in names.
        const auto names = tenCacMuc(m.DsThuVienTaiTuong2.empty() ? m.DsThuVienTaiTuong : m.DsThuVienTaiTuong2);
        TFormThemSuaThuVienTuong f(m.DsThuVienTaiTuong2, m.DsThuVienTaiTuong, names, box->currentIndex(), true, this);
        run(f);
    } else {
        Model& m = m_model;
        // The same choice of list as for walls, so the index of the box again fits names.
        const auto names = tenCacMuc(m.DsThuVienTaiSan2.empty() ? m.DsThuVienTaiSan : m.DsThuVienTaiSan2);
        TFormThemSuaThuVienSan f(m.DsThuVienTaiSan2, m.DsThuVienTaiSan, names, box->currentIndex(), true, this);
        run(f);
    }
}

// Edits go to the database first and to the library in memory second. If the write fails, the
// dialog stays open with the working copy and m_daSua as they were, so the user can press OK again
// or cancel.
void TFormHienThiChiTiet::accept() {
    if (m_daSua) {
        // The library takes the working copy only once the table holds it.
        if (m_tuong) {
            if (!ghiThuVienTuong(m_heThong, m_model.DsThuVienTaiTuong2)) return;
            // The copy must be taken before the clear. Once the working copy is empty, dienLoai
            // fills from the library, which now holds the same entries.
            m_model.DsThuVienTaiTuong = m_model.DsThuVienTaiTuong2;
            m_model.DsThuVienTaiTuong2.clear();
        } else {
            if (!ghiThuVienSan(m_heThong, m_model.DsThuVienTaiSan2)) return;
            m_model.DsThuVienTaiSan = m_model.DsThuVienTaiSan2;
            m_model.DsThuVienTaiSan2.clear();
        }
    } else {
        m_model.DsThuVienTaiTuong2.clear(); // an editor closed without OK may have filled it
        m_model.DsThuVienTaiSan2.clear();
    }
    QDialog::accept();
}

// Qt also comes here for Esc and the window's close button. The working copy is cleared before the
// list is refilled; the other way round the list would still show the dropped edits.
void TFormHienThiChiTiet::reject() {
    // The edits are dropped: the list shows the library again with the entry chosen when this dialog opened.
    if (m_tuong) m_model.DsThuVienTaiTuong2.clear();
    else m_model.DsThuVienTaiSan2.clear();
    if (m_daSua) {
        m_nguon.capNhatLoai();
        QComboBox* box = m_nguon.hopLoai();
        const int at = m_viTriMo;
        // The refill has moved the choice, so the position from the opening is set again. If the
        // list is now shorter, the first entry is taken, and an empty list gets -1.
        box->setCurrentIndex(at >= 0 && at < box->count() ? at : (box->count() > 0 ? 0 : -1));
    }
    QDialog::reject();
}

} // namespace kp::input
