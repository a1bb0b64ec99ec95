/*
 * Asks how a group should get a new representative when its present one is to be deleted or taken
 * out. HoiDaiDienMoi runs the notice first, whose three buttons close it with 0, 1 or 2, and opens
 * the list of candidates only for 0. The result is handed back as an answer; no group is changed
 * here.
 */
#include "app/input/groups/RepresentativeNotices.h"

#include "app/input/DialogConventions.h"
#include "app/input/groups/NameKey.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// The word of the element in the texts: "dầm", "cột" or "móng".
QString tu(DoiTuongDaiDien d) {
    switch (d) {
    case DoiTuongDaiDien::Dam: return QStringLiteral("dầm");
    case DoiTuongDaiDien::Cot: return QStringLiteral("cột");
    default: return QStringLiteral("móng");
    }
}

// No close button: the window has a title and nothing else.
constexpr Qt::WindowFlags kKhongDong = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

TFormThongBaoXoa::TFormThongBaoXoa(DoiTuongDaiDien doiTuong, bool xoa, const std::string& tenNhom,
                                   const std::string& daiDien, QWidget* parent)
    : QDialog(parent, kKhongDong), m_doiTuong(doiTuong) {
    const bool mong = doiTuong == DoiTuongDaiDien::Mong;
    setObjectName(mong ? "TFormThongBaoXoaMong" : "TFormThongBaoXoaThanh");
    setWindowTitle(QStringLiteral("Thông báo: Không %1 được %2 khỏi nhóm")
                       .arg(xoa ? QStringLiteral("xóa") : QStringLiteral("bỏ"), tu(doiTuong)));
    m_ghiChu = new QLabel(this);
    m_ghiChu->setObjectName("Label1");
    auto* thongBao = new QLabel(this);
    thongBao->setObjectName("Label2");
    QString hoa = tu(doiTuong);
    hoa[0] = hoa[0].toUpper();
    // The four-argument arg() fills all places in one pass, so a "%1" inside a group or member
    // name is not taken for a placeholder.
    thongBao->setText(QStringLiteral("%1 %2 là %3 đại diện của nhóm %4")
                          .arg(hoa, qs(daiDien), tu(doiTuong), qs(tenNhom)));
    thongBao->setStyleSheet(QStringLiteral("color: blue"));
    m_chonMoi = new QPushButton(QStringLiteral("Chọn %1 đại diện mới").arg(tu(doiTuong)), this);
    m_chonMoi->setObjectName("BtnChonMoi");
    m_macDinh = new QPushButton(QStringLiteral("Mặc định của chương trình"), this);
    m_macDinh->setObjectName("BtnMacDinh");
    m_dungXoa = new QPushButton(mong ? QStringLiteral("Bỏ qua móng") : QStringLiteral("Bỏ qua thanh"), this);
    m_dungXoa->setObjectName("BtnDungXoa");
    // The order of the buttons fixes the answer: 0 choose a new one, 1 program default, 2 skip.
    // Each lambda captures xuly by value, so it keeps the number of its own button.
    int xuly = 0;
    for (QPushButton* b : {m_chonMoi, m_macDinh, m_dungXoa}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press the focused one.
        b->setAutoDefault(false);
        // The filter writes to m_ghiChu, so that label has to exist before this point.
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, xuly] { chon(xuly); });
        ++xuly;
    }
    auto* nut = new QHBoxLayout;
    nut->addWidget(m_chonMoi);
    nut->addWidget(m_macDinh);
    nut->addWidget(m_dungXoa);
    auto* top = new QVBoxLayout(this);
    top->addWidget(thongBao);
    top->addWidget(m_ghiChu);
    top->addLayout(nut);
    // Ties the window to the layout's size hint: it follows the length of the explanation and
    // cannot be resized by hand.
    top->setSizeConstraint(QLayout::SetFixedSize);
    // The explanation starts with the button that receives the focus, before the mouse has touched
    // one.
    m_ghiChu->setText(giaiThich(m_chonMoi));
    m_chonMoi->setFocus();
}

