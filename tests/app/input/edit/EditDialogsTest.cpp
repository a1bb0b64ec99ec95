// The model-editing dialogs and commands under the offscreen platform: controls found by objectName,
// messages through the recording notifier, saves read back with the sqlite3 shell.

#include "app/input/edit/DichChuyenSaoChep.h"
#include "app/input/edit/EditCommands.h"
#include "app/input/edit/SnapSlabDialogs.h"
#include "app/input/edit/SplitMoveCopyDialogs.h"
#include "app/input/edit/StoreyDialogs.h"
#include "app/input/edit/SupportDialogs.h"
#include "app/input/edit/TFormChonThongSoKhiThemThanh.h"
#include "app/input/edit/ThemXoaTang.h"
#include "app/view/KeThuaTam.h"
#include "tests/app/input/InputTestSupport.h"
#include "tests/app/input/edit/EditModel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>
#include <cstdio>

namespace kp::input::test {
namespace {

// Fixture with two ways of testing: a dialog built directly on a local Model, or a Lenh... command
// run on project.model through ctx(). A command opens its dialog and returns after it has closed,
// so onModal must be given its handler before the command is called; the handler fills the boxes
// and clicks. Refusals are read from m_rec, remembered values from nho.
class EditDialogs : public InputTest {
protected:
    // The tests read the outcome back from project and nho after the command, so the context has
    // to refer to these members and not to copies of them. One context can therefore serve several
    // commands in a row.
    EditContext ctx() { return EditContext{project, nho, snap, nullptr, nullptr}; }
    TSnap snap;
};

// ---- storeys -----------------------------------------------------------------------------------------

TEST_F(EditDialogs, TheInsertionDialogOpensAsTheStoreysAndThePlanSay) {
    // Four levels, with the name of the one at 7.2 cleared below, so that its entry in the
    // position list has to fall back on the level.
    Model m = khungMau({0, 3.6, 7.2, 10.8});
    m.MangTang[2].TenTang.clear();
    // The 2 is the position in MangTang of the storey shown in plan. The list runs from the top
    // down, so with four storeys position 2 becomes entry 4 - 1 - 2 = 1.
    TFormThemTang f(m, 1000, 2, nullptr);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Thêm tầng"));
    // The suggested name is "Tầng 4" because the frame already reaches "Tầng 3".
    EXPECT_EQ(child<QLineEdit>(&f, "TxtTenTang")->text(), QString::fromUtf8("Tầng 4"));
    EXPECT_EQ(child<QLineEdit>(&f, "TxtChieuCao")->text(), "3.600");
    EXPECT_EQ(child<QLineEdit>(&f, "TxtSoLuong")->text(), "1");
    EXPECT_TRUE(child<QRadioButton>(&f, "RadTang")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&f, "RadNone")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&f, "Cmd_TuyChon")->isEnabled());
    auto* viTri = child<QComboBox>(&f, "CbViTri");
    ASSERT_EQ(viTri->count(), 4);
    EXPECT_EQ(viTri->itemText(0), QString::fromUtf8("Tầng 3"));
    EXPECT_EQ(viTri->itemText(1), QString::fromUtf8("(Tầng tọa độ:7.2)"));
    EXPECT_EQ(viTri->currentIndex(), 1); // the storey of the plan view
    EXPECT_EQ(child<QComboBox>(&f, "CbLayTheo")->currentIndex(), 1);
    // With -1 no storey is given by a plan view, and the list opens on entry 0, the highest
    // storey.
    TFormThemTang khongMatBang(m, 1000, -1, nullptr);
    EXPECT_EQ(child<QComboBox>(&khongMatBang, "CbViTri")->currentIndex(), 0);
}

