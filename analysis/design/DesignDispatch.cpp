/*
 * Takes the forces of one element through three stages to the result tables. makeJob checks the
 * indices, finds length, station offset and materials, and packs them into a Job; compute runs the
 * beam or column formulas on that job and keeps any exception; finish hands the rows to the table
 * writers and records what failed. ThietKeThanh runs the stages in one go, while prepare leaves
 * the later two to the caller. KetThuc comes last, flushing the held rows before the closing
 * updates. Names, materials, the member index and the tables are cached in the dispatcher between
 * elements.
 */
#include "analysis/design/DesignDispatch.h"

#include "analysis/design/BeamDesign.h"
#include "analysis/design/BiaxialColumnDesign.h"
#include "analysis/design/ColumnDesign.h"
#include "analysis/design/MemberDesignTables.h"
#include "analysis/design/MemberDesignText.h"
#include "analysis/design/RunIntake.h"
#include "analysis/design/SteelTable.h"
#include "shared/db/DbRoutines.h"
#include "shared/db/Statement.h"

#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace kp::design {

namespace {

// Replaces the first "%1" and then the first "%2"; a text without a marker comes back unchanged.
std::string withNumbers(std::string text, const std::string& a, const std::string& b = {}) {
    if (const auto p = text.find("%1"); p != std::string::npos)
        text.replace(p, 2, a);
    if (const auto p = text.find("%2"); p != std::string::npos)
        text.replace(p, 2, b);
    return text;
}

double distance(const solver::TNut& a, const solver::TNut& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

} // namespace

// The names are read in one query and kept until a different connection is seen. A member without
// a row, or with an empty name, is shown by its number, so a message can identify it either way.
std::string DesignDispatch::memberName(const RunState& st, int member) {
    if (st.connection && m_memberNamesOf != st.connection.get()) {
        m_memberNames.clear();
        db::Statement q(st.connection->handle(), "SELECT ID, Tenpt FROM Frames ORDER BY rowid", {});
        while (q.step()) {
            const db::DbValue id = q.column(0);
            // An ID stored as a real counts when it is a whole number: 12.0 is taken as 12, while
            // 12.5 is skipped. The bound of 9e15 lies below 2^53, where doubles still hold each
            // integer exactly, so the cast loses nothing.
            if (id.type() == db::DbValue::Type::Integer)
                m_memberNames[id.toInt()] = q.column(1).toString();
            else if (const double d = id.toDouble();
                     id.type() == db::DbValue::Type::Real && d == std::floor(d) && std::fabs(d) < 9e15)
                m_memberNames[static_cast<long long>(d)] = q.column(1).toString();
        }
        // Set only after the whole read, so a query that throws is repeated at the next call.
        m_memberNamesOf = st.connection.get();
    }
    const auto it = m_memberNames.find(member);
    return it == m_memberNames.end() || it->second.empty() ? std::to_string(member) : it->second;
}

std::runtime_error DesignDispatch::memberError(const RunState& st, int member, const std::string& what) {
    return std::runtime_error("Cấu kiện " + memberName(st, member) + ": " + what);
}

// Loads the materials of (design type tk, section's material) into the run state unless they are the
// ones loaded last, and returns the values the formulas take. A pair met before in this run is taken
// from the object's table of loaded pairs (the material tables do not change during the run) instead of
// being read again.
DesignMaterials DesignDispatch::materialsOf(RunState& st, DesignCode code, int member, int tk,
                                            const solver::TTDienThanh& section) {
    const solver::KSoLieuThietKeThanh& type = st.context.designTypes[static_cast<std::size_t>(tk)];
    const int vl = solver::TimVatLieu(st.context, section.VatLieu);
    if (vl < 0)
        throw memberError(st, member,
                          "không có vật liệu \"" + section.VatLieu + "\" của tiết diện \"" + section.ten + "\"");
    const std::pair<int, int> key{tk, vl};
    if (st.materialsLoadedFor != key) {
        // The mark is cleared before the state is overwritten. If a lookup or a check below
        // throws, the state does not pass for a loaded pair and the next element loads again.
        st.materialsLoadedFor.reset();
        if (const auto known = m_loadedMaterials.find(key); known != m_loadedMaterials.end()) {
            st.concrete = known->second.concrete;
            st.mainSteel = known->second.mainSteel;
            st.stirrupSteel = known->second.stirrupSteel;
            st.alpha0 = known->second.alpha0;
            st.xiR = known->second.xiR;
            st.materialsLoadedFor = key;
        }
    }
    if (st.materialsLoadedFor != key) {
        const solver::TVlieuThanh& mat = st.context.materials[static_cast<std::size_t>(vl)];
        bool loaded = false;
        if (code == DesignCode::TCVN5574) {
            loaded = DocThongSoVatLieu(st, mat.MacVL, type.LoaiThepCL, type.LoaiThepDai, vl, type.HSDKLV);
        } else {
            loaded =
                DocThongSoVatLieuTheoTC(st, mat.MacVL, type.LoaiBT, type.LoaiThepCL, vl, type.HSDKLV, type.LoaiThepDai);
            // A code text other than the stored name of TCVN 356-2005 (an empty one, say) is designed by
            // TCVN 356-2005: its steel is looked up under that code's name.
            if (!loaded && st.project.TCTK.Dam != MaTieuChuan356) {
                const std::string projectCode = st.project.TCTK.Dam;
                st.project.TCTK.Dam = std::string(MaTieuChuan356);
                loaded = DocThongSoVatLieuTheoTC(st, mat.MacVL, type.LoaiBT, type.LoaiThepCL, vl, type.HSDKLV,
                                                 type.LoaiThepDai);
                // The project's own text is put back because makeJob derives the design code from
                // it for the next element.
                st.project.TCTK.Dam = projectCode;
            }
        }
        if (!loaded)
            throw memberError(st, member, "không tìm thấy cường độ của nhóm thép \"" + type.LoaiThepCL + "\" hoặc \"" +
                                          type.LoaiThepDai + "\"");
        // The concrete's own values that the code's formulas take: a material without one is named with the
        // value to give, before any formula runs on a zero.
        const std::string theoTC = code == DesignCode::TCVN5574 ? " theo TCVN 5574-91" : " theo TCVN 5574-2012";
        const auto vatLieuThieu = [&](const std::string& what) {
            return memberError(st, member, "vật liệu " + mat.ten + ": " + what + theoTC);
        };
        // Written as a negated comparison so that a NaN is refused along with zero and negative
        // values.
        if (!(mat.Rn > 0.0))
            throw vatLieuThieu("thiếu cường độ chịu nén Rn");
        if (!(mat.Rk > 0.0))
            throw vatLieuThieu("thiếu cường độ chịu kéo Rk");
        if (!(mat.E > 0.0))
            throw vatLieuThieu("thiếu mô đun đàn hồi E");
        if (code == DesignCode::TCVN5574) {
            // A grade that cannot be looked up raises a plain runtime_error; it is replaced by one
            // that names the member and the material.
            try {
                st.alpha0 = TraAnpha0(st);
            } catch (const std::runtime_error&) {
                throw vatLieuThieu("mác \"" + mat.MacVL + "\" không phải là mác bê tông");
            }
            if (!(st.alpha0 > 0.0))
                throw vatLieuThieu("không có hệ số α0 cho mác \"" + mat.MacVL + "\" với nhóm thép \"" +
                                   type.LoaiThepCL + "\"");
        } else {
            if (!(mat.AnphaBT > 0.0))
                throw vatLieuThieu("thiếu hệ số α (Anpha)");
            st.xiR = TinhXiR(st);
        }
        // Reached only when each check above has passed, so the table of loaded pairs holds no
        // half-loaded or refused materials.
        st.materialsLoadedFor = key;
        m_loadedMaterials[key] = LoadedMaterials{st.concrete, st.mainSteel, st.stirrupSteel, st.alpha0, st.xiR};
    }
    // The values are copied out, so a job keeps its own materials when a later element loads
    // another pair into the run state.
    DesignMaterials m;
    m.Rb = st.concrete.Rn;
    m.Rbt = st.concrete.Rk;
    m.Eb = st.concrete.E;
    m.Rs = st.mainSteel.Rn;
    m.Es = st.mainSteel.E;
    m.Rsw = st.stirrupSteel.Rd; // design strength of stirrups (Rsw), not of longitudinal bars
    m.xiR = st.xiR;
    m.alpha0 = st.alpha0;
    // Runs for cached pairs too. It also covers the steel values, which the checks on the concrete
    // above do not look at.
    if (m.Rb <= 0.0 || m.Eb <= 0.0 || m.Rs <= 0.0 || m.Es <= 0.0 || m.Rsw <= 0.0)
        throw memberError(st, member, "thiếu cường độ hoặc mô đun đàn hồi của bê tông \"" + section.VatLieu +
                                      "\" hoặc của thép \"" + type.LoaiThepCL + "\", \"" + type.LoaiThepDai + "\"");
    // Only the limit belonging to the code in use was computed above, so the check asks for it by
    // code.
    if (m.xi0(code) <= 0.0)
        throw memberError(st, member, code == DesignCode::TCVN5574
                                          ? "không xác định được α0 của vật liệu " + section.VatLieu
                                          : "không xác định được ξR của vật liệu " + section.VatLieu);
    return m;
}

// One element's design: made by prepare, computed by compute, written by finish.
class DesignDispatch::Job final : public MemberDesignJob {
public:
    // Expects indices already checked by makeJob. The section and the design type are held by
    // reference into the run's context, so those lists must neither be changed nor freed while the
    // job lives; the materials, length and offset are the job's own copies.
    Job(DesignDispatch& owner, const RunState& st, const solver::KNoiLucth& element, DesignMaterials materials,
        double length, double offset)
        : m_owner(owner), m_member(element.tenPtMe),
          m_section(st.context.sections[static_cast<std::size_t>(element.td)]),
          m_type(st.context.designTypes[static_cast<std::size_t>(element.tk)]),
          m_code(designCodeOf(st.project.TCTK.Dam)), m_beam(m_type.Kieutk == solver::KieuThietKeDam),
          m_biaxial(st.biaxial == 1), m_materials(materials), m_length(length), m_offset(offset) {
        const solver::TPtThanh& e = st.model.DsPhanTu[static_cast<std::size_t>(element.tt)];
        const solver::TNut& start = st.model.DsNut[static_cast<std::size_t>(e.Nutd)];
        const solver::TNut& end = st.model.DsNut[static_cast<std::size_t>(e.Nutc)];
        setCoordinates(m_steel, start.x, start.y, start.z, end.x, end.y, end.z);
    }

