#include "app/project/io/ProjectWriter.h"
#include "app/project/DesignFingerprint.h"

#include "app/project/DefinitionTables.h"
#include "app/project/GeometryTables.h"
#include "app/project/LoadTables.h"
#include "app/project/io/DetailingTables.h"
#include "app/project/io/FoundationTables.h"
#include "app/project/io/GroupsTables.h"
#include "platform/files/ReplaceTarget.h"
#include "shared/Version.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/db/StopCheck.h"
#include "shared/db/Transaction.h"
#include "shared/model/ChuanHoaSoDo.h"
#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"
#include "platform/ui/Termination.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kp {

namespace {

constexpr const char* LoiGhi = "Có lỗi khi lưu số liệu công trình";

// True when the database holds a project of an older layout than the program writes.
bool cauTrucCu(db::Connection& c) {
    if (!db::TableExists(&c, "ProjInfors") || !db::FieldExists(&c, "ProjInfors", "PhienBan")) {
        return true;
    }
    const db::DbValue v = c.scalar("SELECT PhienBan FROM ProjInfors ORDER BY rowid LIMIT 1");
    double phienBan = 0;
    if (v.isNull() || !v.tryDouble(phienBan)) {
        // An empty ProjInfors of a current-layout file (a fresh template) is not older.
        return !v.isNull() || c.scalar("SELECT COUNT(*) FROM ProjInfors").toInt() > 0;
    }
    return phienBan < PhienBan;
}

std::vector<std::string> columnsOf(db::Connection& c, const std::string& table, const char* schema) {
    std::vector<std::string> names;
    db::DataSet ds;
    ds.open(c, "SELECT name FROM pragma_table_info(?, ?)", {table, schema});
    for (; !ds.eof(); ds.next()) {
        names.push_back(ds.text("name"));
    }
    return names;
}

// Copies the result tables of the attached old database `cu` into the new one, column by column where
// both have the column.
void chepBangKetQua(db::Connection& c) {
    for (const char* table : BangKetQua) {
        const std::vector<std::string> moi = columnsOf(c, table, "main");
        const std::vector<std::string> cu = columnsOf(c, table, "cu");
        if (moi.empty() || cu.empty()) {
            continue;
        }
        std::string cols;
        for (const std::string& a : moi) {
            for (const std::string& b : cu) {
                if (QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive) == 0) {
                    cols += (cols.empty() ? "" : ",") + db::Connection::quoteIdentifier(a);
                    break;
                }
            }
        }
        const std::string t = db::Connection::quoteIdentifier(table);
        c.execute("DELETE FROM main." + t);
        if (!cols.empty()) {
            c.execute("INSERT INTO main." + t + " (" + cols + ") SELECT " + cols + " FROM cu." + t);
        }
    }
}

// Puts the members in ascending zm by the exchange sort whose order the stored files carry (for each
// position, every later member with a lower zm is swapped in), working on an index list.
void sapXepThanh(Model& m) {
    // Members already in ascending zm (every save after the first) are never swapped by it.
    const bool coNaN =
        std::any_of(m.MangThanh.begin(), m.MangThanh.end(), [](const TGraphLine& t) { return std::isnan(t.zm); });
    if (!coNaN && std::is_sorted(m.MangThanh.begin(), m.MangThanh.end(),
                                 [](const TGraphLine& a, const TGraphLine& b) { return a.zm < b.zm; })) {
        return;
    }
    const std::size_t n = m.MangThanh.size();
    std::vector<std::size_t> order(n);
    std::vector<double> zm(n);
    for (std::size_t i = 0; i < n; ++i) {
        order[i] = i;
        zm[i] = m.MangThanh[i].zm;
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (zm[i] > zm[j]) {
                std::swap(zm[i], zm[j]);
                std::swap(order[i], order[j]);
            }
        }
    }
    std::vector<TGraphLine> sorted;
    sorted.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        sorted.push_back(std::move(m.MangThanh[order[i]]));
    }
    m.MangThanh = std::move(sorted);
}