// One dialog is taken through three refusals: empty name, zero height, zero count. Each box is put
// right before the next one is spoiled, so each message can come from one cause, and the last
// accept shows that earlier refusals leave the dialog usable.
TEST_F(EditDialogs, TheInsertionRefusesWhatItCannotDoAndSaysWhy) {
    Model m = khungMau({0, 3.6, 7.2});
    // Taken before the dialog exists, to show that the refusals add no nodes.
    const std::size_t soNut = m.MangNut.size();
    TFormThemTang f(m, 1000, -1, nullptr);
    // The dialog must be shown first: a window that was never shown reports isVisible() as false,
    // and the checks that a refusal keeps it open would fail.
    f.show();
    typeInto(child<QLineEdit>(&f, "TxtTenTang"), "");
    f.accept();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(m_rec.count(ThongBaoChuaDatTenTang), 1);
    EXPECT_TRUE(focused(child<QLineEdit>(&f, "TxtTenTang")));
    typeInto(child<QLineEdit>(&f, "TxtTenTang"), "Mái");
    typeInto(child<QLineEdit>(&f, "TxtChieuCao"), "0");
    f.accept();
    EXPECT_EQ(m_rec.count(ThongBaoChieuCaoTang), 1);
    typeInto(child<QLineEdit>(&f, "TxtChieuCao"), "3");
    typeInto(child<QLineEdit>(&f, "TxtSoLuong"), "0");
    f.accept();
    EXPECT_EQ(m_rec.count(ThongBaoSoLuongTang), 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(m.MangNut.size(), soNut);
    typeInto(child<QLineEdit>(&f, "TxtSoLuong"), "1");
    f.accept();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(m.MangTang.size(), 4u);
    EXPECT_EQ(m.MangTang[3].TenTang, "Mái");
    // No plan view is given, so the insertion is at the highest storey: 7.2 + 3 = 10.2, appended
    // as the fourth storey. The sum is floating point, hence the tolerance.
    EXPECT_NEAR(m.MangTang[3].ToaDo, 10.2, 1e-9);
}

TEST_F(EditDialogs, TheNameBoxDropsTheFilteredCharacters) {
    Model m = khungMau({0, 3.6});
    TFormThemTang f(m, 1000, -1, nullptr);
    f.show();
    // The brackets, "!" and "@" go, while the digit and the accented letter stay: a filter that
    // kept plain ASCII letters alone would fail here.
    typeInto(child<QLineEdit>(&f, "TxtTenTang"), "T(1)!@Mái");
    EXPECT_EQ(child<QLineEdit>(&f, "TxtTenTang")->text(), QString::fromUtf8("T1Mái"));
}

// Clearing ChkNut disables a box of its own group and leaves ChkTietDien, which belongs to another
// one, enabled. Ticking it again brings its group back.
TEST_F(EditDialogs, TheOptionsMasterBoxesEnableTheirGroups) {
    TFormTuyChonThemTang f;
    auto* nut = child<QCheckBox>(&f, "ChkNut");
    nut->setChecked(false);
    EXPECT_FALSE(child<QCheckBox>(&f, "ChkLKCung")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(&f, "ChkTietDien")->isEnabled());
    nut->setChecked(true);
    EXPECT_TRUE(child<QCheckBox>(&f, "ChkChuyenViNut")->isEnabled());
}

TEST_F(EditDialogs, TheDeletionRefusesTheLowestStorey) {
    // Three storeys listed from the top down: row 0 is 7.2, row 1 is 3.6 and row 2 is 0. Row 2 is
    // refused with the model untouched, then row 1 is deleted in the same dialog and two storeys
    // remain.
    Model m = khungMau({0, 3.6, 7.2});
    TFormXoaTang f(m, 1000, -1, nullptr);
    f.show();
    auto* list = child<QListWidget>(&f, "LstTang");
    ASSERT_EQ(list->count(), 3);
    list->setCurrentRow(2); // the lowest storey
    f.accept();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(m_rec.count(ThongBaoXoaTangThapNhat), 1);
    EXPECT_EQ(m.MangTang.size(), 3u);
    list->setCurrentRow(1);
    f.accept();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(m.MangTang.size(), 2u);
}

// ---- splitting, moving, copying ------------------------------------------------------------------------

TEST_F(EditDialogs, TheSplitNeedsTwoPiecesAndRemembersWhatItRan) {
    // A single selected member, 6 m long along X, so the number of members afterwards is the
    // number of pieces.
    Model m;
    m.DsTruongHopTai.resize(1);
    themThanh(m, themNut(m, 0, 0, 0), themNut(m, 6, 0, 0), 1);
    m.MangThanh[0].select = true;
    // The remembered values live outside the dialogs. The three dialogs of this test share r,
    // which is how a later one opens on what an earlier one ran.
    TDLFormChiaCatThanh r;
    TFormChiaCatThanh f(m, 1000, r, nullptr);
    f.show();
    EXPECT_TRUE(child<QRadioButton>(&f, "Rd_DoanChia")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&f, "Rd_ChiaCatLuoi")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(&f, "TxtSoDoan")->text(), "2");
    typeInto(child<QLineEdit>(&f, "TxtSoDoan"), "1");
    f.accept();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(m_rec.count(ThongBaoSoDoanChia), 1);
    // The box holds 1 but r still has 2: a refused count is not remembered.
    EXPECT_EQ(r.TxtSoDoan, 2);
    typeInto(child<QLineEdit>(&f, "TxtSoDoan"), "4");
    f.accept();
    EXPECT_FALSE(f.isVisible());
    // The original member counts among the pieces: one member split in 4 leaves 4 members, not 5.
    EXPECT_EQ(m.MangThanh.size(), 4u);
    EXPECT_EQ(r.TxtSoDoan, 4);
    EXPECT_TRUE(r.Rd_DoanChia);

    TFormChiaCatThanh g(m, 1000, r, nullptr);
    EXPECT_EQ(child<QLineEdit>(&g, "TxtSoDoan")->text(), "4");
    // The choice of mode is remembered on accept as well, so the next dialog opens on
    // Rd_ChiaCatGiao instead of the piece count.
    child<QRadioButton>(&g, "Rd_ChiaCatGiao")->setChecked(true);
    g.accept();
    EXPECT_FALSE(r.Rd_DoanChia);
    TFormChiaCatThanh h(m, 1000, r, nullptr);
    EXPECT_TRUE(child<QRadioButton>(&h, "Rd_ChiaCatGiao")->isChecked());
}

// A storey height and a move beyond 1,000 m (in the project's unit) are refused by their box with the range.
TEST_F(EditDialogs, LengthsBeyondTheirRangeAreRefusedByTheirBox) {
    Model m = khungMau({0, 3.6, 7.2});
    // Copy of the model before the cases run. The cases share m, so its sizes must still match
    // after each refusal.
    const Model truoc = m;
    TDLFormDichChuyenNut nhoDich;
    const struct {
        const char* name;
        // Millimetres in one project unit: 1000 for metres, 1 for millimetres. The limit of 1000 m
        // is therefore written as 1000 m in the first case and as 1000000 mm at scale 1, where 2e6
        // is beyond it.
        double HSmm;
        bool move;
        const char* box;
        const char* typed;
        std::string message;
    } cases[] = {
        {"height 1e300", 1000, false, "TxtChieuCao", "1e300", "Chiều cao phải nhỏ hơn hoặc bằng 1000 m"},
        {"height 3600 m", 1000, false, "TxtChieuCao", "3600", "Chiều cao phải nhỏ hơn hoặc bằng 1000 m"},
        {"height 1e309", 1000, false, "TxtChieuCao", "1e309", "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!"},
        {"height 2e6 mm", 1, false, "TxtChieuCao", "2e6", "Chiều cao phải nhỏ hơn hoặc bằng 1000000 mm"},
        {"move 1e300", 1000, true, "TxtX", "1e300", "Phương X phải từ -1000 đến 1000 m"},
        {"move -3600", 1000, true, "TxtZ", "-3600", "Phương Z phải từ -1000 đến 1000 m"},
        {"move 1e309", 1000, true, "TxtY", "1e309", "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!"},
    };
    // 1e300 is a valid double and is refused by the range, but 1e309 is beyond the largest double
    // (about 1.8e308), so it gets the message for a faulty value instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> d;
        if (c.move) d = std::make_unique<TFormDichChuyenNut>(m, nhoDich, nullptr, c.HSmm);
        else d = std::make_unique<TFormThemTang>(m, c.HSmm, -1, nullptr);
        d->show();
        // QLineEdit::setText puts the text in even where a validator would stop the same
        // characters from being typed, so the check made on accept is what gets tested.
        child<QLineEdit>(d.get(), c.box)->setText(QString::fromUtf8(c.typed));
        // Cleared for each case so that the size of 1 below counts the messages of this accept
        // alone.
        m_rec.clear();
        d->accept();
        ASSERT_EQ(m_rec.messages().size(), 1u);
        // Just the start is compared, because the message may go on after the expected words, as
        // the faulty value message does with the name of its box.
        EXPECT_EQ(m_rec.messages()[0].text.substr(0, c.message.size()), c.message);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(focused(child<QLineEdit>(d.get(), c.box)));
        EXPECT_EQ(m.MangNut.size(), truoc.MangNut.size());
        EXPECT_EQ(m.MangTang.size(), truoc.MangTang.size());
    }
}

