/*
 * Turns the stored loads of each load case into the right-hand side of the analysis, in two stages
 * joined by files. KhoiTaoVectoTai writes a member load file and a node load file per case: member
 * rows are split over the elements their member was cut into, turned into local axes, converted to
 * tonnes and metres and written as simple records, with self weight and slab loads in the same
 * member file. LuuTruVectoTai reads those files back, so it must run after it with the same
 * database file name and cases, and sums equivalent node loads into the run state. Element axes
 * serve both stages, but only the writing stage keeps them in a cache.
 */
#include "analysis/solver/LoadVector.h"

#include "analysis/solver/FixedEndForces.h"
#include "analysis/solver/Intake.h"
#include "analysis/solver/LoadVectorSlabs.h"
#include "analysis/solver/ResultFiles.h"
#include "analysis/solver/StiffnessAssembly.h"
#include "analysis/solver/UnitDimensions.h"
#include "platform/threads/ThreadCount.h"
#include "shared/db/DataSet.h"
#include "shared/util/Workers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <fstream>
#include <system_error>
#include <thread>

namespace kp::solver {
namespace {

// Smallest point-load values (project units) carried onto an element: points 1, 2 and points 3, 4.
constexpr double kPointValueFloor12 = 1e-5;
constexpr double kPointValueFloor34 = 5e-5;
// Smallest position (fraction) of a given point of a linear load.
constexpr double kGivenPosition = 0.0001;

// Finds an element's index from its name. Names normally equal their 1-based index, so that slot
// is tried first and the scan over the whole list runs only when the slot holds another name.
// Gives -1 when no element has the name.
int elementIndexOf(const AnalysisModel& model, int ten) {
    if (ten >= 1 && ten <= model.elementCount() && model.DsPhanTu[ten].Ten == ten)
        return ten;
    for (int p = 1; p <= model.elementCount(); ++p)
        if (model.DsPhanTu[p].Ten == ten)
            return p;
    return -1;
}

Vec3 unit(int axis, double v) {
    Vec3 e{0, 0, 0};
    e[axis] = v;
    return e;
}

// The meaning of the eight values depends on the kind: 1 and 2 hold a position and one vector, 3
// holds a start, an end and one uniform vector, 4 holds a start, an end and a start/end pair for
// each local axis.
void put(std::ostream& out, int kind, int element, const std::array<double, 8>& v) {
    MemberLoadRecord r;
    r.kind = static_cast<std::uint8_t>(kind);
    r.element = element;
    r.value = v;
    writeMemberLoadRecord(out, r);
}

// Value at x on the straight line through p and q. Two points at one position would divide by
// zero, so the later value is taken there. Example: p = (0.2, 10), q = (0.6, 30), x = 0.5 gives 10
// + 20 * 0.3 / 0.4 = 25.
double interpolate(const LoadPoint& p, const LoadPoint& q, double x) {
    if (q.first == p.first)
        return q.second;
    return p.second + (q.second - p.second) * (x - p.first) / (q.first - p.first);
}

} // namespace

// Works out an element's axes on first request and keeps them. A state of 0 means not tried yet, 1
// means stored and -1 means the calculation failed, so a failure is remembered too and not
// repeated. Asking fills the lists and nothing here locks them, so one cache must stay with one
// thread at a time; it also has to be dropped when the model's geometry changes.
bool ElementAxesCache::get(int p, LocalAxes& axes) {
    if (p < 1 || p > m_model.elementCount())
        return false;
    const std::size_t i = static_cast<std::size_t>(p);
    if (m_known.size() <= i) {
        // One slot more than the element count, because elements are numbered from 1 and slot 0
        // stays unused.
        m_known.resize(static_cast<std::size_t>(m_model.elementCount()) + 1, 0);
        m_axes.resize(m_known.size());
    }
    if (m_known[i] == 0)
        m_known[i] = elementAxes(m_model, p, m_axes[i]) ? 1 : -1;
    if (m_known[i] < 0)
        return false;
    axes = m_axes[i];
    return true;
}

namespace {

// A null cache is allowed and means the axes are worked out afresh for this call.
bool axesOf(const AnalysisModel& model, int p, LocalAxes& axes, ElementAxesCache* cache) {
    return cache ? cache->get(p, axes) : elementAxes(model, p, axes);
}

} // namespace

// Compares joint names, not node indices, and accepts the two joints in either order. Elements
// with an end outside the node list are passed over, since their index could not be used to look
// up a name. When several elements join the same pair the first one is given; -1 means none does.
int TimThanhNoiNut(const AnalysisModel& model, int joint1, int joint2) {
    for (int p = 1; p <= model.elementCount(); ++p) {
        const TPtThanh& e = model.DsPhanTu[p];
        if (e.Nutd < 1 || e.Nutc < 1 || e.Nutd > model.nodeCount() || e.Nutc > model.nodeCount())
            continue;
        const int a = model.DsNut[e.Nutd].Ten, b = model.DsNut[e.Nutc].Ten;
        if ((a == joint1 && b == joint2) || (a == joint2 && b == joint1))
            return p;
    }
    return -1;
}

// Writes one trapezoidal record (kind 4) per pair of neighbouring points, with positions given as
// fractions of the element and written in metres. The factor is applied to the intensities here,
// so the points must still be in project units. False means an unknown element, axes that could
// not be worked out, or a kind outside 16 to 21 met at a usable pair.
bool convertLinearLoad(const AnalysisModel& model, int K, int element, const std::vector<LoadPoint>& points,
                       double toTonnesPerMetre, std::ostream& out, ElementAxesCache* axesCache) {
    const int p = elementIndexOf(model, element);
    LocalAxes axes;
    if (p < 0 || !axesOf(model, p, axes, axesCache))
        return false;
    const double L = axes.L;
    const double scale = toTonnesPerMetre;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const auto& [x0, f0] = points[k];
        const auto& [x1, f1] = points[k + 1];
        // Point lists carry four slots and the unused ones stay at position 0, so a pair ending at
        // 0 or not moving forward has no length to load. Example: positions 0, 1, 0, 0 give one
        // record, for 0 to 1; the pairs 1 to 0 and 0 to 0 are skipped.
        if (x1 == 0.0 || !(x1 > x0))
            continue;
        const double s = f0 * scale, t = f1 * scale;
        if (K >= 16 && K <= 18) {
            if (s == 0.0 && t == 0.0)
                continue;
            // Kinds 16 to 18 act along local axis K - 16, so the intensities go straight into that
            // axis's pair. Example: K = 17 fills values 4 and 5 and leaves the other two axes at
            // zero.
            std::array<double, 8> v{x0 * L, x1 * L, 0, 0, 0, 0, 0, 0};
            v[2 + 2 * (K - 16)] = s;
            v[3 + 2 * (K - 16)] = t;
            put(out, 4, element, v);
        } else if (K >= 19 && K <= 21) {
            // Kinds 19 to 21 act along a global axis, which may have a part on each local axis, so
            // both end intensities are turned and all three pairs are written.
            const Vec3 ls = toLocal(axes.MaTranCosin, unit(K - 19, s));
            const Vec3 lt = toLocal(axes.MaTranCosin, unit(K - 19, t));
            put(out, 4, element, {x0 * L, x1 * L, ls[0], lt[0], ls[1], lt[1], ls[2], lt[2]});
        } else {
            return false;
        }
    }
    return true;
}

