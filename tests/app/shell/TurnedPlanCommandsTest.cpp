// A plan turned to the axes, made as a user makes it: "Tạo mới" with 2 x 2 bays of 5 x 4 m and one storey,
// the beams of the new project deleted, every column moved node by node with "Dịch chuyển nút" (its offsets
// typed to the millimetre, so the junctions lie up to a millimetre off the beam lines), the six beams drawn
// full length through the junctions, the slabs made from the beams with "Thêm tấm" / "Toàn bộ", a slab load
// and the design run. Every beam's forces and every column's axial force equal those of the same plan along
// the axes.

#include "DesignedSample.h"
#include "ShellFixture.h"

#include "../input/DialogTestSupport.h"

#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

namespace kp::test {
namespace {

using input::test::click;
using input::test::onModal;

// The largest force of each member over its stations and combinations, keyed by where the member stands
// in the plan along the axes (its midpoint turned back, to the decimetre) and its kind and direction there.
struct Forces {
    double m3 = 0, v2 = 0, p = 0;
};
struct Place {
    int kind; // 0 column, 1 beam along X, 2 beam along Y
    long x, y;
    auto operator<=>(const Place&) const = default;
};
using ForcesByPlace = std::map<Place, Forces>;

class TurnedPlanCommands : public ShellTest {
protected:
    Model& model() { return window().project().model; }

    void trigger(const char* item) {
        QAction* a = window().item(item);
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
        QApplication::processEvents();
    }

    // The plan turned by `degrees` about the origin and moved by (3.21; 1.07) m, through the commands;
    // returns the forces of the design run.
    ForcesByPlace designTurned(int degrees) {
        ForcesByPlace out;
        notifier.clear();
        start();
        onModal("TFormChonKieuTaoMoi", [](QDialog* k) {
            onModal("TFormNew", [](QDialog* d) {
                const std::pair<const char*, const char*> fields[] = {
                    {"Ed_bX", "2"}, {"Ed_By", "2"}, {"Ed_Lx", "5"}, {"Ed_Ly", "4"}, {"Ed_st", "1"}};
                for (const auto& [name, value] : fields) d->findChild<QLineEdit*>(name)->setText(value);
                d->findChild<QRadioButton*>("RadioCds1")->setChecked(true);
                onModal("TFormGanTDBanDau", [](QDialog* g) { g->findChild<QPushButton*>("BtnOK")->click(); });
                d->findChild<QPushButton*>("BtnOK")->click();
            });
            k->findChild<QPushButton*>("BtnMacDinh")->click();
        });
        window().item("minew")->trigger();
        [&] { ASSERT_TRUE(window().DaMoCongTrinh()); }();
        if (HasFatalFailure()) return out;
        TDoHoa* d = window().views().DoHoa();
        const double level = model().MangTang.back().ToaDo;

        // The new project's beams go; the name of their section is kept for the beams drawn next.
        std::string beamSection;
        for (TGraphLine& t : model().MangThanh) {
            t.select = t.Parallel != 3;
            if (t.select) beamSection = t.TD;
        }
        [&] { ASSERT_FALSE(beamSection.empty()); }();
        if (HasFatalFailure()) return out;
        d->CountSelectedFrames(); // as a selection in the views ends
        trigger("miXoaThanh1");
        for (const TGraphLine& t : model().MangThanh) EXPECT_EQ(t.Parallel, 3) << "member " << t.Ten << " left";

        // Each column (its foot and its head) moved to its turned place, the offsets typed in metres with
        // three decimals.
        const double a = degrees * std::numbers::pi / 180;
        auto turned = [a](double x, double y) {
            return std::pair{3.21 + x * std::cos(a) - y * std::sin(a), 1.07 + x * std::sin(a) + y * std::cos(a)};
        };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double x = 5.0 * i, y = 4.0 * j;
                bool any = false;
                for (T3DPoint& n : model().MangNut) {
                    n.select = std::fabs(n.x - x) < 1e-9 && std::fabs(n.y - y) < 1e-9;
                    any = any || n.select;
                }
                EXPECT_TRUE(any) << x << ", " << y;
                d->CountSelectedFrames();
                const auto [tx, ty] = turned(x, y);
                onModal("TFormDichChuyenNut", [dx = tx - x, dy = ty - y](QDialog* m) {
                    m->findChild<QLineEdit*>("TxtX")->setText(QString::number(dx, 'f', 3));
                    m->findChild<QLineEdit*>("TxtY")->setText(QString::number(dy, 'f', 3));
                    m->findChild<QLineEdit*>("TxtZ")->setText("0");
                    click(m, "Bt_DongY");
                });
                trigger("miDichChuyen1");
            }
        for (T3DPoint& n : model().MangNut) n.select = false;

        // The six beams drawn full length in the storey's plan, as the "Thêm thanh" mode draws a picked pair
        // of points (drawing units, millimetres).
        window().thongSoThanhMoi().TietDienThanhMoi = beamSection;
        d->Cp.CposZ = static_cast<int>(model().MangTang.size()) - 1;
        trigger("mixyplane");
        const double k = d->HS.HSmm;
        auto draw = [&](double x1, double y1, double x2, double y2) {
            const auto [ax, ay] = turned(x1, y1);
            const auto [bx, by] = turned(x2, y2);
            d->AddFra({std::round(ax * k), std::round(ay * k), level * k},
                      {std::round(bx * k), std::round(by * k), level * k}, true, false);
        };
        for (double y : {0.0, 4.0, 8.0}) draw(0, y, 10, y);
        for (double x : {0.0, 5.0, 10.0}) draw(x, 0, x, 8);
        int beams = 0;
        for (const TGraphLine& t : model().MangThanh) beams += t.Parallel != 3;
        EXPECT_EQ(beams, 6) << "the beams are drawn from node to node of the turned columns";

