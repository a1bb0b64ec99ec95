/*
 * Edits a copy of the settings record on five tabbed pages, driven by tables that pair a widget's
 * object name with a pointer to the member it shows. The constructor walks the tables to create
 * and fill the widgets, and BtnDongyClick walks them again, finds each widget by name and reads it
 * into a second copy. That copy goes to the writer, and replaces the dialog's own record only when
 * the writer reports success. A widget name in a table must therefore be unique in the dialog and
 * belong to the widget type that the reading loop looks for.
 */
#include "app/input/display/TFormHeThong.h"

#include "app/input/DialogConventions.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// Ties the name of an edit box to a TTChuan member. One table serves each design code, and the
// TThietKe member that holds the code's TTChuan is supplied by the loops.
struct TruongTC {
    const char* name;
    double TTChuan::*field;
};
constexpr TruongTC k5574[] = {{"TxtHSgiamRbt", &TTChuan::HesoGiamCD},  {"Txtmuycotmax", &TTChuan::DTthepcotMax},
                              {"TxtDMGHKeo", &TTChuan::DomanhGHK},     {"TxtDMGHNen", &TTChuan::DomanhGHN},
                              {"TxtSaisochophep", &TTChuan::SaisoNuy}};
// Must list the members in the same order as k5574, since kNhanTC labels both tables by position:
// entry 2 is the tension slenderness limit in each.
constexpr TruongTC k356[] = {{"TxtBending", &TTChuan::HesoGiamCD},      {"TxtCompressiont", &TTChuan::DTthepcotMax},
                             {"TxtCompressionS", &TTChuan::DomanhGHK}, {"TxtShear", &TTChuan::DomanhGHN},
                             {"TxtNumcurves", &TTChuan::SaisoNuy}};
const char* const kNhanTC[] = {"Hệ số giảm cường độ", "Diện tích thép cột max", "Độ mảnh giới hạn kéo",
                               "Độ mảnh giới hạn nén", "Sai số khi chọn Nuy"};

// `combo` decides the widget type twice, when the page is built and when it is read at OK. A wrong
// flag would make findChild return null for that name.
struct TruongKT {
    const char* label;
    const char* name;
    double TKichThuoc::*field;
    bool combo;
};
constexpr TruongKT kKichThuoc[] = {
    {"Text Height", "TxtTextHeight", &TKichThuoc::TextHeight, false},
    {"Arrow Size", "TxtArrowSize", &TKichThuoc::ArrowSize, false},
    {"Text Distance", "TxtTextDistance", &TKichThuoc::TextDistance, false},
    {"ExtLine Dist1", "TxtExtLineDist1", &TKichThuoc::ExtLD1, false},
    {"ExtLine Dist2", "TxtExtLineDist2", &TKichThuoc::ExtLD2, false},
    {"Point Mode", "CboPointMode", &TKichThuoc::PointMode, true},
    {"Grip Color", "CboGripColor", &TKichThuoc::GripColor, true},
    {"Grip Size", "TxtGripSize", &TKichThuoc::GripSize, false},
    {"TextVerJust", "CboTextVerJust", &TKichThuoc::TextVerJ, true},
    {"Decimal Pre", "TxtDecimalPre", &TKichThuoc::DecimalPre, false},
};

// One row of the font page: a font name box, a size box and a button that fills both. The two
// boxes map to FontType and FontSize of the same TFontTK.
struct TruongChu {
    const char* label;
    const char* font;
    const char* size;
    const char* button;
    TFontTK TKieuChuTK::*field;
};
constexpr TruongChu kKieuChu[] = {
    {"Tên phần tử", "TxtTenptStyle", "TxtSize1", "BtnFontPT", &TKieuChuTK::TenPhanTu},
    {"Cấu kiện", "TxtcaukienStyle", "TxtSize2", "BtnFontCK", &TKieuChuTK::CauKien},
    {"Vật liệu", "TxtVatlieuStyle", "TxtSize3", "BtnFontVatlieu", &TKieuChuTK::VatLieu},
    {"Thiết kế", "TxtThietkeStyle", "TxtSize4", "BtnFontTK", &TKieuChuTK::ThietKe},
    {"Ghi chú", "TxtGhichuStyle", "TxtSize5", "BtnFontGhichu", &TKieuChuTK::GhiChu},
};

