#include "app/project/io/ProjectReader.h"

#include "app/project/DefinitionTables.h"
#include "app/project/GeometryTables.h"
#include "app/project/LoadTables.h"
#include "app/project/SystemLibraries.h"
#include "app/project/TableText.h"
#include "app/project/io/DetailingTables.h"
#include "app/project/io/FoundationTables.h"
#include "app/project/io/Groups.h"
#include "app/project/io/GroupsTables.h"
#include "shared/Version.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/db/StopCheck.h"
#include "shared/model/ChuanHoaSoDo.h"
#include "shared/util/DonVi.h"
#include "shared/util/InputLimits.h"
#include "shared/util/ThongBao.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Termination.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <unordered_map>

#include <sqlite3.h>

namespace kp {

namespace {

// The text a whole read ends with when something other than a missing table or a database error stops it.
constexpr const char* LoiDoc = "Có lỗi khi đọc số liệu công trình";

// Replaces every `from` in `text` by `to`.
std::string thayThe(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return text;
    }
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The database layer's message of a failed statement carries the error text only ("no such column: ID",
// "database or disk is full"), after "Exception message = ". While the project's working database is read,
// such a message is shown once, in words, under the first line of a failed read and the name of the user's
// file (never the working copy's path in the temporary folder). Every other message passes unchanged.
class TenTepTrongLoi final : public ui::Notifier {
public:
    TenTepTrongLoi(const std::string& shown, const std::string& work)
        : m_next(ui::notifier()), m_shown(shown.empty() ? work : shown), m_work(work) {}
    void message(ui::MessageKind kind, const std::string& caption, const std::string& text) override {
        static const std::string prefix = "Exception message = ";
        if (kind == ui::MessageKind::Error && text.rfind(prefix, 0) == 0) {
            std::string body = thayThe(text.substr(prefix.size()), ": " + m_work, std::string());
            body = thayThe(db::engineTextVi(body), m_work, m_shown);
            m_next.message(kind, caption, std::string(LoiDoc) + ": " + m_shown + "\r" + body);
            return;
        }
        m_next.message(kind, caption, thayThe(text, m_work, m_shown));
    }
    ui::Answer question(const std::string& caption, const std::string& text, ui::Buttons buttons) override {
        return m_next.question(caption, thayThe(text, m_work, m_shown), buttons);
    }
    ui::Notifier& next() { return m_next; }

private:
    ui::Notifier& m_next;
    std::string m_shown;
    std::string m_work;
};

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

struct Extents {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
};

Extents extentsOf(const Model& m) {
    Extents e;
    if (m.MangNut.empty()) {
        return e;
    }
    const T3DPoint& f = m.MangNut.front();
    e = {f.x, f.x, f.y, f.y, f.z, f.z};
    for (const T3DPoint& n : m.MangNut) {
        e.xmin = std::min(e.xmin, n.x);
        e.xmax = std::max(e.xmax, n.x);
        e.ymin = std::min(e.ymin, n.y);
        e.ymax = std::max(e.ymax, n.y);
        e.zmin = std::min(e.zmin, n.z);
        e.zmax = std::max(e.zmax, n.z);
    }
    return e;
}

// Raised between two tables when the read is asked to stop (a termination signal): the previous project
// stays, and nothing is said.
struct DungDoc {};

// Reads every table of `c` into `p` in the readers' order. False when a missing table stopped the read
// (its message has been shown); database errors raise.
bool docCacBang(ProjectTables& p, db::Connection& c, bool older, bool TuChuyenDoi, const ReaderSettings& s,
                ui::Progress& progress) {
    Model& m = p.model;
    TCongtrinh& ct = p.CongTrinh;
    auto buoc = [&](const char* text, long long position) {
        if (ui::stopRequested(&progress)) throw DungDoc{};
        progress.text(text);
        progress.step(position);
    };

    buoc("Đọc thông tin chung của công trình...", 1);
    readProjInfors(c, ct, p.Beside, older ? ProjInforsLayout::Older : ProjInforsLayout::Current);
    const ReadLayout layout{older, ct.PhienBan, TuChuyenDoi};

    buoc("Đọc thông tin tiết diện...", 2);
    if (!readVatLieuZRM(m, c) || !readBangTietDienZRM(m, c, layout) || !readBangTietDienSanZRM(m, c, layout)) {
        return false;
    }
    p.vatLieuTruocDoiTieuChuan = readVatLieuTruocDoiTieuChuan(c);
    FoundationLists& f = p.foundations;
    if (older && ct.PhienBan <= 41) {
        // Projects of these versions kept no foundation data of their own.
        p.groups.DsNhomMong.clear();
        bool docDuoc = false;
        {
            // The system file's own messages are not those of the project's file.
            auto* tenTep = dynamic_cast<TenTepTrongLoi*>(&ui::notifier());
            ui::ScopedNotifier plain(tenTep ? tenTep->next() : ui::notifier());
            docDuoc = readFoundationTypesFromSystem(f, s.TepHeThong);
        }
        if (!docDuoc) {
            return false;
        }
        f.DsXuyenTinh.clear();
        f.DsXuyenTC.clear();
    } else {
        if (!readBangMongDon_Coc(f, c, "Không tồn tại bảng móng đơn và cọc của công trình\rVui lòng kiểm tra lại")) {
            return false;
        }
        readBangMangMongDon_Coc(f, c, !older && ct.PhienBan > 45);
        readBangNhomMong(p.groups, c);
        readBangBoTriCoc(f, c, nullptr);
        readBangCoc(f, c, nullptr);
        readBangDoanCoc(f, c, nullptr);
        readBangKieuThepDai(f, c, nullptr);
        readBangMongBang(f, c, nullptr);
        readBangNenDat(f, c);
        readSoundings(f, c);
    }
    TinhHeSoChuyenDoi(p.HS, "Ton", "m", ct.DVMoiLuc, ct.DVMoiDai);
    themMongMacDinh(f, p.HS.Length);
    if (!readBangSLTK(m, c)) {
        return false;
    }
    readVungGio(m, c);

    buoc("Đọc số liệu tải trọng...", 3);
    readBangLoadCases(m, c);
    readBangSLTHop(m, c, layout);
    if (!readGridLines(m, c, layout)) {
        return false;
    }

    buoc("Đọc số liệu thanh...", 6);
    if (!readFrames(m, c, layout)) {
        return false;
    }
    if (!older || ct.PhienBan > 41) {
        if (!readBangNhomDam(p.groups, c) || !readBangNhomCot(p.groups, c)) {
            return false;
        }
    }

    buoc("Đọc số liệu tải trọng thanh...", 9);
    readFrameLoad(m, c);
    buoc("Đọc số liệu nút...", 14);
    if (!readJoints(m, c, layout)) {
        return false;
    }
    buoc("Đọc tải trọng nút...", 15);
    readJointsLoad(m, c);
    buoc("Đọc thông tin tấm...", 17);
    readShellPro(m, c, layout);
    buoc("Đọc điều kiện biên...", 19);
    if (!readDieuKienBien(m, c)) {
        return false;
    }

    p.designFingerprint = readDesignFingerprint(c);
    buoc("Đọc số liệu dầm liên tục...", 21);
    p.DuLieuDamLT.clear();
    p.DuLieuCot.mttang.clear();
    p.DuLieuCot.mtcot.clear();
    ct.Flag.DaCoSLVeDam = false;
    ct.Flag.DaCoSLVeCot = false;
    // Projects of version 41 and below kept no detailing; both layouts above it are read back.
    if (!older || ct.PhienBan > 41) {
        bool stop = false;
        ct.Flag.DaCoSLVeDam = readBVDam(p.DuLieuDamLT, m.MangTang.size(), older, c, stop);
        if (stop) {
            return false;
        }
        buoc("Đọc số liệu vẽ cột...", 23);
        ct.Flag.DaCoSLVeCot = readBVCot(p.DuLieuCot, c);
    }
    return true;
}

// The steps after the last table that change the project; the views follow once it is in place.
bool ketThucDoc(ProjectTables& p, bool older, bool TuChuyenDoi, const ReaderSettings& s) {
    Model& m = p.model;
    TCongtrinh& ct = p.CongTrinh;
    const double HSmm = HeSoDoiDonViSangMM(trimmed(ct.DVMoiDai));
    if (!older) {
        ChuanHoaSoDo(m, true, false, HSmm);
    }
    p.HS.HSmm = HSmm;
    if (TuChuyenDoi) {
        ct.TrucKTTheoGridline = 2;
        ChuanHoaSoDo(m, true, true, HSmm);
        GanParallelVaTinhTrungDiem(m, -1, HSmm);
        // Sections that carry a column are designed as columns.
        for (TTietDien& t : m.DsTietDien) {
            const bool cot = std::any_of(m.MangThanh.begin(), m.MangThanh.end(),
                                         [&](const TGraphLine& g) { return g.Parallel == 3 && g.TD == t.TenTietDien; });
            if (cot) {
                t.Kieuthietke = "COT1";
            }
        }
        p.CongTrinhThayDoi = true;
    }
    m.DemThanh = static_cast<int>(m.MangThanh.size());
    m.DemTam = static_cast<int>(m.MangTam.size());
    const Extents e = extentsOf(m);
    ct.KieuBaiToan = (e.xmax == e.xmin || e.ymax == e.ymin || e.zmax == e.zmin) ? "P" : "KG";
    ct.CaoChu = HeSoDoiMMSangDonVi(trimmed(ct.DVMoiDai)) * s.TextHeight;
    TinhHeSoChuyenDoi(p.HS, "Ton", "m", ct.DVMoiLuc, ct.DVMoiDai);
    themTietDienGiangMong(m, s.TepHeThong, ct.TCTK.Dam, p.HS.Length);
    // A tie-beam section sharing its name with an ordinary section is renamed, so that the members keep the
    // ordinary section; the user is told which, and the renamed project is to be saved.
    const std::vector<TenGiangDoi> doi = tachTenTietDienGiangTrung(m);
    if (!doi.empty()) {
        std::string text;
        for (const TenGiangDoi& d : doi) {
            text += "Tiết diện giằng móng \"" + d.ten + "\" trùng tên với một tiết diện thanh (dầm, cột).\r"
                    "Các thanh mang tên \"" + d.ten + "\" giữ tiết diện thanh; tiết diện giằng móng được đổi tên "
                    "thành \"" + d.tenMoi + "\".\r";
        }
        ThongBao(text + "Vui lòng kiểm tra lại tiết diện của các giằng móng.");
        p.CongTrinhThayDoi = true;
    }
    if (TuChuyenDoi && s.hooks && !s.hooks->DocTaiTrongSapEtabs(p)) {
        return false;
    }
    if (older && ct.PhienBan < 42) {
        if (s.naming) {
            s.naming->DanhTenTuDong(m, 0, true, p.HS.HSmm);
        }
        LayNhomDamCoBan(m, p.groups, false);
        LayNhomCotCoBan(m, p.groups);
    }
    p.DaChayThietKe = ct.Flag.FlgDaChayTK;
    if (PhienBan > ct.PhienBan) {
        p.CongTrinhThayDoi = true; // an older version's project is rewritten in the current layout
    }
    return true;
}

bool docCongTrinh(ProjectTables& project, const std::string& WorkDbFile, bool TuChuyenDoi, bool older,
                  const ReaderSettings& s) {
    ui::NullProgress none;
    ui::Progress& progress = s.progress ? *s.progress : none;
    bool begun = false;
    try {
        ProjectTables fresh;
        // Fields of the project object that no table holds carry over, as with one object for the whole run.
        fresh.CongTrinh = project.CongTrinh;
        DocThuVienTaiTuongSan(fresh.model, s.TepHeThong);

        bool ok = false;
        {
            TenTepTrongLoi tenTep(s.TepNguoiDung, WorkDbFile);
            ui::ScopedNotifier installed(tenTep);
            // The connection is this function's own and the reading runs on the caller's thread alone.
            std::unique_ptr<db::Connection> c;
            if (!db::OpenJetConnection(c, WorkDbFile, db::Threading::OneThreadAtATime)) {
                return false;
            }
            // No value beyond every text limit is loaded at all: the database refuses it before memory is
            // taken for it (the readers check each text against its own, smaller limit).
            sqlite3_limit(c->handle(), SQLITE_LIMIT_LENGTH, static_cast<int>(MaxValueBytes));
            progress.begin("Đọc số liệu....", 23);
            begun = true;
            {
                // Asked within each table too (a table of many thousand rows), not only between tables.
                const db::StopCheck stop(*c, [&progress] { return ui::stopRequested(&progress); });
                ok = docCacBang(fresh, *c, older, TuChuyenDoi, s, progress);
            }
            c->close();
        }
        if (!ok || !ketThucDoc(fresh, older, TuChuyenDoi, s)) {
            progress.end();
            return false;
        }
        progress.end();
        begun = false;
        project = std::move(fresh);
    } catch (const DungDoc&) {
        if (begun) {
            progress.end();
        }
        return false; // stopped: the previous project stays
    } catch (const db::DbError&) {
        // Shown by the database layer, with the file's name (a stop within a table is not shown); the previous
        // project stays.
        if (begun) {
            progress.end();
        }
        return false;
    } catch (const std::exception& e) {
        if (begun) {
            progress.end();
        }
        const std::string shown = s.TepNguoiDung.empty() ? WorkDbFile : s.TepNguoiDung;
        ThongBao(std::string(LoiDoc) + ": " + shown + "\r" + thayThe(e.what(), WorkDbFile, shown));
        return false;
    }
    if (s.hooks) {
        s.hooks->initGraphics(project);
        s.hooks->buildViews(project);
        s.hooks->updateCommands(project);
    }
    return true;
}

} // namespace

bool laCauTrucMoi(db::Connection& c, bool& moi) {
    moi = false;
    if (!db::TableExists(&c, "ProjInfors")) {
        return false;
    }
    if (!db::FieldExists(&c, "ProjInfors", "PhienBan")) {
        return true;
    }
    const db::DbValue v = c.scalar("SELECT PhienBan FROM ProjInfors ORDER BY rowid LIMIT 1");
    double phienBan = 0;
    moi = !v.isNull() && v.tryDouble(phienBan) && phienBan > 43;
    return true;
}

bool DocCongTrinh(ProjectTables& project, const std::string& WorkDbFile, bool TuChuyenDoi,
                  const ReaderSettings& settings) {
    bool moi = false;
    try {
        TenTepTrongLoi tenTep(settings.TepNguoiDung, WorkDbFile);
        ui::ScopedNotifier installed(tenTep);
        std::unique_ptr<db::Connection> c;
        if (!db::OpenJetConnection(c, WorkDbFile)) {
            return false; // shown by the database layer
        }
        // A database without tables (an archive entry written as an empty file) is told once, as a missing
        // project table, not first as an empty database.
        if (c->tableNames().empty() || !laCauTrucMoi(*c, moi)) {
            ThongBao("Không tồn tại bảng thông tin công trình\rVui lòng kiểm tra lại");
            return false;
        }
    } catch (const db::DbError&) {
        return false; // shown by the database layer, with the file's name
    }
    return moi ? DocCongTrinhMoi(project, WorkDbFile, TuChuyenDoi, settings)
               : DocCongTrinhCu(project, WorkDbFile, TuChuyenDoi, settings);
}

bool DocCongTrinhMoi(ProjectTables& project, const std::string& WorkDbFile, bool TuChuyenDoi,
                     const ReaderSettings& settings) {
    return docCongTrinh(project, WorkDbFile, TuChuyenDoi, false, settings);
}

bool DocCongTrinhCu(ProjectTables& project, const std::string& WorkDbFile, bool TuChuyenDoi,
                    const ReaderSettings& settings) {
    return docCongTrinh(project, WorkDbFile, TuChuyenDoi, true, settings);
}

} // namespace kp
