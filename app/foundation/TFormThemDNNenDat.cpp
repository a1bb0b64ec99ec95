/*
 * Lets the user build a soil profile layer by layer. The table is the working store: CmdThemClick
 * and CmdSuaClick check the input boxes with kiemTraO, turn them into a row with dongTuO and write
 * it, while GridClick goes the other way and loads the current row into the boxes. After a change
 * to the rows, VeMoTaNenDat redraws the profile from the table. On OK, accept builds the record
 * from the table's rows, so numbers typed in the boxes but not added or applied to a row are not
 * part of the result.
 */
#include "app/foundation/TFormThemDNNenDat.h"

#include "app/foundation/ReadingGrid.h"
#include "app/foundation/SoilView.h"
#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/project/io/ProjectTables.h"
#include "app/view/CadViewControl.h"
#include "app/view/TDoHoa.h"
#include "platform/cad/view/CadView.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdlib>

namespace kp::foundation {

using namespace kp::input;

namespace {

// The displayed name is itself the stored value: dongTuO writes it to the row and GridClick looks
// it up again by text. Rewording an entry would leave existing rows without a match.
const char* const kDatRoi[] = {"Tảng lăn", "Dăm cuội", "Sỏi sạn", "Cát sạn", "Cát thô", "Cát vừa", "Cát nhỏ", "Cát bụi"};
const char* const kDatDinh[] = {"Á cát", "Á sét", "Sét"};

// A box for numbers that are not negative. The constructor sets up m_doSet a second time as
// signed, because that quantity can lie below zero.
QLineEdit* oSoNenDat(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    setupNumberBox(e, 3, false);
    return e;
}

} // namespace

// `goc` is needed only during construction, where its layers are copied into the table. `doHoa` is
// kept by reference and used at each redraw, so it must outlive the dialog.
TFormThemDNNenDat::TFormThemDNNenDat(const std::optional<TNenDat>& goc, std::vector<std::string> tenKhac,
                                     const std::string& DVMoiDai, TDoHoa& doHoa, QWidget* parent)
    : QDialog(parent), m_tenKhac(std::move(tenKhac)), m_donVi(DVMoiDai), m_doHoa(doHoa) {
    setObjectName("TFormThemDNNenDat");
    setWindowTitle(goc ? QStringLiteral("Sửa định nghĩa nền đất") : QStringLiteral("Thêm định nghĩa nền đất"));

    auto* thongTin = new QGroupBox(this);
    auto* tg = new QGridLayout(thongTin);
    m_ten = new QLineEdit(thongTin);
    m_ten->setObjectName("TxtTenNenDat");
    m_ten->setToolTip(QStringLiteral("Nhập tên nền đất tại đây"));
    attachKeyFilter(m_ten, filterLocKyTuTen());
    // Shows the layer's number for information. The number written to a row comes from its
    // position in the table, never from this box.
    m_lop = oSoNenDat(thongTin, "TxtLopDat");
    m_lop->setReadOnly(true);
    m_lop->setEnabled(false);
    m_chieuDay = new QLineEdit(thongTin);
    m_chieuDay->setObjectName("TxtChieuDay");
    setupLengthBox(m_chieuDay, donViDai(DVMoiDai), false);
    int r = 0;
    for (auto [text, w] : {std::pair{"Tên nền đất", m_ten}, std::pair{"Lớp đất", m_lop},
                           std::pair{"Chiều dày lớp đất", m_chieuDay}}) {
        auto* l = new QLabel(QString::fromUtf8(text), thongTin);
        l->setBuddy(w);
        tg->addWidget(l, r, 0);
        tg->addWidget(w, r++, 1);
    }

    auto* loai = new QGroupBox(QStringLiteral("Loại đất"), this);
    auto* lg = new QGridLayout(loai);
    // Radio buttons exclude each other within the same parent widget. The soil kind sits in this
    // group box and the three density buttons in another, so choosing one does not clear the
    // other; giving them a common parent would merge the two choices.
    m_datRoi = new QRadioButton(QStringLiteral("Đất rời"), loai);
    m_datRoi->setObjectName("RadDatRoi");
    m_datDinh = new QRadioButton(QStringLiteral("Đất dính"), loai);
    m_datDinh->setObjectName("RadDatDinh");
    m_tenRoi = new QComboBox(loai);
    m_tenRoi->setObjectName("CbTenDatRoi");
    for (const char* t : kDatRoi) m_tenRoi->addItem(QString::fromUtf8(t));
    m_tenDinh = new QComboBox(loai);
    m_tenDinh->setObjectName("CbTenDatDinh");
    for (const char* t : kDatDinh) m_tenDinh->addItem(QString::fromUtf8(t));
    lg->addWidget(m_datRoi, 0, 0);
    lg->addWidget(m_tenRoi, 0, 1);
    lg->addWidget(m_datDinh, 1, 0);
    lg->addWidget(m_tenDinh, 1, 1);

    auto* thongSo = new QGroupBox(QStringLiteral("Thông số lớp đất"), this);
    auto* sg = new QGridLayout(thongSo);
    m_chat = new QRadioButton(QStringLiteral("Chặt"), thongSo);
    m_chat->setObjectName("RadChat");
    m_chatVua = new QRadioButton(QStringLiteral("Chặt vừa"), thongSo);
    m_chatVua->setObjectName("RadChatVua");
    m_roi = new QRadioButton(QStringLiteral("Rời"), thongSo);
    m_roi->setObjectName("RadRoi");
    auto* doChat = new QHBoxLayout;
    for (QRadioButton* b : {m_chat, m_chatVua, m_roi}) doChat->addWidget(b);
    sg->addLayout(doChat, 0, 0, 1, 4);
    m_doSet = oSoNenDat(thongSo, "TxtDoSet");
    // The liquidity index of a hard clay is below zero.
    setupNumberBox(m_doSet, 3, true);
    m_chiSoDeo = oSoNenDat(thongSo, "TxtChiSoDeo");
    m_dungTrong = oSoNenDat(thongSo, "TxtDungTrong");
    m_gocMaSat = oSoNenDat(thongSo, "TxtGocMaSatTrong");
    m_modul = oSoNenDat(thongSo, "TxtModulDH");
    m_lucDinh = oSoNenDat(thongSo, "TxtLucDinh");
    r = 0;
    for (auto [text, w] : {std::pair{"Độ sệt", m_doSet}, std::pair{"Chỉ số dẻo", m_chiSoDeo},
                           std::pair{"Dung trọng TN", m_dungTrong}, std::pair{"Góc ma sát trong", m_gocMaSat},
                           std::pair{"Modul đàn hồi", m_modul}, std::pair{"Lực dính", m_lucDinh}}) {
        auto* l = new QLabel(QString::fromUtf8(text), thongSo);
        l->setBuddy(w);
        // Two label and box pairs per row, starting below the density buttons in row 0. For r = 3,
        // the friction angle, this gives row 2, with the label in column 2 and the box in column
        // 3.
        sg->addWidget(l, 1 + r / 2, (r % 2) * 2);
        sg->addWidget(w, 1 + r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    // Gives the boxes a readable number from the start. An add replaces five of these below; the
    // consistency and plasticity boxes keep 1.000.
    for (QLineEdit* e : {m_chieuDay, m_doSet, m_chiSoDeo, m_dungTrong, m_gocMaSat, m_modul, m_lucDinh})
        e->setText(QStringLiteral("1.000"));

    auto* nut = new QHBoxLayout;
    const NutDongLuoi n = taoNutDongLuoi(this);
    QPushButton* mau = nutBam(this, "BtnChonTuMau", "Từ mẫu");
    for (QPushButton* b : {n.them, n.sua, n.xoa, n.xoaHet, mau}) nut->addWidget(b);
    connect(n.them, &QPushButton::clicked, this, &TFormThemDNNenDat::CmdThemClick);
    connect(n.sua, &QPushButton::clicked, this, &TFormThemDNNenDat::CmdSuaClick);
    connect(n.xoa, &QPushButton::clicked, this, &TFormThemDNNenDat::CmdXoaClick);
    connect(n.xoaHet, &QPushButton::clicked, this, &TFormThemDNNenDat::BitBtn2Click);

    m_grid = taoLuoiChiDoc(this, {"STT", "Tên đất", "Chiều dày", "Dung trọng", "Góc ma sát", "Lực dính",
                                  "Modul đàn hồi", "Độ chặt (Độ sệt)", "Chỉ số dẻo"});
    m_grid->setMinimumSize(640, 150);
    // The signal also fires when code moves the current cell, not just on a click, so GridClick
    // can run in the middle of the handlers that select a row.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { GridClick(); });

    auto* anh = new QGroupBox(QStringLiteral("Ảnh minh họa"), this);
    auto* al = new QVBoxLayout(anh);
    m_view = taoVDView(anh, nullptr);
    al->addWidget(m_view);
    m_control = std::make_unique<CadViewControl>(*m_view);

    auto* trai = new QVBoxLayout;
    trai->addWidget(thongTin);
    trai->addWidget(loai);
    trai->addWidget(thongSo);
    trai->addLayout(nut);
    trai->addStretch();
    auto* than = new QHBoxLayout;
    than->addLayout(trai);
    than->addWidget(anh, 1);
    const DialogButtons b = makeButtons(this, "Cmddongy", "BitBtn1", "Cmdtrogiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemDNNenDat::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(than);
    top->addWidget(m_grid);
    top->addLayout(b.row);
    // toggled fires only when the state really changes. Where the button may already be in the
    // wanted state, the code calls RadDatRoiClick directly as well.
    connect(m_datRoi, &QRadioButton::toggled, this, &TFormThemDNNenDat::RadDatRoiClick);

    // Showing.
    TDoHoa::KhoiTaoLayer(m_view->document(), {"aDat", "aGiong", "aCaoDo", "aText"}, {true, true, true, true},
                         {7, 5, 8, 4});
    if (!goc) {
        m_lop->setText("1");
        m_datDinh->setChecked(true);
        // m_datRoi has not been checked yet, so checking m_datDinh does not toggle it and no
        // signal arrives. Without this call the controls of loose soil would stay enabled.
        RadDatRoiClick();
        m_tenRoi->setCurrentIndex(0);
        m_tenDinh->setCurrentIndex(0);
        m_chatVua->setChecked(true);
        m_dungTrong->setText("2.5");
        m_modul->setText("1");
        m_gocMaSat->setText("0");
        m_lucDinh->setText("0");
        m_chieuDay->setText("1");
    } else {
        m_ten->setText(qs(goc->Ten));
        for (const TLopDat& l : goc->LopDat) {
            const int row = m_grid->rowCount();
            m_grid->insertRow(row);
            DongLuoi d = dongLopDat(l);
            // Numbers the row by its place in the table, so the sequence runs 1, 2, 3 in the order
            // of the record's layers.
            d[0] = std::to_string(row + 1);
            datDongLuoi(*m_grid, row, d);
        }
        if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, 1);
        GridClick();
        VeMoTaNenDat();
    }
    resize(sizeHint().expandedTo(QSize(1000, 640)));
    m_ten->setFocus();
}

// Defined where CadViewControl is a complete type, which deleting m_control requires. Members are
// destroyed before the QDialog base deletes its child widgets, so the view still exists when its
// control goes.
TFormThemDNNenDat::~TFormThemDNNenDat() = default;

// The view gets its final size from the layout when the dialog is shown, so the zoom made while
// constructing an edit is repeated here. An empty drawing is left alone.
void TFormThemDNNenDat::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_view->document().count() > 0) m_view->zoom("E");
}

// Switches between the two sets of soil properties: name and density for loose soil, name,
// consistency and plasticity for cohesive soil. Disabled controls keep their contents, so
// switching back restores what was there.
void TFormThemDNNenDat::RadDatRoiClick() {
    const bool roi = m_datRoi->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_tenRoi, m_chat, m_chatVua, m_roi}) w->setEnabled(roi);
    for (QWidget* w : std::initializer_list<QWidget*>{m_tenDinh, m_doSet, m_chiSoDeo}) w->setEnabled(!roi);
}

