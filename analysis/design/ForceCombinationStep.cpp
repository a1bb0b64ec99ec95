#include "analysis/design/ForceCombinationStep.h"

#include "analysis/design/CombinationMaxima.h"
#include "analysis/design/ForceCombination.h"
#include "analysis/design/TableAppender.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/ResultFilesBlock.h"

#include "shared/db/Statement.h"

#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace kp::design {

namespace {

// Result tables emptied at the start of the step, in this order.
constexpr std::array<const char*, 9> kResultTables = {
    "Bangkqthepdam",        "Bangkqthepcotp2",   "Bangkqthepcotp3",
    "Bangkqthepcottonghop", "Bangkqthepcottron", "Bangkqthepcotlechtamxien",
    "BangTaiTrongDaiHan",   "Bangkqtohop",       "BangThep"};

// Page cache of the run's connection, KiB.
constexpr int kRunCacheKiB = 128 * 1024;

// The report name (Frames.FRAMEBC) of each member ID. The rows of the report tables are written with it,
// as "UPDATE ... SET FRAME = Frames.FRAMEBC FROM Frames WHERE ID = Frames.ID" would give them afterwards:
// an ID that Frames lacks gets NULL; where Frames holds an ID twice, the later row counts, as it did in
// that update. IDs that are not whole numbers never equal a member's number.
class ReportNames {
public:
    explicit ReportNames(db::Connection& c) {
        db::Statement st(c.handle(), "SELECT ID, FRAMEBC FROM Frames ORDER BY rowid", {});
        while (st.step()) {
            const db::DbValue id = st.column(0);
            long long key = 0;
            if (id.type() == db::DbValue::Type::Integer) {
                key = id.toInt();
            } else if (id.type() == db::DbValue::Type::Real) {
                const double d = id.toDouble();
                if (d != std::floor(d) || std::fabs(d) > 9e15)
                    continue;
                key = static_cast<long long>(d);
            } else {
                continue;
            }
            m_names[key] = st.column(1);
        }
    }
    const db::DbValue& of(int id) const {
        auto it = m_names.find(id);
        return it == m_names.end() ? m_none : it->second;
    }

private:
    std::unordered_map<long long, db::DbValue> m_names;
    db::DbValue m_none;
};

// The report tables of the step, written many rows per statement.
struct ReportTables {
    explicit ReportTables(db::Connection& c)
        : longTerm(c, "BangTaiTrongDaiHan",
                   {"ID", "FRAME", "Taitrong", "STATION", "M3dh", "Q3dh", "M2dh", "Q2dh", "Ndh", "Gdh"}),
          combination(c, "Bangkqtohop", {"ID", "Frame", "Station", "Load", "P", "V2", "V3", "T", "M2", "M3", "KieuGT"}) {}

    void add(const LongTermRow& r, const db::DbValue& frame) {
        longTerm.add(r.ID, frame, r.Taitrong, r.Station, r.M3dh, r.Q3dh, r.M2dh, r.Q2dh, r.Ndh, r.Gdh);
    }
    void add(const CombinationRow& r, const db::DbValue& frame) {
        combination.add(r.ID, frame, r.Station, r.load, r.P, r.V2, r.V3, r.T, r.M2, r.M3, r.KieuGT);
    }
    void flush() {
        longTerm.flush();
        combination.flush();
    }

    TableAppender longTerm;
    TableAppender combination;
};

void closeQuietly(solver::TReadWriteBlockNoiLuc& f) {
    try {
        f.Dong();
    } catch (const std::exception&) {
        // A file that cannot be closed cleanly has already failed the step or was only read.
    }
}

} // namespace

std::string combinationFileName(const std::string& projectFile, int caseCount) {
    return solver::resultFileName(projectFile, "ff", caseCount + 1);
}

