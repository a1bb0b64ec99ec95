/*
 * Drives the span grid editor by typing into its X and Y tables, switching its radio buttons and
 * triggering its menu actions by name. Edits land in the working lists ArrXTam and ArrYTam, and
 * the tests compare these with the cells shown, the recorded messages and the preview drawing. A
 * cell is checked when it is edited, while duplicate axes and positions that result from several
 * edits are checked on OK. Special models and single-axis settings have to be in place before
 * open() loads and shows the editor.
 */
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"

#include "GridDialogSupport.h"

#include "platform/cad/model/Document.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace kp::input {
namespace {

using test::cellText;
using test::child;
using test::trigger;

// Holds one editor and a generated project with six X and six Y axes, 4 m apart. The table
// pointers stay null until open() has run.
class SpanGridEditor : public test::GridDialogTest {
protected:
    void open(const Model& m) {
        f.batDau(m, 1000, CaiDatTenTruc{});
        f.show();
        gx = child<QTableWidget>(&f, "GridX");
        gy = child<QTableWidget>(&f, "GridY");
    }
    // Reads the working list rather than the cells, so a test can tell an edit that took effect
    // from one that is merely displayed.
    std::vector<double> xs() const {
        std::vector<double> v;
        for (const KTrucKT& t : f.ArrXTam) v.push_back(t.ToaDo);
        return v;
    }
    // Each comparison adds 0 or 1. The document is walked anew on each call, so a count taken
    // after an edit reflects the redrawn preview.
    int count(cad::EntityKind kind) {
        int n = 0;
        cad::Document& d = f.previewDocument();
        for (int i = 0; i < d.count(); ++i) n += d.item(i).kind() == kind;
        return n;
    }