std::vector<DongLuoi> TFormThemDNNenDat::rows() const { return cacDongLuoi(*m_grid); }

bool TFormThemDNNenDat::kiemTraO() {
    // Each box within what a soil has, in the program's units (the thickness in the project's length unit);
    // the three that must be above zero say so first in their own words.
    struct Bat {
        QLineEdit* o;
        const char* loi; // null: no message of its own for a value at or below zero
        double tu, den;
        const char* donVi;
        bool tuLoaiTru; // the value must lie above `tu`
    };
    const double HSmm = HSmmCua(donViDai(m_donVi));
    const std::string dv = tenDonViDai(HSmm);
    const bool dinh = m_datDinh->isChecked();
    // The order of the entries is the order in which errors are reported. For loose soil the last
    // two boxes become null and are skipped, matching dongTuO, which does not store them for that
    // kind.
    const Bat bat[] = {
        {m_chieuDay, "Chiều dày lớp đất không nhỏ hơn hoặc bằng 0", metTheoDonVi(MinSoilLayerMetres, HSmm),
         metTheoDonVi(MaxSoilDepthMetres, HSmm), dv.c_str(), false},
        {m_dungTrong, "Dung trọng tự nhiên của lớp đất không nhỏ hơn hoặc bằng 0",
         MinSoilUnitWeightTonnesPerCubicMetre, MaxSoilUnitWeightTonnesPerCubicMetre, "T/m³", false},
        {m_modul, "Modul đàn hồi của lớp đất không nhỏ hơn hoặc bằng 0", 0, MaxSoilModulusTonnesPerSquareMetre,
         "T/m²", true},
        {m_gocMaSat, nullptr, 0, MaxFrictionAngleDegrees, "độ", false},
        {m_lucDinh, nullptr, 0, MaxCohesionTonnesPerSquareMetre, "T/m²", false},
        {dinh ? m_doSet : nullptr, nullptr, -MaxConsistencyIndex, MaxConsistencyIndex, "", false},
        {dinh ? m_chiSoDeo : nullptr, nullptr, 0, MaxPlasticityIndexPercent, "%", false}};
    for (const Bat& b : bat) {
        if (!b.o) continue;
        double v = 0;
        if (!readNumber(b.o->text(), v)) {
            warnAt(b.o, GiaTriNhapLoi, true);
            return false;
        }
        // This runs before the range check so that zero and negative values get the specific
        // message. A thickness of 0 is reported here, while a positive one below the minimum layer
        // thickness goes on to the range message.
        if (b.loi && v <= 0) {
            warnAt(b.o, b.loi, true);
            return false;
        }
        if (!readInRange(b.o, b.tu, b.den, b.donVi, v, b.tuLoaiTru)) return false;
    }
    return true;
}

