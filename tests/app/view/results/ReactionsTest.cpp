// Support reactions drawn from PhanLucNut of the analysed frame.

#include "ResultFixture.h"

#include "app/view/results/LoadSymbols.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <map>
#include <sstream>

namespace kp::test {
namespace {

// Compares the reaction symbols drawn by DrawJointForce with the PhanLucNut table. shellRows reads
// the expected values through the sqlite3 shell, independently of the drawing code, into one Row
// per node, whose order Fx, Fy, Fz, Mx, My, Mz is also the component index in the tests. Tests
// that need other table contents change a copy of the database and point host.tepCSDL at it before
// drawing.
struct Row {
    double v[6];
};

// The rows of one case read with the sqlite3 shell.
std::map<int, Row> shellRows(const std::string& db, const std::string& caseName) {
    const std::string cmd = "sqlite3 -separator ' ' '" + db + "' \"SELECT TenNut, Fx, Fy, Fz, Mx, My, Mz FROM PhanLucNut WHERE THtai = '" +
                            caseName + "'\"";
    std::map<int, Row> out;
    FILE* f = popen(cmd.c_str(), "r");
    // A shell that can't be started gives an empty map, which the caller's check on the number of
    // rows turns into a failure.
    if (!f) return out;
    char line[512];
    while (fgets(line, sizeof line, f)) {
        std::istringstream in(line);
        int node;
        Row r{};
        in >> node;
        for (double& x : r.v) in >> x;
        out[node] = r;
    }
    pclose(f);
    return out;
}

class Reactions : public ResultFixture {
protected:
    // Both views are switched to the reaction state before the drawing call, and the wish for
    // texts is passed both as HienThiNL and as the last argument.
    void draw(bool texts) {
        state(eTheHienSoDo::ePhanLuc);
        doHoa->HienThiNL = texts;
        doHoa->DrawJointForce(true, 0, &vd3D, &vd2D, true, true, true, texts);
    }
};

TEST_F(Reactions, ShaftsAreScaledByTheAbsoluteMaximaAndTextsEqualTheTable) {
    pt.Beside.THTaiHienHanh = 2; // GX
    // Starting from 1 shows that the 5 found afterwards was set by the drawing call.
    doHoa->Bdnow = 1;
    draw(true);
    EXPECT_EQ(doHoa->Bdnow, 5);
    const auto rows = shellRows(analysedFrame().db, "GX");
    ASSERT_EQ(rows.size(), 3u);
    // Holds the largest magnitude of each component over the nodes of this case, the value that
    // gets the full shaft length.
    double ref[6] = {};
    for (const auto& [n, r] : rows)
        for (int c = 0; c < 6; ++c) ref[c] = std::max(ref[c], std::fabs(r.v[c]));
    // Multisets, because two nodes may show the same text and each occurrence has to be matched.
    std::multiset<std::string> texts, expected;
    int shafts = 0;
    for (const auto& [n, r] : rows) {
        const T3DPoint& node = pt.model.MangNut[static_cast<size_t>(pt.model.LayTTNut(n))];
        for (int c = 0; c < 6; ++c) {
            // Skipping tiny values also keeps the next line from dividing by zero when a component
            // vanishes at every node.
            if (std::fabs(r.v[c]) <= 0.00001) continue;
            // Fz may reach 2700 and the other components 1350. With Fz of -100 and 50 the
            // reference is 100, the factor 27, and the shafts are 2700 and 1350 long.
            const double s = (c == 2 ? 2700 : 1350) / ref[c];
            const double len = s * std::fabs(r.v[c]);
            // The shaft is the first line of the symbol tagged with the node, ending (force) or starting
            // (moment) at the node.
            bool found = false;
            for (const cad::Entity* e : entities(vd3D.document(), "1NOILUC", cad::EntityKind::Line)) {
                const auto* l = e->as<cad::LineData>();
                if (e->xdata.find("PLNut")->asInt() != n) continue;
                const double L = std::hypot(l->end.x - l->start.x, l->end.y - l->start.y, l->end.z - l->start.z);
                if (std::fabs(L - len) < 1e-6 * std::max(1.0, len) && std::fabs(l->end.x - node.x * 1000) < 1e-6 &&
                    std::fabs(l->end.z - node.z * 1000) < 1e-6)
                    found = true;
            }
            EXPECT_TRUE(found) << "node " << n << " component " << c;
            ++shafts;
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, r.v[c], std::chars_format::fixed, 2);
            // The stack beside the support names each component; values that print as 0 are left out.
            const std::string value = ChuoiGiaTriTai(std::strtod(std::string(buf, res.ptr).c_str(), nullptr));
            static const char* const names[6] = {"Fx=", "Fy=", "Fz=", "Mx=", "My=", "Mz="};
            // The sign is put in front here, from the table's value. A value of 0.004 gets a
            // shaft, being above 0.00001, but rounds to 0.00 and so gets no text.
            if (value != "0") expected.insert(std::string(names[c]) + (r.v[c] < 0 ? "-" : "") + value);
        }
    }
    // Without any shaft the loop above would have checked nothing.
    EXPECT_GT(shafts, 0);
    for (const cad::Entity* e : entities(vd2D.document(), "1TEXTNOILUC", cad::EntityKind::Text))
        texts.insert(e->as<cad::TextData>()->text);
    EXPECT_EQ(texts, expected);
}

TEST_F(Reactions, FzEqualToMinusItsReferenceStarts2700AboveTheNode) {
    // Rewrite one row so that its Fz is the negative of the case's largest magnitude.
    const std::string db = analysedFrame().dir + "/fz.mdb";
    // Working on a copy keeps the analysed frame, which the other tests share, unchanged.
    std::filesystem::copy_file(analysedFrame().db, db, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(std::system(("sqlite3 '" + db + "' \"UPDATE PhanLucNut SET Fz = -100 WHERE TenNut = 1 AND THtai = 'TT'\"").c_str()), 0);
    host.tepCSDL = db;
    pt.Beside.THTaiHienHanh = 0;
    draw(false);
    bool found = false;
    for (const cad::Entity* e : entities(vd3D.document(), "1NOILUC", cad::EntityKind::Line)) {
        const auto* l = e->as<cad::LineData>();
        // The reference is the magnitude 100, so Fz = -100 takes the full 2700; a signed maximum
        // would give another length.
        if (e->xdata.find("PLNut")->asInt() == 1 && std::fabs(l->start.z - 2700) < 1e-6 && std::fabs(l->end.z) < 1e-6)
            found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(Reactions, CaseNamesWithQuotesOrOtherLetterCaseAreDrawn) {
    // The first name stands with its quote in both the table and the model. The second is lower
    // case in the table only, while the model keeps GX.
    for (const char* name : {"G\"X", "gx"}) {
        const std::string db = analysedFrame().dir + "/ten.mdb";
        std::filesystem::copy_file(analysedFrame().db, db, std::filesystem::copy_options::overwrite_existing);
        std::string sql = std::string("UPDATE PhanLucNut SET THtai = '") + name + "' WHERE THtai = 'GX'";
        std::string quoted;
        // The statement is passed inside double quotes on the command line, so a double quote in
        // the name needs a backslash to reach sqlite3.
        for (char c : sql) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
        ASSERT_EQ(std::system(("sqlite3 '" + db + "' \"" + quoted + "\"").c_str()), 0);
        host.tepCSDL = db;
        pt.model.DsTruongHopTai[2].Tentai = std::string(name) == "gx" ? "GX" : name;
        pt.Beside.THTaiHienHanh = 2;
        // Lines left from the previous name would otherwise satisfy the check.
        vd3D.document().eraseAll();
        draw(false);
        EXPECT_GT(entities(vd3D.document(), "1NOILUC", cad::EntityKind::Line).size(), 0u) << name;
        EXPECT_TRUE(notifier.messages().empty()) << name;
    }
}

TEST_F(Reactions, HiddenNodeAndNodeOutOfPlane) {
    pt.Beside.THTaiHienHanh = 0;
    // With 'K' on every node nothing may be drawn at all; 'C' shows them again for the second
    // half.
    for (T3DPoint& n : pt.model.MangNut) n.show = 'K';
    draw(true);
    EXPECT_EQ(vd3D.document().count(), 0);
    for (T3DPoint& n : pt.model.MangNut) n.show = 'C';
    doHoa->Cp = {"XY", 0, 0, 1}; // the roof: no support lies in it
    draw(true);
    EXPECT_GT(vd3D.document().count(), 0);
    EXPECT_EQ(vd2D.document().count(), 0);
}

} // namespace
} // namespace kp::test
