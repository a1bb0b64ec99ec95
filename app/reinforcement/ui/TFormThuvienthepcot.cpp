/*
 * Runs a three-tab dialog that collects the data of one column section and hands it to a
 * calculation. The constructor builds the tabs through one shared routine, which leaves out the
 * controls a tab does not use, so their pointers stay null and later code tests for that. Material
 * lists, the end-condition factor and the section shape are filled in on first show, then follow
 * the user's clicks. Pressing a tab's calculate button takes a snapshot of its controls as text,
 * runs the calculation on it and opens the result sheet with the same snapshot.
 */
#include "app/reinforcement/ui/TFormThuvienthepcot.h"

#include "app/input/SectionPictures.h"
#include "app/project/SystemDatabase.h"
#include "app/reinforcement/ui/MayTinhThep.h"
#include "app/reinforcement/ui/TFormKetquatinhtoanthepcot.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kp {

using input::qs;
using input::ss;

namespace {

// The order does not matter here, but the value of each enumerator does: it indexes m_tabs and the
// picture table and is also used as the page number, so it must match the order of the addTab
// calls.
constexpr TabCot kTabs[] = {TabCot::Keo, TabCot::Nen, TabCot::LechTamXien};

// The content stays text from here to the calculation; no number is parsed in this dialog. `luc`
// picks the filter for forces and moments, which lets a minus sign through.
QLineEdit* soMoiCot(QWidget* parent, const char* name, const std::string& text, bool luc) {
    auto* e = new QLineEdit(qs(text), parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    // Forces and moments may be negative; sizes and parameters not.
    input::attachKeyFilter(e, luc ? input::filterKhongNhapDauPhay() : input::filterKhongNhapDauPhayVaTru());
    return e;
}

QComboBox* danhSachCot(QWidget* parent, const char* name, const QStringList& items = {}) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

// A picture is asked for by name, so the label itself holds no file path.
QLabel* hinh(QWidget* parent, const char* name, const char* picture) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    input::showPicture(l, QString::fromLatin1(picture));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Builds the controls only. The material lists are still empty and the factor boxes still read
// "0.00" when this returns, because the database is first read in showEvent. `help` goes to all
// three tabs, so it is not moved into any of them.
TFormThuvienthepcot::TFormThuvienthepcot(std::string heThongFile, input::HelpOpener help, QWidget* parent)
    : QDialog(parent), m_heThong(std::move(heThongFile)) {
    setObjectName("TFormThuvienthepcot");
    setWindowTitle(QStringLiteral("Tính toán thép cột"));
    m_page = new QTabWidget(this);
    m_page->setObjectName("PageTinhthepcot");
    // The pages must be added in enumerator order, since tinh() turns the enumerator straight into
    // a page number.
    m_page->addTab(taoTab(TabCot::Keo, help), QStringLiteral("Cấu kiện chịu kéo"));
    m_page->addTab(taoTab(TabCot::Nen, help), QStringLiteral("Cột chịu nén"));
    m_page->addTab(taoTab(TabCot::LechTamXien, help), QStringLiteral("Cột nén lệch tâm xiên"));
    m_page->widget(0)->setObjectName("TabCotchiukeo");
    m_page->widget(1)->setObjectName("TabCotchiunen");
    m_page->widget(2)->setObjectName("TabCotlechtamxien");
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_page);
    // Ties the dialog to the layout's size hint: the user cannot resize it, and it adapts when a
    // picture is shown or hidden.
    l->setSizeConstraint(QLayout::SetFixedSize);
}

// Fills the Tab record of `t` while creating its page. The page starts without a parent and passes
// to the tab widget in addTab. The biaxial tab gets a second moment but no long-term forces and no
// second cover distance, and only the tension tab gets the bar arrangement list.
QWidget* TFormThuvienthepcot::taoTab(TabCot t, const input::HelpOpener& help) {
    const TenOCot& o = tenOCot(t);
    const DuLieuThepCot mau = duLieuCotMacDinh(t);
    const bool ltx = t == TabCot::LechTamXien;
    Tab& w = tab(t);
    auto* page = new QWidget;

    QFormLayout* f = nullptr;
    // Each call points `f` at the form of the new group, because the lambda holds it by reference.
    // Rows must therefore be added before the next group is created, or they land in the wrong
    // box.
    auto nhom = [page, &f](const QString& title) {
        auto* g = new QGroupBox(title, page);
        f = new QFormLayout(g);
        return g;
    };
    w.ten = new QLineEdit(qs(mau.TenCauKien), page);
    w.ten->setObjectName(o.ten);
    auto* tenRow = new QFormLayout;
    tenRow->addRow(QStringLiteral("Tên cấu kiện"), w.ten);

    QGroupBox* gNoiLuc = nhom(QStringLiteral("Nội lực tính toán"));
    w.momen = soMoiCot(page, o.momen, mau.Momen, true);
    f->addRow(ltx ? QStringLiteral("Momen M2-2") : QStringLiteral("Momen"), w.momen);
    // On the other two tabs momen3 stays null, and duLieu() then returns an empty text for it.
    if (ltx) {
        w.momen3 = soMoiCot(page, o.momen3, mau.Momen3, true);
        f->addRow(QStringLiteral("Momen M3-3"), w.momen3);
    }
    w.lucCat = soMoiCot(page, o.lucCat, mau.LucCat, true);
    w.lucDoc = soMoiCot(page, o.lucDoc, mau.LucDoc, true);
    f->addRow(QStringLiteral("Lực cắt"), w.lucCat);
    f->addRow(QStringLiteral("Lực dọc"), w.lucDoc);
    if (!ltx) {
        w.mdh = soMoiCot(page, o.mdh, mau.Mdh, true);
        w.ndh = soMoiCot(page, o.ndh, mau.Ndh, true);
        f->addRow(QStringLiteral("Momen dài hạn"), w.mdh);
        f->addRow(QStringLiteral("Lực dọc dài hạn"), w.ndh);
        // The tension routines take no long-term forces.
        w.mdh->setEnabled(t != TabCot::Keo);
        w.ndh->setEnabled(t != TabCot::Keo);
    }

    QGroupBox* gKichThuoc = nhom(QStringLiteral("Kích thước tiết diện"));
    w.loai = danhSachCot(page, o.loaiTietDien, {QStringLiteral("Chữ nhật"), QStringLiteral("Tròn")});
    // Only the compression tab offers a choice of shape; the other two keep item 0, the rectangle.
    w.loai->setEnabled(t == TabCot::Nen);
    w.L = soMoiCot(page, o.L, mau.L, false);
    w.b = soMoiCot(page, o.b, mau.B, false);
    w.h = soMoiCot(page, o.h, mau.H, false);
    w.D = soMoiCot(page, o.D, mau.D, false);
    f->addRow(QStringLiteral("Loại tiết diện"), w.loai);
    f->addRow(QStringLiteral("Chiều dài cột"), w.L);
    f->addRow(ltx ? QStringLiteral("T2") : QStringLiteral("Chiều rộng (b)"), w.b);
    f->addRow(ltx ? QStringLiteral("T3") : QStringLiteral("Chiều cao (h)"), w.h);
    f->addRow(ltx ? QStringLiteral("Đường kính") : QStringLiteral("Đường kính (D)"), w.D);

    QGroupBox* gKhoangCach = nhom(QStringLiteral("Khoảng cách đến trọng tâm cốt thép"));
    w.a = soMoiCot(page, o.a, mau.a, false);
    f->addRow(ltx ? QStringLiteral("Khoảng cách (ac)") : QStringLiteral("Bên trái (act)"), w.a);
    if (!ltx) {
        w.aPhay = soMoiCot(page, o.aPhay, mau.aPhay, false);
        f->addRow(QStringLiteral("Bên phải (acp)"), w.aPhay);
    }

    QGroupBox* gThongSo = nhom(QStringLiteral("Thông số tính toán"));
    // Without this list a tab counts as symmetrically reinforced, see duLieu().
    if (t == TabCot::Keo) {
        w.cachDat = danhSachCot(page, o.cachDatThep, {QStringLiteral("Đối xứng"), QStringLiteral("Không đối xứng")});
        f->addRow(QStringLiteral("Cách đặt thép"), w.cachDat);
    }
    w.lienKet = danhSachCot(page, o.lienKet,
                         {QStringLiteral("Ngàm - Tự do"), QStringLiteral("Khớp - Khớp"), QStringLiteral("Ngàm - Khớp"),
                          QStringLiteral("Ngàm - Ngàm")});
    // Item 2 is "Ngàm - Khớp". The signal is not connected yet at this point, so this choice does
    // not update the factor; showEvent does that.
    w.lienKet->setCurrentIndex(2);
    w.heSo = soMoiCot(page, o.heSo, "0.00", false);
    // The factor is derived from the end conditions and is not typed, but duLieu() still reads it
    // from this box.
    w.heSo->setEnabled(false);
    w.heSoBT = soMoiCot(page, o.heSoBT, mau.HeSoBT, false);
    w.muyMin = soMoiCot(page, o.muyMin, mau.MuyMin, false);
    w.dkDai = danhSachCot(page, o.dkDai, {"6", "8", "10", "12", "16", "18", "20", "22", "26", "28", "30", "32"});
    w.soNhanh = danhSachCot(page, o.soNhanh, {"2", "3", "4", "5", "6"});
    f->addRow(QStringLiteral("Liên kết 2 đầu"), w.lienKet);
    f->addRow(QStringLiteral("Hệ số"), w.heSo);
    f->addRow(QStringLiteral("HSĐK làm việc của BT"), w.heSoBT);
    f->addRow(QStringLiteral("Hàm lượng tối thiểu (%)"), w.muyMin);
    f->addRow(QStringLiteral("Đường kính thép đai"), w.dkDai);
    f->addRow(QStringLiteral("Số nhánh thép đai"), w.soNhanh);

    QGroupBox* gVatLieu = nhom(QStringLiteral("Vật liệu"));
    w.betong = danhSachCot(page, o.betong);
    w.thep = danhSachCot(page, o.thep);
    w.dai = danhSachCot(page, o.dai);
    f->addRow(QStringLiteral("Bê tông"), w.betong);
    f->addRow(QStringLiteral("Thép chịu lực"), w.thep);
    f->addRow(QStringLiteral("Thép đai"), w.dai);

    auto* gTieuChuan = new QGroupBox(QStringLiteral("Lựa chọn tiêu chuẩn tính"), page);
    // rad356 stands for the 2012 code and rad5574 for the 1991 code. Sharing the group box as
    // parent makes the two exclude each other within this tab only, so each tab keeps its own
    // code.
    w.rad356 = new QRadioButton(QStringLiteral("TCVN 5574-2012"), gTieuChuan);
    w.rad356->setObjectName(o.rad356);
    w.rad356->setChecked(true);
    w.rad5574 = new QRadioButton(QStringLiteral("TCVN 5574-1991"), gTieuChuan);
    w.rad5574->setObjectName(o.rad5574);
    auto* lt = new QHBoxLayout(gTieuChuan);
    lt->addWidget(w.rad356);
    lt->addWidget(w.rad5574);

    QGroupBox* gDonVi = nhom(QStringLiteral("Lựa chọn đơn vị tính"));
    w.dvLuc = danhSachCot(page, o.dvLuc, {"KN", "N", QStringLiteral("Tấn"), "KG"});
    // Preselects "Tấn"; lengths start at item 0, "m". Changing a unit does not convert the numbers
    // already typed, it only changes the index and name that duLieu() reports.
    w.dvLuc->setCurrentIndex(2);
    w.dvDai = danhSachCot(page, o.dvDai, {"m", "cm", "mm"});
    f->addRow(QStringLiteral("Đơn vị lực "), w.dvLuc);
    f->addRow(QStringLiteral("Đơn vị dài "), w.dvDai);

    // Row by enumerator value, then rectangular and round picture. The biaxial tab has no round
    // one, so its hinhTron stays null.
    const char* hinhTen[3][2] = {{"Image1", "Image2"}, {"Image3", "Image4"}, {"Image5", nullptr}};
    const auto i = static_cast<std::size_t>(t);
    w.hinhChuNhat = hinh(page, hinhTen[i][0], "TDCotCN");
    if (hinhTen[i][1]) w.hinhTron = hinh(page, hinhTen[i][1], "TDT");

    // The tension tab's help button has no action.
    const input::DialogButtons b = input::makeButtons(this, o.btnTinh, o.btnHuy, o.btnTroGiup,
                                                      t == TabCot::Keo ? std::string() : "Menu_Tien_ich.htm", help);
    b.ok->setText(QStringLiteral("&Tính thép"));
    // The dialog holds one calculate button per tab, so none of them is made its default button.
    b.ok->setDefault(false);
    connect(b.ok, &QPushButton::clicked, this, [this, t] { tinh(t); });
    // `clicked` answers the user and not setChecked(), so checking the 2012 button above loads
    // nothing. The list must be reloaded on a change of code because the material names depend on
    // it.
    connect(w.rad356, &QRadioButton::clicked, this, [this, t] { napVatLieu(t, TieuChuanTinh::TCVN2012); });
    connect(w.rad5574, &QRadioButton::clicked, this, [this, t] { napVatLieu(t, TieuChuanTinh::TCVN1991); });
    // Keeps the read-only factor in step with the end conditions; without it the calculation would
    // receive the factor of the previous choice.
    connect(w.lienKet, &QComboBox::currentIndexChanged, this,
            [this, t](int item) { tab(t).heSo->setText(QString::fromLatin1(heSoLienKet(item))); });
    connect(w.loai, &QComboBox::currentIndexChanged, this, [this, t] { apDungLoaiTietDien(t); });

    auto* trai = new QVBoxLayout;
    trai->addWidget(gNoiLuc);
    trai->addWidget(gKichThuoc);
    trai->addWidget(gKhoangCach);
    trai->addStretch(1);
    auto* giua = new QVBoxLayout;
    giua->addWidget(gThongSo);
    giua->addWidget(gVatLieu);
    giua->addStretch(1);
    auto* phai = new QVBoxLayout;
    phai->addWidget(w.hinhChuNhat);
    if (w.hinhTron) phai->addWidget(w.hinhTron);
    phai->addWidget(gTieuChuan);
    phai->addWidget(gDonVi);
    phai->addStretch(1);
    auto* cot = new QHBoxLayout;
    cot->addLayout(trai);
    cot->addLayout(giua);
    cot->addLayout(phai);
    auto* l = new QVBoxLayout(page);
    l->addLayout(tenRow);
    l->addLayout(cot);
    l->addLayout(b.row);
    return page;
}

// Loads the lists and the derived fields once. Later show events, such as after hiding the dialog,
// return early and so keep what the user has chosen.
void TFormThuvienthepcot::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_daHien) return;
    // Set before the loading, so that a show event arriving during it cannot start a second load.
    m_daHien = true;
    for (TabCot t : kTabs) {
        napVatLieu(t, tab(t).rad356->isChecked() ? TieuChuanTinh::TCVN2012 : TieuChuanTinh::TCVN1991);
        tab(t).heSo->setText(QString::fromLatin1(heSoLienKet(tab(t).lienKet->currentIndex())));
        apDungLoaiTietDien(t);
    }
}