TEST_F(EditDialogs, AZeroMoveClosesWithCancelAndKeepsTheSelection) {
    // The node is selected once for both parts of the test. The second command relies on the first
    // one leaving it selected.
    project.model.MangNut[4].select = true;
    onModal("TFormDichChuyenNut", [](QDialog* d) {
        EXPECT_EQ(child<QLineEdit>(d, "TxtX")->text(), "0.000");
        click(d, "Bt_DongY");
    });
    auto c = ctx();
    // The dialog was confirmed with its zero vector, yet the command returns false: nothing moved,
    // so the project is not marked as changed.
    EXPECT_FALSE(LenhDichChuyenNut(c));
    EXPECT_TRUE(project.model.MangNut[4].select);
    EXPECT_FALSE(project.CongTrinhThayDoi);

    onModal("TFormDichChuyenNut", [](QDialog* d) {
        typeInto(child<QLineEdit>(d, "TxtZ"), "-0.5");
        click(d, "Bt_DongY");
    });
    // The node is a slab corner: the panel that leaves its level is named and the move is kept on "Có".
    ui::RecordingNotifier coGiu;
    // Takes over from the fixture's notifier until the end of the test, so the question raised by
    // the move gets the scripted answer. The answer has to be scripted before the command runs.
    ui::ScopedNotifier giu(coGiu);
    coGiu.scriptAnswer(ui::Answer::Yes);
    EXPECT_TRUE(LenhDichChuyenNut(c));
    // A move that is done clears the selection, unlike the zero move above.
    EXPECT_FALSE(project.model.MangNut[4].select);
    EXPECT_DOUBLE_EQ(project.model.MangNut[4].z, 3.0);
    EXPECT_DOUBLE_EQ(nho.DLFormDichChuyenNut.TxtZ, -0.5);
    EXPECT_TRUE(project.CongTrinhThayDoi);
}

// A floor of 2 x 2 bays of 6 x 4 m on columns (x 0, 6, 12; y 0, 4, 8; level 3.6 m), four loaded panels
// (TINHTAI 1, 1.5, 2 and 2.5 T/m², HOATTAI1 2 T/m²): "Dịch chuyển nút" carrying the middle node 5 m along Y, past the axis
// beyond it, folds the two panels on that axis over their neighbours. The command asks as the grid editors
// ask, naming the storey with its slab load before the move and after the rebuild in each case that
// changes (what the rebuilt panels carry); "Không" leaves the model exactly as it was, "Có" keeps the move.
TEST_F(EditDialogs, ANodeMovedOverItsNeighbourAsksWithTheLoad) {
    // Builds a fresh floor for each answer, so the second run does not start from what the first
    // one left.
    auto san = [] {
        Model m;
        m.DsTruongHopTai.resize(2);
        m.DsTruongHopTai[0].Tentai = "TINHTAI";
        m.DsTruongHopTai[1].Tentai = "HOATTAI1";
        // Node names indexed by level k, row j along Y and column i along X. The members and
        // panels below use this table to find their ends and corners.
        int nut[2][3][3];
        for (int k = 0; k < 2; ++k) {
            KTang t;
            t.ID = k + 1;
            t.TenTang = k == 0 ? "Base" : "Tầng 1";
            t.ToaDo = 3.6 * k;
            t.ChieuCao = 3.6 * k;
            t.HienThi = t.TrucChinh = true;
            m.MangTang.push_back(t);
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) nut[k][j][i] = test::themNut(m, 6.0 * i, 4.0 * j, 3.6 * k);
        }
        // Nine columns from level 0 to 3.6, and on the upper level six beams along X and six along
        // Y: 21 members. The tests on i and j stop the beams at the last column and row.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                test::themThanh(m, nut[0][j][i], nut[1][j][i], 3);
                if (i < 2) test::themThanh(m, nut[1][j][i], nut[1][j][i + 1], 1);
                if (j < 2) test::themThanh(m, nut[1][j][i], nut[1][j + 1][i], 2);
            }
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                TShell p;
                p.Ten = ++m.DemTam;
                p.kieusan = 1;
                p.TD = "S10";
                // The corners go round the panel in order. DinhOffSet must list the same corners
                // in the same order, with x and y in millimetres while the nodes are in metres.
                p.DinhSan = {nut[1][j][i], nut[1][j][i + 1], nut[1][j + 1][i + 1], nut[1][j + 1][i]};
                const double x = 6000.0 * i, y = 4000.0 * j;
                p.DinhOffSet = {{x, y, 0}, {x + 6000, y, 0}, {x + 6000, y + 4000, 0}, {x, y + 4000, 0}};
                p.TamShell = {x + 3000, y + 2000, 3.6};
                // Loads per panel, one entry for each load case, negative downwards. Ten runs from
                // 1 to 4, giving -1, -1.5, -2 and -2.5. Over panels of 24 m² the first case totals
                // -7 x 24 = -168 T, and the second -2 x 96 = -192 T.
                p.TT_S = {{-1.0 - 0.5 * (p.Ten - 1)}, {-2.0}};
                m.MangTam.push_back(p);
            }
        // Exact comparison works because the middle node was made with i, j and k equal to 1, and
        // multiplying by 1 changes no digit.
        for (T3DPoint& p : m.MangNut) p.select = p.x == 6 && p.y == 4 && p.z == 3.6;
        return m;
    };
    // "Không" has to run first. The model is rebuilt on each pass but CongTrinhThayDoi is not
    // reset, and a kept move sets it, so the check that it is still false would fail after "Có".
    for (const ui::Answer tl : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(tl == ui::Answer::Yes ? "Có" : "Không");
        project.model = san();
        const Model truoc = project.model;
        onModal("TFormDichChuyenNut", [](QDialog* d) {
            typeInto(child<QLineEdit>(d, "TxtY"), "5");
            click(d, "Bt_DongY");
        });
        m_rec.clear();
        m_rec.scriptAnswer(tl);
        auto c = ctx();
        EXPECT_EQ(LenhDichChuyenNut(c), tl == ui::Answer::Yes);
        ASSERT_EQ(m_rec.messages().size(), 1u);
        const std::string& hoi = m_rec.messages()[0].text;
        // The load the panels carry once rebuilt on the moved node, per case.
        Model sau = truoc;
        // The expected load is worked out apart from the command: the same node goes from y = 4 to
        // 9, past the axis at 8, and the panels are rebuilt on it. The command's message must then
        // quote this total.
        for (T3DPoint& p : sau.MangNut)
            if (p.select) p.y += 5;
        ChiaLaiTamMoHinh(sau, 1000);
        const std::vector<std::vector<double>> tai = TaiSanTheoTang(sau, 1000);
        // The first index is the storey and the second the load case, so tai[1][0] is TINHTAI on
        // "Tầng 1".
        ASSERT_EQ(tai.size(), 2u);
        ASSERT_EQ(tai[1].size(), 2u);
        // Guards the test itself: if the fold left the load at -168, there would be no change for
        // the message to name.
        EXPECT_GT(std::fabs(tai[1][0] + 168), 0.1) << "the folded floor changes its load";
        // Writes a load as the message does: four decimals at most, then no trailing zeros and no
        // bare point. For example -150.5000 becomes -150.5 and -168.0000 becomes -168.
        auto so = [](double v) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.4f", v);
            std::string t = buf;
            while (t.back() == '0') t.pop_back();
            if (t.back() == '.') t.pop_back();
            return t;
        };
        // Alike in every panel, the HOATTAI1 load is kept and not named.
        EXPECT_NEAR(tai[1][1], -192, 1e-6);
        // The closing ").\n" right after the TINHTAI figures is part of the match, so a second
        // load case listed in the same brackets would make it fail.
        EXPECT_NE(hoi.find("Tải trọng sàn thay đổi: Tầng 1 (TINHTAI -168 thành " + so(tai[1][0]) + " TON).\n"),
                  std::string::npos)
            << hoi;
        EXPECT_EQ(hoi.substr(hoi.size() - std::string("Bạn có muốn giữ thay đổi không?").size()),
                  "Bạn có muốn giữ thay đổi không?");
        const Model& m = project.model;
        ASSERT_EQ(m.MangNut.size(), truoc.MangNut.size());
        for (std::size_t i = 0; i < m.MangNut.size(); ++i) {
            const T3DPoint &a = m.MangNut[i], &b = truoc.MangNut[i];
            EXPECT_EQ(a.Ten, b.Ten);
            EXPECT_EQ(a.x, b.x);
            // The selection is taken from the copy made before the command, because a completed
            // move clears it in the model. The other nodes must keep their y under both answers.
            EXPECT_EQ(a.y, tl == ui::Answer::Yes && b.select ? b.y + 5 : b.y);
            EXPECT_EQ(a.z, b.z);
            EXPECT_EQ(a.TT, b.TT);
        }
        // Undoing the move takes more than putting the node back: the panels were rebuilt
        // meanwhile, so member ends, panel corners, offsets and loads are compared one by one with
        // the copy. Equality is exact because a restored model involves no new arithmetic.
        if (tl == ui::Answer::No) {
            ASSERT_EQ(m.MangThanh.size(), truoc.MangThanh.size());
            for (std::size_t i = 0; i < m.MangThanh.size(); ++i) {
                EXPECT_EQ(m.MangThanh[i].StartPoint, truoc.MangThanh[i].StartPoint);
                EXPECT_EQ(m.MangThanh[i].StopPoint, truoc.MangThanh[i].StopPoint);
            }
            ASSERT_EQ(m.MangTam.size(), truoc.MangTam.size());
            for (std::size_t i = 0; i < m.MangTam.size(); ++i) {
                EXPECT_EQ(m.MangTam[i].DinhSan, truoc.MangTam[i].DinhSan);
                ASSERT_EQ(m.MangTam[i].DinhOffSet.size(), truoc.MangTam[i].DinhOffSet.size());
                for (std::size_t k = 0; k < m.MangTam[i].DinhOffSet.size(); ++k) {
                    EXPECT_EQ(m.MangTam[i].DinhOffSet[k].x, truoc.MangTam[i].DinhOffSet[k].x);
                    EXPECT_EQ(m.MangTam[i].DinhOffSet[k].y, truoc.MangTam[i].DinhOffSet[k].y);
                }
                EXPECT_EQ(m.MangTam[i].TT_S, truoc.MangTam[i].TT_S);
            }
            EXPECT_FALSE(project.CongTrinhThayDoi);
        }
    }
}