bool ToHopVaThietKe(RunState& st, RunLogLines& log, MemberDesign* design) {
    log.addchuoi(1, DongChuanBiThietKeThanh);
    log.addchuoi(1, DongChuanBiTaiTrong);

    const int N = st.caseCount();
    std::vector<solver::TReadWriteBlockNoiLuc> caseFiles(static_cast<std::size_t>(std::max(N, 0)));
    solver::TReadWriteBlockNoiLuc combinationFile;
    int progressRow = -1;
    int current = 0; // element number while it is combined, then its member number
    bool ok = false;
    std::string reason;
    db::Connection* c = st.connection.get();
    std::optional<ReportTables> report;
    try {
        if (!c)
            throw std::runtime_error("chưa mở cơ sở dữ liệu của công trình");
        if (N < 1 || st.combinationCount() < 1)
            throw std::runtime_error("không có trường hợp tải hoặc tổ hợp tải trọng");
        // The step writes some hundred thousand rows in one transaction: a page cache that holds them
        // keeps SQLite from spilling pages to the file (and syncing its journal) in the middle of it. The
        // setting belongs to this connection, which the step closes.
        c->execute("PRAGMA cache_size = -" + std::to_string(kRunCacheKiB));
        c->begin();
        for (const char* table : kResultTables)
            c->execute(std::string("DELETE FROM ") + table);
        const ReportNames names(*c);
        report.emplace(*c);

        log.addchuoi(3, DongToHopNoiLuc);
        progressRow = log.lastRow();

        combinationFile.TaoGhiToHop(combinationFileName(st.projectFile, N));
        for (int L = 0; L < N; ++L)
            caseFiles[static_cast<std::size_t>(L)].MoDoc(solver::resultFileName(st.projectFile, "ff", L + 1));

        std::vector<solver::KGTmaxNoiLuc>& maxima = st.model.DsGTmaxNoiLuc;
        if (maxima.size() < static_cast<std::size_t>(N) + 1)
            maxima.resize(static_cast<std::size_t>(N) + 1);
        maxima[static_cast<std::size_t>(N)] = solver::KGTmaxNoiLuc{};
        const std::string& tenth1 = st.combinations[1].chnt;

        std::vector<solver::TNoiluc> blocks(static_cast<std::size_t>(N));
        int previousMember = -123;
        double previousEnd = 0.0; // end of the previous element along its member, m
        while (caseFiles[0].ConDuLieu()) {
            for (int L = 0; L < N; ++L) {
                auto& file = caseFiles[static_cast<std::size_t>(L)];
                if (!file.ConDuLieu())
                    throw std::runtime_error("tệp nội lực của trường hợp tải " + std::to_string(L + 1) +
                                             " có ít phần tử hơn tệp của trường hợp tải 1");
                file.DocKhoi(blocks[static_cast<std::size_t>(L)]);
            }
            solver::KNoiLucth rec;
            copyHeader(blocks[0], rec);
            current = rec.ten;
            log.rewriteRow(progressRow, DongDangToHop + std::to_string(rec.tenPtMe));

            const ElementCaseForces forces = elementCaseForces(blocks);
            TinhToHopNoiLuc(rec, forces, st.combinations);
            if (rec.smc_bc < 2)
                log.addchuoi(3, "  Phần tử " + std::to_string(rec.ten) + " có " + std::to_string(rec.smc_bc) +
                                    " mặt cắt báo cáo: tính với 2 mặt cắt");
            const std::vector<int> stations = reportStations(rec.Tong_mc, rec.smc_bc);
            rec.smc_bc = static_cast<int>(stations.size());
            combinationFile.GhiKhoiToHop(rec);
            current = rec.tenPtMe;

            // Stations of the later pieces of one member are measured from the member's start.
            double offset = 0.0;
            if (rec.tenPtMe == previousMember)
                offset = previousEnd;
            else
                previousMember = rec.tenPtMe;
            previousEnd = offset + forces.vitri[static_cast<std::size_t>(forces.stations)];

            moveToReportStations(rec, stations);
            for (int j = 1; j <= rec.smc_bc; ++j) {
                const LongTermRow longTerm = longTermRow(rec, j, offset, tenth1);
                report->add(longTerm, names.of(longTerm.ID));
                for (const CombinationRow& row : combinationRows(rec, j, offset, st.merge == 1)) {
                    report->add(row, names.of(row.ID));
                    raiseMaxima(maxima[static_cast<std::size_t>(N)], row);
                }
            }
            if (design) {
                // The design fills the steel texts of this element; none is left from the previous one.
                st.Fadamt.clear(), st.Fadamd.clear(), st.fa3cott.clear(), st.fa2cott.clear();
                st.Fadamt3MC.clear(), st.Fadamd3MC.clear();
                rec.ten = rec.tenPtMe;
                design->ThietKeThanh(st, rec);
            }
        }
        for (int L = 1; L < N; ++L)
            if (caseFiles[static_cast<std::size_t>(L)].ConDuLieu())
                throw std::runtime_error("tệp nội lực của trường hợp tải " + std::to_string(L + 1) +
                                         " có nhiều phần tử hơn tệp của trường hợp tải 1");
        combinationFile.DongToHop();
        writeMaximaFile(maximaFileName(st.projectFile), maxima);

        report->flush();
        report.reset();
        log.rewriteRow(progressRow, DongHoanThanhToHop);
        log.addchuoi(3, DongCapNhatBaoCao);
        log.addchuoi(1, DongCapNhatDaiHan);
        c->execute("UPDATE FrameForces SET FRAME = Frames.FRAMEBC FROM Frames WHERE FrameForces.ID = Frames.ID");
        log.addchuoi(1, DongCapNhatToHop);
        if (design)
            design->KetThuc(st, log);
        c->commit();
        log.addchuoi(1, DongHoanThanhBaoCao);
        ok = true;
    } catch (const std::exception& e) {
        reason = e.what();
    }

    for (auto& f : caseFiles)
        closeQuietly(f);
    closeQuietly(combinationFile);
    if (!ok) {
        // The rows written so far stay, as the log says how far the step got.
        if (report) {
            try {
                report->flush();
            } catch (const std::exception&) {
                // The step has failed already; what could not be written is lost with it.
            }
        }
        report.reset();
        try {
            if (c && c->inTransaction())
                c->commit();
        } catch (const std::exception&) {
            try {
                c->rollback();
            } catch (const std::exception&) {
            }
        }
        if (progressRow >= 0)
            log.rewriteRow(progressRow, DongLoiCauKien + std::to_string(current));
        else
            log.addchuoi(3, DongLoiCauKien + std::to_string(current));
        if (!reason.empty())
            log.addchuoi(3, "   " + reason);
    }
    st.closeConnection();
    return ok;
}

} // namespace kp::design
