#include "analysis/solver/AnalysisRun.h"

#include "analysis/solver/Intake.h"
#include "analysis/solver/LoadVector.h"
#include "analysis/solver/MemberForces.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/Solution.h"
#include "analysis/solver/SparseStiffness.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "analysis/solver/Supports.h"

#include <exception>
#include <functional>
#include <utility>

namespace kp::solver {
namespace {

const char* failureText(const char* failure) {
    return failure;
}

template <typename Choose> const char* failureText(const Choose& choose) {
    return choose();
}

// Runs one step; an error raised inside it is a failure whose text goes to the log before the failure line.
// `failure` is the failure line, or a function giving it once the step has failed. A run cancelled before
// the step, or inside it (RunStopped), stops here without a line.
template <typename Failure>
bool step(const RunContext& run, const char* line, const Failure& failure, const std::function<bool()>& body) {
    if (run.stopAt(RunBoundary::AnalysisStep))
        return false;
    run.addchuoi(line);
    bool ok = false;
    try {
        ok = body();
    } catch (const RunStopped&) {
        return false;
    } catch (const std::bad_alloc&) {
        run.addchuoi("   Không đủ bộ nhớ");
    } catch (const ResultFileWriteError& e) {
        run.addchuoi(std::string("   ") + e.what());
        if (run.resultFileNotWritten)
            *run.resultFileNotWritten = true;
    } catch (const std::exception& e) {
        run.addchuoi(std::string("   ") + e.what());
    }
    if (!ok)
        run.addchuoi(failureText(failure));
    return ok;
}

// A member whose stations the member-force file cannot hold stops the run before the solve, naming it
// and what to do, instead of failing at the member-force step with the file's field.
bool coDuMatCat(const AnalysisModel& model, const RunContext& run, const AnalysisRunState& state) {
    const std::string loi = ThanhQuaNhieuMatCat(model, state);
    if (loi.empty())
        return true;
    run.addchuoi(std::string("   ") + loi);
    run.addchuoi(LoiLuuTruNoiLuc);
    return false;
}

} // namespace

bool runAnalysisSteps(AnalysisModel& model, const RunContext& run, AnalysisRunState& state,
                      std::optional<MemberForceReport>* handOver) {
    state = AnalysisRunState{};
    if (handOver)
        handOver->reset();
    if (run.stopAt(RunBoundary::AnalysisStep))
        return false;
    // The report's names are read, and the member-force step prepared, while the solve's triangular solves
    // leave processors idle; the run's thread waits for that reading at the solve's end, before it uses the
    // connection again. The caller's work for those processors starts after them.
    ReportNamesAhead names;
    MemberForcesAhead forcesAhead;
    state.factorized = [&] {
        names.start(run);
        forcesAhead.start(model, run, state);
        if (run.factorized)
            run.factorized();
    };
    struct Unhook {
        AnalysisRunState& state;
        ~Unhook() { state.factorized = nullptr; }
    } unhook{state};
    run.addchuoi(DongKichThuocMaTran);
    XacDinhKichThuocMaTran(model);
    run.addchuoi(DongSoHangMaTran + std::to_string(model.BeRongBang));
    run.addchuoi(DongSoCotMaTran + std::to_string(model.SoPhuongTrinh));
    return step(run, DongKhoiTaoVectoTai, LoiKhoiTaoVectoTai, [&] { return KhoiTaoVectoTai(model, run); }) &&
           step(run, DongLuuTruVectoTai, LoiLuuTruVectoTai, [&] { return LuuTruVectoTai(model, run, state); }) &&
           step(run, DongLapMaTranCung, LoiLapMaTranCung, [&] { return LapMaTranCung(model, run, state); }) &&
           coDuMatCat(model, run, state) &&
           step(run, DongDieuKienBien, LoiDieuKienBien,
                [&] {
                    return XuLyLienKetDanHoi(model, state) && XuLyDieuKienBien(model, run, state) &&
                           XuLyChuyenViCuongBuc(model, run, state);
                }) &&
           step(run, DongGiaiHePhuongTrinh,
                [&] { return state.solveFailure ? state.solveFailure : LoiKetCauBienHinh; },
                [&] {
                    const bool solved = GiaiHePhuongTrinh(model, run, state);
                    names.wait();
                    return solved;
                }) &&
           step(run, DongLuuTruChuyenVi, LoiLuuTruChuyenVi, [&] { return LuuTruChuyenViNut(model, run, state); }) &&
           step(run, DongLuuTruNoiLuc, LoiLuuTruNoiLuc,
                [&] { return LuuTruNoiLucThanh(model, run, state, {}, &forcesAhead); }) &&
           step(run, DongXuatBaoCaoNoiLuc, LoiXuatBaoCaoNoiLuc, [&] {
               if (!handOver)
                   return XuatBaoCaoNoiLucThanh(model, run, &state, names.take());
               *handOver = gatherMemberForceReport(run, std::move(state.reportRows), names.take());
               return handOver->has_value();
           });
}

bool runAnalysis(AnalysisModel& model, const RunContext& run, std::optional<MemberForceReport>* handOver) {
    if (handOver)
        handOver->reset();
    // The sparse solver's library is loaded while the members are read (on the run's thread alone) when
    // the nodes tell that the sparse solver will be weighed: the step that orders the matrix asks for it
    // first, on the run's thread.
    std::optional<SparseSolverLoading> loading;
    const auto nodesRead = [&] {
        if (mayWeighSparseSolver(model, run))
            loading.emplace();
    };
    if (run.stopAt(RunBoundary::AnalysisStep) || !ChuanBiSoLieuPhanTich(model, run, nodesRead))
        return false;
    AnalysisRunState state;
    return runAnalysisSteps(model, run, state, handOver);
}

} // namespace kp::solver