TEST_F(EditDialogs, ACopyWithNothingSelectedSaysSo) {
    // Clears whatever selection the sample model may come with, so that the refusal has one
    // possible cause.
    for (TGraphLine& t : project.model.MangThanh) t.select = false;
    const std::size_t n = project.model.MangThanh.size();
    onModal("TFormSaoChepPhanTu", [](QDialog* d) {
        typeInto(child<QLineEdit>(d, "TxtX"), "1");
        click(d, "Bt_DongY");
    });
    auto c = ctx();
    EXPECT_FALSE(LenhSaoChepThanh(c));
    EXPECT_EQ(m_rec.count(ThongBaoChuaChonThanh), 1);
    EXPECT_EQ(project.model.MangThanh.size(), n);
    // 1 was typed, yet the remembered X is still 0: a copy refused for lack of a selection leaves
    // the remembered vector alone.
    EXPECT_EQ(nho.DLFormSaoChepPhanTu.TxtX, 0);
}

// The copy and move dialogs at site coordinates: a member at 35/12 km copied one storey up and a node of a
// member at 2,400/3,100 km moved are done as at the origin, without a message; a copy that would land past
// 10,000 km is refused at the count, naming the member and the coordinate, the dialog open and nothing
// copied.
TEST_F(EditDialogs, CopiesAndMovesAtSiteCoordinatesAreDoneAsAtTheOrigin) {
    Model m;
    m.DsTruongHopTai.resize(1);
    // themNut returns the name of the node, which is what members store in StartPoint and
    // StopPoint. The nut() lookup below turns such a name back into the node.
    const int a = themNut(m, 35000, 12000, 3.6), b = themNut(m, 35006, 12000, 3.6);
    themThanh(m, a, b, 1);
    m.MangThanh[0].select = true;
    TDLFormSaoChepPhanTu r;
    TFormSaoChepPhanTu f(m, 1000, r, nullptr);
    f.show();
    typeInto(child<QLineEdit>(&f, "TxtSoLan"), "1");
    typeInto(child<QLineEdit>(&f, "TxtZ"), "3.6");
    m_rec.clear();
    f.accept();
    EXPECT_TRUE(m_rec.messages().empty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(f.thanhMoi().size(), 1u);
    // thanhMoi() gives positions in MangThanh, not member names, so the value can be used as an
    // index directly.
    const TGraphLine& t = m.MangThanh[static_cast<std::size_t>(f.thanhMoi()[0])];
    EXPECT_EQ(nut(m, t.StartPoint)->x, 35000);
    EXPECT_EQ(nut(m, t.StopPoint)->y, 12000);
    EXPECT_NEAR(nut(m, t.StopPoint)->z, 7.2, 1e-12);

    // Selects the original member again, so the second copy does not depend on what the first one
    // did to the selection.
    m.MangThanh[0].select = true;
    TFormSaoChepPhanTu xa(m, 1000, r, nullptr);
    xa.show();
    // The step of 999 m is within the 1000 m its box allows, so the refusal has to come from the
    // count: 35000 + 10000 x 999 = 10025000, beyond 10000000. The 9975th copy already passes the
    // limit (10000025), but the message names the last one, the 10000th.
    typeInto(child<QLineEdit>(&xa, "TxtSoLan"), "10000");
    typeInto(child<QLineEdit>(&xa, "TxtX"), "999");
    typeInto(child<QLineEdit>(&xa, "TxtZ"), "0");
    const std::size_t soThanh = m.MangThanh.size();
    m_rec.clear();
    xa.accept();
    ASSERT_EQ(m_rec.messages().size(), 1u);
    // rfind with position 0 can match nowhere but at the start, so the comparison with 0 means
    // "begins with". The coordinate that follows "X = " is left out of the match.
    EXPECT_EQ(m_rec.messages()[0].text.rfind("Số lần sao chép 10000 đưa phần tử ra ngoài phạm vi tọa độ cho phép (từ "
                                             "-10000000 đến 10000000 m): bản sao thứ 10000 của thanh 1 có đầu thanh ở X = ",
                                             0),
              0u)
        << m_rec.messages()[0].text;
    EXPECT_TRUE(xa.isVisible());
    EXPECT_EQ(m.MangThanh.size(), soThanh);

    Model n;
    n.DsTruongHopTai.resize(1);
    const int c = themNut(n, 2'400'000, 3'100'000, 0), d = themNut(n, 2'400'000, 3'100'004, 0);
    themThanh(n, c, d, 2);
    n.MangNut[1].select = true;
    // This local nho hides the fixture's member of the same name, so the move is remembered here
    // and not in the fixture.
    TDLFormDichChuyenNut nho;
    TFormDichChuyenNut dich(n, nho, nullptr, 1000);
    dich.show();
    typeInto(child<QLineEdit>(&dich, "TxtY"), "1.5");
    m_rec.clear();
    dich.accept();
    EXPECT_TRUE(m_rec.messages().empty());
    EXPECT_EQ(dich.result(), QDialog::Accepted);
    // 3100004 + 1.5 is represented exactly in a double, so the far coordinate can be compared
    // without a tolerance.
    EXPECT_EQ(n.MangNut[1].y, 3'100'005.5);
}

TEST_F(EditDialogs, ACopyRemembersItsCountAndVector) {
    Model m;
    m.DsTruongHopTai.resize(1);
    themThanh(m, themNut(m, 0, 0, 0), themNut(m, 3, 0, 0), 1);
    m.MangThanh[0].select = true;
    TDLFormSaoChepPhanTu r;
    TFormSaoChepPhanTu f(m, 1000, r, nullptr);
    f.show();
    EXPECT_EQ(child<QLineEdit>(&f, "TxtSoLan")->text(), "1");
    // The copy dialog shows its vector with two decimals, while the move dialog shows three
    // ("0.000").
    EXPECT_EQ(child<QLineEdit>(&f, "TxtY")->text(), "0.00");
    typeInto(child<QLineEdit>(&f, "TxtSoLan"), "2");
    typeInto(child<QLineEdit>(&f, "TxtY"), "4");
    f.accept();
    // The count is the number of new members and leaves out the original: 2 copies give 2 entries.
    EXPECT_EQ(f.thanhMoi().size(), 2u);
    EXPECT_EQ(r.TxtSoLan, 2);
    EXPECT_EQ(r.TxtY, 4);
}

// ---- supports, springs, stations, angles ---------------------------------------------------------------

TEST_F(EditDialogs, ARollerSupportReachesTheSelectedNodesAndTheSavedTable) {
    project.model.MangNut[4].select = true; // nodes 5 and 6
    project.model.MangNut[5].select = true;
    onModal("TFormDKBien_LKCung", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Liên kết cứng"));
        // The button sets the check boxes to a preset, and the confirmed boxes become the
        // six-digit mask. For this support it is 001000: the third digit is the box ChkChuyenviPZ.
        child<QToolButton>(d, "BtnGoiDiDong")->click();
        click(d, "Bt_DongY");
    });
    auto c = ctx();
    ASSERT_TRUE(LenhLienKetCung(c));
    EXPECT_FALSE(project.model.MangNut[4].select);
    // The table is read from the saved work, so save() has to succeed before the query means
    // anything.
    ASSERT_TRUE(save());
    // The cast sorts the joints as numbers; as text, 10 would come before 2. Nodes 1 to 4 keep the
    // supports of the sample model, and node 7, whose mask is 000000, has no row.
    EXPECT_EQ(work("SELECT JOINT, LKCung FROM DieuKienBien WHERE Kieu = 1 ORDER BY CAST(JOINT AS INTEGER)"),
              "1|111111\n2|110111\n3|111111\n4|111111\n5|001000\n6|001000\n");
    // Reopened, the boxes show what was confirmed; Cancel changes nothing.
    project.model.MangNut[6].select = true;
    onModal("TFormDKBien_LKCung", [](QDialog* d) {
        EXPECT_FALSE(child<QCheckBox>(d, "ChkChuyenviPX")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, "ChkChuyenviPZ")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(d, "ChkQuayXQZ")->isChecked());
        child<QToolButton>(d, "BtnNgam")->click();
        click(d, "Bt_Huybo");
    });
    EXPECT_FALSE(LenhLienKetCung(c));
    EXPECT_EQ(project.model.MangNut[6].DKB, "000000");
    // The preset clicked before Cancel reached neither the node nor the remembered boxes.
    EXPECT_FALSE(nho.DLFormDKBien_LKCung.ChkChuyenviPX);
}

