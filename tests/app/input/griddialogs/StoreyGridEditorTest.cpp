#include "app/input/griddialogs/TfrmSualuoitang.h"

#include "app/input/grid/ApplyGrids.h"
#include "GridDialogSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kp::input {
namespace {

using test::cellText;
using test::child;
using test::trigger;

class StoreyGridEditor : public test::GridDialogTest {
protected:
    void open() {
        f = std::make_unique<TfrmSualuoitang>(p.model, nho);
        f->show();
        g = child<QTableWidget>(f.get(), "GridZ");
    }
    void set(int r, int c, const char* v) { g->item(r, c)->setText(QString::fromUtf8(v)); }
    std::vector<QString> column(int c) const {
        std::vector<QString> v;
        for (int r = 0; r < g->rowCount(); ++r) v.push_back(cellText(g, r, c));
        return v;
    }
    int nodesAt(double z) const {
        return static_cast<int>(std::count_if(p.model.MangNut.begin(), p.model.MangNut.end(),
                                              [z](const T3DPoint& n) { return std::fabs(n.z - z) < 1e-9; }));
    }

    ProjectTables p = test::generatedProject();
    TDLfrmSualuoitang nho;
    std::unique_ptr<TfrmSualuoitang> f;
    QTableWidget* g = nullptr;
};

TEST_F(StoreyGridEditor, DefaultsShowSixRowsTopFirst) {
    open();
    EXPECT_EQ(column(0), (std::vector<QString>{"Tầng 5", "Tầng 4", "Tầng 3", "Tầng 2", "Tầng 1", "Móng"}));
    EXPECT_EQ(column(1), (std::vector<QString>{"18.3", "14.7", "11.1", "7.5", "3.9", "0"}));
    EXPECT_EQ(column(2), (std::vector<QString>{"3.6", "3.6", "3.6", "3.6", "3.9", ""}));
    EXPECT_FALSE(g->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g->item(5, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(g->item(5, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(child<QCheckBox>(f.get(), "ChkDanhTenPhanTu")->isChecked());
    test::grabTo(f.get(), "TfrmSualuoitang");
}

TEST_F(StoreyGridEditor, TypingTheLowestLevelRaisesEveryLevel) {
    open();
    set(5, 1, "1.5");
    EXPECT_EQ(column(1), (std::vector<QString>{"19.8", "16.2", "12.6", "9", "5.4", "1.5"}));
}

TEST_F(StoreyGridEditor, AZeroHeightIsPutBackAndANegativeOneRefusedAtOk) {
    open();
    set(2, 2, "0");
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages()[0].text, "Chiều cao tầng không được nhỏ hơn hoặc bằng 0\rÔ nhập: Chiều cao của Tầng 3");
    EXPECT_EQ(cellText(g, 2, 2), QStringLiteral("3.6"));
    EXPECT_EQ(cellText(g, 0, 1), QStringLiteral("18.3"));

    m_rec.clear();
    set(2, 2, "-1");
    EXPECT_TRUE(m_rec.messages().empty()); // accepted in the grid
    child<QPushButton>(f.get(), "BtnOk")->click();
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages()[0].text,
              "Tọa độ tầng Tầng 3 nhỏ hơn tầng Tầng 2\r\nBạn hãy nhập lại !\rÔ nhập: Chiều cao của Tầng 3");
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 2);
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_TRUE(f->ArrZTam.empty());
}

// The refusal of a height of Tầng 3 below the level distance, in unit `dv` whose 10 mm reads `muoiMm`.
std::string chieuCaoSat(const std::string& dv, const std::string& muoiMm) {
    return "Chiều cao của Tầng 3 phải từ " + muoiMm + " đến " + (dv == "m" ? "1000" : "1000000") + " " + dv +
           "\rCác nút cách cao độ một tầng dưới " + muoiMm + " " + dv +
           " được xem là nút của tầng đó (lệnh \"Thêm tầng\" sao chép chúng cùng tầng), nên hai tầng phải cách nhau "
           "ít nhất " + muoiMm + " " + dv + ".";
}

// Heights beyond 1,000 m and levels beyond 10,000 km (in the unit shown; in millimetres no farther than the
// project file reads back), heights below the 10 mm that parts two levels, and numbers that are none, are
// refused by their cell: a height at once (the grid shows the height in effect again), a level on OK. A
// building standing at its site's level is taken.
TEST_F(StoreyGridEditor, LengthsBeyondTheirRangeAreRefusedByTheirCell) {
    const std::string loi = "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: ";
    struct Case {
        const char* name;
        double HSmm;
        int row, column;
        const char* typed;
        std::string atOnce; // the message when the cell is left; empty: none
        std::string atOk;   // the message of OK; empty: accepted
    } cases[] = {
        {"height 1e300", 1000, 2, 2, "1e300", "Chiều cao của Tầng 3 phải nhỏ hơn hoặc bằng 1000 m", ""},
        {"height 3600 m", 1000, 2, 2, "3600", "Chiều cao của Tầng 3 phải nhỏ hơn hoặc bằng 1000 m", ""},
        {"height 3600 mm", 1, 2, 2, "3600", "", ""},
        {"height 1e7 mm", 1, 2, 2, "1e7", "Chiều cao của Tầng 3 phải nhỏ hơn hoặc bằng 1000000 mm", ""},
        {"height 1e309", 1000, 2, 2, "1e309", "", loi + "Chiều cao của Tầng 3\rChiều cao của Tầng 3 phải nhỏ hơn hoặc bằng 1000 m"},
        {"height -5", 1000, 2, 2, "-5", "",
         "Tọa độ tầng Tầng 3 nhỏ hơn tầng Tầng 2\r\nBạn hãy nhập lại !\rÔ nhập: Chiều cao của Tầng 3"},
        {"lowest level 1e300", 1000, 5, 1, "1e300", "", "Tọa độ của Móng phải từ -10000000 đến 10000000 m"},
        {"lowest level -1.2e7", 1000, 5, 1, "-1.2e7", "", "Tọa độ của Móng phải từ -10000000 đến 10000000 m"},
        {"lowest level 1e309", 1000, 5, 1, "1e309", "",
         loi + "Tọa độ của Móng\rTọa độ của Móng phải từ -10000000 đến 10000000 m"},
        {"a level the heights take past the range", 1000, 5, 1, "9999999", "",
         "Tọa độ của Tầng 1 phải từ -10000000 đến 10000000 m"},
        {"a level the heights take past the range in millimetres", 1, 5, 1, "999999999", "",
         "Tọa độ của Tầng 1 phải từ -1000000000 đến 1000000000 mm"},
        {"level -990", 1000, 5, 1, "-990", "", ""},
        // A storey closer than the 10 mm within which a node lies on a level would be one level with the
        // storey below for "Thêm tầng".
        {"height 0.002 m", 1000, 2, 2, "0.002", chieuCaoSat("m", "0.01"), ""},
        {"height 0.009 m", 1000, 2, 2, "0.009", chieuCaoSat("m", "0.01"), ""},
        {"height 2 mm", 1, 2, 2, "2", chieuCaoSat("mm", "10"), ""},
        {"height 0.01 m", 1000, 2, 2, "0.01", "", ""},
        {"a site's level of 1,500 m", 1000, 5, 1, "1500", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The storeys in the unit shown: 3.6 m high storeys are 3600 mm high.
        p = test::generatedProject();
        for (KTang& t : p.model.MangTang) t.ToaDo *= 1000 / c.HSmm;
        f = std::make_unique<TfrmSualuoitang>(p.model, nho);
        f->HSmm = c.HSmm;
        f->show();
        g = child<QTableWidget>(f.get(), "GridZ");
        const QString before = cellText(g, c.row, c.column), top = cellText(g, 0, 1);
        m_rec.clear();
        set(c.row, c.column, c.typed);
        if (c.atOnce.empty()) {
            EXPECT_TRUE(m_rec.messages().empty());
        } else {
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_EQ(m_rec.messages()[0].text, c.atOnce);
            EXPECT_EQ(cellText(g, c.row, c.column), before);
            EXPECT_EQ(cellText(g, 0, 1), top);
        }
        m_rec.clear();
        child<QPushButton>(f.get(), "BtnOk")->click();
        if (c.atOk.empty() ) {
            EXPECT_TRUE(m_rec.messages().empty());
            EXPECT_EQ(f->result(), QDialog::Accepted);
        } else {
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_EQ(m_rec.messages()[0].text, c.atOk);
            EXPECT_NE(f->result(), QDialog::Accepted);
            EXPECT_TRUE(f->isVisible());
        }
    }
}

// Storeys that already stand closer than 10 mm (0 and 2 mm above the storey below, as an older project may
// hold them) are refused at OK, naming the storey, until its height is typed again; 10 mm is taken.
TEST_F(StoreyGridEditor, StoreysCloserThanTheLevelDistanceAreRefusedAtOk) {
    for (const double h : {0.002, 0.0, 0.01}) {
        SCOPED_TRACE(h);
        p = test::generatedProject();
        ASSERT_GE(p.model.MangTang.size(), 4u);
        // Tầng 3 (row 2) stands h above Tầng 2, the storeys above keep their heights.
        const double d = p.model.MangTang[2].ToaDo + h - p.model.MangTang[3].ToaDo;
        for (size_t i = 3; i < p.model.MangTang.size(); ++i) p.model.MangTang[i].ToaDo += d;
        open();
        m_rec.clear();
        child<QPushButton>(f.get(), "BtnOk")->click();
        if (h == 0.01) {
            EXPECT_TRUE(m_rec.messages().empty());
            EXPECT_EQ(f->result(), QDialog::Accepted);
            continue;
        }
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(m_rec.messages()[0].text, chieuCaoSat("m", "0.01"));
        EXPECT_NE(f->result(), QDialog::Accepted);
        EXPECT_EQ(g->currentRow(), 2);
        EXPECT_EQ(g->currentColumn(), 2);
        m_rec.clear();
        set(2, 2, "3.3");
        child<QPushButton>(f.get(), "BtnOk")->click();
        EXPECT_TRUE(m_rec.messages().empty());
        EXPECT_EQ(f->result(), QDialog::Accepted);
        ASSERT_EQ(f->ArrZTam.size(), p.model.MangTang.size());
        EXPECT_NEAR(f->ArrZTam[3].ToaDo - f->ArrZTam[2].ToaDo, 3.3, 1e-9);
    }
}

TEST_F(StoreyGridEditor, AnInsertedRowWithoutHeightStopsOk) {
    open();
    g->setCurrentCell(0, 0);
    trigger(f.get(), "N11");
    ASSERT_EQ(g->rowCount(), 7);
    EXPECT_EQ(cellText(g, 0, 3), QStringLiteral("Trục chính"));
    child<QPushButton>(f.get(), "BtnOk")->click();
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages()[0].text, "Bạn chưa nhập Chiều cao ở hàng 1\r"
                                           "Chiều cao ở hàng 1 phải nhỏ hơn hoặc bằng 1000 m");
    EXPECT_EQ(m_rec.messages()[0].caption, "Thông báo!");
}

TEST_F(StoreyGridEditor, InsertingAndDeletingKeepEachStoreysIdSoOnlyTheEditedStoreyCarriesItsNodes) {
    open();
    // A new storey on top with a height of 3.
    g->setCurrentCell(0, 0);
    trigger(f.get(), "N11");
    set(0, 0, "Mái");
    set(0, 2, "3");
    EXPECT_EQ(cellText(g, 0, 1), QStringLiteral("21.3"));
    // A row inserted below "Tầng 3" and deleted again.
    g->setCurrentCell(3, 0);
    trigger(f.get(), "nThemHangDuoi");
    ASSERT_EQ(g->rowCount(), 8);
    EXPECT_EQ(g->currentRow(), 4);
    trigger(f.get(), "N21");
    ASSERT_EQ(g->rowCount(), 7);
    // The last row cannot be deleted.
    g->setCurrentCell(6, 0);
    trigger(f.get(), "N21");
    EXPECT_EQ(g->rowCount(), 7);
    // "Tầng 5" rises by 0.4.
    set(1, 2, "4");
    child<QCheckBox>(f.get(), "ChkDichChuyenNutTheoLuoi")->setChecked(true);
    child<QPushButton>(f.get(), "BtnOk")->click();
    ASSERT_EQ(f->result(), QDialog::Accepted);
    ASSERT_EQ(f->ArrZTam.size(), 7u);
    EXPECT_EQ(f->ArrZTam[6].TenTang, "Mái");
    EXPECT_EQ(f->ArrZTam[6].ID, 7);
    EXPECT_TRUE(f->ArrZTam[6].HienThi);
    EXPECT_EQ(f->ArrZTam[5].ID, 6);
    EXPECT_DOUBLE_EQ(f->ArrZTam[5].ChieuCao, 3);
    EXPECT_DOUBLE_EQ(f->ArrZTam[4].ChieuCao, 4);
    EXPECT_TRUE(nho.ChkDichChuyenNutTheoLuoi);

    ASSERT_TRUE(ApDungLuoiTang(p.model, f->ArrZTam, f->dichChuyenNut()));
    EXPECT_EQ(nodesAt(18.7), 36);
    EXPECT_EQ(nodesAt(18.3), 0);
    for (double z : {0.0, 3.9, 7.5, 11.1, 14.7}) EXPECT_EQ(nodesAt(z), 36) << z;
}

// Enter in a cell that cannot be typed in (a derived level, the kind) leaves the dialog open with
// nothing accepted.
TEST_F(StoreyGridEditor, EnterInAReadOnlyCellDoesNotAcceptTheDialog) {
    open();
    f->activateWindow();
    for (int c : {1, 3}) {
        g->setFocus();
        g->setCurrentCell(2, c);
        QTest::keyClick(g, Qt::Key_Return);
        QTest::keyClick(g, Qt::Key_Enter);
        EXPECT_TRUE(f->isVisible()) << c;
        EXPECT_EQ(f->result(), 0) << c;
        EXPECT_TRUE(f->ArrZTam.empty()) << c;
    }
}

TEST_F(StoreyGridEditor, SamplePlanNamesComeBackAndShowAgain) {
    open();
    set(1, 4, "MB1");
    child<QPushButton>(f.get(), "BtnOk")->click();
    ASSERT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->ArrZTam[4].MBKCMau, "MB1");
    p.model.MangTang = f->ArrZTam;
    open();
    EXPECT_EQ(cellText(g, 1, 4), QStringLiteral("MB1"));
}

} // namespace
} // namespace kp::input