// Raised between two tables when the write is asked to stop (a termination signal): the transaction is rolled
// back, so the working database stays as it was, and nothing is said.
struct DungGhi {};

// Writes every table of the project in the writer's order. False after the message of a missing table.
bool ghiCacBang(ProjectTables& p, db::Connection& c, ui::Progress& progress) {
    Model& m = p.model;
    TCongtrinh& ct = p.CongTrinh;
    auto buoc = [&](const char* text, long long position) {
        if (ui::stopRequested(&progress)) throw DungGhi{};
        progress.text(text);
        progress.step(position);
    };

    nangCapBangMong(c);

    buoc("Ghi thông tin chung của công trình...", 1);
    ChuanHoaSoDo(m, false, true, HeSoDoiDonViSangMM(ct.DVMoiDai));
    const ProjInforsCounts counts{static_cast<int>(m.DsToHop.size()), static_cast<int>(m.DsKieuThietKe.size()),
                                  static_cast<int>(m.DsTruongHopTai.size()), static_cast<int>(m.MangThanh.size())};
    writeProjInfors(c, ct, counts, p.Beside);
    // The object's counts follow what was stored, as a read of the file gives them.
    ct.SoToHop = counts.SoToHop;
    ct.SoKieuTK = counts.SoKieuTK;
    ct.SoTHTai = counts.SoTHTai;
    ct.SoThanh = counts.SoThanh;

    buoc("Ghi số liệu nút...", 2);
    if (!writeJoints(m, c)) {
        return false;
    }
    buoc("Ghi tải trọng nút...", 3);
    if (!writeJointsLoad(m, c)) {
        return false;
    }
    buoc("Ghi điều kiện biên...", 6);
    if (!writeDieuKienBien(m, c)) {
        return false;
    }
    buoc("Ghi số liệu phần tử thanh...", 7);
    sapXepThanh(m);
    // The file names members by their position; the model takes the same names so that both agree.
    for (std::size_t i = 0; i < m.MangThanh.size(); ++i) {
        m.MangThanh[i].Ten = static_cast<int>(i) + 1;
    }
    const std::string& dvDai = p.CongTrinh.DVMoiDai;
    const double mmMoiDonVi = LaDonViDai(dvDai) ? HeSoDoiDonViSangMM(dvDai) : p.HS.HSmm > 0 ? p.HS.HSmm : 1000;
    if (!writeFrames(m, c, mmMoiDonVi)) {
        return false;
    }
    buoc("Ghi số liệu tải trọng thanh...", 10);
    if (!writeFrameLoad(m, c) || !writeBangNhomDam(p.groups, c) || !writeBangNhomCot(p.groups, c)) {
        return false;
    }
    buoc("Ghi số liệu phần tử tấm...", 13);
    if (!writeShellPro(m, c)) {
        return false;
    }
    buoc("Ghi số liệu trục kiến trúc...", 15);
    if (!writeGridLines(m, c)) {
        return false;
    }
    buoc("Ghi số liệu vật liệu thanh...", 16);
    if (!writeVatLieuZRM(m, c)) {
        return false;
    }
    writeVatLieuTruocDoiTieuChuan(p.vatLieuTruocDoiTieuChuan, c);
    buoc("Ghi số liệu tiết diện thanh và sàn...", 17);
    if (!writeBangTietDienZRM(m, c) || !writeBangTietDienSanZRM(m, c)) {
        return false;
    }
    buoc("Ghi số liệu thiết kế thanh...", 18);
    if (!writeBangSLTK(m, c) || !writeVungGio(m, c)) {
        return false;
    }
    buoc("Ghi số liệu phương án tải...", 19);
    if (!writeBangLoadCases(m, c)) {
        return false;
    }
    buoc("Ghi số liệu tổ hợp tải...", 20);
    if (!writeBangSLTHop(m, c)) {
        return false;
    }
    const FoundationLists& f = p.foundations;
    buoc("Ghi số liệu móng đơn và móng cọc...", 21);
    writeBangMongDon_Coc(f, c);
    buoc("Ghi số liệu bố trí móng đơn và cọc...", 22);
    writeBangMangMongDon_Coc(f, c);
    writeBangNhomMong(p.groups, c);
    buoc("Ghi số liệu bố trí cọc...", 23);
    writeBangBoTriCoc(f, c);
    buoc("Ghi số liệu cọc...", 24);
    writeBangCoc(f, c);
    buoc("Ghi số liệu thép đài...", 25);
    writeBangKieuThepDai(f, c);
    buoc("Ghi số liệu móng băng...", 26);
    writeBangMongBang(f, c);
    buoc("Ghi số liệu nền đất...", 27);
    writeBangNenDat(f, c);
    writeSoundings(f, c);
    long long position = 28;
    buoc("Ghi số liệu vẽ dầm liên tục...", position);
    writeBVDam(p.DuLieuDamLT, m.MangTang.size(), c, progress, position);
    buoc("Ghi số liệu vẽ cột...", ++position);
    writeBVCot(p.DuLieuCot, c);
    writeDesignFingerprint(p.designFingerprint, c);
    return true;
}

