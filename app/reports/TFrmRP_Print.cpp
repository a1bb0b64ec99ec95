/*
 * Lets the user choose what to print and hands the answer back as a PrintChoice. The constructor
 * builds two groups, the page area and the copies, and connects them to two small handlers that
 * keep the controls consistent: radInTatCaClick enables the inputs that fit the chosen area,
 * CollatePropertiesChange swaps the two collation pictures. The print button merely accepts the
 * dialog; the caller then reads Choice(), which takes the values straight from the controls.
 * Nothing is printed or stored here.
 */
#include "app/reports/TFrmRP_Print.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kp::reports {

namespace {

// Auto-default is off so that Enter stays with btnPrint, the button made default below, instead of
// moving to whichever button has the focus.
QPushButton* nut(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The spin box itself holds the value within 1 to den, so Choice() can pass it on without a range
// check.
QSpinBox* oSo(const char* name, QWidget* parent, int den = 99999) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(1, den);
    s->setValue(1);
    return s;
}

// Two copies of three pages, stacked as they leave the printer: collated 1 2 3 1 2 3, else 1 1 2 2 3 3.
QPixmap hinhCollate(bool collated) {
    QPixmap pm(150, 60);
    // A new QPixmap has undefined contents, so it must be filled before painting; transparent lets
    // the dialog's background show through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f = p.font();
    // A size in pixels keeps the digits in proportion to the sheets, which are drawn in pixels
    // too.
    f.setPixelSize(11);
    p.setFont(f);
    const int order[2][6] = {{1, 1, 2, 2, 3, 3}, {1, 2, 3, 1, 2, 3}};
    for (int stack = 0; stack < 2; ++stack) {
        // Drawn from the back sheet to the front one, so that each nearer sheet covers part of the
        // one behind. The last sheet of the second stack starts at x = 8 + 72 + 18 = 98, y = 16
        // and ends at 130 and 58, inside the 150 by 60 picture.
        for (int k = 2; k >= 0; --k) {
            // Each row of order is cut into two stacks of three. Uncollated, the front sheet of
            // the second stack (stack 1, k 0) is order[0][3], page 2.
            const int page = order[collated ? 1 : 0][stack * 3 + k];
            const QRect r(8 + stack * 72 + k * 9, 6 + k * 5, 32, 42);
            p.setPen(QColor(80, 80, 80));
            p.setBrush(Qt::white);
            p.drawRect(r);
            p.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, QString::number(page));
        }
    }
    return pm;
}

} // namespace