// Converts one load record of a single element into the record kinds 1 to 4 of the load file, in
// local axes, metres and tonnes. Positions in the input are fractions of this element's length, so
// a load on a cut member has to pass through mapOntoElements first. False means the element, its
// axes, its section or its material could not be used.
bool ChuyenTaiThanh(const AnalysisModel& model, const RunContext& run, const MemberLoadRecord& in, std::ostream& out,
                    ElementAxesCache* axesCache) {
    const int p = elementIndexOf(model, in.element);
    LocalAxes axes;
    if (p < 0 || !axesOf(model, p, axes, axesCache))
        return false;
    const double L = axes.L;
    const Mat3& C = axes.MaTranCosin;
    const KHeSoDonVi& u = run.HeSoDonViChay;
    const double F = unitFactor(u, stored::memberPointForce), Mf = unitFactor(u, stored::memberPointMoment);
    const double FperL = unitFactor(u, stored::memberLineLoad);
    const auto& v = in.value; // x1, f1, x2, f2, x3, f3, x4, f4
    const int K = in.kind;
    const int e = in.element;
    if (K == 1) {
        const TPtThanh& el = model.DsPhanTu[p];
        if (el.td < 0 || el.td >= static_cast<int>(run.sections.size()) || el.vl < 0 ||
            el.vl >= static_cast<int>(run.materials.size()))
            return false;
        SectionProperties s;
        const TTDienThanh& sec = run.sections[el.td];
        if (!DacTrungTietDien(sec.ktd, sec.kthuoc, s))
            return false;
        // For kind 1 the first three input values are multipliers of the element's own weight
        // along the global axes, not loads. A value of -1 in the third slot therefore puts the
        // full weight per metre against global Z, which is then turned into local axes and spread
        // from 0 to L.
        const double w = s.A * run.materials[el.vl].WGHT; // T/m
        const Vec3 q = toLocal(C, {v[0] * w, v[1] * w, v[2] * w});
        put(out, 3, e, {0, L, q[0], q[1], q[2], 0, 0, 0});
        return true;
    }
    if (K >= 2 && K <= 13) {
        // Four position/value pairs, each giving its own record. The kinds run in threes, one per
        // axis: 2 to 4 local force, 5 to 7 local moment, 8 to 10 global force, 11 to 13 global
        // moment. Example: K = 9 is a force along global axis 1, so it is turned into local axes
        // and written as kind 1.
        for (int k = 0; k < 4; ++k) {
            const double x = v[2 * k], f = v[2 * k + 1];
            if (f == 0.0)
                continue;
            Vec3 local;
            if (K <= 4)
                local = unit(K - 2, f * F);
            else if (K <= 7)
                local = unit(K - 5, f * Mf);
            else if (K <= 10)
                local = toLocal(C, unit(K - 8, f * F));
            else
                local = toLocal(C, unit(K - 11, f * Mf));
            const int kind = (K <= 4 || (K >= 8 && K <= 10)) ? 1 : 2;
            put(out, kind, e, {x * L, local[0], local[1], local[2], 0, 0, 0, 0});
        }
        return true;
    }
    if (K == 14 || K == 15) {
        // Kinds 14 and 15 are uniform loads: the positions sit in values 0 and 2, and the three
        // components in values 1, 3 and 5. Kind 14 is already in local axes, kind 15 is global and
        // needs turning.
        Vec3 q{v[1] * FperL, v[3] * FperL, v[5] * FperL}; // f1, f2, f3
        if (K == 15)
            q = toLocal(C, q);
        put(out, 3, e, {v[0] * L, v[2] * L, q[0], q[1], q[2], 0, 0, 0});
        return true;
    }
    if (K >= 16 && K <= 21) {
        const std::vector<LoadPoint> points{{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}};
        return convertLinearLoad(model, K, e, points, FperL, out, axesCache);
    }
    return true; // other kinds carry no load
}