void xoaTep(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace

bool GhiCongTrinh(ProjectTables& project, const std::string& WorkDbFile, const WriterSettings& settings) {
    ui::NullProgress none;
    ui::Progress& progress = settings.progress ? *settings.progress : none;
    std::string tepTam; // the rebuilt database while it is being written
    bool begun = false;
    bool ok = false;
    ProjectTables work;
    try {
        // The fingerprint of the results the database holds: a run the project did not see (the library's own
        // entry) wrote its own with them, which the project takes.
        project.designFingerprint = recordedDesignFingerprint(project, WorkDbFile);
        work = project;
        work.CongTrinh.PhienBan = PhienBan;

        std::unique_ptr<db::Connection> c;
        if (!db::OpenJetConnection(c, WorkDbFile)) {
            return false; // nothing written; the project stays modified
        }
        if (!settings.TepMau.empty() && cauTrucCu(*c)) {
            c->close();
            tepTam = WorkDbFile + ".new";
            xoaTep(tepTam);
            std::filesystem::copy_file(settings.TepMau, tepTam, std::filesystem::copy_options::overwrite_existing);
            c = db::Connection::open(tepTam);
            c->execute("ATTACH DATABASE ? AS cu", {WorkDbFile});
        }
        progress.begin("Ghi số liệu....", static_cast<long long>(work.DuLieuDamLT.size()) + 32);
        begun = true;
        {
            db::Transaction tr(*c);
            // Asked within each table too (a table of many thousand rows, the result tables copied into a
            // rebuilt database), not only between tables; gone before the transaction rolls back.
            const db::StopCheck stop(*c, [&progress] { return ui::stopRequested(&progress); });
            if (!tepTam.empty()) {
                chepBangKetQua(*c);
            }
            ok = ghiCacBang(work, *c, progress);
            if (ok) {
                tr.commit();
            }
        }
        if (!tepTam.empty()) {
            c->execute("DETACH DATABASE cu");
        }
        c->close();
        if (ok && !tepTam.empty()) {
            // Only the working database file itself is replaced, never what took its name meanwhile.
            if (const std::string why = files::notReplaceableVi(WorkDbFile); !why.empty()) {
                throw std::runtime_error(why);
            }
            std::filesystem::rename(tepTam, WorkDbFile);
            tepTam.clear();
        }
    } catch (const DungGhi&) {
        ok = false; // stopped: the program is ending, the project file as it was
    } catch (const db::DbError& e) {
        ok = false;
        if (!db::isStop(e)) { // stopped within a table: as between tables
            ThongBao(LoiGhi);
        }
    } catch (const std::exception& e) {
        ok = false;
        ThongBao(std::string(LoiGhi) + "\r" + e.what());
    }
    if (begun) {
        progress.end();
    }
    if (!tepTam.empty()) {
        xoaTep(tepTam);
    }
    if (!ok) {
        return false;
    }
    project = std::move(work);
    project.CongTrinhThayDoi = false;
    return true;
}

} // namespace kp