struct TruongTM {
    const char* label;
    const char* edit;
    const char* button;
    std::string TPaths::*field;
};
constexpr TruongTM kThuMuc[] = {
    {"Tệp tin số liệu", "Txtteptinsolieu", "BtnTepsolieu", &TPaths::InPuts},
    {"Tệp tin kết quả", "Txtteptinketqua", "BtnTepketqua", &TPaths::OutPuts},
    {"Tệp tin bản vẽ", "Txtteptinbanve", "BtnTepbanve", &TPaths::Drawings},
    {"Tệp Template", "Txtteptemplate", "BtnTepTemplate", &TPaths::Templates},
};

struct TruongND {
    const char* label;
    const char* name;
    std::string TNguoiDung::*field;
};
constexpr TruongND kNguoiDung[] = {
    {"Tên công trình", "TxtTenct", &TNguoiDung::TenCongTrinh}, {"Hạng mục", "TxtHangmuc", &TNguoiDung::HangMuc},
    {"Đơn vị chủ quản", "TxtDvchuquan", &TNguoiDung::DVCQ},   {"Tên công ty", "TxtCongty", &TNguoiDung::TenCongTy},
    {"Kỹ sư thiết kế", "TxtKysuthietke", &TNguoiDung::KysuTK}, {"Người thẩm định", "TxtNguoithamke", &TNguoiDung::NguoiTD},
};

// Makes a number box without a parent; the form layout it is added to gives it one, and with it an
// owner. The key filter acts on typing, so the text is still parsed at OK.
QLineEdit* soMoi(const char* name, double v) {
    auto* e = new QLineEdit(numberText(v));
    e->setObjectName(name);
    attachKeyFilter(e, filterChiNhapSoThuc());
    return e;
}

} // namespace

// Searches all pages, as findChild is recursive. It returns null for an unknown name, so callers
// pass names taken from the tables.
QLineEdit* TFormHeThong::edit(const char* name) { return findChild<QLineEdit*>(name); }