// Splits a load given on a whole member over the elements the member was cut into, changing
// positions from fractions of the member to fractions of each element. Values stay in project
// units; conversion comes later. Linear loads come back in `points`, which tells the caller to use
// convertLinearLoad for them. The list is empty when the member is unknown or the load touches
// none of its elements.
std::vector<ElementLoad> mapOntoElements(const AnalysisModel& model, const MemberLoadRecord& asRead) {
    std::vector<ElementLoad> out;
    const int first = TimPhanTuTheoMe(model, asRead.element);
    if (first < 1)
        return out;
    int last = first;
    // Collects the member's elements as one unbroken run, so elements cut from the same member
    // must stay next to each other in DsPhanTu, in order along the member.
    while (last + 1 <= model.elementCount() && model.DsPhanTu[last + 1].TenPTMe == asRead.element)
        ++last;
    const int K = asRead.kind;
    const auto& v = asRead.value;
    auto linearPoints = [&v]() {
        return std::vector<LoadPoint>{{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}};
    };
    if (last == first) { // the member was not cut
        ElementLoad pl{asRead, {}};
        // The load names the member, while the converters look elements up by their own name, so
        // the name is replaced even though the positions need no change.
        pl.record.element = model.DsPhanTu[first].Ten;
        if (K >= 16 && K <= 21)
            pl.points = linearPoints();
        out.push_back(pl);
        return out;
    }
    for (int j = first; j <= last; ++j) {
        const TPtThanh& element = model.DsPhanTu[j];
        // Start and end of the element as fractions of the member, the same scale as the load's
        // positions.
        const double a = element.Xtd_dau, b = element.Xtd_Cuoi;
        const double span = b - a;
        if (!(span > 0.0))
            continue;
        ElementLoad pl;
        pl.record.kind = asRead.kind;
        pl.record.element = element.Ten;
        if (K == 1) {
            pl.record.value = v;
            out.push_back(pl);
        } else if (K >= 2 && K <= 13) {
            bool any = false;
            for (int k = 0; k < 4; ++k) {
                const double x = v[2 * k], f = v[2 * k + 1];
                // The right end is open except on the last element, so a point load exactly on a
                // cut is carried once. Example: with a cut at 0.5, a load at 0.5 goes to the
                // second element at local position 0, and a load at 1 still lands on the last
                // element.
                const bool inside = j == last ? (a <= x && x <= b) : (a <= x && x < b);
                const double floor = k < 2 ? kPointValueFloor12 : kPointValueFloor34;
                if (inside && std::fabs(f) > floor) {
                    pl.record.value[2 * k] = (x - a) / span;
                    pl.record.value[2 * k + 1] = f;
                    any = true;
                }
            }
            if (any)
                out.push_back(pl);
        } else if (K == 14 || K == 15) {
            const double from = v[0], to = v[2] == 0.0 ? 1.0 : v[2];
            // Keeps the overlap of the loaded stretch and the element, with the two ends put in
            // rising order first. Example: a load from 0.2 to 0.8 on the element from 0.5 to 1
            // overlaps from 0.5 to 0.8, which becomes 0 to 0.6 of that element.
            const double lo = std::max(std::min(from, to), a), hi = std::min(std::max(from, to), b);
            if (hi > lo) {
                // The whole record is copied first because the intensities sit between the
                // positions; only the two positions are then replaced.
                pl.record.value = v;
                pl.record.value[0] = (lo - a) / span;
                pl.record.value[2] = (hi - a) / span;
                out.push_back(pl);
            }
        } else if (K >= 16 && K <= 21) {
            const std::vector<LoadPoint> pts = linearPoints();
            int k = -1;
            // Looks for the first given point beyond the element's start. If there is none, the
            // load ended before this element and nothing is added.
            for (int i = 0; i < 4; ++i)
                if (pts[i].first > a && pts[i].first > kGivenPosition) {
                    k = i;
                    break;
                }
            if (k < 0)
                continue;
            // When even the first point lies beyond the start, the load begins there; otherwise
            // the line is cut at the element's start. Example: points (0, 0) and (1, 10) on the
            // element from 0.5 to 1 start at (0, 5) and, after the cut at the far end below,
            // finish at (1, 10).
            if (k == 0)
                pl.points.push_back({(pts[0].first - a) / span, pts[0].second});
            else
                pl.points.push_back({0.0, interpolate(pts[k - 1], pts[k], a)});
            for (int i = 1; i < 4; ++i)
                if (pts[i].first > a && pts[i].first < b && pts[i].first > kGivenPosition)
                    pl.points.push_back({(pts[i].first - a) / span, pts[i].second});
            // Closes the line at the element's end when a given point lies at or beyond it. If no
            // point does, the load stops inside the element and its last point stays the end.
            for (int i = 0; i < 3; ++i)
                if (pts[i + 1].first >= b && pts[i + 1].first > kGivenPosition) {
                    pl.points.push_back({1.0, interpolate(pts[i], pts[i + 1], b)});
                    break;
                }
            out.push_back(pl);
        }
    }
    return out;
}