TEST_F(EditDialogs, AnEmptiedSpringBoxRefusesAndNoNodeChanges) {
    project.model.MangNut[4].select = true;
    project.model.MangNut[5].select = true;
    // A copy, not a reference, so it still holds the old springs when compared after the command.
    const TTaiNut truoc = project.model.MangNut[4].DKDH;
    onModal("TFormDKBien_LKDanHoi", [this](QDialog* d) {
        EXPECT_EQ(child<QLineEdit>(d, "TxtHSDHThangX")->text(), "0.000");
        typeInto(child<QLineEdit>(d, "TxtHSDHThangX"), "100");
        // X already holds a good value of 100 when this box is emptied. The refusal must hold back
        // the whole set, not just the empty box.
        typeInto(child<QLineEdit>(d, "TxtHSDHXoayY"), "");
        click(d, "Bt_DongY");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(m_rec.count(ThongBaoChuaNhapSo), 1);
        EXPECT_TRUE(focused(child<QLineEdit>(d, "TxtHSDHXoayY")));
        click(d, "Bt_Huybo");
    });
    auto c = ctx();
    EXPECT_FALSE(LenhLienKetDanHoi(c));
    EXPECT_EQ(project.model.MangNut[4].DKDH, truoc);
    // The selection survives the cancelled dialog, and the second command below needs it: no node
    // is selected again before it.
    EXPECT_TRUE(project.model.MangNut[4].select);

    onModal("TFormDKBien_LKDanHoi", [](QDialog* d) {
        typeInto(child<QLineEdit>(d, "TxtHSDHThangZ"), "1500.5");
        click(d, "Bt_DongY");
    });
    EXPECT_TRUE(LenhLienKetDanHoi(c));
    // The X stiffness is 0, so the 100 typed into the cancelled dialog did not carry over. Node 7
    // was not selected and keeps empty springs.
    EXPECT_EQ(project.model.MangNut[5].DKDH, (TTaiNut{0, 0, 1500.5, 0, 0, 0}));
    EXPECT_EQ(project.model.MangNut[6].DKDH, TTaiNut{});
}