        // The slabs made from the beams, loaded with 1 T/m2 in the first load case.
        onModal("TFormChonVaGanTKTam", [](QDialog* s) {
            s->findChild<QRadioButton*>("RadChonTheo2")->setChecked(true);
            s->findChild<QCheckBox*>("ck_MeshTam")->setChecked(true);
            click(s, "BtnOK");
        });
        trigger("miThemTam1");
        for (const auto& m : notifier.messages()) ADD_FAILURE() << "message \"" << m.text << "\"";
        EXPECT_EQ(model().MangTam.size(), 4u) << "one slab a bay";
        for (TShell& s : model().MangTam) s.select = true;
        d->CountSelectedFrames();
        onModal("TFormGanTaiTrongTam", [](QDialog* t) {
            t->findChild<QLineEdit*>("TxtGiaTriTai")->setText("1");
            click(t, "Bt_DongY");
        });
        trigger("miTaiTrongTam1");

        onModal("TFormSolieutohop", [](QDialog* c) {
            click(c, "BtnMacdinh");
            click(c, "BtnTaoToHop");
            click(c, "BtnDongy");
        });
        trigger("miToHopTaiTrong");
        nextFile = (projects() / ("Xoay" + std::to_string(degrees) + ".tzk")).string();
        notifier.clear();
        EXPECT_TRUE(runDesignThroughWindow(window()));
        for (const auto& m : notifier.messages())
            if (m.kind != ui::MessageKind::Information) ADD_FAILURE() << "message \"" << m.text << "\"";

        // Every member's largest forces, placed by its midpoint turned back onto the plan along the axes.
        auto c = db::Connection::open(window().TepCSDLLamViec());
        db::DataSet rows;
        rows.open(*c, "SELECT M.ID AS ID, F.xm AS X, F.ym AS Y, F.PARALLEL AS K, MAX(ABS(M.M3)) AS M3, MAX(ABS(M.V2)) AS V2, "
                      "MAX(ABS(M.P)) AS P FROM Bangkqtohop AS M INNER JOIN Frames AS F ON M.ID = F.ID GROUP BY M.ID");
        for (; !rows.eof(); rows.next()) {
            const double xm = rows.fieldByName("X").toDouble() - 3.21, ym = rows.fieldByName("Y").toDouble() - 1.07;
            const double x = xm * std::cos(a) + ym * std::sin(a), y = -xm * std::sin(a) + ym * std::cos(a);
            const TGraphLine& t = model().MangThanh.at(static_cast<std::size_t>(rows.fieldByName("ID").toInt() - 1));
            const T3DPoint& i = model().MangNut.at(static_cast<std::size_t>(model().LayTTNut(t.StartPoint)));
            const T3DPoint& j = model().MangNut.at(static_cast<std::size_t>(model().LayTTNut(t.StopPoint)));
            const double along = std::fabs((j.x - i.x) * std::cos(a) + (j.y - i.y) * std::sin(a));
            const double across = std::fabs(-(j.x - i.x) * std::sin(a) + (j.y - i.y) * std::cos(a));
            const int kind = rows.fieldByName("K").toInt() == 3 ? 0 : along > across ? 1 : 2;
            out[{kind, std::lround(x * 10), std::lround(y * 10)}] = {
                rows.fieldByName("M3").toDouble(), rows.fieldByName("V2").toDouble(), rows.fieldByName("P").toDouble()};
        }
        closeWindow();
        destroyWindow();
        return out;
    }
};

TEST_F(TurnedPlanCommands, MemberForcesEqualThoseOfThePlanAlongTheAxes) {
    const ForcesByPlace along = designTurned(0);
    ASSERT_EQ(along.size(), 6u + 9u) << "six beams and nine columns";
    auto near = [](double got, double want) { return std::fabs(got - want) <= 0.01 * std::fabs(want) + 1e-3; };
    // Angles where the panels merged with exact coordinates, or where a junction rounded to the millimetre
    // was not cut, before the cut rule measured the distance to the member's line.
    for (int degrees : {2, 3, 14, 30, 45, 46, 90}) {
        SCOPED_TRACE(testing::Message() << "turned by " << degrees << " degrees");
        const ForcesByPlace turned = designTurned(degrees);
        if (HasFatalFailure()) return;
        EXPECT_EQ(turned.size(), along.size());
        for (const auto& [place, want] : along) {
            const auto it = turned.find(place);
            const auto [kind, x, y] = place;
            const bool column = kind == 0;
            if (it == turned.end()) {
                ADD_FAILURE() << (column ? "column" : "beam") << " at (" << x / 10.0 << "; " << y / 10.0
                              << ") missing";
                continue;
            }
            const Forces& got = it->second;
            if (column) {
                EXPECT_PRED2(near, got.p, want.p) << "column at (" << x / 10.0 << "; " << y / 10.0 << ")";
            } else {
                EXPECT_PRED2(near, got.m3, want.m3) << "beam at (" << x / 10.0 << "; " << y / 10.0 << ")";
                EXPECT_PRED2(near, got.v2, want.v2) << "beam at (" << x / 10.0 << "; " << y / 10.0 << ")";
            }
        }
    }
}

} // namespace
} // namespace kp::test