    ProjectTables p = test::generatedProject();
    TfrmSuaLuoiNhip f;
    QTableWidget* gx = nullptr;
    QTableWidget* gy = nullptr;
};

TEST_F(SpanGridEditor, DefaultsShowNumberedAndLetteredAxes) {
    open(p.model);
    ASSERT_EQ(gx->rowCount(), 6);
    ASSERT_EQ(gy->rowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(cellText(gx, r, 0), QString::number(r + 1));
        EXPECT_EQ(cellText(gx, r, 1), QString::number(4 * r));
        EXPECT_EQ(cellText(gy, r, 0), QString(QChar('A' + r)));
        EXPECT_EQ(cellText(gx, r, 2), QStringLiteral("Trục chính"));
        EXPECT_EQ(cellText(gx, r, 5), QStringLiteral("Gray"));
    }
    EXPECT_EQ(gx->horizontalHeaderItem(0)->text(), QStringLiteral("Tên trục KT"));
    // The members keep their names unless the user ticks the renaming.
    EXPECT_FALSE(f.findChild<QCheckBox*>("ChkDanhTenPhanTu")->isChecked());
    test::grabTo(&f, "TfrmSuaLuoiNhip");
}

TEST_F(SpanGridEditor, SpacingModeShowsSpacingsAndMovesLaterAxes) {
    open(p.model);
    child<QRadioButton>(&f, "RadTheoKC")->setChecked(true);
    EXPECT_EQ(gx->horizontalHeaderItem(1)->text(), QStringLiteral("Kh.cách"));
    // In spacing mode a row shows the distance to the next axis. The last axis has no next one and
    // shows 0.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(cellText(gx, r, 1), QStringLiteral("4"));
    EXPECT_EQ(cellText(gx, 5, 1), QStringLiteral("0"));
    // Widening the first bay from 4 to 5 pushes each later axis by 1, so the last one goes from 20
    // to 21 while the first stays at 0.
    gx->item(0, 1)->setText(QStringLiteral("5"));
    EXPECT_EQ(xs(), (std::vector<double>{0, 5, 9, 13, 17, 21}));
    child<QRadioButton>(&f, "RadTheoToaDo")->setChecked(true);
    EXPECT_EQ(cellText(gx, 5, 1), QStringLiteral("21"));
}

// A coordinate or spacing cell left blank is refused as blank, naming the cell and its range, and the grid
// shows the value in effect again: an axis at -3 m blanked stays at -3 m (a blank was read as 0 and moved it
// there without a word).
TEST_F(SpanGridEditor, ABlankCellIsRefusedAsBlankAndTheAxisStays) {
    open(p.model);
    gx->item(0, 1)->setText(QStringLiteral("-3"));
    ASSERT_TRUE(m_rec.messages().empty());
    const std::vector<double> before = xs();
    ASSERT_EQ(before[0], -3);
    const struct {
        bool spacing;
        const char* typed;
        std::string message;
    } cases[] = {
        {false, "", "Bạn chưa nhập Tọa độ ở hàng 1 của lưới trục X\rTọa độ ở hàng 1 của lưới trục X phải từ "
                    "-10000000 đến 10000000 m"},
        {false, "   ", "Bạn chưa nhập Tọa độ ở hàng 1 của lưới trục X\rTọa độ ở hàng 1 của lưới trục X phải từ "
                       "-10000000 đến 10000000 m"},
        {true, "", "Bạn chưa nhập Kh.cách ở hàng 1 của lưới trục X\rKh.cách ở hàng 1 của lưới trục X phải nhỏ hơn hoặc "
                   "bằng 1000 m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.spacing ? "spacing '" : "coordinate '") + c.typed + "'");
        child<QRadioButton>(&f, c.spacing ? "RadTheoKC" : "RadTheoToaDo")->setChecked(true);
        // Has to be read after the mode switch and before typing: the same cell holds the
        // coordinate -3 in one mode and the spacing 4 - (-3) = 7 in the other.
        const QString shown = cellText(gx, 0, 1);
        m_rec.clear();
        gx->item(0, 1)->setText(QString::fromUtf8(c.typed));
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(m_rec.messages()[0].text, c.message);
        EXPECT_EQ(xs(), before);
        EXPECT_EQ(cellText(gx, 0, 1), shown);
        // The cursor is put back on the refused cell, so the user can retype at once.
        EXPECT_EQ(gx->currentRow(), 0);
        EXPECT_EQ(gx->currentColumn(), 1);
    }
    // The Y grid names its own.
    child<QRadioButton>(&f, "RadTheoToaDo")->setChecked(true);
    m_rec.clear();
    gy->item(3, 1)->setText(QString());
    ASSERT_EQ(m_rec.messages().size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the first line of the
    // message and leaves the range text open. Table row 3 is called row 4 for the user.
    EXPECT_EQ(m_rec.messages()[0].text.rfind("Bạn chưa nhập Tọa độ ở hàng 4 của lưới trục Y\r", 0), 0u);
    EXPECT_EQ(cellText(gy, 3, 1), QStringLiteral("12"));
}

// A coordinate beyond 10,000 km or a spacing beyond 1,000 m is refused by its cell and the grid shows the
// values in effect; spacings each within the range that take an axis past the coordinate range are refused
// on OK by that axis.
TEST_F(SpanGridEditor, LengthsBeyondTheirRangeAreRefused) {
    open(p.model);
    const std::string range = " phải từ -10000000 đến 10000000 m";
    // 1e300 is a valid double outside the range, while 1e309 exceeds what a double can hold (about
    // 1.8e308) and so gets the invalid-input text in front of the range. For spacings, 3600 is
    // over the 1000 m limit and -5 is negative.
    const struct {
        bool spacing;
        const char* typed;
        std::string message;
    } cases[] = {
        {false, "1e300", "Tọa độ ở hàng 2 của lưới trục X" + range},
        {false, "-1.2e7", "Tọa độ ở hàng 2 của lưới trục X" + range},
        {false, "1e309", "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: Tọa độ ở hàng 2 của lưới trục X\r"
                         "Tọa độ ở hàng 2 của lưới trục X" + range},
        {true, "3600", "Kh.cách ở hàng 2 của lưới trục X phải nhỏ hơn hoặc bằng 1000 m"},
        {true, "-5", "Kh.cách ở hàng 2 của lưới trục X không được âm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        child<QRadioButton>(&f, c.spacing ? "RadTheoKC" : "RadTheoToaDo")->setChecked(true);
        m_rec.clear();
        gx->item(1, 1)->setText(QString::fromUtf8(c.typed));
        ASSERT_EQ(m_rec.messages().size(), 1u);
        EXPECT_EQ(m_rec.messages()[0].text, c.message);
        EXPECT_EQ(xs(), (std::vector<double>{0, 4, 8, 12, 16, 20}));
        // Row 1 shows 4 in both modes: the second axis stands at 4, and the third is 4 further on.
        EXPECT_EQ(cellText(gx, 1, 1), QStringLiteral("4"));
    }
    // The last axis 500 m inside the range, then 900 m from the second axis to the third: each value is
    // allowed, the last axis is not.
    child<QRadioButton>(&f, "RadTheoToaDo")->setChecked(true);
    m_rec.clear();
    gx->item(5, 1)->setText(QStringLiteral("9999500"));
    child<QRadioButton>(&f, "RadTheoKC")->setChecked(true);
    // The spacing grows from 4 to 900, which shifts the later axes by 896. The last one lands at
    // 9999500 + 896 = 10000396, just over the limit of 10000000.
    gx->item(1, 1)->setText(QStringLiteral("900"));
    EXPECT_TRUE(m_rec.messages().empty());
    child<QPushButton>(&f, "BtnOK")->click();
    ASSERT_EQ(m_rec.messages().size(), 1u);
    // The message names the axis instead of a table row, since no single cell holds a wrong value.
    EXPECT_EQ(m_rec.messages()[0].text, "Tọa độ của trục 6 của lưới trục X" + range);
    EXPECT_NE(f.result(), QDialog::Accepted);
}

// A grid standing at site coordinates (35/12 km, and an axis typed at 2,400 km) is taken as it is.
TEST_F(SpanGridEditor, AGridAtSiteCoordinatesIsTaken) {
    for (KTrucKT& t : p.model.MangTrucX) t.ToaDo += 35000;
    for (KTrucKT& t : p.model.MangTrucY) t.ToaDo += 12000;
    open(p.model);
    EXPECT_EQ(xs(), (std::vector<double>{35000, 35004, 35008, 35012, 35016, 35020}));
    m_rec.clear();
    // The axis before it stands at 12016, so the gap becomes 2387984 m. The 1000 m limit applies
    // to a typed spacing, not to the distance that results from a typed coordinate.
    gy->item(5, 1)->setText(QStringLiteral("2400000"));
    child<QPushButton>(&f, "BtnOK")->click();
    EXPECT_TRUE(m_rec.messages().empty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(f.ArrYTam.size(), 6u);
    EXPECT_EQ(f.ArrYTam.back().ToaDo, 2400000);
    EXPECT_EQ(xs().front(), 35000);
}

TEST_F(SpanGridEditor, InsertingTakesTheSmallestUnusedIdAndDeletingRemovesTheSelectedAxes) {
    p.model.MangTrucX[2].ID = 4; // IDs 1, 2, 4, 4, 5, 6 -> 3 is free
    open(p.model);
    // The new axis goes below the current row, so it becomes row 2 and the axes from x = 8 onwards
    // move down one row.
    gx->setCurrentCell(1, 0);
    trigger(&f, "nThemHangDuoiX");
    ASSERT_EQ(f.ArrXTam.size(), 7u);
    EXPECT_EQ(f.ArrXTam[2].ID, 3);
    EXPECT_EQ(f.ArrXTam[1].ID, 2); // the current row keeps its own
    EXPECT_EQ(cellText(gx, 2, 5), QStringLiteral("Gray"));

    // Delete the rows of x = 4 and x = 12 (the inserted row at 0 sits between them).
    gx->clearSelection();
    gx->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 0), true);
    gx->setRangeSelected(QTableWidgetSelectionRange(4, 0, 4, 0), true);
    // NoUpdate moves the current cell without touching the selection; a plain setCurrentCell would
    // drop the first of the two selected rows.
    gx->setCurrentCell(4, 0, QItemSelectionModel::NoUpdate);
    trigger(&f, "N21");
    // Before deletion the list was 0, 4, 0, 8, 12, 16, 20; rows 1 and 4 are gone.
    EXPECT_EQ(xs(), (std::vector<double>{0, 0, 8, 16, 20}));
    EXPECT_EQ(gx->rowCount(), 5);
}

TEST_F(SpanGridEditor, ColumnGridModeMakesAnAxisWithoutColumnsSecondaryAndNameless) {
    // An additional axis at x = 2, where the generated project has no column. It is inserted
    // between 0 and 4 to keep the list in order, with an ID not used by the other axes.
    KTrucKT extra = p.model.MangTrucX[0];
    extra.ID = 7;
    extra.ToaDo = 2;
    p.model.MangTrucX.insert(p.model.MangTrucX.begin() + 1, extra);
    open(p.model);
    child<QRadioButton>(&f, "Radtrucluoicot")->setChecked(true);
    EXPECT_TRUE(child<QCheckBox>(&f, "ChkDanhTenTruc")->isChecked());
    EXPECT_EQ(cellText(gx, 1, 2), QStringLiteral("Trục phụ"));
    EXPECT_EQ(cellText(gx, 1, 0), QString());
    // Row 2 is the second main axis because the secondary one in row 1 takes no number; the seven
    // rows therefore end at "6".
    EXPECT_EQ(cellText(gx, 2, 0), QStringLiteral("2")); // main axes numbered without gaps
    EXPECT_EQ(cellText(gx, 6, 0), QStringLiteral("6"));
}

TEST_F(SpanGridEditor, DuplicateCoordinatesAreRefusedWithTheXMessage) {
    open(p.model);
    // The two coordinates differ by only 0.0005 and still count as the same axis, so the
    // comparison works with a tolerance. Typing them raises no message; the check comes on OK.
    gx->item(1, 1)->setText(QStringLiteral("4.0005"));
    gx->item(2, 1)->setText(QStringLiteral("4"));
    child<QPushButton>(&f, "BtnOK")->click();
    ASSERT_EQ(m_rec.messages().size(), 1u);
    EXPECT_EQ(m_rec.messages()[0].text,
              "Tọa độ 4 của trục X có lưới trùng nhau\rVui lòng xóa hoặc chỉnh sửa lại");
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(SpanGridEditor, FuchsiaStoresSixAndShowsAgain) {
    open(p.model);
    gx->setCurrentCell(0, 5);
    // The colour action works on the current cell, here the colour column of the first X axis. The
    // list stores the number 6 and the table shows its name.
    trigger(&f, "TBXItem11");
    EXPECT_EQ(f.ArrXTam[0].Mau, 6);
    EXPECT_EQ(cellText(gx, 0, 5), QStringLiteral("Fuchsia"));
    child<QPushButton>(&f, "BtnOK")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The accepted list is copied into the model before the same editor is shown again, and the
    // stored number must turn back into the same colour name.
    p.model.MangTrucX = f.ArrXTam;
    f.hide();
    f.show();
    EXPECT_EQ(cellText(gx, 0, 5), QStringLiteral("Fuchsia"));
}

TEST_F(SpanGridEditor, PreviewHoldsALinePerShownAxisAndABubblePerMainAxis) {
    open(p.model);
    EXPECT_EQ(count(cad::EntityKind::Line), 24); // 12 axis lines + 12 leaders
    EXPECT_EQ(count(cad::EntityKind::Circle), 12);
    EXPECT_EQ(count(cad::EntityKind::Text), 12);
    gx->setCurrentCell(0, 3);
    // The signal is emitted by hand in place of a real double click. The current cell is set first
    // so that it agrees with the row and column passed along.
    emit gx->cellDoubleClicked(0, 3); // hide X axis "1"
    gy->setCurrentCell(0, 2);
    emit gy->cellDoubleClicked(0, 2); // Y axis "A" secondary
    // The hidden axis loses its line and its leader, the secondary one only its leader: 24 - 2 - 1
    // = 21. Both lose their bubble and name, hence 12 - 2 = 10 circles and texts.
    EXPECT_EQ(count(cad::EntityKind::Line), 21);
    EXPECT_EQ(count(cad::EntityKind::Circle), 10);
    EXPECT_EQ(count(cad::EntityKind::Text), 10);
}

TEST_F(SpanGridEditor, ASingleAxisOpeningPlacesTheCursorOnThatAxis) {
    f.Sua1luoi = true;
    // The value is used as a zero-based row: 3 puts the cursor on the fourth axis, in the Y table
    // because SuaLuoiX is false.
    f.IDLuoiSua = 3;
    f.SuaLuoiX = false;
    open(p.model);
    EXPECT_EQ(gy->currentRow(), 3);
    EXPECT_EQ(gy->currentColumn(), 1);
}

TEST_F(SpanGridEditor, CancelEmptiesTheLists) {
    open(p.model);
    child<QPushButton>(&f, "BtnHuy")->click();
    // Empty lists after cancelling leave the caller no half-edited axes to take over.
    EXPECT_TRUE(f.ArrXTam.empty());
    EXPECT_TRUE(f.ArrYTam.empty());
}

} // namespace
} // namespace kp::input