// The spring dialog names the project's units beside its boxes and takes a stiffness of a millimetre
// project to all its decimals (0.5 T/m is 0.0005 T/mm).
TEST_F(EditDialogs, SpringBoxesNameTheProjectUnitsAndKeepEveryDecimal) {
    project.CongTrinh.DVMoiLuc = "Ton";
    project.CongTrinh.DVMoiDai = "mm";
    project.model.MangNut[4].select = true;
    onModal("TFormDKBien_LKDanHoi", [](QDialog* d) {
        EXPECT_EQ(child<QLabel>(d, "LblDonVi3")->text(), QStringLiteral("T/mm"));
        EXPECT_EQ(child<QLabel>(d, "LblDonVi5")->text(), QStringLiteral("T.mm/rad"));
        // The boxes open with three decimals, and 0.0005 rounded to that format would be lost or
        // doubled. The value must therefore be taken from the text as typed.
        typeInto(child<QLineEdit>(d, "TxtHSDHThangZ"), "0.0005");
        click(d, "Bt_DongY");
    });
    auto c = ctx();
    EXPECT_TRUE(LenhLienKetDanHoi(c));
    EXPECT_EQ(project.model.MangNut[4].DKDH, (TTaiNut{0, 0, 0.0005, 0, 0, 0}));
}

// Every spring box with hostile values in several unit pairs: a stiffness is 0 (free) or positive and at
// most the calculators' bound a length (a radian) in the project's units; anything else is refused naming
// the box and the range, nothing given back.
TEST_F(EditDialogs, SpringStiffnessesAreNotNegativeAndBoundedByName) {
    struct Pair {
        const char* F;
        const char* L;
        const char* thang;
        const char* xoay;
    };
    // One bound in three unit pairs: 1e9 T/m, with 1 T = 9.8 kN. In kN and cm that is 9.8e9 kN/m =
    // 98000000 kN/cm, but 9.8e9 kN.m = 980000000000 kN.cm for rotation: the length divides in one
    // case and multiplies in the other.
    const Pair pairs[] = {{"Ton", "m", "phải từ 0 đến 1000000000 T/m", "phải từ 0 đến 1000000000 T.m/rad"},
                          {"KN", "cm", "phải từ 0 đến 98000000 kN/cm", "phải từ 0 đến 980000000000 kN.cm/rad"},
                          {"N", "mm", "phải từ 0 đến 9800000000 N/mm", "phải từ 0 đến 9800000000000000 N.mm/rad"}};
    // boxes, names and the array v below share one order: X, Y, Z translation, then X, Y, Z
    // rotation. An index under 3 thus selects the translation range, and a change of order must be
    // made in all three.
    const char* const boxes[6] = {"TxtHSDHThangX", "TxtHSDHThangY", "TxtHSDHThangZ",
                                  "TxtHSDHXoayX",  "TxtHSDHXoayY",  "TxtHSDHXoayZ"};
    const char* const names[6] = {"Hệ số đàn hồi thẳng theo phương X", "Hệ số đàn hồi thẳng theo phương Y",
                                  "Hệ số đàn hồi thẳng theo phương Z", "Hệ số đàn hồi xoay quanh trục X",
                                  "Hệ số đàn hồi xoay quanh trục Y",   "Hệ số đàn hồi xoay quanh trục Z"};
    for (const Pair& p : pairs) {
        for (int i = 0; i < 6; ++i) {
            const char* range = i < 3 ? p.thang : p.xoay;
            struct Case {
                const char* value;
                const char* refusal;
                double taken;
            };
            // A null refusal means the value is taken. "1,5" is read as 1.5 and the tiny 1e-30 is
            // kept instead of being rounded to 0, while NaN is a faulty value and gets no range.
            for (const Case& c : {Case{"0", nullptr, 0}, Case{"-0", nullptr, 0}, Case{"-1000", range, 0},
                                  Case{"1e300", range, 0}, Case{"1e-30", nullptr, 1e-30}, Case{"1,5", nullptr, 1.5},
                                  Case{"NaN", "Giá trị nhập có lỗi", 0}}) {
                SCOPED_TRACE(std::string(p.F) + "-" + p.L + " " + boxes[i] + " <- " + c.value);
                m_rec.clear();
                // A new dialog for each value, so no box keeps text from an earlier case and the
                // other five stay at their opening values.
                TFormDKBien_LKDanHoi f;
                // The units must be set before accept, since the range in the refusal is written
                // in them.
                f.datDonVi(p.F, p.L);
                f.show();
                child<QLineEdit>(&f, boxes[i])->setText(QString::fromUtf8(c.value));
                f.accept();
                if (c.refusal) {
                    EXPECT_NE(f.result(), QDialog::Accepted);
                    ASSERT_EQ(m_rec.messages().size(), 1u);
                    const std::string msg = m_rec.messages().back().text;
                    EXPECT_NE(msg.find(names[i]), std::string::npos) << msg;
                    EXPECT_NE(msg.find(c.refusal), std::string::npos) << msg;
                } else {
                    EXPECT_EQ(f.result(), QDialog::Accepted);
                    EXPECT_TRUE(m_rec.messages().empty());
                    const TTaiNut& k = f.heSo();
                    const double v[6] = {k.fx, k.fy, k.fz, k.mx, k.my, k.mz};
                    EXPECT_EQ(v[i], c.taken);
                    // -0 == 0 holds in floating point, so the comparison above cannot tell them
                    // apart. This check is what proves that "-0" is stored as plain 0.
                    EXPECT_FALSE(std::signbit(v[i]));
                }
            }
        }
    }
}