// Makes the nine cells of a table row from the boxes, which kiemTraO should have accepted first.
// Cell 0 stays empty because the row number depends on where the caller puts the row.
DongLuoi TFormThemDNNenDat::dongTuO() const {
    DongLuoi d(9);
    const bool roi = m_datRoi->isChecked();
    d[1] = ss(roi ? m_tenRoi->currentText() : m_tenDinh->currentText());
    d[2] = soTrongLuoi(m_chieuDay);
    d[3] = soTrongLuoi(m_dungTrong);
    d[4] = soTrongLuoi(m_gocMaSat);
    d[5] = soTrongLuoi(m_lucDinh);
    d[6] = soTrongLuoi(m_modul);
    // Cell 7 has two meanings: a density word for loose soil, the consistency number for cohesive
    // soil. Cell 8 is left empty for loose soil, and GridClick and VeMoTaNenDat recognise the kind
    // by that. A cohesive layer with consistency 0.3 and plasticity 12 therefore carries 0.3 in
    // cell 7 and 12 in cell 8.
    if (roi) {
        d[7] = m_chat->isChecked() ? "Chặt" : m_chatVua->isChecked() ? "Chặt vừa" : "Rời";
    } else {
        d[7] = soTrongLuoi(m_doSet);
        d[8] = soTrongLuoi(m_chiSoDeo);
    }
    return d;
}

