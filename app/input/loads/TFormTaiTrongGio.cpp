/*
 * Runs two dialogs: one sets the project's wind zone with the help of a library table, the other
 * puts wind loads on a plane or on chosen bars. In the first, a province fills the list of areas,
 * an area selects the pressure zone, and a zone changed by hand clears a place that does not
 * belong to it. OK stores the result in VungGioCT, which the second dialog reads through thamSoGio
 * at its own OK, so the zone must be set before loads are made. Both check their input first and
 * write the remembered settings only once the work has succeeded.
 */
#include "app/input/loads/TFormTaiTrongGio.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "app/input/loads/LoadDialogParts.h"
#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ThongBao.h"
#include "shared/util/DonVi.h"
#include "shared/util/InputLimits.h"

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
#include <QVBoxLayout>

#include <memory>

namespace kp::input {

namespace {

// `ten` with its first letter a capital ("hệ số" gives "Hệ số").
std::string vietHoaDau(const std::string& ten) {
    // Done on a QString because an accented Vietnamese letter can take several bytes in a
    // std::string, where changing the first char would break it. An empty name is returned as it
    // is.
    QString t = qs(ten);
    if (!t.isEmpty()) t[0] = t[0].toUpper();
    return ss(t);
}

} // namespace

namespace {

// Runs `sql` with `params` on the system database and returns the first column of every row; false when the
// database or the query fails (the database layer has shown the cause).
bool cot(const std::string& heThong, const std::string& sql, const db::Params& params, QStringList& out) {
    // Cleared first so that no earlier result is mixed in. A query that fails midway can leave
    // some rows in `out`, so callers must go by the return value.
    out.clear();
    std::unique_ptr<db::Connection> c;
    if (!db::OpenJetConnection(c, heThong)) return false;
    bool ok = true;
    try {
        // Declared inside the try block so that the data set is gone before the connection it
        // reads from is closed.
        db::DataSet ds;
        db::OpenSqlDataSet(ds, sql, c.get(), params);
        for (; !ds.eof(); ds.next()) out << qs(ds.text(ds.fields().front().name));
    } catch (const db::DbError&) {
        // The error becomes a return value here, so the close below runs on this path as well and
        // callers need no try of their own.
        ok = false;
    }
    c->close();
    return ok;
}

} // namespace

// ---- wind zones -----------------------------------------------------------------------------------------

TFormDNVunggio::TFormDNVunggio(Model& model, TDLFormVungGio& nho, const std::string& heThongFile, QWidget* parent)
    : QDialog(parent), m_model(model), m_nho(nho), m_heThong(heThongFile) {
    setObjectName("TFormDNVunggio");
    setWindowTitle(QStringLiteral("Định nghĩa vùng gió"));
    auto* group = new QGroupBox(QStringLiteral("Thông số vùng gió"), this);
    auto box = [group](const char* name) {
        auto* b = new QComboBox(group);
        b->setObjectName(name);
        b->setMinimumWidth(180);
        return b;
    };
    m_tinh = box("cbTinhTp");
    m_khuVuc = box("cbKhuVuc");
    m_vung = box("CbVungGio");
    // Zone and terrain are chosen apart but stored joined in VungAL: "II.B" with terrain "C"
    // becomes "II.BC", and on opening the last letter is split off again. The terrain entries must
    // therefore stay one character long.
    m_vung->addItems({"I.A", "I.B", "II.A", "II.B", "III.A", "III.B", "IV.A", "IV.B", "V.A", "V.B"});
    m_diaHinh = box("cb_dangdiahinh");
    m_diaHinh->addItems({"A", "B", "C"});
    m_heSo = oSo(group, "TxtHeso", {}, false);
    auto* g = new QGridLayout(group);
    const QString labels[5] = {QStringLiteral("Tỉnh/Thành phố"), QStringLiteral("Khu vực"),
                               QStringLiteral("Vùng áp lực gió"), QStringLiteral("Dạng địa hình"),
                               QStringLiteral("Hệ số vượt tải")};
    QWidget* fields[5] = {m_tinh, m_khuVuc, m_vung, m_diaHinh, m_heSo};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(new QLabel(labels[i], group), i, 0);
        g->addWidget(fields[i], i, 1);
    }
    const DialogButtons b = makeButtons(this, "Cmddongy", "CmdHuy", "Cmdtrogiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormDNVunggio::accept);
    auto* top = new QVBoxLayout(this);
    top->addWidget(group);
    top->addLayout(b.row);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Opening: the library's provinces in stored order, the remembered province and the project's zone.
    const TVunggio& v = model.VungGioCT;
    QStringList tinh;
    if (!cot(m_heThong, "SELECT Tinh FROM TVVungGio2737 GROUP BY Tinh ORDER BY MIN(rowid)", {}, tinh)) {
        ThongBao("Lỗi: Không mở được thư viện vùng gió");
    } else {
        m_tinh->addItems(tinh);
        // The province is looked for in three places: the remembered settings, the form data saved
        // in the model, then the zone itself. One that the library lacks gives index -1 and leaves
        // the box without a choice.
        const std::string chon = !nho.TinhTp.empty()                   ? nho.TinhTp
                                 : !model.DLFormVungGio.TinhTp.empty() ? model.DLFormVungGio.TinhTp
                                                                       : v.Tinh;
        m_tinh->setCurrentIndex(m_tinh->findText(qs(chon)));
        // The area can be looked up only after the box has been filled for the province just set.
        if (dienKhuVuc("Có lỗi khi lấy dữ liệu khu vực")) m_khuVuc->setCurrentIndex(m_khuVuc->findText(qs(v.KhuVuc)));
    }
    // An empty VungAL leaves zone and terrain without a choice, and accept then asks for them.
    const QString al = qs(v.VungAL);
    m_vung->setCurrentIndex(al.isEmpty() ? -1 : m_vung->findText(al.chopped(1)));
    m_diaHinh->setCurrentIndex(al.isEmpty() ? -1 : m_diaHinh->findText(al.right(1)));
    m_heSo->setText(numberText(v.HesoVT));
    // The remembered province may belong to another zone than the project's; such a place is
    // dropped before the user sees it.
    boDiaDanhKhacVung();

    // Connected after the boxes have their opening values. Earlier, setting the province would run
    // cbTinhTpChange, which takes the first area and would replace the project's zone with that
    // area's.
    connect(m_tinh, &QComboBox::currentIndexChanged, this, [this] { cbTinhTpChange(); });
    connect(m_khuVuc, &QComboBox::currentIndexChanged, this, [this] { cbKhuVucChange(); });
    connect(m_vung, &QComboBox::currentIndexChanged, this, [this] { boDiaDanhKhacVung(); });
}

// Keeps place and zone in agreement by comparing the library's zone for the place, first row only,
// with the zone box. If the place is in "II.B" and the user picks "III.A", province and area are
// cleared, so accept does not store them beside a foreign zone. The same happens when the library
// has no such place or no zone is chosen.
void TFormDNVunggio::boDiaDanhKhacVung() {
    if (m_tinh->currentIndex() < 0 && m_khuVuc->currentIndex() < 0) return;
    QStringList vung;
    const bool docDuoc =
        cot(m_heThong,
            "SELECT VungAL FROM TVVungGio2737 WHERE Tinh = ? COLLATE VN_NOCASE AND KhuVuc = ? COLLATE VN_NOCASE "
            "ORDER BY rowid",
            {ss(m_tinh->currentText()), ss(m_khuVuc->currentText())}, vung);
    // A library that cannot be read has been spoken of when it was opened: the boxes stay as they are.
    if (!docDuoc || (!vung.isEmpty() && m_vung->currentIndex() >= 0 && vung.front() == m_vung->currentText())) return;
    // Without the blockers, clearing the province would run cbTinhTpChange and query for an empty
    // name. The provinces stay listed for a new choice, while the areas go because they belong to
    // one province.
    const QSignalBlocker a(m_tinh), b(m_khuVuc);
    m_tinh->setCurrentIndex(-1);
    m_khuVuc->clear();
}

// Refills the areas of the current province, showing `loi` if the query fails. A province without
// rows still gives true, so callers that need an area must check the count. Signals are blocked
// because adding entries to an empty combo box selects the first one, which would run
// cbKhuVucChange too early.
bool TFormDNVunggio::dienKhuVuc(const char* loi) {
    const QSignalBlocker block(m_khuVuc);
    m_khuVuc->clear();
    QStringList khuVuc;
    if (!cot(m_heThong, "SELECT KhuVuc FROM TVVungGio2737 WHERE Tinh = ? COLLATE VN_NOCASE ORDER BY rowid",
             {ss(m_tinh->currentText())}, khuVuc)) {
        ThongBao(loi);
        return false;
    }
    m_khuVuc->addItems(khuVuc);
    return true;
}

void TFormDNVunggio::cbTinhTpChange() {
    if (!dienKhuVuc("Có lỗi khi lấy khu vực trong thư viện vùng gió")) return;
    if (m_khuVuc->count() == 0) return;
    m_khuVuc->setCurrentIndex(0);
    // Called directly because the fill has already made entry 0 current: the setCurrentIndex above
    // changes nothing then and emits no signal.
    cbKhuVucChange();
}

// Moves the zone box to the library's zone for the chosen place; if the query fails or finds no
// row, the zone stays. The move triggers boDiaDanhKhacVung, which finds place and zone in
// agreement and keeps both.
void TFormDNVunggio::cbKhuVucChange() {
    QStringList vung;
    if (!cot(m_heThong,
             "SELECT VungAL FROM TVVungGio2737 WHERE Tinh = ? COLLATE VN_NOCASE AND KhuVuc = ? COLLATE VN_NOCASE "
             "ORDER BY rowid",
             {ss(m_tinh->currentText()), ss(m_khuVuc->currentText())}, vung) ||
        vung.isEmpty())
        return;
    m_vung->setCurrentIndex(m_vung->findText(vung.front()));
}

// Nothing is written until the factor, the zone and the terrain have passed. Province and area may
// be blank, since a zone picked by hand need not belong to a place.
void TFormDNVunggio::accept() {
    if (m_heSo->text().trimmed().isEmpty()) {
        warnAt(m_heSo, "Bạn hãy nhập giá trị của hệ số vượt tải");
        return;
    }
    double n = 0;
    if (!readInRange(m_heSo, 0, MaxLoadFactor, "", n, true)) return;
    if (m_vung->currentIndex() < 0 || m_diaHinh->currentIndex() < 0) {
        warnAt(m_vung->currentIndex() < 0 ? m_vung : m_diaHinh, "Bạn hãy chọn vùng áp lực gió và dạng địa hình");
        return;
    }
    TVunggio& v = m_model.VungGioCT;
    v.Tinh = ss(m_tinh->currentText());
    v.KhuVuc = ss(m_khuVuc->currentText());
    v.VungAL = ss(m_vung->currentText() + m_diaHinh->currentText());
    v.HesoVT = n;
    // Unlike VungAL, this copy holds the zone without the terrain letter. It goes into the model
    // and into the remembered settings, whose province is the first one tried at the next opening.
    const TDLFormVungGio dl{v.Tinh, v.KhuVuc, ss(m_vung->currentText()), n};
    m_model.DLFormVungGio = dl;
    m_nho = dl;
    QDialog::accept();
}

// ---- automatic wind loads -------------------------------------------------------------------------------

namespace {

// 'X' or 'Y' for a case of a wind kind ("GX+", "GX-", "GY+", "GY-"), 0 for any other case.
int phuongGio(const Model& model, int truongHop) {
    // An index outside the list, such as the -1 of a combo box without a choice, counts as no wind
    // case.
    if (truongHop < 0 || truongHop >= static_cast<int>(model.DsTruongHopTai.size())) return 0;
    const std::string& k = model.DsTruongHopTai[static_cast<std::size_t>(truongHop)].Kieutai;
    // Only the first two letters decide, so "GX+" and "GX-" both give 'X'. The letter is returned
    // as an int, which callers compare with 'X' or turn back into a char for a message.
    return k.size() >= 2 && k[0] == 'G' && (k[1] == 'X' || k[1] == 'Y') ? k[1] : 0;
}

// The case the dialog opens on: the current case when it is a wind case, else the first wind case, else the
// current case.
int truongHopGioBanDau(const Model& model, int hienHanh) {
    if (phuongGio(model, hienHanh) != 0) return hienHanh;
    for (int i = 0; i < static_cast<int>(model.DsTruongHopTai.size()); ++i)
        if (phuongGio(model, i) != 0) return i;
    return hienHanh;
}

} // namespace

// Creates the controls with the values remembered in `nho`, then brings them into agreement by
// direct calls. The signals are connected last, so the settings made while opening do not set off
// the handlers.
TFormTaiTrongGio::TFormTaiTrongGio(Model& model, const std::string& DVMoiLuc, const std::string& DVMoiDai,
                                   TruongHopHienHanh th, TDLFormTaiTrongGio& nho, std::function<void()> huyChonPhanTu,
                                   QWidget* parent)
    : QDialog(parent), m_model(model), m_DVMoiLuc(DVMoiLuc), m_DVMoiDai(DVMoiDai), m_th(th), m_nho(nho),
      m_huyChon(std::move(huyChonPhanTu)) {
    setObjectName("TFormTaiTrongGio");
    setWindowTitle(QStringLiteral("Tự động dồn tải gió"));
    m_case = hopTruongHopTai(this, model, th.hienHanh);
    m_phuong = new QComboBox(this);
    m_phuong->setObjectName("CbPhuong");
    m_phuong->addItems({"X", "Y"});

    auto* cheDoBox = new QGroupBox(QStringLiteral("Chọn chế độ"), this);
    m_theoMP = new QRadioButton(QStringLiteral("Tự động dồn tải gió theo mặt phẳng"), cheDoBox);
    m_theoMP->setObjectName("RadDonTaiTheoMP");
    m_theoThanh = new QRadioButton(QStringLiteral("Tự động dồn tải gió theo thanh được chọn"), cheDoBox);
    m_theoThanh->setObjectName("RadDonTaiTheoThanh");
    auto* cl = new QVBoxLayout(cheDoBox);

    auto* mp = new QGroupBox(cheDoBox);
    mp->setObjectName("GroupDonTaiMP");
    m_matPhang = new QComboBox(mp);
    m_matPhang->setObjectName("CbMPDonGio");
    m_matPhang->addItems({"XZ", "YZ"});
    m_dam = new QCheckBox(QStringLiteral("Tải gió dồn vào dầm"), mp);
    m_dam->setObjectName("ChkTaiDonVaoDam");
    m_donGio = oSo(mp, "TxtHSKDDonGio1", QString::number(nho.TxtHSKDDonGio1, 'f', 2));
    m_hutGio = oSo(mp, "TxtHSKDHutGio1", QString::number(nho.TxtHSKDHutGio1, 'f', 2));
    auto* mg = new QGridLayout(mp);
    mg->addWidget(new QLabel(QStringLiteral("Mặt phẳng đón gió"), mp), 0, 0);
    mg->addWidget(m_matPhang, 0, 1);
    mg->addWidget(m_dam, 1, 0, 1, 2);
    mg->addWidget(new QLabel(QStringLiteral("Hệ số khí động mặt đón gió"), mp), 2, 0);
    mg->addWidget(m_donGio, 2, 1);
    mg->addWidget(new QLabel(QStringLiteral("Hệ số khí động mặt hút gió"), mp), 3, 0);
    mg->addWidget(m_hutGio, 3, 1);

    auto* th2 = new QGroupBox(cheDoBox);
    th2->setObjectName("GroupDonTaiThanh");
    m_beRong = oSo(th2, "TxtBeRongDonGio", QString::number(nho.TxtBeRongDonGio, 'f', 2), false);
    m_hskd = oSo(th2, "TxtHSKD", QString::number(nho.TxtHSKD, 'f', 2));
    auto* tg = new QGridLayout(th2);
    tg->addWidget(new QLabel(QStringLiteral("Bề rộng đón gió"), th2), 0, 0);
    tg->addWidget(m_beRong, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("Hệ số khí động"), th2), 1, 0);
    tg->addWidget(m_hskd, 1, 1);