// A single arg() call replaces every "%1" in the text, so the element word is passed once. A
// button that is neither of the first two gets the skip text.
QString TFormThongBaoXoa::giaiThich(QPushButton* b) const {
    const QString t = tu(m_doiTuong);
    if (b == m_chonMoi) {
        return QStringLiteral("Khi chọn chức năng này,người dùng có thể chọn %1 đại diện cho nhóm\nbằng cách chọn %1 đó "
                              "trong danh sách %1 của nhóm")
            .arg(t);
    }
    if (b == m_macDinh) {
        return QStringLiteral("Khi chọn chức năng này, chương trình sẽ tự động lấy %1 ở vị trí đầu tiên\ntrong danh "
                              "sách %1 của nhóm làm %1 đại diện cho nhóm")
            .arg(t);
    }
    return m_doiTuong == DoiTuongDaiDien::Mong ? QStringLiteral("Bỏ qua móng này") : QStringLiteral("Bỏ qua thanh này");
}

// Shows the explanation of the button under the mouse. The event is passed on to the base class,
// so the button still reacts to it. Leaving a button is not handled, so the last explanation
// stays.
bool TFormThongBaoXoa::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (auto* b = qobject_cast<QPushButton*>(watched)) m_ghiChu->setText(giaiThich(b));
    }
    return QDialog::eventFilter(watched, event);
}

// The number is stored before the dialog closes, so it is there once exec() returns. Skipping also
// ends in accept(), which lets the caller tell it from a dismissed notice.
void TFormThongBaoXoa::chon(int xuly) {
    m_xuly = xuly;
    accept();
}

TFormChonDaiDien::TFormChonDaiDien(DoiTuongDaiDien doiTuong, const std::vector<std::string>& list,
                                   const std::string& daiDien, QWidget* parent)
    : QDialog(parent, kKhongDong) {
    const bool mong = doiTuong == DoiTuongDaiDien::Mong;
    setObjectName(mong ? "TFormChonMongDaiDien" : "TFormChonDamDaiDien");
    setWindowTitle(QStringLiteral("Chọn %1 đại diện cho nhóm").arg(tu(doiTuong)));
    m_list = new QListWidget(this);
    m_list->setObjectName(mong ? "LstMong" : "LstDam");
    const std::u16string k = nameKey(daiDien);
    for (const std::string& e : list) {
        // The present representative is left out, whatever its letter case, since it is the one
        // being replaced.
        if (nameKey(e) != k) m_list->addItem(qs(e));
    }
    // With a row preselected, OK works at once; an empty list keeps current row -1.
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    auto* ok = new QPushButton(QStringLiteral("Đồ&ng ý"), this);
    ok->setObjectName("Bt_DongY");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormChonDaiDien::Bt_DongYClick);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TFormChonDaiDien::Bt_DongYClick);
    auto* top = new QVBoxLayout(this);
    top->addWidget(m_list);
    auto* nut = new QHBoxLayout;
    nut->addStretch(1);
    nut->addWidget(ok);
    top->addLayout(nut);
}

// Gives an empty string when no row is current.
std::string TFormChonDaiDien::chon() const {
    return m_list->currentRow() >= 0 ? m_list->currentItem()->text().toStdString() : std::string();
}

// Serves both the button and a double click; without a current row the dialog stays open.
void TFormChonDaiDien::Bt_DongYClick() {
    if (m_list->currentRow() >= 0) accept();
}

TraLoiDaiDien HoiDaiDienMoi(DoiTuongDaiDien doiTuong, bool xoa, const std::string& tenNhom,
                            const std::string& daiDien, const std::vector<std::string>& list, QWidget* parent) {
    TFormThongBaoXoa notice(doiTuong, xoa, tenNhom, daiDien, parent);
    // Escape still rejects a dialog that has no close button, and the caller then gets a
    // value-initialised answer.
    if (notice.exec() != QDialog::Accepted) return {};
    TraLoiDaiDien answer{notice.Xuly(), {}};
    if (answer.Xuly != 0) return answer;
    // When dauTienKhacDaiDien finds no name there is nothing to choose from, so the answer becomes
    // 2, as if the skip button had been pressed.
    if (dauTienKhacDaiDien(list, daiDien).empty()) return {2, {}};
    TFormChonDaiDien chooser(doiTuong, list, daiDien, parent);
    // Dismissing the chooser leaves Xuly at 0 with chon empty, a combination callers have to
    // expect.
    if (chooser.exec() == QDialog::Accepted) answer.chon = chooser.chon();
    return answer;
}

} // namespace kp::input