// Enables the sizes that belong to the chosen shape and swaps the picture. Item 1 on the
// compression tab turns off b, h and aPhay and turns on D; the other tabs end up with the
// rectangular set whatever the list says.
void TFormThuvienthepcot::apDungLoaiTietDien(TabCot t) {
    Tab& w = tab(t);
    const bool tron = t == TabCot::Nen && w.loai->currentIndex() == 1;
    w.b->setEnabled(!tron);
    w.h->setEnabled(!tron);
    if (w.aPhay) w.aPhay->setEnabled(!tron);
    w.D->setEnabled(tron);
    if (w.cachDat) w.cachDat->setEnabled(true);
    w.hinhChuNhat->setVisible(!tron);
    if (w.hinhTron) w.hinhTron->setVisible(tron);
}

// Also usable before the dialog is shown, when a caller wants filled lists without waiting for
// showEvent, though the first show loads them again.
void TFormThuvienthepcot::napVatLieu(TabCot t, TieuChuanTinh tc) {
    Tab& w = tab(t);
    napHopVatLieu(m_heThong, tc, w.betong, w.thep, w.dai, {tc == TieuChuanTinh::TCVN2012 ? 4 : 2, 1, 0});
}

// Reads disabled boxes too, so D is reported for a rectangle and b and h for a circle; `tron`
// tells which of them count.
DuLieuThepCot TFormThuvienthepcot::duLieu(TabCot t) const {
    const Tab& w = tab(t);
    // Turns a control this tab does not have into an empty text instead of following a null
    // pointer.
    auto text = [](const QLineEdit* e) { return e ? ss(e->text()) : std::string(); };
    DuLieuThepCot du;
    du.tab = t;
    du.TenCauKien = text(w.ten);
    du.Momen = text(w.momen);
    du.Momen3 = text(w.momen3);
    du.LucCat = text(w.lucCat);
    du.LucDoc = text(w.lucDoc);
    du.Mdh = text(w.mdh);
    du.Ndh = text(w.ndh);
    // The same test as in apDungLoaiTietDien(); the two must agree, or the enabled fields would
    // not be those of the reported shape.
    du.tron = t == TabCot::Nen && w.loai->currentIndex() == 1;
    du.LoaiTietDien = ss(w.loai->currentText());
    du.L = text(w.L);
    du.B = text(w.b);
    du.H = text(w.h);
    du.D = text(w.D);
    du.a = text(w.a);
    du.aPhay = text(w.aPhay);
    // Item 0 is the symmetric arrangement. Tabs without the list report symmetric, and the text
    // below says the same.
    du.doiXung = !w.cachDat || w.cachDat->currentIndex() == 0;
    du.CachDatThep = w.cachDat ? ss(w.cachDat->currentText()) : std::string("Đối xứng");
    du.LienKet = ss(w.lienKet->currentText());
    du.HeSo = text(w.heSo);
    du.HeSoBT = text(w.heSoBT);
    du.MuyMin = text(w.muyMin);
    du.DuongKinhDai = ss(w.dkDai->currentText());
    du.SoNhanh = ss(w.soNhanh->currentText());
    du.BeTong = ss(w.betong->currentText());
    du.ThepChiuLuc = ss(w.thep->currentText());
    du.ThepDai = ss(w.dai->currentText());
    du.tieuChuan = w.rad5574->isChecked() ? TieuChuanTinh::TCVN1991 : TieuChuanTinh::TCVN2012;
    // Units travel as list positions, with their names alongside, so reordering the unit lists
    // changes the meaning of these numbers.
    du.dvLuc = w.dvLuc->currentIndex();
    du.dvDai = w.dvDai->currentIndex();
    du.tenDvLuc = ss(w.dvLuc->currentText());
    du.tenDvDai = ss(w.dvDai->currentText());
    return du;
}

// The inputs are read once, so the sheet shows exactly the values that were calculated with, and
// m_kq keeps the results for ketQua().
void TFormThuvienthepcot::tinh(TabCot t) {
    const DuLieuThepCot du = duLieu(t);
    LoiTinhToan loi;
    if (!TinhThepCot(m_heThong, du, m_kq, loi)) {
        // The callback brings tab `t` to the front, since a field on a hidden page cannot take the
        // focus. That matters when tinh() is called for a tab other than the visible one.
        baoLoiTinh(this, loi, [this, t] { m_page->setCurrentIndex(static_cast<int>(t)); });
        return;
    }
    // exec() blocks until the sheet is closed, so the local `du` and the sheet on the stack
    // outlive its use.
    TFormKetquatinhtoanthepcot sheet(du, m_kq, this);
    sheet.exec();
}

} // namespace kp