    cl->addWidget(m_theoMP);
    cl->addWidget(mp);
    cl->addWidget(m_theoThanh);
    cl->addWidget(th2);

    auto* luaChon = new QGroupBox(QStringLiteral("Lựa chọn"), this);
    // accept casts the checked id to HanhDongTai, so the order of these captions must keep
    // matching the values of that enum.
    m_luaChon = nhomChon(luaChon, "RadLuaChon", {QStringLiteral("Thêm"), QStringLiteral("Thay thế"), QStringLiteral("Xóa")},
                         nho.RadLuaChon);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormTaiTrongGio::accept);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Trường hợp tải trọng"), this), 0, 0);
    head->addWidget(m_case, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Phương"), this), 1, 0);
    head->addWidget(m_phuong, 1, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(cheDoBox);
    top->addWidget(luaChon);
    top->addLayout(b.row);

    // Opening: the remembered settings, the enabling of the chosen way, the direction across the plane.
    (nho.RadDonTaiTheoMP ? m_theoMP : m_theoThanh)->setChecked(true);
    // A remembered index other than 0 or 1 falls back to the first entry, here and for the plane
    // below.
    m_phuong->setCurrentIndex(nho.CbPhuong >= 0 && nho.CbPhuong < 2 ? nho.CbPhuong : 0);
    m_dam->setChecked(nho.ChkTaiDonVaoDam);
    m_matPhang->setCurrentIndex(nho.CbMPDonGio >= 0 && nho.CbMPDonGio < 2 ? nho.CbMPDonGio : 0);
    cheDo();
    CbMPDonGioChange();
    // The dialog opens on the current case when it is a wind case, else on the first wind case; the plane
    // and the direction follow the wind case chosen.
    m_case->setCurrentIndex(truongHopGioBanDau(model, th.hienHanh));
    theoTruongHop();
    // Watching one radio button is enough: choosing the other one toggles this one too.
    connect(m_theoMP, &QRadioButton::toggled, this, [this] { cheDo(); });
    connect(m_matPhang, &QComboBox::currentIndexChanged, this, [this] { CbMPDonGioChange(); });
    connect(m_case, &QComboBox::currentIndexChanged, this, [this] { theoTruongHop(); });
}

// A case that is not a wind case leaves the plane and the direction as the user set them.
void TFormTaiTrongGio::theoTruongHop() {
    const int p = phuongGio(m_model, m_case->currentIndex());
    if (p == 0) return;
    // Wind along X loads the faces in the plane YZ; wind along Y those in the plane XZ.
    m_matPhang->setCurrentIndex(p == 'X' ? 1 : 0);
    // A change of plane already sets the direction through CbMPDonGioChange. This line is for the
    // case where the plane was right but the direction had been changed by hand, so that no signal
    // comes.
    m_phuong->setCurrentIndex(p == 'X' ? 0 : 1);
}

// Enables the boxes of the chosen way and disables those of the other. The direction is open only
// when loading by bars, since otherwise the plane decides it. Disabled boxes keep their text, and
// accept still reads their numbers.
void TFormTaiTrongGio::cheDo() {
    const bool mp = m_theoMP->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_matPhang), static_cast<QWidget*>(m_dam), static_cast<QWidget*>(m_donGio),
                       static_cast<QWidget*>(m_hutGio)})
        w->setEnabled(mp);
    m_beRong->setEnabled(!mp);
    m_hskd->setEnabled(!mp);
    m_phuong->setEnabled(!mp);
}