    // Gets no run state and leaves the dispatcher alone: the results go into the job's members. As
    // it may not throw, any exception is stored for finish to raise.
    void compute(const solver::KNoiLucth& forces) noexcept override {
        try {
            KThietKeThanh tk;
            tk.tenPtme = m_member;
            tk.ten = forces.tt;
            tk.smc_bc = forces.smc_bc;
            tk.Tong_mc = forces.Tong_mc;
            tk.vc1 = forces.vc1;
            tk.vc2 = forces.vc2;
            tk.td = forces.td;
            tk.tk = forces.tk;
            tk.kck = m_type.Kieutk;
            tk.tt = forces.tt;
            // Stations are counted from 1, hence the extra entry; entry 0 stays zero. The offset
            // turns a position in the element into one along the member: 1.5 in an element that
            // begins at 3.0 becomes 4.5.
            tk.vtmc.assign(static_cast<std::size_t>(forces.smc_bc) + 1, 0.0f);
            for (int j = 1; j <= forces.smc_bc; ++j)
                tk.vtmc[static_cast<std::size_t>(j)] =
                    static_cast<float>(forces.vtmc[static_cast<std::size_t>(j)] + m_offset);

            // The text is set before the formulas run because they receive m_texts as well. For a
            // beam of length 6.0 the argument is 60 - 14 = 46.
            if (m_beam)
                m_texts.Fadamt3MC = ChuoiKhoangTrang(static_cast<int>(roundHalfEven(10.0 * m_length, 0)) - 14);
            else
                m_texts.fa2cott = "N/A";

            const MemberDesignInput in{m_code, forces, m_section, m_type, m_materials, m_length};
            // The beam test comes first, so the biaxial setting of the run affects columns only.
            if (m_beam)
                m_rows = ThietKeDam(in, tk, m_texts);
            else if (m_biaxial)
                m_rows = ThietKeCotLechTamXien(in, tk, m_texts);
            else
                m_rows = ThietKeCot(in, tk, m_texts);
        } catch (...) {
            m_failure = std::current_exception();
        }
    }

