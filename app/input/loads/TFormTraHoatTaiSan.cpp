/*
 * Shows the floor live loads of one room function at a time and lets the user add, edit and delete
 * entries in a working list held in memory. The constructor reads that list once; a change of the
 * combo box looks the entry up again and refills the first grid row. Adding and editing run a
 * modal dialog that checks the input and hands back a finished entry, after which the combo box is
 * rebuilt from the list. The database is written when the window closes, through BtnOKClick().
 * When the read fails, m_TraMacDinh switches the lookup to the built-in list, disables the edit
 * buttons and skips the write.
 */
#include "app/input/loads/TFormTraHoatTaiSan.h"

#include "app/input/DialogConventions.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kp::input {

namespace {

QString so(double v) { return qs(formatNumber(v)); }

// The key filter acts on typing alone, so accept() still parses the text and checks its sign.
QLineEdit* numberEdit(QWidget* parent, const char* name, double value) {
    auto* e = new QLineEdit(so(value), parent);
    e->setObjectName(name);
    attachKeyFilter(e, filterChiNhapSoThuc());
    return e;
}

} // namespace

// ---- add/edit dialog --------------------------------------------------------------------------------

TFormThemSuaHoatTaiSan::TFormThemSuaHoatTaiSan(std::vector<std::string> names, int edited, const HoatTaiSan& shown,
                                               QWidget* parent)
    : QDialog(parent), m_names(std::move(names)), m_edited(edited) {
    setObjectName("TFormThemSuaHoatTaiSan");
    const bool them = edited < 0;
    setWindowTitle(them ? QStringLiteral("Thêm hoạt tải sàn") : QStringLiteral("Sửa hoạt tải sàn"));
    // Starting values of a new entry agree with each other: 200 times the factor 1.2 gives 240.
    // Nothing recalculates the last field when the others change; all four are stored as entered.
    const HoatTaiSan start{0, "", 100, 200, 1.2, 240};
    const HoatTaiSan& v = them ? start : shown;
    m_ten = new QLineEdit(them ? QString() : qs(shown.Ten), this);
    m_ten->setObjectName("TxtTenPhong");
    m_tcdh = numberEdit(this, "TxtTaiTCDH", v.TaiTCDH);
    m_tc = numberEdit(this, "TxtTaiTC", v.TaiTC);
    m_hs = numberEdit(this, "TxtHSVT", v.HSVT);
    m_tt = numberEdit(this, "TxtTaiTinhToan", v.TaiTT);
    auto* nameRow = new QFormLayout;
    nameRow->addRow(QStringLiteral("Tên phòng chức năng"), m_ten);
    auto* frame = new QGroupBox(QStringLiteral("Khai báo thông số tải"), this);
    auto* fl = new QFormLayout(frame);
    fl->addRow(QStringLiteral("Tải tiêu chuẩn dài hạn"), m_tcdh);
    fl->addRow(QStringLiteral("Tải tiêu chuẩn"), m_tc);
    fl->addRow(QStringLiteral("Hệ số vượt tải"), m_hs);
    fl->addRow(QStringLiteral("Tải tính toán"), m_tt);
    const DialogButtons b = makeButtons(this, "Cmddongy", "CmdHuy", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormThemSuaHoatTaiSan::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(nameRow);
    top->addWidget(frame);
    top->addLayout(b.row);
    setMinimumWidth(380);
}

// The checks stop at the first failure, warn at the field concerned and return with the dialog
// still open. m_entry is assigned after every check has passed, so the opener never sees a
// half-filled entry.
void TFormThemSuaHoatTaiSan::accept() {
    if (m_ten->text().isEmpty()) {
        warnAt(m_ten, "Nhập tên phòng chức năng");
        return;
    }
    const std::string ten = ss(m_ten->text().trimmed());
    for (int i = 0; i < static_cast<int>(m_names.size()); ++i) {
        // Both sides are compared trimmed, so names that differ only in outer spaces count as
        // duplicates. The edited entry skips itself: with names A and B and m_edited 1, B may stay
        // but A is refused. When adding, m_edited is -1 and no position is skipped.
        if (i != m_edited && ss(qs(m_names[static_cast<std::size_t>(i)]).trimmed()) == ten) {
            warnAt(m_ten, "Tên phòng chức năng đã tồn tại\rVui lòng nhập lại", true);
            return;
        }
    }
    HoatTaiSan h;
    h.Ten = ten;
    // The two arrays run in parallel; a new number must be added at the same place in both, and
    // the loop bound raised.
    QLineEdit* fields[] = {m_tcdh, m_tc, m_hs, m_tt};
    double* values[] = {&h.TaiTCDH, &h.TaiTC, &h.HSVT, &h.TaiTT};
    for (int i = 0; i < 4; ++i) {
        if (!readNumber(fields[i]->text(), *values[i])) {
            warnAt(fields[i], GiaTriNhapLoi);
            return;
        }
        // Loads and factors of a room are not negative: a typed minus is refused by the field's name.
        if (!requireNotNegative(fields[i], *values[i])) return;
    }
    m_entry = h;
    QDialog::accept();
}

// ---- list window ------------------------------------------------------------------------------------

TFormTraHoatTaiSan::TFormTraHoatTaiSan(const std::string& heThongFile, QWidget* parent)
    : QDialog(parent), m_heThongFile(heThongFile) {
    setObjectName("TFormTraHoatTaiSan");
    setWindowTitle(QStringLiteral("Bảng tra hoạt tải sàn"));
    m_cb = new QComboBox(this);
    m_cb->setObjectName("CbVP");
    m_cb->setEditable(false);
    m_cb->setMinimumWidth(300);
    auto* cbRow = new QHBoxLayout;
    cbRow->addWidget(new QLabel(QStringLiteral("Phòng chức năng"), this));
    cbRow->addWidget(m_cb, 1);

    m_grid = new QTableWidget(2, 4, this);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Tải TC dài hạn"), QStringLiteral("Tải TC"),
                                       QStringLiteral("HS vượt tải"), QStringLiteral("Tải tính toán")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->verticalHeader()->hide();
    for (int c = 0; c < 4; ++c) m_grid->setColumnWidth(c, 100);
    // Row 1 is a caption line: columns 0 and 1 merge for the standard, columns 2 and 3 for the
    // unit. Row 0 carries the numbers.
    m_grid->setSpan(1, 0, 1, 2);
    m_grid->setSpan(1, 2, 1, 2);
    auto* left = new QTableWidgetItem(QStringLiteral("TCVN 2737:1995"));
    left->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* right = new QTableWidgetItem(QStringLiteral("Đơn vị: KG/m2"));
    right->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setItem(1, 0, left);
    m_grid->setItem(1, 2, right);
    // These items must exist before the first CbVPChange(), which calls setText() on them without
    // a null check.
    for (int c = 0; c < 4; ++c) {
        auto* it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(0, c, it);
    }
    // The size is fixed to the content, because both scroll bars are switched off below and
    // anything larger would be cut. A frame width of 1 gives 402 pixels across.
    m_grid->setFixedWidth(4 * 100 + 2 * m_grid->frameWidth());
    m_grid->setFixedHeight(m_grid->horizontalHeader()->sizeHint().height() + 2 * m_grid->rowHeight(0) +
                           2 * m_grid->frameWidth());
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_them = new QPushButton(QStringLiteral("&Thêm"), this);
    m_them->setObjectName("CmdThem");
    m_sua = new QPushButton(QStringLiteral("&Sửa"), this);
    m_sua->setObjectName("CmdSua");
    m_xoa = new QPushButton(QStringLiteral("&Xóa"), this);
    m_xoa->setObjectName("CmdXoa");
    auto* dong = new QPushButton(QStringLiteral("Đóng"), this);
    dong->setObjectName("BtnOK");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    for (QPushButton* b : {m_them, m_sua, m_xoa, dong}) b->setAutoDefault(false);
    connect(m_them, &QPushButton::clicked, this, &TFormTraHoatTaiSan::CmdThemClick);
    connect(m_sua, &QPushButton::clicked, this, &TFormTraHoatTaiSan::CmdSuaClick);
    connect(m_xoa, &QPushButton::clicked, this, &TFormTraHoatTaiSan::CmdXoaClick);
    connect(dong, &QPushButton::clicked, this, &TFormTraHoatTaiSan::BtnOKClick);
    connect(m_cb, &QComboBox::currentIndexChanged, this, [this] { CbVPChange(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_them, m_sua, m_xoa, dong}) buttons->addWidget(b);
    auto* top = new QVBoxLayout(this);
    top->addLayout(cbRow);
    top->addWidget(m_grid);
    top->addLayout(buttons);

    std::string loi;
    if (docHoatTai(m_heThongFile, m_list, loi)) {
        CapNhatDanhSachTai(0);
    } else {
        ThongBao(loi); // one message: the file, the cause and the built-in list taken instead
        m_TraMacDinh = true;
        // The first addItem() on an empty combo box already changes the current index. Blocking
        // keeps CbVPChange() from running until the list is complete.
        const QSignalBlocker block(m_cb);
        for (const HoatTaiSan& h : hoatTaiMacDinh()) m_cb->addItem(qs(h.Ten));
        m_cb->setCurrentIndex(0);
    }
    for (QPushButton* b : {m_them, m_sua, m_xoa}) b->setEnabled(!m_TraMacDinh);
    // Needed after the built-in branch, whose signals were blocked; after a successful read it
    // just repeats the refresh.
    CbVPChange();
}

// Rebuilds the combo box in the order of m_list, so that a combo position is also a list position.
// `select` is clamped: 5 with three entries selects 2, and an empty list leaves no selection. The
// refresh is called explicitly because the signals are blocked, and an edit may change the numbers
// while the index stays the same.
void TFormTraHoatTaiSan::CapNhatDanhSachTai(int select) {
    {
        const QSignalBlocker block(m_cb);
        m_cb->clear();
        for (const HoatTaiSan& h : m_list) m_cb->addItem(qs(h.Ten));
        if (m_cb->count() > 0) m_cb->setCurrentIndex(std::clamp(select, 0, m_cb->count() - 1));
    }
    CbVPChange();
}

// The built-in list is looked up by position, the working list by name, where the first match
// wins. No match returns a default entry.
HoatTaiSan TFormTraHoatTaiSan::shown() const {
    const int i = m_cb->currentIndex();
    if (m_TraMacDinh) {
        return i >= 0 && i < static_cast<int>(hoatTaiMacDinh().size()) ? hoatTaiMacDinh()[static_cast<std::size_t>(i)]
                                                                       : HoatTaiSan{};
    }
    const std::string ten = ss(m_cb->currentText().trimmed());
    for (const HoatTaiSan& h : m_list)
        if (h.Ten == ten) return h;
    return {};
}

void TFormTraHoatTaiSan::CbVPChange() {
    const HoatTaiSan h = shown();
    // With an empty combo box the cells are cleared instead of showing the numbers of the default
    // entry.
    const bool any = m_cb->count() > 0;
    const double v[] = {h.TaiTCDH, h.TaiTC, h.HSVT, h.TaiTT};
    for (int c = 0; c < 4; ++c) m_grid->item(0, c)->setText(any ? so(v[c]) : QString());
}

void TFormTraHoatTaiSan::CmdThemClick() {
    std::vector<std::string> names;
    for (const HoatTaiSan& h : m_list) names.push_back(h.Ten);
    TFormThemSuaHoatTaiSan f(names, -1, {}, this);
    if (f.exec() != QDialog::Accepted) return;
    HoatTaiSan h = f.entry();
    // The dialog does not set STT. With 12 entries the new one gets 13 and is selected at position
    // 12.
    h.STT = static_cast<int>(m_list.size()) + 1;
    m_list.push_back(h);
    CapNhatDanhSachTai(static_cast<int>(m_list.size()) - 1);
}

void TFormTraHoatTaiSan::CmdSuaClick() {
    const int pos = m_cb->currentIndex();
    if (pos < 0) return;
    const std::string ten = ss(m_cb->currentText());
    std::vector<std::string> names;
    for (const HoatTaiSan& h : m_list) names.push_back(h.Ten);
    TFormThemSuaHoatTaiSan f(names, pos, shown(), this);
    if (f.exec() != QDialog::Accepted) return;
    for (HoatTaiSan& h : m_list) {
        if (h.Ten == ten) {
            // The whole entry is replaced by the dialog's, so its STT is saved first and put back.
            const int stt = h.STT;
            h = f.entry();
            h.STT = stt;
            break;
        }
    }
    CapNhatDanhSachTai(pos);
}

void TFormTraHoatTaiSan::CmdXoaClick() {
    const int pos = m_cb->currentIndex();
    if (pos < 0) return;
    if (ui::notifier().question(kThongBao, "Bạn thực sự muốn xóa hoạt tải này?", ui::Buttons::YesNo) !=
        ui::Answer::Yes)
        return;
    xoaHoatTai(m_list, ss(m_cb->currentText()));
    // Deleting position 3 selects 2. Deleting position 0 asks for 1, which the clamp turns into 0
    // if a single entry remains.
    CapNhatDanhSachTai(pos == 0 ? 1 : pos - 1);
}

void TFormTraHoatTaiSan::BtnOKClick() {
    // The built-in list is shown only without a system database and cannot be changed: nothing to write.
    if (!m_TraMacDinh && !ghiHoatTai(m_heThongFile, m_list)) {
        // The flag lets the next reject() leave; pressing the button again still retries the
        // write.
        m_ghiLoi = true;
        return;
    }
    // The base class is named on purpose: the overridden reject() calls BtnOKClick() and would
    // recurse without end. The dialog result is therefore Rejected even after a successful write.
    QDialog::reject();
}

// QDialog sends both Escape and the title bar's close box here.
void TFormTraHoatTaiSan::reject() {
    if (m_ghiLoi) {
        QDialog::reject(); // the failed write has been shown; a second close leaves
        return;
    }
    BtnOKClick();
}

} // namespace kp::input