TEST_F(EditDialogs, StationsAndAnglesAreCheckedBeforeAnyMemberChanges) {
    TGraphLine& t = project.model.MangThanh[0];
    t.select = true;
    // Kept to show below that the member did not already have 0 stations, in which case the test
    // would prove nothing.
    const int soMC = t.SoMC;
    onModal("TFormSoMatCatThanh", [this](QDialog* d) {
        EXPECT_EQ(child<QLineEdit>(d, "TxtSoMC")->text(), "2");
        typeInto(child<QLineEdit>(d, "TxtSoMC"), "");
        click(d, "Cmddongy");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(m_rec.count(ThongBaoChuaNhapSo), 1);
        // Zero is a valid count, unlike an empty box: the same dialog refuses "" and then accepts
        // 0.
        typeInto(child<QLineEdit>(d, "TxtSoMC"), "0");
        click(d, "Cmddongy");
    });
    auto c = ctx();
    EXPECT_TRUE(LenhSoMatCat(c));
    EXPECT_EQ(project.model.MangThanh[0].SoMC, 0);
    EXPECT_NE(soMC, 0);
    EXPECT_EQ(nho.DLFormSoMatCatThanh.TxtSoMC, 0);

    // Selected again before the angle command, so that it does not depend on the selection the
    // station command leaves.
    project.model.MangThanh[0].select = true;
    onModal("TFormTrucDiaPhuong", [](QDialog* d) {
        typeInto(child<QLineEdit>(d, "TxtGocbeta"), "-22.5");
        click(d, "Cmddongy");
    });
    EXPECT_TRUE(LenhTrucDiaPhuong(c));
    EXPECT_EQ(project.model.MangThanh[0].beta, -22.5);
    EXPECT_EQ(project.model.MangThanh[1].beta, 0);
    // Built from the remembered value alone, without a model. The box shows -22.5 with no padding
    // zeros.
    TFormTrucDiaPhuong again(nho.DLFormTrucDiaPhuong);
    EXPECT_EQ(child<QLineEdit>(&again, "TxtGocbeta")->text(), "-22.5");
}

// The member angle β and the station count over the values a slip gives: β within a whole turn either way
// (-360 to 360 degrees, "1,5" read as 1.5), the count a whole number up to what the member table keeps (255).
// A refused value keeps the dialog open with one message naming the box and its range (or the value's
// fault) and changes nothing; through the command, no member changes either.
TEST_F(EditDialogs, TheAngleAndTheStationCountAreBoundedByName) {
    // The message for a faulty value ends with the name of its box after a carriage return, so the
    // cases append that name to get the full text.
    const std::string loi = "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!\rÔ nhập: ";
    const std::string goc = "Giá trị góc beta phải từ -360 đến 360 độ";
    const std::string mc = "Số mặt cắt thanh phải từ 0 đến 255";
    struct Case {
        const char* typed;
        std::string refusal; // empty: taken
        double taken;
    };
    // Text that is no finite number (1.5.5, NaN, inf, abc) gets the fault message, while a
    // readable number out of bounds gets the range. Both ends, 360 and -360, are taken, and 360.01
    // is not.
    const Case angles[] = {
        {"0", "", 0},         {"-1", "", -1},        {"1,5", "", 1.5},           {"1e-30", "", 1e-30},
        {"360", "", 360},     {"-360", "", -360},    {"-0", "", 0},              {"1e300", goc, 0},
        {"1.2e29", goc, 0},   {"999999999", goc, 0}, {"360.01", goc, 0},         {"-1e300", goc, 0},
        {"1.5.5", loi + "Giá trị góc beta", 0},      {"NaN", loi + "Giá trị góc beta", 0},
        {"inf", loi + "Giá trị góc beta", 0},        {"abc", loi + "Giá trị góc beta", 0},
        {"", ThongBaoChuaNhapSo, 0},
    };
    for (const Case& c : angles) {
        SCOPED_TRACE(std::string("beta <- ") + c.typed);
        m_rec.clear();
        TDLFormTrucDiaPhuong n;
        // 7 is in none of the cases. A refusal must leave it in place, and an accepted 0 is told
        // apart from a value that was not written.
        n.TxtGocbeta = 7;
        TFormTrucDiaPhuong f(n);
        f.show();
        child<QLineEdit>(&f, "TxtGocbeta")->setText(QString::fromUtf8(c.typed));
        f.accept();
        if (c.refusal.empty()) {
            // The streamed text is evaluated only when the expectation fails, that is when there
            // is a message, so front() is not called on an empty list.
            EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
            EXPECT_EQ(n.TxtGocbeta, c.taken);
            EXPECT_EQ(std::signbit(n.TxtGocbeta), std::signbit(c.taken)); // -0 is kept as 0
        } else {
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_EQ(m_rec.messages()[0].text, c.refusal);
            EXPECT_EQ(n.TxtGocbeta, 7);
            EXPECT_TRUE(f.isVisible());
        }
    }
    // The count must be a whole number, so "1,5" and 1e300 are faulty values here, though the
    // angle box reads them as numbers. 256 and 999999999 are whole and get the range, and -1 has a
    // message of its own.
    const Case counts[] = {
        {"0", "", 0},          {"3", "", 3},          {"255", "", 255},        {"256", mc, 0},
        {"999999999", mc, 0},  {"-1", "Số mặt cắt thanh không được âm", 0},
        {"1e300", loi + "Số mặt cắt thanh", 0},       {"1,5", loi + "Số mặt cắt thanh", 0},
        {"1.5.5", loi + "Số mặt cắt thanh", 0},       {"NaN", loi + "Số mặt cắt thanh", 0},
        {"abc", loi + "Số mặt cắt thanh", 0},         {"", ThongBaoChuaNhapSo, 0},
    };
    for (const Case& c : counts) {
        SCOPED_TRACE(std::string("stations <- ") + c.typed);
        m_rec.clear();
        TDLFormSoMatCatThanh n;
        n.TxtSoMC = 7;
        TFormSoMatCatThanh f(n);
        f.show();
        child<QLineEdit>(&f, "TxtSoMC")->setText(QString::fromUtf8(c.typed));
        f.accept();
        if (c.refusal.empty()) {
            EXPECT_TRUE(m_rec.messages().empty()) << m_rec.messages().front().text;
            EXPECT_EQ(n.TxtSoMC, c.taken);
        } else {
            ASSERT_EQ(m_rec.messages().size(), 1u);
            EXPECT_EQ(m_rec.messages()[0].text, c.refusal);
            EXPECT_EQ(n.TxtSoMC, 7);
            EXPECT_TRUE(f.isVisible());
        }
    }
    // Through the command: 1e300 refused, then cancelled; no member's β changes.
    project.model.MangThanh[0].select = true;
    // goc is captured by value and the notifier is reached through this. The handler must close
    // the dialog itself with reject(), because the refused value keeps it open and the command
    // would not return.
    onModal("TFormTrucDiaPhuong", [this, goc](QDialog* d) {
        typeInto(child<QLineEdit>(d, "TxtGocbeta"), "1e300");
        click(d, "Cmddongy");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(m_rec.count(goc), 1);
        d->reject();
    });
    auto c = ctx();
    EXPECT_FALSE(LenhTrucDiaPhuong(c));
    for (const TGraphLine& t : project.model.MangThanh) EXPECT_EQ(t.beta, 0);
}

// ---- snaps and slabs ----------------------------------------------------------------------------------

