#pragma once
// A frame model built in code for the analysis tests, with a working database made from the project
// template in a private temporary folder. Units: metres, tonnes; unit factors 1.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/AnalysisRunState.h"
#include "analysis/solver/RunContext.h"
#include "shared/db/Connection.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace kp::solver::test {

struct SolverTestFrame {
    SolverTestFrame();
    ~SolverTestFrame();

    AnalysisModel model;
    RunContext run;
    RecordingRunLog log;
    AnalysisRunState state;
    std::unique_ptr<db::Connection> conn;
    std::filesystem::path dir;

    // Adds a node named `name` at (x, y, z) m.
    int addNode(int name, double x, double y, double z);
    // Adds a rectangular section b x h (m) or a general section; returns its index.
    int addRectangle(double b, double h);
    int addGeneral(double A, double I2, double I3, double J);
    // Adds an element between two named nodes; returns its index (= member number).
    int addElement(int jointI, int jointJ, int section, double betaDegrees = 0, int reportStations = 3);
    void addSupport(int joint, int LKCung);
    void addSpring(int joint, std::array<double, 6> stiffness);
    void addCase(const std::string& name, double hstlbt = 0);
    void nodeLoad(int caseIndex, int joint, std::array<double, 6> values);
    void prescribed(int caseIndex, int joint, std::array<double, 6> values);
    // A FrameLoad row: member number, KieuTT (= kind as read - 1), x1, f1 .. x4, f4.
    void memberLoad(int caseIndex, int member, int KieuTT, std::array<double, 8> values);

    // Runs steps 2 to 10.
    bool analyse();

    // Displacement of the named joint, freedom 0..5, case 1-based (m, rad).
    double displacement(int joint, int freedom, int c = 1) const;
    // Reaction component 1..6 of the named joint in case c.
    double reaction(int joint, int component, int c = 1) const;

    double E = 2.65e6; // T/m2
    double G = 2.65e6 / 2.4;
};

// A frame on a grid of column lines 5 m apart along X and 4 m along Y, storeys 3.2 m high, each level
// shifted by `driftY` along Y: columns fixed at the base but the far corner one, which stands on springs;
// the columns of grid row j turned by j * betaStep degrees, the beams along Y by 90; one rectangular
// section 0.3 x 0.5 m; and the node `looseNode` at (looseXY, looseXY, 0) that no element reaches.
struct GridFrame {
    int storeys = 1, baysX = 1, baysY = 1;
    double driftY = 0, betaStep = 0;
    int looseNode = 9999;
    double looseXY = 60;
};
void addGridFrame(SolverTestFrame& f, const GridFrame& g);
// Name of the node of the grid frame on level `level` at column line (i, j).
inline int gridNode(int level, int i, int j) {
    return level * 100 + i * 10 + j + 1;
}

} // namespace kp::solver::test