namespace {

// Loads are read case by case (THTai = 0 .. cases - 1): a row naming any other case would be left out of
// every case without a word, so it stops the run with the table and the row named.
bool loadRowsNameExistingCases(db::Connection& conn, const RunContext& run) {
    const long long cases = static_cast<long long>(run.loadCases.size());
    for (const char* table : {"FrameLoad", "JointsLoad"}) {
        db::DataSet ds;
        ds.open(conn, std::string("SELECT rowid AS kp_row, * FROM ") + table);
        for (; !ds.eof(); ds.next()) {
            const db::DbValue& v = ds.fieldByName("THTai");
            double th = 0.0;
            // Null, text that is not a number, fractions and values out of range all fall through
            // to the message. With three cases, 0, 1 and 2 pass, while 3 and 1.5 stop the run.
            if (!v.isNull() && v.tryDouble(th) && th == std::floor(th) && th >= 0 && th < static_cast<double>(cases))
                continue;
            const std::string what = std::string(table) == "JointsLoad"
                                         ? "nút " + ds.fieldByName("JOINT").toString()
                                         : "thanh " + ds.fieldByName("ID").toString();
            run.addchuoi(std::string("   Bảng ") + table + ", dòng " + ds.fieldByName("kp_row").toString() + " (" +
                         what + "): THTai = \"" + v.toString() + "\" không phải trường hợp tải nào (THTai từ 0 đến " +
                         std::to_string(cases - 1) + ")");
            return false;
        }
    }
    return true;
}

// The elements, load rows or slab panels between two looks at the cancel request in the load files' step
// (a few milliseconds of work on a big building).
constexpr int kStopEvery = 256;

// The load files of every case (step 3 proper). A cancel request stops it inside (RunStopped).
bool writeLoadFiles(const AnalysisModel& model, const RunContext& run) {
    if (!run.KetNoiChay)
        return false;
    db::Connection& conn = *run.KetNoiChay;
    // Checked before the first file is opened, so a bad row stops the step without emptying the
    // files of an earlier run.
    if (!loadRowsNameExistingCases(conn, run))
        return false;
    const KHeSoDonVi& u = run.HeSoDonViChay;
    const double F = unitFactor(u, stored::nodeForce), Mf = unitFactor(u, stored::nodeMoment);
    const double G = unitFactor(u, stored::settlement), R = unitFactor(u, stored::settlementRotation);
    const double FperL = unitFactor(u, stored::memberLineLoad);
    ElementAxesCache axes(model);
    for (std::size_t r = 0; r < run.loadCases.size(); ++r) {
        // Files are numbered from 1, while THTai in the tables counts from 0: the rows with THTai
        // = 0 go to the files of case 1.
        const int i = static_cast<int>(r) + 1;
        std::ofstream dFile(memberLoadFileName(run.TepCSDLChay, i), std::ios::binary | std::ios::trunc);
        std::ofstream tFile(nodeLoadFileName(run.TepCSDLChay, i), std::ios::binary | std::ios::trunc);
        if (!dFile || !tFile) {
            run.addchuoi("   Không tạo được tệp tải trọng của trường hợp tải " + std::to_string(i));
            return false;
        }
        const double hstlbt = run.loadCases[r].hstlbt;
        // Self weight along global Z.
        run.stopInside(RunBoundary::LoadVector);
        if (std::fabs(hstlbt) > 0.001) {
            for (int t = 1; t <= model.elementCount(); ++t) {
                if (t % kStopEvery == 0)
                    run.stopInside(RunBoundary::LoadVector);
                MemberLoadRecord w;
                w.kind = 1;
                w.element = model.DsPhanTu[t].Ten;
                // The minus sign makes a positive factor act downwards, against global Z.
                w.value = {0, 0, -hstlbt, 0, 0, 0, 0, 0};
                if (!ChuyenTaiThanh(model, run, w, dFile, &axes)) {
                    run.addchuoi("   Không tính được trọng lượng bản thân của phần tử " +
                                 std::to_string(model.DsPhanTu[t].tencu));
                    return false;
                }
            }
        }
        // Member loads.
        db::DataSet rows;
        rows.open(conn, "SELECT * FROM FrameLoad WHERE THTai = ?", {static_cast<int>(r)});
        for (long long n = 1; !rows.eof(); rows.next(), ++n) {
            if (n % kStopEvery == 0)
                run.stopInside(RunBoundary::LoadVector);
            MemberLoadRecord asRead;
            // The stored type counts from 0 and the record kinds from 1. Example: KieuTT = 1
            // becomes kind 2, a point force along the first local axis.
            asRead.kind = static_cast<std::uint8_t>(rows.integer("KieuTT") + 1);
            asRead.element = static_cast<int>(rows.integer("ID"));
            const std::string row = "thanh " + rows.fieldByName("ID").toString() + ", trường hợp tải " + std::to_string(i);
            const char* names[8] = {"x1", "F1", "x2", "F2", "x3", "F3", "x4", "F4"};
            for (int k = 0; k < 8; ++k)
                asRead.value[k] = requireFinite(rows, names[k], "FrameLoad", row);
            if (TimPhanTuTheoMe(model, asRead.element) < 1) {
                run.addchuoi("   Tải trọng thanh gán cho thanh " + std::to_string(asRead.element) +
                             " không có trong sơ đồ");
                return false;
            }
            for (const ElementLoad& pl : mapOntoElements(model, asRead)) {
                // A filled point list marks a linear load already cut to the element; it must not
                // go through ChuyenTaiThanh, which reads the record's values and not the points.
                const bool ok = pl.points.empty() ? ChuyenTaiThanh(model, run, pl.record, dFile, &axes)
                                                  : convertLinearLoad(model, pl.record.kind, pl.record.element,
                                                                      pl.points, FperL, dFile, &axes);
                if (!ok) {
                    run.addchuoi("   Không chuyển được tải trọng của thanh " + std::to_string(asRead.element));
                    return false;
                }
            }
        }
        rows.close();
        // Node loads (TTNut true) and prescribed displacements (TTNut false).
        for (const bool nodeLoad : {true, false}) {
            db::DataSet jl;
            jl.open(conn,
                    nodeLoad ? "SELECT * FROM JointsLoad WHERE TTNut <> 0 AND THTai = ?"
                             : "SELECT * FROM JointsLoad WHERE TTNut = 0 AND THTai = ?",
                    {static_cast<int>(r)});
            for (; !jl.eof(); jl.next()) {
                NodeLoadRecord rec;
                rec.kind = nodeLoad ? 1 : 2;
                const std::string row = "nút " + jl.fieldByName("JOINT").toString() + ", trường hợp tải " + std::to_string(i);
                const auto number = [&](const char* column) { return requireFinite(jl, column, "JointsLoad", row); };
                const double joint = number("JOINT");
                // JOINT is read as a double and tested before the cast, since a fraction would be
                // cut off silently and a value beyond the integer range cannot be converted.
                if (joint != std::floor(joint) || std::fabs(joint) > 2147483647.0)
                    throw IntakeError("Bảng JointsLoad, " + row + ": giá trị JOINT không phải số nguyên");
                rec.joint = static_cast<std::int32_t>(joint);
                const double fx = number("Fx"), fy = number("Fy"), fz = number("Fz");
                const double mx = number("Mx"), my = number("My"), mz = number("Mz");
                // Both kinds use the same six columns: forces and moments for kind 1,
                // displacements and rotations for kind 2. Only the unit factors tell them apart,
                // so each kind needs its own pair.
                if (nodeLoad)
                    rec.value = {fx * F, fy * F, fz * F, mx * Mf, my * Mf, mz * Mf};
                else
                    rec.value = {fx * G, fy * G, fz * G, mx * R, my * R, mz * R};
                writeNodeLoadRecord(tFile, rec);
            }
        }
        // Slab loads onto the slab edges.
        if (!spreadSlabLoads(model, run, r, dFile, &axes))
            return false;
        // Closing pushes out what is still buffered, so a failed write, such as on a full disk,
        // may show only now. The streams are tested after the close for that reason.
        dFile.close();
        tFile.close();
        if (!dFile || !tFile) {
            run.addchuoi("   Không ghi được tệp tải trọng của trường hợp tải " + std::to_string(i));
            return false;
        }
    }
    return true;
}

} // namespace

