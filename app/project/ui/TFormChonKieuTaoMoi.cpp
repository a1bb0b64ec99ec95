/*
 * Builds the small modal form on which the user picks the source of a new project's settings and
 * leaves the answer in two public fields. The constructor creates the widgets and connects each
 * button. Showing the form swaps the placeholder label for the real note, and an event filter on
 * the buttons refreshes their hints. The two choice buttons fill the fields first and then accept,
 * while leaving by Thoát rejects and writes nothing. A caller therefore checks the dialog result,
 * then ChonFile, and only then TenFileBatDau.
 */
#include "app/project/ui/TFormChonKieuTaoMoi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp {

const char* const TFormChonKieuTaoMoi::kGhiChu =
    "Để lấy các thông số đã có trong một tệp công trình Kelvane cho\ncông trình mới, bạn hãy bấm chọn Từ tệp .tzk !";
// The one-line wording is set in the constructor; the two-line wording below replaces it once the
// mouse moves over the button.
const char* const TFormChonKieuTaoMoi::kGoiYMacDinh =
    "Khi chọn chế độ này, chương trình sẽ tạo mới công trình với thông số mặc định của chương trình";
const char* const TFormChonKieuTaoMoi::kGoiYMacDinhKhiDiChuot =
    "Khi chọn chế độ này, chương trình sẽ tạo mới công trình\n với thông số mặc định của chương trình";
const char* const TFormChonKieuTaoMoi::kGoiYTuTep =
    "Khi chọn chế độ này chương trình sẽ lấy các thông số\ntính toán cho công trình mới trong tệp Kelvane mà bạn đã "
    "chọn";

TFormChonKieuTaoMoi::TFormChonKieuTaoMoi(QWidget* parent, ChonTep chonTep)
    : QDialog(parent), m_chonTep(std::move(chonTep)) {
    setObjectName("TFormChonKieuTaoMoi");
    setWindowTitle(QStringLiteral("Lựa chọn khởi tạo công trình mới"));
    // Title bar without system menu or close button, so the user leaves through Thoát or the Esc
    // key.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    auto* box = new QGroupBox(this);
    box->setObjectName("GroupBox1");
    box->setMinimumSize(357, 91);
    m_label = new QLabel(QStringLiteral("LabGhiChu"), box);
    m_label->setObjectName("Label1");
    m_tuTep = new QPushButton(QStringLiteral("Từ tệp .TZK"), box);
    m_tuTep->setObjectName("BtnTuTepZRM");
    m_macDinh = new QPushButton(QStringLiteral("Mặc định"), box);
    m_macDinh->setObjectName("BtnMacDinh");
    m_macDinh->setToolTip(QString::fromUtf8(kGoiYMacDinh));
    m_thoat = new QPushButton(QStringLiteral("Thoát"), box);
    m_thoat->setObjectName("BtnThoat");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_tuTep, m_macDinh, m_thoat}) {
        b->setFixedSize(97, 25);
        // Enter must not trigger a button by itself; a choice is made by a click or with Space on
        // the focused button.
        b->setAutoDefault(false);
        b->setMouseTracking(true); // the hints are set when the mouse moves over a button
        b->installEventFilter(this);
        buttons->addWidget(b);
    }
    auto* inBox = new QVBoxLayout(box);
    inBox->addWidget(m_label);
    inBox->addLayout(buttons);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(5, 5, 5, 5);
    top->addWidget(box);
    // Ties the dialog's size to its content, so it follows the label when showEvent puts in the
    // longer text.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_tuTep, &QPushButton::clicked, this, &TFormChonKieuTaoMoi::BtnTuTepZRMClick);
    connect(m_macDinh, &QPushButton::clicked, this, &TFormChonKieuTaoMoi::BtnMacDinhClick);
    connect(m_thoat, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormChonKieuTaoMoi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_label->setText(QString::fromUtf8(kGhiChu));
    // Runs at every show, so the file button has the focus again each time the form is opened.
    m_tuTep->setFocus();
}

bool TFormChonKieuTaoMoi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_macDinh) m_macDinh->setToolTip(QString::fromUtf8(kGoiYMacDinhKhiDiChuot));
        if (watched == m_tuTep) m_tuTep->setToolTip(QString::fromUtf8(kGoiYTuTep));
    }
    // The move is only observed: passing it to the base class lets the button go on handling it.
    return QDialog::eventFilter(watched, event);
}

void TFormChonKieuTaoMoi::BtnMacDinhClick() {
    // TenFileBatDau is left as it is, so its content counts only while ChonFile is true.
    ChonFile = false;
    accept();
}

void TFormChonKieuTaoMoi::BtnTuTepZRMClick() {
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    const std::string title = "Lựa chọn file cần lấy thông số";
    const std::string filter = "Tệp tin ZRM (*.tzk)";
    std::string chosen;
    if (m_chonTep) {
        chosen = m_chonTep(folder, title, filter);
    } else {
        chosen = QFileDialog::getOpenFileName(this, QString::fromStdString(title), QString::fromStdString(folder),
                                              QString::fromStdString(filter))
                     .toStdString();
    }
    // Cancelling also leaves ChonFile and TenFileBatDau as they were.
    if (chosen.empty()) return; // the chooser stays open
    // Both fields are set before accept(), because code waiting for the dialog may read them as
    // soon as it closes.
    ChonFile = true;
    TenFileBatDau = chosen;
    accept();
}

} // namespace kp