// Works one way only: a new plane sets the direction, XZ (index 0) giving Y (index 1) and YZ
// giving X, but a new direction does not move the plane.
void TFormTaiTrongGio::CbMPDonGioChange() { m_phuong->setCurrentIndex(m_matPhang->currentIndex() == 0 ? 1 : 0); }

// Goes in a fixed order: read the numbers and check their ranges, demand those that the chosen way
// needs, confirm a direction that does not fit the case, then load. Each early return leaves the
// dialog open and the remembered settings unchanged.
void TFormTaiTrongGio::accept() {
    double w = 0, l = 0, B = 0, c = 0;
    // The coefficients within what the codes' tables hold, the width within the distances of a building.
    const double HSmm = HeSoDoiDonViSangMM(m_DVMoiDai.empty() ? std::string("m") : m_DVMoiDai);
    // The numbers of both ways are read whichever is chosen, because all of them are remembered at
    // the end. Negative coefficients are allowed, as suction has the opposite sign to pressure.
    for (auto [e, v] : {std::pair{m_hutGio, &l}, {m_donGio, &w}, {m_hskd, &c}})
        if (!readInRange(e, -MaxAerodynamicCoefficient, MaxAerodynamicCoefficient, "", *v)) return;
    // The limit is converted from metres into the length unit in use, so the same real width is
    // allowed whatever the unit.
    if (!readInRange(m_beRong, 0, metTheoDonVi(MaxDistanceMetres, HSmm), tenDonViDai(HSmm), B)) return;
    const bool theoMP = m_theoMP->isChecked();
    const auto hd = static_cast<HanhDongTai>(m_luaChon->checkedId());
    // Deleting needs neither a coefficient nor a width. A blank box asks for its value; a typed 0 is
    // refused as what it is.
    auto khong = [](QLineEdit* e, const std::string& ten, const char* dieuKien) {
        // A typed 0 in the width box gives "Bề rộng mặt đón gió phải lớn hơn 0"; a blank one gives
        // "Bạn hãy nhập bề rộng mặt đón gió". The lambda returns nothing, so `return khong(...)`
        // warns and leaves accept in one statement.
        warnAt(e, e->text().trimmed().isEmpty() ? "Bạn hãy nhập " + ten : vietHoaDau(ten) + dieuKien, true);
    };
    if (hd != HanhDongTai::Xoa) {
        // Only the boxes of the chosen way are demanded, so a 0 in a disabled box does not stop
        // the user.
        if (theoMP && l == 0) return khong(m_hutGio, "hệ số khí động mặt hút gió", " phải khác 0");
        if (theoMP && w == 0) return khong(m_donGio, "hệ số khí động mặt đón gió", " phải khác 0");
        if (!theoMP && B == 0) return khong(m_beRong, "bề rộng mặt đón gió", " phải lớn hơn 0");
        if (!theoMP && c == 0) return khong(m_hskd, "hệ số khí động", " phải khác 0");
    }
    const int tr = m_case->currentIndex();
    // A plane (or direction) across the case's wind direction would put loads of the other direction into
    // the case; the user confirms it first.
    if (const int p = phuongGio(m_model, tr); p != 0 && hd != HanhDongTai::Xoa) {
        // True when the settings produce wind along X: plane YZ (index 1), or direction X (index
        // 0) when loading by bars. For a "GY+" case with plane YZ, taiX is true while p == 'X' is
        // false, so the user is asked; with plane XZ both are false and no question comes.
        const bool taiX = theoMP ? m_matPhang->currentIndex() == 1 : m_phuong->currentIndex() == 0;
        if (taiX != (p == 'X')) {
            // p is non-zero only for an index inside DsTruongHopTai, so `tr` can be used here
            // without another check.
            const std::string ten = m_model.DsTruongHopTai[static_cast<std::size_t>(tr)].Tentai;
            const std::string mat = theoMP ? "mặt phẳng " + ss(m_matPhang->currentText()) + " nhận tải gió phương "
                                           : std::string("phương tải ");
            const std::string text = "Trường hợp tải " + ten + " là gió phương " + std::string(1, static_cast<char>(p)) +
                                     " nhưng " + mat + (taiX ? "X" : "Y") +
                                     ".\rBạn có muốn dồn tải vào trường hợp tải này không?";
            if (ui::notifier().question(kThongBao, text, ui::Buttons::YesNo) != ui::Answer::Yes) return;
        }
    }
    const ThamSoGio ts = thamSoGio(m_model.VungGioCT, m_DVMoiLuc, m_DVMoiDai);
    // The index tests pass true for plane XZ in the first call and for direction X in the second.
    // w, the windward coefficient, goes before l, the suction one; both are doubles, so the
    // compiler would not notice a swap.
    const bool ok = theoMP ? donTaiGioTheoMatPhang(m_model, m_th, tr, hd, m_matPhang->currentIndex() == 0,
                                                   m_dam->isChecked(), w, l, ts)
                           : donTaiGioTheoThanh(m_model, m_th, tr, hd, m_phuong->currentIndex() == 0, B, c, ts);
    // When loading fails the dialog stays open, and neither the selection nor the remembered
    // settings are touched.
    if (!ok) return;
    // The callback is optional, and calling an empty std::function throws, hence the test.
    if (m_huyChon) m_huyChon();
    // The values of both ways are remembered, so the next opening can show the unused one as it
    // was left.
    m_nho.RadDonTaiTheoMP = theoMP;
    m_nho.CbPhuong = m_phuong->currentIndex();
    m_nho.ChkTaiDonVaoDam = m_dam->isChecked();
    m_nho.CbMPDonGio = m_matPhang->currentIndex();
    m_nho.RadLuaChon = m_luaChon->checkedId();
    m_nho.TxtHSKDDonGio1 = w;
    m_nho.TxtHSKDHutGio1 = l;
    m_nho.TxtBeRongDonGio = B;
    m_nho.TxtHSKD = c;
    QDialog::accept();
}

} // namespace kp::input