TFormHeThong::TFormHeThong(const THeThong& heThong, Writer writer, QWidget* parent)
    : QDialog(parent), m_kq(heThong), m_writer(std::move(writer)) {
    setObjectName("TFormHeThong");
    setWindowTitle("Thiết lập hệ thống");
    // An empty std::function would throw when called, so a caller that gives no writer gets
    // THeThong::Write.
    if (!m_writer) m_writer = [](const THeThong& h) { return h.Write(); };
    m_pages = new QTabWidget;
    m_pages->setObjectName("PageControl1");

    // "Thư mục"
    {
        auto* page = new QWidget;
        auto* g = new QGroupBox("Thư mục làm việc");
        auto* l = new QGridLayout(g);
        int r = 0;
        for (const TruongTM& t : kThuMuc) {
            auto* e = new QLineEdit(qs(m_kq.Paths.*t.field));
            e->setObjectName(t.edit);
            e->setMinimumWidth(260);
            auto* b = new QPushButton("...");
            b->setObjectName(t.button);
            b->setAutoDefault(false);
            b->setFixedWidth(32);
            const QString caption = t.label;
            // The lambda runs long after the loop has ended, so it holds its own copies of the
            // widget pointer and the caption.
            connect(b, &QPushButton::clicked, this, [this, e, caption] {
                const QString d = QFileDialog::getExistingDirectory(this, caption, QString());
                // Cancelling the folder picker returns an empty string, and the path in the box is
                // then kept.
                if (!d.isEmpty()) e->setText(d);
            });
            l->addWidget(new QLabel(t.label), r, 0);
            l->addWidget(e, r, 1);
            l->addWidget(b, r, 2);
            ++r;
        }
        auto* v = new QVBoxLayout(page);
        v->addWidget(g);
        v->addStretch();
        m_pages->addTab(page, "Thư mục");
    }
    // "Thiết kế"
    {
        auto* page = new QWidget;
        auto* v = new QHBoxLayout(page);
        // Building the tuples turns the arrays into plain pointers, which gives both entries one
        // type but loses the array length. That is why the inner loop counts to 5 by hand; a field
        // added to these tables needs that count raised here and in BtnDongyClick, and a label in
        // kNhanTC.
        for (auto [title, fields, tc] : {std::tuple{"TCVN 5574-91", k5574, &TThietKe::TCVN5574},
                                         std::tuple{"TCVN 356-2005", k356, &TThietKe::TCVN356}}) {
            auto* g = new QGroupBox(title);
            auto* f = new QFormLayout(g);
            for (int i = 0; i < 5; ++i)
                f->addRow(kNhanTC[i], soMoi(fields[i].name, (m_kq.ThietKe.*tc).*fields[i].field));
            v->addWidget(g);
        }
        m_pages->addTab(page, "Thiết kế");
    }
    // "Kích thước"
    {
        auto* page = new QWidget;
        auto* g = new QGroupBox("Kiểu ghi kích thước");
        auto* f = new QFormLayout(g);
        for (const TruongKT& t : kKichThuoc) {
            const double v = m_kq.KichThuoc.*t.field;
            if (t.combo) {
                // The stored code shows in the box's own edit: the list has no items.
                auto* c = new QComboBox;
                c->setObjectName(t.name);
                c->setEditable(true);
                c->setEditText(numberText(v));
                attachKeyFilter(c, filterChiNhapSoThucCombo());
                f->addRow(t.label, c);
            } else {
                f->addRow(t.label, soMoi(t.name, v));
            }
        }
        auto* v = new QVBoxLayout(page);
        v->addWidget(g);
        v->addStretch();
        m_pages->addTab(page, "Kích thước");
    }
    // "Kiểu chữ"
    {
        auto* page = new QWidget;
        auto* g = new QGroupBox("Chọn kiểu chữ và cỡ chữ");
        auto* l = new QGridLayout(g);
        int r = 0;
        for (const TruongChu& t : kKieuChu) {
            const TFontTK& font = m_kq.KieuChu.*t.field;
            auto* name = new QLineEdit(qs(font.FontType));
            name->setObjectName(t.font);
            // This box has no key filter, so its text is checked when the font button is pressed
            // and again at OK.
            auto* size = new QLineEdit(numberText(font.FontSize));
            size->setObjectName(t.size);
            size->setMaximumWidth(60);
            auto* b = new QPushButton("...");
            b->setObjectName(t.button);
            b->setAutoDefault(false);
            b->setFixedWidth(32);
            connect(b, &QPushButton::clicked, this, [this, name, size] {
                bool ok = false;
                QFont start(name->text());
                double pt = 0;
                // setPointSizeF needs a value above zero. For other text the font picker starts
                // with the default size of QFont.
                if (readNumber(size->text(), pt) && pt > 0) start.setPointSizeF(pt);
                const QFont chosen = QFontDialog::getFont(&ok, start, this);
                if (!ok) return;
                name->setText(chosen.family());
                // The size comes back in whole points: a chosen 10.5 is written as 11.
                size->setText(QString::number(qRound(chosen.pointSizeF())));
            });
            l->addWidget(new QLabel(t.label), r, 0);
            l->addWidget(name, r, 1);
            l->addWidget(new QLabel("Size"), r, 2);
            l->addWidget(size, r, 3);
            l->addWidget(b, r, 4);
            ++r;
        }
        auto* v = new QVBoxLayout(page);
        v->addWidget(g);
        v->addStretch();
        m_pages->addTab(page, "Kiểu chữ");
    }
    // "Người dùng"
    {
        auto* page = new QWidget;
        auto* g = new QGroupBox("Thông tin người sử dụng");
        auto* f = new QFormLayout(g);
        for (const TruongND& t : kNguoiDung) {
            auto* e = new QLineEdit(qs(m_kq.NguoiDung.*t.field));
            e->setObjectName(t.name);
            f->addRow(t.label, e);
        }
        auto* v = new QVBoxLayout(page);
        v->addWidget(g);
        v->addStretch();
        m_pages->addTab(page, "Người dùng");
    }
    // The index follows the order of the addTab calls above, so inserting a page before this one
    // changes which page opens.
    m_pages->setCurrentIndex(3); // opens on "Kiểu chữ"

    const DialogButtons b = makeButtons(this, "BtnDongy", "BtnHuybo", "Cmdtrogiup");
    // OK runs the checks first rather than accept(), so that a refused value or a failed write can
    // leave the dialog open.
    connect(b.ok, &QPushButton::clicked, this, [this] { BtnDongyClick(); });
    auto* main = new QVBoxLayout(this);
    main->addWidget(m_pages, 1);
    main->addLayout(b.row);
}

