/*
 * Runs the load dialog for nodes and the one class that serves both point and distributed loads on
 * members. Each constructor fills its fields from remembered settings. The unit names arrive
 * afterwards through datDonVi, and accept needs them, because it passes them to docTai with every
 * load value. On OK the fields are first parsed into locals, then a single command applies them to
 * the model, and the settings are remembered only if that command succeeds. A field that cannot be
 * read, or a refused command, returns early and leaves the dialog open.
 */
#include "app/input/loads/TFormTaiTrongThanh.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/input/UnitLabels.h"
#include "app/input/loads/LoadDialogParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// The row has no parent until the caller adds it to a layout, which then takes it over. Stretch 1
// gives the combo box the spare width.
QHBoxLayout* hangTruongHop(QWidget* parent, QComboBox* cb) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Trường hợp tải trọng"), parent));
    row->addWidget(cb, 1);
    return row;
}

} // namespace

// ---- node loads -----------------------------------------------------------------------------------------

TFormTaiTapTrungNut::TFormTaiTapTrungNut(Model& model, TruongHopHienHanh th, TDLFormTaiTapTrungNut& nho,
                                         QWidget* parent)
    : QDialog(parent), m_model(model), m_th(th), m_nho(nho) {
    setObjectName("TFormTaiTapTrungNut");
    setWindowTitle(QStringLiteral("Gán thông số tải tập trung cho nút"));
    m_case = hopTruongHopTai(this, model, th.hienHanh);

    // Names, labels and m_v share one order: 0 to 2 are forces, 3 to 5 moments. datDonVi and
    // accept tell the two apart by i < 3 alone, so a reordering here has to be matched there.
    static const char* const names[6] = {"TxtLucPX", "TxtLucPY", "TxtLucPZ", "TxtMomenPX", "TxtMomenPY", "TxtMomenPZ"};
    static const char* const labels[6] = {"Lực tác dụng theo phương X", "Lực tác dụng theo phương Y",
                                          "Lực tác dụng theo phương Z", "Momen xoay quanh trục X",
                                          "Momen xoay quanh trục Y",    "Momen xoay quanh trục Z"};
    auto* values = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        m_v[static_cast<std::size_t>(i)] = oSo(this, names[i], so3(nho.GiaTri[static_cast<std::size_t>(i)]));
        values->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        values->addWidget(m_v[static_cast<std::size_t>(i)], i, 1);
        m_donVi[static_cast<std::size_t>(i)] = new QLabel(this);
        // The object names count from 1, so i = 0 gives LblDonVi1. The labels stay blank until
        // datDonVi sets their text.
        m_donVi[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("LblDonVi%1").arg(i + 1));
        values->addWidget(m_donVi[static_cast<std::size_t>(i)], i, 2);
    }
    auto* luaChon = new QGroupBox(QStringLiteral("Lựa chọn"), this);
    // accept casts the id of the checked button straight to HanhDongTai, so the captions add,
    // replace, delete and that enumeration have to agree.
    m_luaChon = nhomChon(luaChon,
                         "RadLuaChon",
                         {QStringLiteral("Thêm tải trọng nút"), QStringLiteral("Thay thế tải trọng nút"),
                          QStringLiteral("Xóa tải trọng nút")},
                         nho.RadLuaChon);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormTaiTapTrungNut::accept);

    auto* middle = new QHBoxLayout;
    middle->addLayout(values, 1);
    middle->addWidget(luaChon);
    auto* top = new QVBoxLayout(this);
    top->addLayout(hangTruongHop(this, m_case));
    top->addLayout(middle);
    top->addLayout(b.row);
}

// The names are kept as well as shown, because accept reads the fields in these units. The last
// argument of donViTai is the power of length in the unit: 0 for a force, 1 for a moment (force
// times length).
void TFormTaiTapTrungNut::datDonVi(const std::string& DVMoiLuc, const std::string& DVMoiDai) {
    m_DVMoiLuc = DVMoiLuc;
    m_DVMoiDai = DVMoiDai;
    for (std::size_t i = 0; i < 6; ++i) m_donVi[i]->setText(donViTai(DVMoiLuc, DVMoiDai, i < 3 ? 0 : 1));
}