TEST_F(EditDialogs, TheSnapDialogWritesTheFlagsAndTheirSum) {
    // The flag and the sum are set together so that the dialog starts from a consistent state:
    // snapping to nodes counts 1.
    snap.BatTheoNut = true;
    snap.SnapMode = 1;
    TFormLuaChonBatDiem f(snap);
    EXPECT_TRUE(child<QCheckBox>(&f, "ChkBatTheoNut")->isChecked());
    child<QCheckBox>(&f, "ChkBatTheoGiaoDiem")->setChecked(true);
    f.accept();
    // 1 for nodes plus 1024 for intersections gives 1025.
    EXPECT_EQ(snap.SnapMode, 1025);
    TFormLuaChonBatDiem g(snap);
    child<QCheckBox>(&g, "ChkBatTheoNut")->setChecked(false);
    child<QCheckBox>(&g, "ChkBatTheoGiaoDiem")->setChecked(false);
    // Both boxes are cleared but the dialog is rejected, so the flags and the sum stay as they
    // were: the boxes are written on accept.
    g.reject();
    EXPECT_EQ(snap.SnapMode, 1025);
    TFormLuaChonBatDiem h(snap);
    for (const char* n : {"ChkBatTheoNut", "ChkBatTrungDiem", "ChkBatVuongGoc", "ChkBatTheoGiaoDiem"})
        child<QCheckBox>(&h, n)->setChecked(false);
    h.accept();
    EXPECT_EQ(snap.SnapMode, 0);
    EXPECT_FALSE(snap.BatTheoNut);
}

TEST_F(EditDialogs, TheSlabDialogOpensOnTheFirstSectionWhenTheRememberedOneIsGone) {
    // The last value is the remembered section, 5, which lies beyond the slab sections of the
    // sample model.
    TDLFormChonVaGanTKTam r{1, 1, 5};
    TFormChonVaGanTKTam f(project.model, r);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Thêm phần tử tấm"));
    EXPECT_EQ(child<QComboBox>(&f, "CbTietDien")->currentIndex(), 0);
    EXPECT_EQ(f.cheDo(), 1);
    EXPECT_EQ(f.kieuSan(), 2);
    EXPECT_EQ(child<QCheckBox>(&f, "ck_MeshTam")->text(), QString::fromUtf8("Tự động phân chia  lại tấm"));
    f.accept();
    // Accepting writes the section actually used back over the stale 5, so the next opening starts
    // from a valid one.
    EXPECT_EQ(r.TietDienSan, 0);
    EXPECT_EQ(f.tietDien(), "SAN10");
}

TEST_F(EditDialogs, TheSlabDialogWithoutSlabSectionsRefuses) {
    project.model.DsTietDienSan.clear();
    TDLFormChonVaGanTKTam r{0, 1, 0};
    TFormChonVaGanTKTam f(project.model, r);
    f.show();
    EXPECT_EQ(f.cheDo(), 2); // the first state, whatever was remembered
    f.accept();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(m_rec.count(ThongBaoChuaCoTietDienSan), 1);
    // The dialog stood in state 2, but the refusal leaves the remembered choice at 0.
    EXPECT_EQ(r.RadChonTheo, 0);
}

// ---- new members ---------------------------------------------------------------------------------------

TEST_F(EditDialogs, TheNewMemberWindowKeepsTheDefaultsUpToDate) {
    // The window writes into ts while it is open, without waiting for a confirmation, and into r
    // when it is closed. Both have to outlive it.
    ThongSoThanhMoi ts;
    ts.SoMatCatThanhMoi = 7; // whatever was there: the window's shown count applies at once
    TDLFormChonThongSoKhiThemThanh r;
    auto* f = new TFormChonThongSoKhiThemThanh(project.model, ts, r);
    f->show();
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Thông số thanh"));
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* td = child<QComboBox>(f, "CbTietDien");
    auto* mc = child<QComboBox>(f, "CbMC");
    EXPECT_EQ(td->currentIndex(), 0);
    EXPECT_EQ(ts.TietDienThanhMoi, "C30x30");
    EXPECT_EQ(mc->currentText(), "2");
    EXPECT_EQ(ts.SoMatCatThanhMoi, 2);
    EXPECT_EQ(child<QLineEdit>(f, "TxtDangThanh")->text(), QString::fromUtf8("Cột"));
    EXPECT_EQ(child<QLineEdit>(f, "TxtKTK")->text(), "COT1");
    EXPECT_EQ(child<QLineEdit>(f, "TxtLoaiVL")->text(), "BTB20");
    EXPECT_FALSE(child<QLineEdit>(f, "TxtLoaiVL")->isEnabled());

    // Applied to ts as it is typed. The empty text that follows is no count, so the last good one,
    // 25, stays in force.
    typeInto(mc, "25");
    EXPECT_EQ(ts.SoMatCatThanhMoi, 25);
    typeInto(mc, "");
    EXPECT_EQ(ts.SoMatCatThanhMoi, 25);
    // Leaves the box on a count different from 25, so the value remembered on closing can be told
    // from the earlier one.
    typeInto(mc, "4");

    // A section whose design type is not defined: "Dạng thanh" keeps its text, the others follow.
    project.model.DsTietDien[1].Kieuthietke = "KHONGCO";
    project.model.DsTietDien[1].LoaiVatLieu = "BTB25";
    // The section was altered in the model after the window was built, and the new type and
    // material show up on selection. The window must therefore read the live model, and the edits
    // must come before this line.
    td->setCurrentIndex(1);
    EXPECT_EQ(ts.TietDienThanhMoi, "D22x50");
    EXPECT_EQ(child<QLineEdit>(f, "TxtDangThanh")->text(), QString::fromUtf8("Cột"));
    EXPECT_EQ(child<QLineEdit>(f, "TxtKTK")->text(), "KHONGCO");
    EXPECT_EQ(child<QLineEdit>(f, "TxtLoaiVL")->text(), "BTB25");

    // Closing hides the window without destroying it, as the test goes on to show it again. It
    // also stores the section position and the count in r.
    f->close();
    EXPECT_EQ(r.ThemThanhViTriTD, 1);
    EXPECT_EQ(r.ThemThanhSoMC, 4);
    // Shown again, it opens as it was closed.
    ts.SoMatCatThanhMoi = 3;
    // Showing the window applies its values again: the 3 put into ts meanwhile is replaced by the
    // remembered 4.
    f->show();
    EXPECT_EQ(td->currentIndex(), 1);
    EXPECT_EQ(mc->currentText(), "4");
    EXPECT_EQ(ts.SoMatCatThanhMoi, 4);
    // The window has no owner here and closing does not delete it, so the test does.
    delete f;
}

} // namespace
} // namespace kp::input::test
