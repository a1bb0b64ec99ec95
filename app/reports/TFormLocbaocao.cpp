/*
 * Builds the filter dialog and, on OK, turns its ticks into rows of a result table. The
 * constructor creates the controls and wires them; showEvent and a click on either report item go
 * through RadchonbaocaoClick, which greys out the boxes of the other report. Bt_DongYClick first
 * copies the ticks into the public fields and then, for beams, works on the database named by
 * m_workingDatabase. That work runs in a fixed order: check that the source can be read, copy the
 * table, empty it, insert the wanted rows, commit.
 */
#include "app/reports/TFormLocbaocao.h"
#include "shared/util/ThongBao.h"

#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/db/Transaction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <exception>

namespace kp::reports {

namespace {

// The label literals are UTF-8 bytes, hence fromUtf8. The parent owns the box, so nothing here
// deletes it.
QCheckBox* hopLoc(const char* name, const char* text, QWidget* parent) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(name);
    return c;
}

QPushButton* nutLoc(const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The widget pointers have no initial values in the class, so the ones the handlers use must be
// assigned here before a handler can run.
TFormLocbaocao::TFormLocbaocao(std::string workingDatabase, QWidget* parent)
    : QDialog(parent), m_workingDatabase(std::move(workingDatabase)) {
    setObjectName("FormLocbaocao");
    setWindowTitle(QStringLiteral("Lọc báo cáo thiết kế"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma")));

    auto* chon = new QGroupBox(QStringLiteral("Chọn báo cáo cần lọc"), this);
    chon->setObjectName("Radchonbaocao");
    m_dam = new QRadioButton(QStringLiteral("Báo cáo thiết kế dầm"), chon);
    m_dam->setObjectName("Radchonbaocao0");
    m_cot = new QRadioButton(QStringLiteral("Báo cáo thiết kế cột"), chon);
    m_cot->setObjectName("Radchonbaocao1");
    m_dam->setChecked(true);
    auto* nhom = new QButtonGroup(chon);
    nhom->addButton(m_dam, 0);
    nhom->addButton(m_cot, 1);
    auto* chonLayout = new QHBoxLayout(chon);
    chonLayout->addWidget(m_dam);
    chonLayout->addWidget(m_cot);
    // idClicked comes from a user's click and not from setChecked, so code that switches the
    // report itself has to call RadchonbaocaoClick afterwards.
    connect(nhom, &QButtonGroup::idClicked, this, [this] { RadchonbaocaoClick(); });

    auto* dieuKien = new QGroupBox(QStringLiteral("Điều kiện lọc báo cáo"), this);
    dieuKien->setObjectName("GroupBox1");
    m_cotDon = hopLoc("ChkkqCotdon", "Cốt đơn", dieuKien);
    m_cotKep = hopLoc("ChkKqCotkep", "Cốt kép", dieuKien);
    m_cauTao = hopLoc("ChkkqCautao", "Kết quả TK là cấu tạo", dieuKien);
    m_dat = hopLoc("ChkkqDat", "Kết quả TK là Đạt", dieuKien);
    m_x = hopLoc("ChkkqX", "Kết quả TK là X", dieuKien);
    m_phaHoai = hopLoc("ChkkqPhahoai", "Kết quả TK là Phá hoại", dieuKien);
    m_cotDon->setChecked(true);
    m_cotKep->setChecked(true);
    auto* grid = new QGridLayout(dieuKien);
    grid->addWidget(m_cotDon, 0, 0);
    grid->addWidget(m_cotKep, 1, 0);
    grid->addWidget(m_cauTao, 0, 1);
    grid->addWidget(m_dat, 1, 1);
    grid->addWidget(m_x, 2, 1);
    grid->addWidget(m_phaHoai, 3, 1);

    auto* dongY = nutLoc("Bt_DongY", "Xem báo cáo \n của chương \n trình", this);
    auto* excel = nutLoc("BitBtn1", "Xem báo cáo \n dạng Excel", this);
    auto* huy = nutLoc("Bt_Huybo", "&Hủy bỏ", this);
    auto* troGiup = nutLoc("Bt_TroGiup", "&Trợ giúp", this);
    connect(dongY, &QPushButton::clicked, this, [this] { Bt_DongYClick(); });
    // Cancel leaves the public fields alone: they still hold the choices of the last OK.
    connect(huy, &QPushButton::clicked, this, &QDialog::reject);
    // "Xem báo cáo dạng Excel" and "Trợ giúp" have no action in this dialog.
    auto* nutLayout = new QVBoxLayout;
    for (QPushButton* b : {dongY, excel, huy, troGiup})
        nutLayout->addWidget(b);
    nutLayout->addStretch();

    auto* trai = new QVBoxLayout;
    trai->addWidget(chon);
    trai->addWidget(dieuKien);
    auto* all = new QHBoxLayout(this);
    all->addLayout(trai, 1);
    all->addLayout(nutLayout);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

// Sets the enabled state on each show, because the setChecked in the constructor ran before any
// handler was connected.
void TFormLocbaocao::showEvent(QShowEvent* e) {
    RadchonbaocaoClick();
    QDialog::showEvent(e);
}

// Disabling a box does not clear its tick, so switching to the other report and back brings the
// earlier conditions back.
void TFormLocbaocao::RadchonbaocaoClick() {
    const bool dam = m_dam->isChecked();
    m_cotDon->setEnabled(dam);
    m_cotKep->setEnabled(dam);
    for (QCheckBox* c : {m_cauTao, m_dat, m_x, m_phaHoai})
        c->setEnabled(!dam);
}

// Only the fields of the chosen report are refreshed; those of the other keep their values from an
// earlier OK, so a reader must look at RadDam or RadCot first.
void TFormLocbaocao::Bt_DongYClick() {
    if (m_dam->isChecked()) {
        RadDam = true;
        RadCot = false;
        ChkCotdon = m_cotDon->isChecked();
        ChkCotKep = m_cotKep->isChecked();
    } else {
        RadDam = false;
        RadCot = true;
        ChkCautao = m_cauTao->isChecked();
        ChkDat = m_dat->isChecked();
        ChkX = m_x->isChecked();
        ChkPhahoai = m_phaHoai->isChecked();
    }
    if (!RadDam)
        return;
    // With no kind ticked the filter would be empty, so the user is asked to choose before the
    // database is opened. The fields above have already been updated by then.
    if (!ChkCotdon && !ChkCotKep) {
        ui::notifier().information(kThongBao, "Bạn hãy chọn điều kiện cần lọc kết quả thép dầm");
        return;
    }
    // The copy takes the results' columns; the rows of each kind follow in the order the run wrote them.
    // One transaction: a failure leaves the previous filter result.
    try {
        auto c = db::Connection::open(m_workingDatabase);
        // Results that cannot be read are named with the database's reason; the previous filter stays.
        {
            // LIMIT 0 and a prepare without a step make this a pure check: SQLite resolves the
            // table name but reads no row.
            sqlite3_stmt* st = nullptr;
            const bool readable =
                sqlite3_prepare_v2(c->handle(), "SELECT * FROM Bangkqthepdam LIMIT 0", -1, &st, nullptr) == SQLITE_OK;
            // The message belongs to the connection and later calls can overwrite it, so it is
            // turned into a string before the finalize. After a failed prepare st is null, which
            // sqlite3_finalize accepts.
            const std::string reason = readable ? std::string() : db::engineTextVi(sqlite3_errmsg(c->handle()));
            sqlite3_finalize(st);
            if (!readable) {
                ui::notifier().warning(kThongBao, "Không đọc được bảng Bangkqthepdam: " + reason);
                return;
            }
        }
        // Declared after the connection, so it is destroyed before it. An early return or an
        // exception below leaves without reaching the commit.
        db::Transaction t(*c);
        if (!db::CopyTableAs("Banglockqdam", "Bangkqthepdam", c.get()))
            return;
        // Emptied so that the table ends up with just the rows inserted below, whatever the copy
        // brought along.
        c->execute("DELETE FROM Banglockqdam");
        // SELECT * fills columns by position, which works because the target was just made from
        // the same table. With both kinds ticked and source rows 1 single, 2 double, 3 single, the
        // result is 1, 3, 2.
        const char* insert = "INSERT INTO Banglockqdam SELECT * FROM Bangkqthepdam WHERE Ghichu = ? ORDER BY rowid";
        if (ChkCotdon)
            c->execute(insert, {std::string("CỐT ĐƠN")});
        if (ChkCotKep)
            c->execute(insert, {std::string("CỐT KÉP")});
        t.commit();
    } catch (const std::exception&) {
        // The database layer has shown what failed; the dialog stays open.
    }
}

} // namespace kp::reports
