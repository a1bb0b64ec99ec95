/*
 * Gives the result tests a TDoHoa that draws into two in-memory documents, which the tests then
 * search with entities. SetUp copies the frame's tables, sets the plane and loads the maxima;
 * drawForces then sets the state, computes the scale and draws. Tests may change pt or host
 * between drawings.
 */
#pragma once
// The view object over two widget-less views, with the result graphics installed, on a copy of the
// analysed frame; the 2D view shows the frame's plane y = 0.

#include "AnalysedFrame.h"

#include "analysis/design/CombinationMaxima.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "app/view/results/ResultGraphics.h"

#include <cmath>
#include <memory>

namespace kp::test {

// The pointers refer to entities inside the document, in its order, so use them before erasing or
// redrawing.
inline std::vector<const cad::Entity*> entities(const cad::Document& d, const std::string& layer, cad::EntityKind k) {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < d.count(); ++i)
        if (d.item(i).layer == layer && d.item(i).kind() == k) out.push_back(&d.item(i));
    return out;
}

class ResultFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const AnalysedFrame& f = analysedFrame();
        // A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(f.ok) << "the frame was not analysed";
        pt = f.tables;
        pt.HS.HSmm = 1000;
        host.tepCSDL = f.db;
        doHoa = std::make_unique<TDoHoa>(pt, host, vd2D, vd3D, manHinh, &graphics);
        doHoa->Cp = {"XZ", 0, 0, 0};
        ASSERT_TRUE(design::readMaximaFile(design::maximaFileName(f.project), graphics.ketQua().KGTmaxNoiLuc));
    }
    void state(eTheHienSoDo s) { doHoa->HienThiSoDo2D = doHoa->HienThiSoDo3D = s; }
    void drawForces(int Bdnow, int tht, bool texts) {
        state(eTheHienSoDo::eNoiLuc);
        doHoa->Bdnow = Bdnow;
        doHoa->THT_BieuDo = tht;
        doHoa->HienThiNL = texts;
        // The scale comes from the maxima read in SetUp and must be computed before drawing.
        TinhTyLeBieuDoNL(graphics.ketQua(), Bdnow, tht);
        doHoa->DrawFrameForce(true, 0, &vd3D, &vd2D, true, true, true, texts);
    }
    // The blocks of force file N, read back by the solver's reader.
    std::vector<solver::TNoiluc> caseBlocks(int N) {
        std::vector<solver::TNoiluc> out;
        solver::TReadWriteBlockNoiLuc r;
        r.MoDoc(solver::resultFileName(analysedFrame().project, "ff", N));
        while (r.ConDuLieu()) r.DocKhoi(out.emplace_back());
        r.Dong();
        return out;
    }
    std::vector<solver::KNoiLucth> envelopeBlocks() {
        std::vector<solver::KNoiLucth> out;
        solver::TReadWriteBlockNoiLuc r;
        // The envelope's file number follows those of the three load cases, so it changes with
        // their count.
        r.MoDoc(solver::resultFileName(analysedFrame().project, "ff", 4));
        while (r.ConDuLieu()) r.DocKhoiToHop(out.emplace_back());
        r.Dong();
        return out;
    }

    ProjectTables pt;
    RecordingViewHost host;
    DocumentView vd2D{800, 600};
    DocumentView vd3D{800, 600};
    int manHinh = 0;
    ResultGraphics graphics;
    // Declared after the objects it was built on, so it is destroyed before them; scoped likewise
    // follows its notifier.
    std::unique_ptr<TDoHoa> doHoa;
    ui::RecordingNotifier notifier;
    ui::ScopedNotifier scoped{notifier};
};

} // namespace kp::test