TFrmRP_Print::TFrmRP_Print(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmRP_Print"));
    setWindowTitle(QStringLiteral("Xuất ra máy in"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    setFont(QFont(QStringLiteral("Tahoma")));

    auto* vung = new QGroupBox(QStringLiteral("Vùng in"), this);
    vung->setObjectName(QStringLiteral("grVungIn"));
    radInTatCa = new QRadioButton(QStringLiteral("In tất cả"), vung);
    radInTatCa->setObjectName(QStringLiteral("radInTatCa"));
    radInTrangHienTai = new QRadioButton(QStringLiteral("In trang hiện tại"), vung);
    radInTrangHienTai->setObjectName(QStringLiteral("radInTrangHienTai"));
    radInTu = new QRadioButton(QStringLiteral("In từ trang"), vung);
    radInTu->setObjectName(QStringLiteral("radInTu"));
    radInTatCa->setChecked(true);
    auto* nhom = new QButtonGroup(vung);
    // The group gives the three buttons one common signal, connected once below.
    for (QRadioButton* r : {radInTatCa, radInTrangHienTai, radInTu})
        nhom->addButton(r);
    txtTrangBD = oSo("txtTrangBD", vung);
    txtTrangKT = oSo("txtTrangKT", vung);
    CbTrangIn = new QComboBox(vung);
    CbTrangIn->setObjectName(QStringLiteral("CbTrangIn"));
    // The order of these items is a contract: Choice() returns the bare index, 0 for the whole
    // area, 1 for even pages, 2 for odd pages.
    CbTrangIn->addItems({QStringLiteral("Toàn bộ"), QStringLiteral("Chỉ trang chẵn"), QStringLiteral("Chỉ trang lẻ")});
    auto* gVung = new QGridLayout(vung);
    gVung->addWidget(radInTatCa, 0, 0, 1, 4);
    gVung->addWidget(radInTrangHienTai, 1, 0, 1, 4);
    gVung->addWidget(radInTu, 2, 0);
    gVung->addWidget(txtTrangBD, 2, 1);
    gVung->addWidget(new QLabel(QStringLiteral("đến"), vung), 2, 2, Qt::AlignCenter);
    gVung->addWidget(txtTrangKT, 2, 3);
    gVung->addWidget(new QLabel(QStringLiteral("Trang in"), vung), 3, 0);
    gVung->addWidget(CbTrangIn, 3, 1, 1, 3);

    auto* banSao = new QGroupBox(QStringLiteral("Số bản"), this);
    banSao->setObjectName(QStringLiteral("grCopies"));
    // Copies up to MaxCopies: a number past it is a slip (200 copies of a five-page report are a thousand
    // pages), and the box says its range.
    txtCopies = oSo("txtCopies", banSao, MaxCopies);
    txtCopies->setToolTip(QStringLiteral("Từ 1 đến %1 bản").arg(MaxCopies));
    chkCollate = new QCheckBox(QStringLiteral("Xếp theo bộ"), banSao);
    chkCollate->setObjectName(QStringLiteral("chkCollate"));
    imCollate = new QLabel(banSao);
    imCollate->setObjectName(QStringLiteral("imCollate"));
    imCollate->setPixmap(hinhCollate(true));
    imUnCollate = new QLabel(banSao);
    imUnCollate->setObjectName(QStringLiteral("imUnCollate"));
    imUnCollate->setPixmap(hinhCollate(false));
    auto* gBan = new QGridLayout(banSao);
    gBan->addWidget(new QLabel(QStringLiteral("Số bản in:"), banSao), 0, 0);
    gBan->addWidget(txtCopies, 0, 1);
    // Both pictures share one grid cell; CollatePropertiesChange keeps exactly one of them shown.
    gBan->addWidget(imCollate, 1, 0, 1, 2, Qt::AlignCenter);
    gBan->addWidget(imUnCollate, 1, 0, 1, 2, Qt::AlignCenter);
    gBan->addWidget(chkCollate, 2, 0, 1, 2);
    gBan->setRowStretch(3, 1);

    btnThietLap = nut("btnThietLap", QStringLiteral("&Tùy chọn"), this);
    btnPrint = nut("btnPrint", QStringLiteral("&In báo cáo"), this);
    btnPrint->setDefault(true);
    BtnHuy = nut("BtnHuy", QStringLiteral("&Hủy bỏ"), this);

    auto* hNhom = new QHBoxLayout;
    hNhom->addWidget(vung, 1);
    hNhom->addWidget(banSao);
    auto* hNut = new QHBoxLayout;
    hNut->addWidget(btnThietLap);
    hNut->addStretch(1);
    hNut->addWidget(btnPrint);
    hNut->addWidget(BtnHuy);
    auto* v = new QVBoxLayout(this);
    v->addLayout(hNhom);
    v->addLayout(hNut);

    // buttonClicked reacts to user clicks only, while toggled also follows a setChecked from code.
    // Code that selects an area itself must therefore call radInTatCaClick.
    connect(nhom, &QButtonGroup::buttonClicked, this, [this] { radInTatCaClick(); });
    connect(chkCollate, &QCheckBox::toggled, this, [this] { CollatePropertiesChange(); });
    connect(btnPrint, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnHuy, &QPushButton::clicked, this, &QDialog::reject);
    // Both handlers are run once by hand, since the initial states were set before the connections
    // existed. The size is fixed last, when the layouts are filled and sizeHint is meaningful.
    radInTatCaClick();
    CollatePropertiesChange();
    setFixedSize(sizeHint());
}

// The page range counts only for "In từ trang", and choosing even or odd pages makes no sense for
// a single current page.
void TFrmRP_Print::radInTatCaClick() {
    txtTrangBD->setEnabled(radInTu->isChecked());
    txtTrangKT->setEnabled(radInTu->isChecked());
    CbTrangIn->setEnabled(!radInTrangHienTai->isChecked());
}

void TFrmRP_Print::CollatePropertiesChange() {
    imCollate->setVisible(chkCollate->isChecked());
    imUnCollate->setVisible(!chkCollate->isChecked());
}

// All fields are filled whatever the area, including those whose control is disabled, so a reader
// checks vung first. If odd pages were picked before switching to the current page, trangIn is
// still 2.
PrintChoice TFrmRP_Print::Choice() const {
    PrintChoice c;
    c.vung = radInTrangHienTai->isChecked() ? PrintChoice::Vung::TrangHienTai
             : radInTu->isChecked()         ? PrintChoice::Vung::Tu
                                            : PrintChoice::Vung::TatCa;
    c.tuTrang = txtTrangBD->value();
    c.denTrang = txtTrangKT->value();
    c.trangIn = CbTrangIn->currentIndex();
    c.copies = txtCopies->value();
    return c;
}

} // namespace kp::reports
