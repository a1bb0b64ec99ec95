/*
 * Builds frame models step by step for the analysis tests and reads the results back. Nodes,
 * sections, elements, supports, springs and load cases go into the in-memory model and run, while
 * joint and member loads are inserted as rows in a private copy of the template database. Order
 * matters: nodes and sections come before the elements that use them, and all input comes before
 * analyse(), after which displacement() reads from the state and reaction() from the model.
 */
#include "KpBuildPaths.h"
#include "SolverTestFrame.h"

#include "analysis/solver/AnalysisRun.h"

#include <unistd.h>

namespace kp::solver::test {

SolverTestFrame::SolverTestFrame() {
    // mkdtemp overwrites the XXXXXX in place, so the pattern needs a writable buffer; the unique
    // folder keeps frames from sharing a database.
    std::string pattern = (std::filesystem::temp_directory_path() / "kp-solver-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    const std::filesystem::path db = dir / "work.mdb";
    std::filesystem::copy_file(std::filesystem::path(KP_BINARY_DIR) / "Templates" / "TempZRM.mdb", db);
    conn = db::Connection::open(db.string());
    run.KetNoiChay = conn.get();
    run.TepCSDLChay = db.string();
    run.TepCongTrinhChay = (dir / "project.tzk").string();
    run.HeSoDonViChay = {1000, 1, 1, 1, 1, 1};
    run.log = &log;
    // Material 0, which addElement selects with vl = 0. E and G already hold their in-class
    // defaults here, so assigning them later does not change this entry.
    run.materials.push_back({"BT", "B20", E, G, 0, 2.5, 1e-5, 0, 0, 0});
    run.designTypes.push_back({});
    run.designTypes.back().TenTK = "DAM1";
}

SolverTestFrame::~SolverTestFrame() {
    // The connection is destroyed before its database file is deleted; the error_code overload
    // keeps a failed removal from throwing out of the destructor.
    conn.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

int SolverTestFrame::addNode(int name, double x, double y, double z) {
    TNut n;
    n.x = x, n.y = y, n.z = z, n.Ten = name;
    model.DsNut.push_back(n);
    model.TenNutMax = std::max(model.TenNutMax, name);
    return model.nodeCount();
}

int SolverTestFrame::addRectangle(double b, double h) {
    TTDienThanh s;
    s.ten = "S" + std::to_string(run.sections.size());
    s.VatLieu = "BT";
    s.TenTK = "DAM1";
    s.ktd = 1;
    s.kthuoc[1] = b, s.kthuoc[2] = h;
    run.sections.push_back(s);
    return static_cast<int>(run.sections.size()) - 1;
}

int SolverTestFrame::addGeneral(double A, double I2, double I3, double J) {
    TTDienThanh s;
    s.ten = "G" + std::to_string(run.sections.size());
    s.VatLieu = "BT";
    s.TenTK = "DAM1";
    s.ktd = 6;
    // Slots do not follow the parameter order: A goes to 1, J to 4, I3 to 5 and I2 to 6.
    s.kthuoc = {0, A, 0, 0, J, I3, I2, 0, 0};
    run.sections.push_back(s);
    return static_cast<int>(run.sections.size()) - 1;
}

int SolverTestFrame::addElement(int jointI, int jointJ, int section, double betaDegrees, int reportStations) {
    TPtThanh e;
    e.Nutd = TimNut(model, jointI);
    e.Nutc = TimNut(model, jointJ);
    const int k = model.elementCount() + 1;
    e.Ten = e.tencu = e.TenPTMe = k;
    e.td = section;
    e.vl = 0;
    e.tk = 0;
    e.Smc = reportStations;
    e.Beta[1] = betaDegrees;
    model.DsPhanTu.push_back(e);
    model.SoPhanTu = k;
    return k;
}

void SolverTestFrame::addSupport(int joint, int LKCung) {
    // Keeps the joint's name, where addElement stores an index, and shifts the code: 111111 is
    // stored as 221112.
    model.DsDKBien.push_back({joint, LKCung + 110001});
}

void SolverTestFrame::addSpring(int joint, std::array<double, 6> k) {
    TLKdanhoi s;
    s.ten = joint;
    for (int i = 0; i < 6; ++i)
        s.docung[i + 1] = k[i];
    model.DsLKdanhoi.push_back(s);
}

void SolverTestFrame::addCase(const std::string& name, double hstlbt) {
    Ktentai c;
    c.Chuoitentai = name;
    c.tentai = static_cast<int>(run.loadCases.size()) + 1;
    c.hstlbt = hstlbt;
    run.loadCases.push_back(c);
}

void SolverTestFrame::nodeLoad(int caseIndex, int joint, std::array<double, 6> v) {
    conn->execute(
        "INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES (?, -1, ?, ?, ?, ?, ?, ?, ?)",
        {std::to_string(joint), caseIndex, v[0], v[1], v[2], v[3], v[4], v[5]});
}

void SolverTestFrame::prescribed(int caseIndex, int joint, std::array<double, 6> v) {
    // Same table and columns as nodeLoad; only TTNut tells the rows apart, 0 here and -1 there.
    conn->execute(
        "INSERT INTO JointsLoad (JOINT, TTNut, THTai, Fx, Fy, Fz, Mx, My, Mz) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?)",
        {std::to_string(joint), caseIndex, v[0], v[1], v[2], v[3], v[4], v[5]});
}

void SolverTestFrame::memberLoad(int caseIndex, int member, int KieuTT, std::array<double, 8> v) {
    conn->execute("INSERT INTO FrameLoad (ID, THTai, KieuTT, x1, F1, x2, F2, x3, F3, x4, F4) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {member, caseIndex, KieuTT, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
}

bool SolverTestFrame::analyse() {
    return runAnalysisSteps(model, run, state);
}

double SolverTestFrame::displacement(int joint, int freedom, int c) const {
    const int n = TimNut(model, joint);
    // One row per freedom, one column per case: node index 2, freedom 3, case 1 of 2 gives (6 * 1
    // + 3) * 2 + 0 = 18.
    return state.MaTranTai[(6 * static_cast<std::size_t>(n - 1) + freedom) * state.cases + (c - 1)];
}

double SolverTestFrame::reaction(int joint, int component, int c) const {
    const int n = TimNut(model, joint);
    // Here c is used unshifted, unlike the c - 1 in displacement().
    return model.DsNut[n].plnut.at(static_cast<std::size_t>(c)).F[component];
}

void addGridFrame(SolverTestFrame& f, const GridFrame& g) {
    const int section = f.addRectangle(0.3, 0.5);
    for (int level = 0; level <= g.storeys; ++level)
        for (int i = 0; i <= g.baysX; ++i)
            for (int j = 0; j <= g.baysY; ++j) {
                // Names stay distinct while both bay counts are at most 9; j = 10 at i = 0 would
                // give 11, the name of i = 1, j = 0.
                f.addNode(gridNode(level, i, j), i * 5.0, j * 4.0 + g.driftY * level, level * 3.2);
                if (level == 0 && !(i == g.baysX && j == g.baysY))
                    f.addSupport(gridNode(level, i, j), 111111);
            }
    f.addSpring(gridNode(0, g.baysX, g.baysY), {1e4, 1e4, 2e4, 1e3, 1e3, 1e3});
    f.addNode(g.looseNode, g.looseXY, g.looseXY, 0);
    for (int level = 1; level <= g.storeys; ++level)
        for (int i = 0; i <= g.baysX; ++i)
            for (int j = 0; j <= g.baysY; ++j) {
                f.addElement(gridNode(level - 1, i, j), gridNode(level, i, j), section, g.betaStep * j);
                // The last column line has no neighbour to join. One storey of one by one bay thus
                // gets 4 columns and 4 beams.
                if (i < g.baysX)
                    f.addElement(gridNode(level, i, j), gridNode(level, i + 1, j), section);
                if (j < g.baysY)
                    f.addElement(gridNode(level, i, j), gridNode(level, i, j + 1), section, 90);
            }
}

} // namespace kp::solver::test