// Reads all widgets into a copy, writes that copy and only then replaces m_kq and closes. Each
// early return leaves m_kq as it was, so ketQua() never shows a half-read record.
void TFormHeThong::BtnDongyClick() {
    // Starting from m_kq carries over the members that have no widget here, such as
    // Files.TepHeThong, which the failure message uses.
    THeThong moi = m_kq;
    // Every number is read before anything is kept; the first that is not one is shown on its page.
    // None of them is negative: a typed minus is refused by the field's name.
    auto doc = [this](QWidget* w, const QString& text, double& out) {
        double v = 0;
        const bool so = readNumber(text, v);
        // Zero is accepted. For "-2" the parse succeeds but this test fails, so `out` keeps its
        // old value and the code below reports the sign.
        if (so && v >= 0) {
            out = v;
            return true;
        }
        // Climbs from the field to its group box and from there to the page, which is what
        // setCurrentWidget needs. This holds while number fields sit directly in a group box
        // placed directly on the page; one more nested container would stop the climb short of it.
        // The page is switched first so that the field is visible when the message appears.
        m_pages->setCurrentWidget(w->parentWidget()->parentWidget());
        // If the text was a number, reaching this point means it was negative.
        if (so) requireNotNegative(w, v);
        else warnAt(w, GiaTriNhapLoi, true);
        return false;
    };
    for (auto [fields, tc] : {std::pair{k5574, &TThietKe::TCVN5574}, std::pair{k356, &TThietKe::TCVN356}})
        for (int i = 0; i < 5; ++i) {
            QLineEdit* e = edit(fields[i].name);
            if (!doc(e, e->text(), (moi.ThietKe.*tc).*fields[i].field)) return;
        }
    for (const TruongKT& t : kKichThuoc) {
        if (t.combo) {
            // The combo box itself is passed to `doc`, not its inner edit, because the climb to
            // the page counts parents from the outer widget.
            auto* c = findChild<QComboBox*>(t.name);
            if (!doc(c, c->currentText(), moi.KichThuoc.*t.field)) return;
        } else {
            QLineEdit* e = edit(t.name);
            if (!doc(e, e->text(), moi.KichThuoc.*t.field)) return;
        }
    }
    for (const TruongChu& t : kKieuChu) {
        TFontTK& font = moi.KieuChu.*t.field;
        // Spaces around the font name are dropped, while the folders and user details below are
        // stored exactly as typed.
        font.FontType = ss(edit(t.font)->text().trimmed());
        QLineEdit* e = edit(t.size);
        if (!doc(e, e->text(), font.FontSize)) return;
    }
    for (const TruongTM& t : kThuMuc) moi.Paths.*t.field = ss(edit(t.edit)->text());
    for (const TruongND& t : kNguoiDung) moi.NguoiDung.*t.field = ss(edit(t.name)->text());
    // On failure `moi` is discarded but the widgets keep what was typed, so OK can be pressed
    // again.
    if (!m_writer(moi)) {
        warnAt(m_pages, "Không ghi được thiết lập hệ thống vào cơ sở dữ liệu hệ thống:\n" + moi.Files.TepHeThong);
        return;
    }
    m_kq = std::move(moi);
    accept();
}

} // namespace kp::input