// The six fields are read before anything is written, so the first one that docTai refuses ends
// the call with model and memory untouched. m_nho is written last, after apDungTaiNut has
// succeeded, so refused or cancelled input is not remembered.
void TFormTaiTapTrungNut::accept() {
    std::array<double, 6> v{};
    for (std::size_t i = 0; i < 6; ++i)
        if (!docTai(m_v[i], m_DVMoiLuc, m_DVMoiDai, i < 3 ? 0 : 1, v[i])) return;
    const int luaChon = m_luaChon->checkedId();
    if (!apDungTaiNut(m_model, m_th, m_case->currentIndex(), static_cast<HanhDongTai>(luaChon), v)) return;
    m_nho.GiaTri = v;
    m_nho.RadLuaChon = luaChon;
    QDialog::accept();
}

// ---- member point and distributed loads -----------------------------------------------------------------

TFormTaiTrongThanh::TFormTaiTrongThanh(Model& model, TruongHopHienHanh th, bool phanBo, const ThongSoTaiThanh& s,
                                       std::function<void(const ThongSoTaiThanh&)> luu,
                                       std::function<void()> huyChonPhanTu, QWidget* parent)
    : QDialog(parent), m_model(model), m_th(th), m_phanBo(phanBo), m_luu(std::move(luu)),
      m_huyChon(std::move(huyChonPhanTu)) {
    setObjectName(phanBo ? "TFormTaiPhanBoThanh" : "TFormTaiTrongTapTrungThanh");
    setWindowTitle(phanBo ? QStringLiteral("Tải phân bố trên thanh") : QStringLiteral("Tải trọng tập trung trên thanh"));
    m_case = hopTruongHopTai(this, model, th.hienHanh);

    auto* kieu = new QGroupBox(QStringLiteral("Kiểu tải trọng"), this);
    // The distributed dialog names its own kind of force; the moment stays offered only for point loads.
    m_luc = new QRadioButton(phanBo ? QStringLiteral("Lực phân bố") : QStringLiteral("Lực tập trung"), kieu);
    // The object name is the same in both dialogs although the caption changes with phanBo, so a
    // lookup by name finds the button in either.
    m_luc->setObjectName("RadLucTapTrung");
    m_momen = new QRadioButton(QStringLiteral("Momen"), kieu);
    m_momen->setObjectName("RadMomen");
    auto* kl = new QVBoxLayout(kieu);
    kl->addWidget(m_luc);
    kl->addWidget(m_momen);
    (s.momen && !phanBo ? m_momen : m_luc)->setChecked(true);
    // With the force button checked above and this one disabled, accept gets momen false for a
    // distributed load even if the remembered settings said true.
    m_momen->setEnabled(!phanBo); // distributed moments do not exist

    m_phuong = new QComboBox(this);
    m_phuong->setObjectName("CbPhuong");
    // The index itself is stored and passed on as the direction: 0 is gravity, 1 to 3 the numbered
    // axes, 4 to 6 are X, Y and Z. A remembered index outside these seven falls back to 0.
    m_phuong->addItems({QStringLiteral("Trọng lực"), "1", "2", "3", "X", "Y", "Z"});
    m_phuong->setCurrentIndex(s.phuong >= 0 && s.phuong < 7 ? s.phuong : 0);
    auto* phuongRow = new QHBoxLayout;
    phuongRow->addWidget(new QLabel(QStringLiteral("Phương"), this));
    phuongRow->addWidget(m_phuong, 1);

    auto* luaChon = new QGroupBox(QStringLiteral("Lựa chọn"), this);
    m_luaChon = nhomChon(luaChon,
                         "RadLuaChon",
                         {QStringLiteral("Thêm tải trọng thanh"), QStringLiteral("Thay tải trọng thanh"),
                          QStringLiteral("Xóa tải trọng thanh")},
                         s.luaChon);

    // The stations: distances and values in rows 1 to 4.
    auto* tram = new QGroupBox(phanBo ? QStringLiteral("Tải hình thang") : QString(), this);
    auto* g = new QGridLayout(tram);
    // These two buttons exclude each other through their common parent, tram. The force and moment
    // buttons have another parent, kieu, so the two pairs do not disturb each other.
    m_tuongDoi = new QRadioButton(QStringLiteral("Khoảng cách tương đối"), tram);
    m_tuongDoi->setObjectName("RadKCTuongdoi");
    m_chinhXac = new QRadioButton(QStringLiteral("Khoảng cách chính xác"), tram);
    m_chinhXac->setObjectName("RadKCChinhXac");
    g->addWidget(m_tuongDoi, 0, 0, 1, 3);
    g->addWidget(m_chinhXac, 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Khoảng cách"), tram), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Giá trị"), tram), 2, 2);
    // The units of the columns, under their heads (datDonVi).
    m_donViKhoangCach = new QLabel(tram);
    m_donViKhoangCach->setObjectName("LblDonViKhoangCach");
    m_donViGiaTri = new QLabel(tram);
    m_donViGiaTri->setObjectName("LblDonViGiaTri");
    // The stations take rows 3 + i for i = 0 to 3, that is 3 to 6, so row 7 puts the units at the
    // foot of the two columns.
    g->addWidget(m_donViKhoangCach, 7, 1);
    g->addWidget(m_donViGiaTri, 7, 2);
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // constData points into these arrays, so the names handed to oSo are valid only within
        // this pass of the loop. For i = 0 they are TxtKC1 and TxtGiatri1.
        const QByteArray kc = "TxtKC" + QByteArray::number(i + 1);
        const QByteArray gt = "TxtGiatri" + QByteArray::number(i + 1);
        m_kc[k] = oSo(tram, kc.constData(), so3(s.khoangCach[k]), false);
        m_gt[k] = oSo(tram, gt.constData(), so3(s.giaTri[k]));
        // The column heads name the fields of a row in the messages.
        m_kc[k]->setAccessibleName(QStringLiteral("Khoảng cách %1").arg(i + 1));
        m_gt[k]->setAccessibleName(QStringLiteral("Giá trị %1").arg(i + 1));
        g->addWidget(new QLabel(QString::number(i + 1), tram), 3 + i, 0);
        g->addWidget(m_kc[k], 3 + i, 1);
        g->addWidget(m_gt[k], 3 + i, 2);
    }
    // The remembered mode with its remembered distances: only a click on a mode puts its defaults in.
    (s.tuongDoi ? m_tuongDoi : m_chinhXac)->setChecked(true);
    // clicked comes from the user and not from setChecked. It also comes when the mode already
    // chosen is clicked again, which puts that mode's default distances back.
    connect(m_tuongDoi, &QRadioButton::clicked, this, [this] { datKhoangCach(true); });
    connect(m_chinhXac, &QRadioButton::clicked, this, [this] { datKhoangCach(false); });
    // One connection for each pair is enough: the buttons are exclusive, so choosing either one
    // toggles m_tuongDoi, and likewise m_momen below.
    connect(m_tuongDoi, &QRadioButton::toggled, this, [this] { ghiDonVi(); });
    connect(m_momen, &QRadioButton::toggled, this, [this] { ghiDonVi(); });

    auto* left = new QVBoxLayout;
    left->addLayout(hangTruongHop(this, m_case));
    left->addWidget(kieu);
    left->addLayout(phuongRow);
    left->addWidget(luaChon);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(tram);
    if (phanBo) {
        // For point loads m_deu and m_donViDeu stay null, so ghiDonVi and accept test them before
        // use.
        auto* deu = new QGroupBox(QStringLiteral("Tải trọng phân bố đều"), this);
        auto* dl = new QHBoxLayout(deu);
        m_deu = oSo(deu, "TxtGiaTriTaiPhanBo", so3(s.giaTriDeu));
        dl->addWidget(new QLabel(QStringLiteral("Giá trị"), deu));
        dl->addWidget(m_deu, 1);
        m_donViDeu = new QLabel(deu);
        m_donViDeu->setObjectName("LblDonViGiaTriDeu");
        dl->addWidget(m_donViDeu);
        right->addWidget(deu);
    }
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormTaiTrongThanh::accept);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);
}