void TFormThemDNNenDat::CmdThemClick() {
    if (!kiemTraO()) return;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    // The boxes are read before chonDongLuoi, because a change of the current row makes GridClick
    // overwrite them.
    DongLuoi d = dongTuO();
    d[0] = std::to_string(row + 1);
    datDongLuoi(*m_grid, row, d);
    chonDongLuoi(*m_grid, row);
    // Must follow the selection, since GridClick sets this box to the number of the selected row.
    // With two layers present, the new row is numbered 3 and the box ends up showing 4, the number
    // the next added layer would get.
    m_lop->setText(QString::number(m_grid->rowCount() + 1));
    VeMoTaNenDat();
}

// currentRow is -1 when nothing is selected, and the click then does nothing. The boxes are
// checked before the row is touched, so a refused value leaves the layer as it was.
void TFormThemDNNenDat::CmdSuaClick() {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount()) return;
    if (!kiemTraO()) return;
    DongLuoi d = dongTuO();
    d[0] = std::to_string(row + 1);
    datDongLuoi(*m_grid, row, d);
    chonDongLuoi(*m_grid, row);
    // Selecting the row that is already current sends no signal, so the boxes are reloaded by
    // hand. This also brings the layer number back from the next free one, left by an add, to the
    // edited row's.
    GridClick();
    VeMoTaNenDat();
}

void TFormThemDNNenDat::CmdXoaClick() {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount()) return;
    xoaDongLuoi(*m_grid, row);
    // Loads the row that is current after the removal. If none is left, GridClick returns at once
    // and the boxes keep their last values.
    GridClick();
    VeMoTaNenDat();
}