// Writes the load files of every case, and on models that may use the sparse solver prepares its
// matrix ordering at the same time. False means the files could not be completed; an error or a
// cancel request raised while writing reaches the caller as an exception on either path.
bool KhoiTaoVectoTai(AnalysisModel& model, const RunContext& run) {
    // Drops an ordering left from an earlier run, so the stiffness step cannot pick up one made
    // for other elements.
    model.sparseAnalysis.reset();
    if (!weighsSparseSolver(model, run) || automaticThreads() < 2)
        return writeLoadFiles(model, run);
    // The stiffness step's sparse ordering needs only the elements and takes a large model longer than the
    // load files, which read the database on one thread: it is made here, on the run's thread (whose memory
    // is at hand: a new thread's heap comes fresh from the system, page by page), while another thread
    // writes the files. That thread's log lines are kept and written after it, in their order, since the
    // log is shown from the run's thread.
    // The writing thread stops for a cancel request as the step on one thread does; the ordering, one call
    // of the solver's library, runs on to its end.
    RecordingRunLog lines;
    // A copy of the run with its own log, so the writer's lines are collected while the caller's
    // run keeps its log.
    RunContext quiet = run;
    quiet.log = &lines;
    bool written = false;
    std::exception_ptr error;
    std::thread writer;
    try {
        writer = std::thread([&] {
            try {
                written = writeLoadFiles(model, quiet);
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // here and raised again on the run's thread.
                error = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return writeLoadFiles(model, run); // no thread to spare: the stiffness step orders the matrix itself
    }
    analyseSparseAhead(model, run);
    // `written`, `error` and `lines` belong to the writer until this join; they must not be read
    // earlier. The kept lines are written before the error is raised again, so messages logged
    // ahead of a failure still appear.
    writer.join();
    if (run.log)
        for (const RecordingRunLog::Line& line : lines.lines())
            run.log->addchuoi(line.kind, line.text);
    if (error)
        std::rethrow_exception(error);
    return written;
}

// Fills the load matrix from the files, one row per equation and one column per case, stored row
// by row. Node n owns the six rows from 6 * (n - 1), forces then moments, so SoPhuongTrinh must
// cover six equations for each node. MaTranTai receives member and node loads, nodeLoads only the
// loads applied at nodes. On false both may be partly filled.
bool LuuTruVectoTai(const AnalysisModel& model, const RunContext& run, AnalysisRunState& state) {
    const std::size_t N = static_cast<std::size_t>(model.SoPhuongTrinh);
    const std::size_t cases = run.loadCases.size();
    state.cases = cases;
    state.MaTranTai.assign(N * cases, 0.0);
    state.nodeLoads.assign(N * cases, 0.0);
    const NodeLookup byName(model);
    // Each record's equivalent node loads (minus its fixed-end forces, in global axes: two parts, forces and
    // moments, at each end) depend on the record alone, so they are worked out on the step's threads (each
    // element's axes worked out for each of its records: no cache of 76,860 elements' axes on every thread,
    // whose fresh pages would cost more than the axes); they are then added in the records' order, as
    // record by record, so every sum is made in the same order. `element` is 0 for a record that lies
    // outside its element.
    struct NodeLoads {
        // Index into DsPhanTu, not the element's name as in the record.
        int element = 0;
        // Ordered as start forces, start moments, end forces, end moments.
        std::array<Vec3, 4> g;
    };
    std::vector<NodeLoads> loads;
    for (std::size_t c = 0; c < cases; ++c) {
        const int i = static_cast<int>(c) + 1;
        std::vector<MemberLoadRecord> records;
        if (!readMemberLoadFile(memberLoadFileName(run.TepCSDLChay, i), records)) {
            run.addchuoi("   Không mở được tệp tải trọng thanh của trường hợp tải " + std::to_string(i));
            return false;
        }
        loads.assign(records.size(), NodeLoads{});
        constexpr std::size_t kRecordsAPiece = 4096;
        // Rounds up so the remainder gets a piece of its own: 10000 records give 3 pieces, the
        // last one covering 8192 to 9999. Each piece writes only the slots of its own records,
        // which is why the workers need no lock.
        const std::size_t pieces = (records.size() + kRecordsAPiece - 1) / kRecordsAPiece;
        kp::runOnWorkers(pieces, kp::workerThreads(pieces), [&](std::size_t piece) {
            const std::size_t last = std::min(records.size(), (piece + 1) * kRecordsAPiece);
            for (std::size_t at = piece * kRecordsAPiece; at < last; ++at) {
                const MemberLoadRecord& rec = records[at];
                const int p = elementIndexOf(model, rec.element);
                LocalAxes axes;
                EndForces r;
                if (p < 1 || !elementAxes(model, p, axes) || !fixedEndForces(rec, axes.L, r))
                    continue;
                NodeLoads& out = loads[at];
                out.element = p;
                for (int end = 0; end < 2; ++end)
                    for (int part = 0; part < 2; ++part) {
                        // Offset into the twelve end forces: six per end, three per part. The
                        // moments at the far end start at 6 + 3 = 9 and go to slot 3.
                        const int o = 6 * end + 3 * part;
                        out.g[static_cast<std::size_t>(2 * end + part)] =
                            toGlobal(axes.MaTranCosin, {-r[o], -r[o + 1], -r[o + 2]});
                    }
            }
        });
        for (std::size_t at = 0; at < records.size(); ++at) {
            const int p = loads[at].element;
            if (p < 1) {
                run.addchuoi("   Tải trọng nằm ngoài phần tử " + std::to_string(records[at].element) +
                             " (trường hợp tải " + std::to_string(i) + ")");
                return false;
            }
            const int nodes[2] = {model.DsPhanTu[p].Nutd, model.DsPhanTu[p].Nutc};
            for (int end = 0; end < 2; ++end)
                for (int part = 0; part < 2; ++part) {
                    const Vec3& g = loads[at].g[static_cast<std::size_t>(2 * end + part)];
                    const std::size_t row = 6 * static_cast<std::size_t>(nodes[end] - 1) + 3 * part;
                    // Example: the third force component at node 3, in the second of four cases,
                    // has row 12, k = 2 and c = 1, so it is added at (12 + 2) * 4 + 1 = 57.
                    for (int k = 0; k < 3; ++k)
                        state.MaTranTai[(row + k) * cases + c] += g[k];
                }
        }
        std::vector<NodeLoadRecord> nodeRecords;
        if (!readNodeLoadFile(nodeLoadFileName(run.TepCSDLChay, i), nodeRecords))
            continue;
        for (const NodeLoadRecord& rec : nodeRecords) {
            // Kind 2 records are prescribed displacements, not forces, so they are not added to
            // the load matrix.
            if (rec.kind != 1)
                continue;
            const int n = byName.TimNut(rec.joint);
            if (n < 1) {
                run.addchuoi("   Tải trọng nút gán cho nút " + std::to_string(rec.joint) + " không có trong sơ đồ");
                return false;
            }
            for (int k = 0; k < 6; ++k) {
                const std::size_t e = (6 * static_cast<std::size_t>(n - 1) + k) * cases + c;
                // Added, not assigned: a node may have several records in a case, and members may
                // already have put loads on it.
                state.MaTranTai[e] += rec.value[k];
                state.nodeLoads[e] += rec.value[k];
            }
        }
    }
    return true;
}

} // namespace kp::solver
