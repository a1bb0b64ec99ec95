// Matrix size, assembly failures and the displacement limit of the solution.
#include "SolverTestFrame.h"

#include "analysis/solver/AnalysisRun.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

using namespace kp::solver;
using kp::solver::test::SolverTestFrame;

TEST(MatrixSize, TwoNodesOneElement) {
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addElement(1, 2, f.addRectangle(0.2, 0.4));
    XacDinhKichThuocMaTran(f.model);
    EXPECT_EQ(f.model.BeRongBang, 12);
    EXPECT_EQ(f.model.SoPhuongTrinh, 12);
}

TEST(MatrixSize, TenNodesAtMostThreeApartAreLogged) {
    SolverTestFrame f;
    for (int n = 1; n <= 10; ++n)
        f.addNode(n, n, 0, 0);
    const int s = f.addRectangle(0.2, 0.4);
    f.addElement(1, 4, s);
    f.addElement(4, 2, s);
    f.addElement(5, 8, s);
    f.addElement(8, 10, s);
    f.addCase("TT1");
    f.analyse();
    EXPECT_TRUE(f.log.contains(std::string(DongSoHangMaTran) + "24"));
    EXPECT_TRUE(f.log.contains(std::string(DongSoCotMaTran) + "60"));
}

TEST(Assembly, CoincidentNodesNameTheMember) {
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scope(notifier);
    SolverTestFrame f;
    f.addNode(1, 0, 0, 0);
    f.addNode(2, 3, 0, 0);
    f.addNode(3, 3, 0, 0);
    const int s = f.addRectangle(0.2, 0.4);
    f.addElement(1, 2, s);
    f.addElement(2, 3, s);
    f.addSupport(1, 111111);
    f.addCase("TT1");
    EXPECT_FALSE(f.analyse());
    EXPECT_TRUE(f.log.contains(LoiLapMaTranCung));
    EXPECT_EQ(notifier.count("Phần tử : 2 Có lỗi\rchiều dài bằng 0 (hai nút trùng nhau) hoặc không xác định được "
                             "trục địa phương"),
              1);
}

// A model that cannot be assembled names the member and what is wrong with it.
TEST(Assembly, ABadMaterialOrSectionNamesTheMemberAndTheFault) {
    const struct {
        double E;
        double b;
        const char* message;
    } cases[] = {
        {-5, 0.2, "Phần tử : 1 Có lỗi\rmô đun đàn hồi của vật liệu BT là -5, phải lớn hơn 0"},
        {2.65e6, -0.3, "Phần tử : 1 Có lỗi\rtiết diện S0 có kích thước không hợp lệ (phải lớn hơn 0)"},
    };
    for (const auto& c : cases) {
        ui::RecordingNotifier notifier;
        ui::ScopedNotifier scope(notifier);
        SolverTestFrame f;
        f.run.materials.front().E = c.E;
        f.addNode(1, 0, 0, 0);
        f.addNode(2, 3, 0, 0);
        f.addElement(1, 2, f.addRectangle(c.b, 0.4));
        f.addSupport(1, 111111);
        f.addCase("TT1");
        EXPECT_FALSE(f.analyse());
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages().back().text, c.message);
    }
}

TEST(Solution, DisplacementLimitIsTenThousand) {
    for (const auto& [load, passes] : {std::pair{0.999999, true}, std::pair{1.0, false}}) {
        SolverTestFrame f;
        f.addNode(1, 0, 0, 0);
        f.addSpring(1, {0, 0, 1e-4, 0, 0, 0});
        f.addCase("TT1");
        f.nodeLoad(0, 1, {0, 0, -load, 0, 0, 0});
        EXPECT_EQ(f.analyse(), passes) << load;
        // A displacement past the limit is named as such; it is not a mechanism.
        EXPECT_EQ(f.log.contains(LoiChuyenViVuotGioiHan), !passes);
        EXPECT_FALSE(f.log.contains(LoiKetCauBienHinh));
    }
}