// The names must be stored before ghiDonVi runs, since it reads them from the members.
void TFormTaiTrongThanh::datDonVi(const std::string& DVMoiLuc, const std::string& DVMoiDai) {
    m_DVMoiLuc = DVMoiLuc;
    m_DVMoiDai = DVMoiDai;
    ghiDonVi();
}

// Runs from datDonVi and again at each change of distance mode or load kind. While both names are
// empty it returns at once, so a toggle before datDonVi leaves the labels blank.
void TFormTaiTrongThanh::ghiDonVi() {
    if (m_DVMoiLuc.empty() && m_DVMoiDai.empty()) return;
    const QString giaTri = donViTai(m_DVMoiLuc, m_DVMoiDai, m_phanBo ? -1 : m_momen->isChecked() ? 1 : 0);
    m_donViGiaTri->setText(giaTri);
    if (m_donViDeu) m_donViDeu->setText(giaTri);
    // Relative distances are fractions of the member's length.
    m_donViKhoangCach->setText(m_tuongDoi->isChecked() ? QString() : tenDonViDaiHienThi(m_DVMoiDai));
}

// Overwrites the distances and leaves the values alone. In a member 4 m long the relative defaults
// stand for 0, 1, 3 and 4 m; exact mode starts from zeros, because those fractions would make no
// sense as lengths.
void TFormTaiTrongThanh::datKhoangCach(bool tuongDoi) {
    static const char* const rel[4] = {"0", "0.25", "0.75", "1"};
    for (std::size_t i = 0; i < 4; ++i) m_kc[i]->setText(tuongDoi ? QString::fromLatin1(rel[i]) : QStringLiteral("0"));
    m_kc[0]->setFocus();
}