void TFormThemDNNenDat::BitBtn2Click() {
    if (m_grid->rowCount() == 0) return;
    {
        // Keeps GridClick from running while the rows disappear. The braces end the blocking
        // before the redraw, so the table's signals work again afterwards.
        const QSignalBlocker block(m_grid);
        m_grid->setRowCount(0);
    }
    VeMoTaNenDat();
}

void TFormThemDNNenDat::GridClick() {
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount()) return;
    // rows() returns a temporary, so the row is copied rather than referenced.
    const DongLuoi d = rows()[static_cast<std::size_t>(row)];
    m_lop->setText(qs(d[0]));
    m_chieuDay->setText(qs(d[2]));
    // The comparisons are on the whole cell, so "Chặt vừa" is not mistaken for "Chặt". Text that
    // is none of the three words is taken as the consistency number.
    if (d[7] == "Chặt vừa") m_chatVua->setChecked(true);
    else if (d[7] == "Chặt") m_chat->setChecked(true);
    else if (d[7] == "Rời") m_roi->setChecked(true);
    else m_doSet->setText(qs(d[7]));
    if (d[8].empty()) {
        m_datRoi->setChecked(true);
        // Called directly because setChecked sends nothing if the button was already checked, and
        // the enabled state must match the loaded row either way.
        RadDatRoiClick();
        m_tenRoi->setCurrentIndex(m_tenRoi->findText(qs(d[1])));
    } else {
        m_datDinh->setChecked(true);
        RadDatRoiClick();
        m_tenDinh->setCurrentIndex(m_tenDinh->findText(qs(d[1])));
        m_chiSoDeo->setText(qs(d[8]));
    }
    m_dungTrong->setText(qs(d[3]));
    m_gocMaSat->setText(qs(d[4]));
    m_lucDinh->setText(qs(d[5]));
    m_modul->setText(qs(d[6]));
}

// Erases the drawing and rebuilds it from the table, so a changed thickness also shifts the layers
// below it.
void TFormThemDNNenDat::VeMoTaNenDat() {
    m_view->document().eraseAll();
    // The profile's texts take the project's text height, which starts at 62.5 when the project has none.
    TCongtrinh& ct = m_doHoa.project().CongTrinh;
    // `ct` refers to the project itself, so the default height is stored there and not just used
    // for this drawing.
    if (ct.CaoChu == 0) ct.CaoChu = 62.5;
    double caoDo = 0;
    for (const DongLuoi& d : rows()) {
        // Declared inside the loop so that each layer starts from zero and no number carries over
        // from the layer above.
        double day = 0, dungTrong = 0, goc = 0, lucDinh = 0, modul = 0;
        docSoO(d[2], day);
        docSoO(d[3], dungTrong);
        docSoO(d[4], goc);
        docSoO(d[5], lucDinh);
        docSoO(d[6], modul);
        m_doHoa.VeMoTaLopDat(*m_control, std::atoi(d[0].c_str()), d[1], caoDo, day, d[8].empty(), d[7], dungTrong, goc,
                             modul, lucDinh, m_donVi);
        // caoDo is the level of the layer's top, counted downwards from 0. Thicknesses of 2, 3 and
        // 1.5 put the tops at 0, -2 and -5.
        caoDo -= day;
    }
    m_view->zoom("E");
    m_view->update();
}

// Needs a name, at least one layer and a name not used by the other profiles, compared through
// TenGiongNhau. Each failed check leaves the dialog open with the table unchanged.
void TFormThemDNNenDat::accept() {
    const std::string ten = ss(m_ten->text());
    if (ten.empty()) {
        warnAt(m_ten, "Bạn chưa nhập tên nền đất cần định nghĩa");
        return;
    }
    if (m_grid->rowCount() == 0) {
        ThongBao("Chưa có số liệu nền đất");
        return;
    }
    for (const std::string& t : m_tenKhac) {
        if (TenGiongNhau(t, ten)) {
            ThongBao("Tên nền đất đã tồn tại\rVui lòng nhập lại");
            return;
        }
    }
    // taoNenDat gives no value when it cannot build a profile from the rows. m_banGhi is then left
    // untouched and the user can correct the table.
    const std::optional<TNenDat> n = taoNenDat(ten, rows());
    if (!n) {
        ThongBao(GiaTriNhapLoi);
        return;
    }
    m_banGhi = *n;
    QDialog::accept();
}

} // namespace kp::foundation