    bool failed() const noexcept override { return m_failure != nullptr; }

    void finish(RunState& st) override {
        // Raised before anything is handed to the tables, so an element whose computation failed
        // leaves no rows or counts behind.
        if (m_failure)
            std::rethrow_exception(m_failure);
        m_owner.finish(st, *this);
    }

private:
    friend class DesignDispatch;
    DesignDispatch& m_owner;
    int m_member;
    const solver::TTDienThanh& m_section;
    const solver::KSoLieuThietKeThanh& m_type;
    DesignCode m_code;
    bool m_beam;
    bool m_biaxial;
    DesignMaterials m_materials;
    double m_length;
    double m_offset;
    SteelTableRow m_steel;
    SteelTexts m_texts;
    MemberDesignRows m_rows;
    std::exception_ptr m_failure;
};

// Checks the indices before using them, since Job and materialsOf index without a check. Elements
// are numbered from 1 up to and including elementCount(), while sections and design types are
// numbered from 0.
std::unique_ptr<DesignDispatch::Job> DesignDispatch::makeJob(RunState& st, const solver::KNoiLucth& forces) {
    if (!st.connection)
        throw std::runtime_error("chưa mở cơ sở dữ liệu của công trình");
    const int member = forces.tenPtMe;
    const solver::AnalysisModel& model = st.model;
    if (forces.tt < 1 || forces.tt > model.elementCount())
        throw memberError(st, member, "không có phần tử " + std::to_string(forces.tt) + " trong sơ đồ tính");
    const solver::TPtThanh& element = model.DsPhanTu[static_cast<std::size_t>(forces.tt)];
    const auto& ctx = st.context;
    if (forces.td < 0 || forces.td >= static_cast<int>(ctx.sections.size()))
        throw memberError(st, member, "không có tiết diện");
    if (forces.tk < 0 || forces.tk >= static_cast<int>(ctx.designTypes.size()))
        throw memberError(st, member, "không có kiểu thiết kế");
    const solver::TTDienThanh& section = ctx.sections[static_cast<std::size_t>(forces.td)];
    const DesignCode code = designCodeOf(st.project.TCTK.Dam);

    const solver::TNut& start = model.DsNut[static_cast<std::size_t>(element.Nutd)];
    const solver::TNut& end = model.DsNut[static_cast<std::size_t>(element.Nutc)];
    // A stored length that is not positive is replaced by the straight distance between the end
    // nodes.
    const double length = element.length > 0.0 ? element.length : distance(start, end);
    // Stations along the member: measured from the start node of the member's first element.
    double offset = 0.0;
    // The index of members is rebuilt when the model's address or its number of elements changes.
    // Other changes made to the same model object are not noticed, so its members must stay as
    // they are during the run.
    if (!m_pieces || m_piecesOf != &model || m_piecesFor != model.elementCount()) {
        m_pieces.emplace(model);
        m_piecesOf = &model;
        m_piecesFor = model.elementCount();
    }
    // The offset is the straight distance from the start node of the member's first element. With
    // two pieces of 3.0 in line, the second gets 3.0 and the first keeps 0.
    if (const int first = m_pieces->TimPhanTuTheoMe(element.TenPTMe); first > 0 && first != forces.tt)
        offset = distance(model.DsNut[static_cast<std::size_t>(model.DsPhanTu[static_cast<std::size_t>(first)].Nutd)],
                          start);
    const DesignMaterials materials = materialsOf(st, code, member, forces.tk, section);
    return std::make_unique<Job>(*this, st, forces, materials, length, offset);
}

std::unique_ptr<MemberDesignJob> DesignDispatch::prepare(RunState& st, const solver::KNoiLucth& element) {
    return makeJob(st, element);
}

// Because compute stores its exception, a failure in the formulas surfaces here from finish.
void DesignDispatch::ThietKeThanh(RunState& st, solver::KNoiLucth& forces) {
    const std::unique_ptr<Job> job = makeJob(st, forces);
    job->compute(forces);
    job->finish(st);
}

// Changes the dispatcher's tables, counters and lists as well as the run state. The tables are
// made by the first job finished and reused until the connection changes or flushRows drops them.
void DesignDispatch::finish(RunState& st, Job& job) {
    if (!st.connection)
        throw std::runtime_error("chưa mở cơ sở dữ liệu của công trình");
    const MemberDesignRows& rows = job.m_rows;
    if (!m_tables || m_tablesOf != st.connection.get()) {
        // The rows carry the member names and the values of the closing updates (read once per run; the
        // names do not change during the run). Tables of another connection go first, with the rows they
        // hold, which refer to the names.
        m_tables.reset();
        // Shared names, when given, spare a read of the database; otherwise the dispatcher reads
        // and owns its own. Either way they must outlive the tables, which keep the pointer.
        const ReportNames* names = m_sharedNames;
        if (!names) {
            m_names.emplace(*st.connection);
            names = &*m_names;
        }
        m_tables = std::make_unique<MemberDesignTables>(*st.connection, names, st.biaxial == 1);
        m_tablesOf = st.connection.get();
        // Kept apart from the tables because KetThuc needs it after flushRows has destroyed them.
        m_written = m_tables->written();
        if (!m_hasDKDai)
            m_hasDKDai = db::FieldExists(st.connection.get(), "BangThep", "DKDai");
        m_steelRows = std::make_unique<SteelTableRows>(*st.connection, *m_hasDKDai);
        // A receiver set through handRowsTo before the tables existed is passed on here.
        m_tables->setHandOff(m_handOff);
        m_steelRows->setHandOff(m_handOff);
    }
    m_tables->add(rows);
    if (rows.roundSection && !rows.cottron.empty())
        st.roundColumn = true;
    // These flags only ever go from false to true here, so one element with such rows is enough
    // for the whole run.
    m_beamRows = m_beamRows || !rows.dam.empty();
    m_columnRows = m_columnRows || !rows.cotp2.empty() || !rows.cottron.empty() || !rows.cotlechtamxien.empty();
    m_failedStations += rows.failedStations;
    const auto& ctx = st.context;
    if (!rows.designed) {
        // The counter and the log line go by element, but the name is listed once per member: a
        // member of three undesigned pieces adds 3 to the counter and one name to the list.
        ++m_notDesigned;
        const std::string name = memberName(st, job.m_member);
        if (m_notDesignedMembers.insert(job.m_member).second)
            m_failures.notDesigned.push_back(name);
        if (ctx.log)
            ctx.log->addchuoi(3, withNumbers(DongKhongThietKe, name));
    } else if (rows.failedStations > 0) {
        const std::string name = memberName(st, job.m_member);
        if (m_failedMembers.insert(job.m_member).second)
            m_failures.failedStations.push_back(name);
        if (ctx.log)
            ctx.log->addchuoi(3, withNumbers(DongMatCatPH, name, std::to_string(rows.failedStations)));
    }

    // Copied back for the steps that read the current element's texts.
    SteelTexts& texts = job.m_texts;
    // These copies must come before the move below, which empties the job's texts.
    st.Fadamt = texts.Fadamt;
    st.Fadamd = texts.Fadamd;
    st.fa3cott = texts.fa3cott;
    st.fa2cott = texts.fa2cott;
    st.Fadamt3MC = texts.Fadamt3MC;
    st.Fadamd3MC = texts.Fadamd3MC;

    SteelTableRow& row = job.m_steel;
    row.ID = job.m_member;
    row.beam = job.m_beam;
    // The job's last use of its texts: the row takes them.
    row.texts = std::move(texts);
    // Converted to whole millimetres: 0.008 becomes 8.
    row.DKDai = static_cast<int>(roundHalfEven(job.m_type.Dktd * 1000.0, 0)); // Dktd in m
    // The dispatcher's record of members with steel rows, used by workAhead and by the closing
    // updates.
    m_steelMembers.add(row.ID);
    m_steelRows->add(row);
}

// Applies to the tables in use and is remembered for those made later, so it may be called before
// or after the first element is finished.
void DesignDispatch::handRowsTo(RowHandOff handOff) {
    m_handOff = std::move(handOff);
    if (m_tables)
        m_tables->setHandOff(m_handOff);
    if (m_steelRows)
        m_steelRows->setHandOff(m_handOff);
}

// Passing null takes the shared names back. Passing other names does not touch tables that already
// exist; they keep the names they were made with until they are replaced.
void DesignDispatch::shareReportNames(const ReportNames* names) {
    if (!names && m_sharedNames && m_tables) {
        // Rows still held refer to the names taken back: dropped, as a step that stops without writing
        // them drops them.
        m_tables.reset();
        m_steelRows.reset();
        m_tablesOf = nullptr;
    }
    m_sharedNames = names;
}

// Writes out the rows still held and then drops both tables, so a later finish makes new ones. The
// tables go before m_names because their rows refer to the names. If a flush throws, nothing has
// been dropped yet.
void DesignDispatch::flushRows(RunState&) {
    if (m_tables)
        m_tables->flush();
    if (m_steelRows)
        m_steelRows->flush();
    m_tables.reset();
    m_steelRows.reset();
    m_tablesOf = nullptr;
    m_names.reset();
}

// Does part of the closing work before the run ends. The object is made at the first call and
// given a pointer to m_steelMembers, which goes on growing as elements are finished. Without a
// connection nothing is started and the result is false.
bool DesignDispatch::workAhead(RunState& st) {
    if (!st.connection)
        return false;
    if (!m_ahead)
        m_ahead.emplace(*st.connection, &m_steelMembers);
    return m_ahead->apply();
}

// Takes back what workAhead applied. It does nothing when no such work was started, or once
// KetThuc has taken it over.
void DesignDispatch::undoAhead(RunState&) {
    if (!m_ahead)
        return;
    m_ahead->restore();
    m_ahead.reset();
}

void DesignDispatch::KetThuc(RunState& st, RunLogLines& log) {
    if (!st.connection)
        throw std::runtime_error("chưa mở cơ sở dữ liệu của công trình");
    // The rows must be out of the tables first, since the closing updates work on what has been
    // written.
    flushRows(st);
    // The extent of the work done ahead is passed on, or 0 when there was none. m_ahead is
    // released only after this call returns, so if the call throws, undoAhead can still restore.
    CapNhatKetQuaThietKe(*st.connection, st.biaxial == 1, st.roundColumn, log, m_written,
                         m_ahead ? m_ahead->through() : 0, m_steelMembers.once());
    m_ahead.reset(); // the texts are the closing's now
}

} // namespace kp::design
