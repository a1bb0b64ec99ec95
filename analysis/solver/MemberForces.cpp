#include "analysis/solver/MemberForces.h"

#include "analysis/solver/Reactions.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"
#include "analysis/solver/Solution.h"
#include "shared/db/DataSet.h"
#include "shared/db/Transaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kp::solver {
namespace {

// One INSERT prepared once and run for many rows, every value bound.
class RowInserter {
public:
    RowInserter(db::Connection& conn, const char* sql) : m_db(conn.handle()) {
        if (sqlite3_prepare_v2(m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            fail();
    }
    ~RowInserter() { sqlite3_finalize(m_stmt); }
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    // Binds an integer, a text or null (when `first` is null), a text and seven reals in this order and
    // inserts the row. The texts must live until the next call.
    void insert(int id, const std::string* first, const std::string& text, const double* reals) {
        sqlite3_reset(m_stmt);
        sqlite3_bind_int(m_stmt, 1, id);
        if (first)
            sqlite3_bind_text(m_stmt, 2, first->c_str(), static_cast<int>(first->size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(m_stmt, 2);
        sqlite3_bind_text(m_stmt, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        for (int k = 0; k < 7; ++k)
            sqlite3_bind_double(m_stmt, 4 + k, reals[k]);
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            fail();
    }

private:
    [[noreturn]] void fail() { throw std::runtime_error(std::string("Lỗi cơ sở dữ liệu: ") + sqlite3_errmsg(m_db)); }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Spacing (m) that the station count aims at.
constexpr double kStationSpacing = 0.3;
// Largest number of load cases of the member-force file layout.
constexpr std::size_t kMaxCases = 255;

} // namespace

StationLayout stationLayout(double L, int reportStations) {
    StationLayout s;
    s.k = static_cast<int>(std::nearbyint(L / kStationSpacing));
    if (s.k % 2 == 0)
        ++s.k;
    if (s.k < 5)
        s.k = 5;
    s.Smc = std::max(2, std::min(reportStations, s.k - 2));
    s.SoMCTinh = s.Smc;
    s.D = (s.k - 3) / (s.Smc - 1);
    if (s.D > 1)
        s.SoMCTinh = (s.Smc - 1) * s.D + 1;
    else
        s.D = 1;
    return s;
}

bool CongTaiThanhVaoNoiLuc(const std::vector<MemberLoadRecord>& loads, const ElementData& element,
                           const std::array<double, 12>& u, const std::vector<double>& x, EndForces& endForces,
                           StationForces& stations) {
    const double L = element.axes.L;
    endForces.fill(0.0);
    for (auto& v : stations)
        v.assign(x.size(), 0.0);
    for (const MemberLoadRecord& rec : loads) {
        EndForces r;
        if (!fixedEndForces(rec, L, r) || !addStationForces(rec, L, x, stations))
            return false;
        for (int k = 0; k < 12; ++k)
            endForces[k] += r[k];
    }
    const Mat12 kt = timesTransformation(element.k, element.axes.MaTranCosin);
    for (int i = 0; i < 12; ++i) {
        double v = 0;
        for (int j = 0; j < 12; ++j)
            v += kt[i][j] * u[j];
        endForces[i] += v;
    }
    const double N1 = endForces[0], V21 = endForces[1], V31 = endForces[2];
    const double T1 = endForces[3], M21 = endForces[4], M31 = endForces[5];
    for (std::size_t m = 0; m < x.size(); ++m) {
        stations[0][m] += N1;
        stations[1][m] += V21;
        stations[2][m] += V31;
        stations[3][m] += T1;
        stations[4][m] += M21 + V31 * x[m];
        stations[5][m] += M31 - V21 * x[m];
    }
    return true;
}

bool LuuTruNoiLucThanh(AnalysisModel& model, const RunContext& run, AnalysisRunState& state) {
    const std::size_t cases = state.cases;
    if (cases > kMaxCases)
        throw ResultFileError("Số trường hợp tải " + std::to_string(cases) + " vượt quá giới hạn " +
                              std::to_string(kMaxCases) + " của tệp nội lực");
    if (!run.KetNoiChay)
        return false;
    db::Connection& conn = *run.KetNoiChay;
    model.DsGTmaxNoiLuc.assign(cases + 1, KGTmaxNoiLuc{});
    prepareReactions(model, cases);

    db::Transaction transaction(conn);
    conn.execute("DELETE FROM PhanLucNut");
    const int elementCount = model.elementCount();
    state.reportRows.assign(cases, {});
    for (std::size_t col = 0; col < cases; ++col) {
        const int c = static_cast<int>(col) + 1;
        // Member loads of the case, by element.
        std::vector<MemberLoadRecord> all;
        readMemberLoadFile(memberLoadFileName(run.TepCSDLChay, c), all);
        std::vector<std::vector<MemberLoadRecord>> byElement(static_cast<std::size_t>(elementCount) + 1);
        for (const MemberLoadRecord& r : all) {
            int p = r.element;
            if (p < 1 || p > elementCount || model.DsPhanTu[p].Ten != r.element) {
                p = -1;
                for (int q = 1; q <= elementCount; ++q)
                    if (model.DsPhanTu[q].Ten == r.element) {
                        p = q;
                        break;
                    }
            }
            if (p < 1) {
                run.addchuoi("   Tải trọng gán cho phần tử " + std::to_string(r.element) + " không có trong sơ đồ");
                return false;
            }
            byElement[p].push_back(r);
        }

        TReadWriteBlockNoiLuc file;
        file.TaoGhi(resultFileName(run.TepCongTrinhChay, "ff", c));
        KGTmaxNoiLuc& maxima = model.DsGTmaxNoiLuc[col];
        std::vector<ReportRow>& rows = state.reportRows[col];
        rows.reserve(static_cast<std::size_t>(elementCount) * 3);
        int previousParent = -123;
        double lastPosition = 0.0;
        for (int p = 1; p <= elementCount; ++p) {
            TPtThanh& e = model.DsPhanTu[p];
            const ElementData& d = state.elements[p];
            const double L = d.axes.L;
            e.length = L;
            std::array<double, 12> u{};
            for (int end = 0; end < 2; ++end) {
                const std::size_t base = 6 * static_cast<std::size_t>((end == 0 ? e.Nutd : e.Nutc) - 1);
                for (int k = 0; k < 6; ++k)
                    u[6 * end + k] = state.MaTranTai[(base + k) * cases + col];
            }
            const StationLayout layout = stationLayout(L, e.Smc);
            e.Smc = layout.Smc;
            std::vector<double> x(static_cast<std::size_t>(layout.SoMCTinh));
            for (int m = 0; m < layout.SoMCTinh; ++m)
                x[m] = static_cast<double>(m) / (layout.SoMCTinh - 1) * L;
            EndForces endForces;
            StationForces stations;
            if (!CongTaiThanhVaoNoiLuc(byElement[p], d, u, x, endForces, stations)) {
                run.addchuoi("   Tải trọng nằm ngoài phần tử " + std::to_string(e.Ten));
                return false;
            }
            addElementReactions(model, p, d.axes.MaTranCosin, endForces, c);

            TNoiluc block;
            block.tenMe = e.TenPTMe;
            block.ten = e.Ten;
            block.smc = layout.SoMCTinh;
            block.smcbd = e.Smc;
            block.vc1 = e.Rigid[1] > 0;
            block.vc2 = e.Rigid[2] > 0;
            block.td = e.td;
            block.tk = e.tk;
            block.tt = p;
            block.vitri.assign(x.size() + 1, 0.0);
            for (int k = 1; k <= 6; ++k)
                block.nlthanh[k].assign(x.size() + 1, 0.0);
            for (std::size_t m = 0; m < x.size(); ++m) {
                block.vitri[m + 1] = x[m];
                for (int k = 1; k <= 6; ++k)
                    block.nlthanh[k][m + 1] = -roundTo5(stations[k - 1][m]);
            }
            for (std::size_t m = 1; m <= x.size(); ++m) {
                maxima.Pmax = std::max(maxima.Pmax, std::fabs(block.nlthanh[1][m]));
                maxima.Q2Max = std::max(maxima.Q2Max, std::fabs(block.nlthanh[2][m]));
                maxima.Q3Max = std::max(maxima.Q3Max, std::fabs(block.nlthanh[3][m]));
                maxima.Tmax = std::max(maxima.Tmax, std::fabs(block.nlthanh[4][m]));
                maxima.M2Max = std::max(maxima.M2Max, std::fabs(block.nlthanh[5][m]));
                maxima.M3Max = std::max(maxima.M3Max, std::fabs(block.nlthanh[6][m]));
            }
            file.GhiKhoi(block);
            // The report reads the block as the file holds it: every value in single precision.
            for (double& v : block.vitri)
                v = static_cast<float>(v);
            for (int k = 1; k <= 6; ++k)
                for (double& v : block.nlthanh[k])
                    v = static_cast<float>(v);
            appendReportRows(block, previousParent, lastPosition, rows);
        }
        file.Dong();
        completeReactions(model, state, c);
        GhiPhanLucNut(model, conn, run.loadCases[col].Chuoitentai, c);
    }
    transaction.commit();
    return true;
}

void appendReportRows(const TNoiluc& b, int& previousParent, double& lastPosition, std::vector<ReportRow>& rows) {
    double base = 0.0;
    if (b.tenMe == previousParent)
        base = lastPosition;
    else
        previousParent = b.tenMe;
    const int first = b.vc1 ? 2 : 1;
    const int last = std::min<int>(b.vc2 ? b.smc - 1 : b.smc, static_cast<int>(b.vitri.size()) - 1);
    const int step = std::max(1, b.smcbd > 1 ? (last - first) / (b.smcbd - 1) : last - first);
    for (int index = first; index <= last; index += step) {
        ReportRow row;
        row.member = b.tenMe;
        row.station = b.vitri[static_cast<std::size_t>(index)] + base;
        for (int k = 1; k <= 6; ++k)
            row.forces[static_cast<std::size_t>(k - 1)] =
                index < static_cast<int>(b.nlthanh[k].size()) ? static_cast<float>(b.nlthanh[k][index]) : 0.0f;
        rows.push_back(row);
        lastPosition = row.station;
    }
}

bool XuatBaoCaoNoiLucThanh(const AnalysisModel& model, const RunContext& run, const AnalysisRunState* state) {
    (void)model;
    if (run.loadCases.empty() || !run.KetNoiChay)
        return false;
    db::Connection& conn = *run.KetNoiChay;
    const bool fromMemory = state != nullptr && state->reportRows.size() == run.loadCases.size();
    // Members are numbered by the order of their Frames rows by ID.
    std::vector<std::string> frameNames;
    {
        db::DataSet frames;
        frames.open(conn, "SELECT FRAME FROM Frames ORDER BY ID");
        for (; !frames.eof(); frames.next())
            frameNames.push_back(frames.text("FRAME"));
    }
    db::Transaction transaction(conn);
    conn.execute("DELETE FROM FrameForces");
    RowInserter insertRow(conn, "INSERT INTO FrameForces (ID, FRAME, LOAD, STATION, P, V2, V3, T, M2, M3) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::vector<ReportRow> readRows;
    for (std::size_t col = 0; col < run.loadCases.size(); ++col) {
        const int c = static_cast<int>(col) + 1;
        const std::string& caseName = run.loadCases[col].Chuoitentai;
        const std::vector<ReportRow>* rows = fromMemory ? &state->reportRows[col] : &readRows;
        if (!fromMemory) {
            readRows.clear();
            TReadWriteBlockNoiLuc file;
            file.MoDoc(resultFileName(run.TepCongTrinhChay, "ff", c));
            int previousParent = -123;
            double lastPosition = 0.0;
            while (file.ConDuLieu()) {
                TNoiluc b;
                file.DocKhoi(b);
                appendReportRows(b, previousParent, lastPosition, readRows);
            }
            file.Dong();
        }
        for (const ReportRow& row : *rows) {
            const double values[7] = {row.station,   row.forces[0], row.forces[1], row.forces[2],
                                      row.forces[3], row.forces[4], row.forces[5]};
            const std::string* frame = row.member >= 1 && static_cast<std::size_t>(row.member) <= frameNames.size()
                                           ? &frameNames[static_cast<std::size_t>(row.member) - 1]
                                           : nullptr;
            insertRow.insert(row.member, frame, caseName, values);
        }
    }
    transaction.commit();
    return true;
}

} // namespace kp::solver