// Collects the input in a fresh record, so an early return leaves the remembered settings and the
// model as they were. The values are read before the distances, so a bad value stops the call
// first.
void TFormTaiTrongThanh::accept() {
    ThongSoTaiThanh s;
    // A value is a force or a moment of a point load, a force per length of a distributed one.
    const int mu = m_phanBo ? -1 : m_momen->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (!docTai(m_gt[i], m_DVMoiLuc, m_DVMoiDai, mu, s.giaTri[i])) return;
    for (std::size_t i = 0; i < 4; ++i)
        if (!docSo(m_kc[i], s.khoangCach[i])) return;
    // Without the uniform field, giaTriDeu keeps its default of 0.
    if (m_deu && !docTai(m_deu, m_DVMoiLuc, m_DVMoiDai, mu, s.giaTriDeu)) return;
    s.momen = m_momen->isChecked();
    s.luaChon = m_luaChon->checkedId();
    s.phuong = m_phuong->currentIndex();
    s.tuongDoi = m_tuongDoi->isChecked();
    const auto hd = static_cast<HanhDongTai>(s.luaChon);
    const int c = m_case->currentIndex();
    // Both commands take a flag that is true for exact distances, hence the negated tuongDoi.
    const KetQuaLenh r = m_phanBo ? apDungTaiPhanBoThanh(m_model, m_th, c, hd, s.phuong, !s.tuongDoi, s.khoangCach,
                                                         s.giaTri, s.giaTriDeu, mmMoiDonViDai(m_DVMoiDai))
                                  : apDungTaiTapTrungThanh(m_model, m_th, c, hd, s.momen, s.phuong, !s.tuongDoi,
                                                           s.khoangCach, s.giaTri, mmMoiDonViDai(m_DVMoiDai));
    if (!r.ok) {
        // khoangCachLoi counts the stations from 1, so 3 selects the text of m_kc[2]. A number
        // outside 1 to 4 points at no distance field, and the focus stays where it is.
        if (r.khoangCachLoi >= 1 && r.khoangCachLoi <= 4) {
            QLineEdit* e = m_kc[static_cast<std::size_t>(r.khoangCachLoi - 1)];
            e->setFocus();
            e->selectAll();
        }
        return;
    }
    // Calling an empty std::function throws, hence the two tests. Both run after the command has
    // succeeded and before the dialog closes.
    if (m_huyChon) m_huyChon();
    if (m_luu) m_luu(s);
    QDialog::accept();
}

} // namespace kp::input
