/*
 * Takes a report command from its kind to a previewed report, stopping early with a message when
 * there is nothing to print. The kind first selects a result table and a message; the two detail
 * kinds then rebuild their table from the selected members inside one transaction, and the other
 * kinds go straight to the row check. Only after these checks are the print settings loaded and
 * the report object built, prepared and shown. The working database carries the data between the
 * steps: the refill writes the rows that the later check tests.
 */
#include "app/reports/ReportEntry.h"

#include "app/reports/TReport.h"

#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/Transaction.h"
#include "shared/util/BangCoDuLieu.h"
#include "shared/util/ThongBao.h"

#include <QPrinterInfo>

#include <exception>

namespace kp::reports {

namespace {

constexpr const char* kChuaCo = "Chức năng này chưa có trong phiên bản hiện tại.";

// A row is found by its position, which equals the numeric value of the kind, so a new kind needs
// its row at the matching place, and the array size and the modulus in ChonBangBaoCao must change
// with it.
struct KindRow {
    const char* table;
    const char* word;
};

// By kind: the result table tested before printing and the word of the no-result message.
constexpr KindRow kKinds[12] = {
    {"Bangkqtohop", "tổ hợp nội lực"},
    {"FrameForces", "nội lực thanh"},
    {"BangTaiTrongDaiHan", "tải trọng dài hạn"},
    {"PhanLucNut", "phản lực nút"},
    {"Bangkqthepdam", "thép dầm"},
    {"Bangkqthepcotp2", "thép cột phương 2"},
    {"Bangkqthepcotp3", "thép cột phương 3"},
    {"Bangkqthepcottron", "thép cột tròn"},
    {"Bangkqthepcotlechtamxien", "thép cột lệch tâm xiên"},
    {"Bangkqthepcottonghop", "thép cột"},
    {"Xemchitietdam", "thép dầm"},
    {"Xemchitietcot", "thép cột"},
};

// Empties `detail` and fills it, member by member, with the rows of `insert` (one `?`: the member's number).
void refill(const std::string& workingDatabase, const std::vector<TGraphLine>& members, const char* detail,
            const std::string& insert) {
    // Declared before the transaction, so the connection is destroyed after it.
    auto c = db::Connection::open(workingDatabase);
    db::Transaction t(*c);
    // The table name is joined into the text because an SQL parameter can stand for a value but
    // not for a table.
    c->execute(std::string("DELETE FROM ") + detail);
    // The index advances over unselected members too, since the number bound is the position in
    // the whole array: with only the first and third selected, 1 and 3 are bound.
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].select)
            c->execute(insert, {static_cast<long long>(i + 1)});
    }
    // Reached only when the delete and the inserts have all succeeded; an exception from one of
    // them leaves before the commit.
    t.commit();
}

} // namespace

void ChonBangBaoCao(ELoaiBaoCao kind, std::string& tableName, std::string& message) {
    // The remainder keeps the index inside the array; kinds 0 to 11 map to themselves, so 10 gives
    // Xemchitietdam.
    const KindRow& row = kKinds[static_cast<std::size_t>(kind) % 12];
    tableName = row.table;
    message = std::string("Chưa có kết quả báo cáo ") + row.word + "\r\nVui lòng chạy lại công trình";
}

void LayChiTietDamChon(const std::string& workingDatabase, const std::vector<TGraphLine>& members) {
    // The two column lists pair up by position, so a column added to one must be added at the same
    // place in the other.
    refill(workingDatabase, members, "Xemchitietdam",
           "INSERT INTO Xemchitietdam (Frame,Station,Fat,hamluongt,Fad,hamluongd,kctd,m3max,m3min,v2max,Ghichu) "
           "SELECT Frame,Station,Fat,hamluongt,Fad,hamluongd,kctd,m3max,m3min,v2max,Ghichu FROM Bangkqthepdam "
           "WHERE ID = ?");
}

void LayChiTietCotChon(const std::string& workingDatabase, const std::vector<TGraphLine>& members) {
    // Reads the same table that XemBaoCao tests before calling this; the two names must stay in
    // step.
    refill(workingDatabase, members, "Xemchitietcot",
           "INSERT INTO Xemchitietcot (Frame,Station,Fa3,Muy3,Fa2,Muy2,M3,P3,M2,P2,V,Kctd,Ghichu) "
           "SELECT Frame,Station,Fa3,Muy3,Fa2,Muy2,M3,P3,M2,P2,V,Kctd,Ghichu FROM Bangkqthepcottonghop "
           "WHERE ID = ?");
}

void XemBaoCao(ELoaiBaoCao kind, QWidget* owner, const std::string& workingDatabase,
               const std::vector<TGraphLine>& members, const ReportEnvironment& env) {
    std::string table;
    std::string message;
    ChonBangBaoCao(kind, table, message);
    // The detail kinds take the selected members' rows from the run's results: without results the
    // no-result message; with results but no selected member that has any, the user is asked to select.
    const bool detail = kind == ELoaiBaoCao::eBCChiTietThepDam || kind == ELoaiBaoCao::eBCChiTietThepCot;
    if (detail) {
        const bool dam = kind == ELoaiBaoCao::eBCChiTietThepDam;
        // Tests the source table, not the detail table, whose rows may still be those of an
        // earlier selection.
        if (!BangCoDuLieu(workingDatabase, dam ? "Bangkqthepdam" : "Bangkqthepcottonghop")) {
            ui::notifier().warning(kThongBao, message);
            return;
        }
        // The detail table takes the selection first, an empty one included (no earlier rows stay behind).
        try {
            if (dam) {
                LayChiTietDamChon(workingDatabase, members);
            } else {
                LayChiTietCotChon(workingDatabase, members);
            }
        } catch (const std::exception&) {
            return; // the database layer has shown what failed
        }
        const std::string loai = dam ? "dầm" : "cột";
        const std::string chonLai = "\r\nVui lòng chọn các " + loai + " cần xem chi tiết";
        bool coChon = false;
        // An empty detail table alone cannot tell "nothing selected" from "selected members
        // without results"; the flags separate the two messages.
        for (const TGraphLine& t : members) coChon = coChon || t.select;
        if (!coChon) {
            ui::notifier().information(kThongBao, "Chưa chọn " + loai + " nào" + chonLai);
            return;
        }
        if (!BangCoDuLieu(workingDatabase, table)) {
            ui::notifier().information(kThongBao, "Các phần tử đã chọn không có kết quả thép " + loai + chonLai);
            return;
        }
    } else if (!BangCoDuLieu(workingDatabase, table)) {
        ui::notifier().warning(kThongBao, message);
        return;
    }
    // Comes after the row checks, so a kind without a report class still gives the no-result
    // message when its table is empty.
    if (!HasReportClass(kind)) {
        ui::notifier().information(kThongBao, kChuaCo);
        return;
    }
    // The print settings: the first defaults, then the stored ones.
    KPageSetting settings;
    settings.Create();
    settings.DuongDanLogo = env.LogoFile;
    settings.DocThongSoThietLap(env.SystemDatabase, QPrinterInfo::defaultPrinterName().toStdString());
    // Repeated after the load so that the path from env holds whatever the stored settings
    // contain.
    settings.DuongDanLogo = env.LogoFile;
    // The context is filled by position from strings, so two swapped values would still compile
    // and print in the wrong place.
    TReport report(kind, workingDatabase, ReportContext{env.TenCT, env.DVGocLuc, env.DVGocDai, env.Version, env.KetQuaKhongKhop},
                   QString::fromStdString(env.ReportsFolder), settings, owner);
    report.SystemDatabase = env.SystemDatabase;
    report.TCTKDam = env.TCTKDam;
    report.TCTKCot = env.TCTKCot;
    report.PrintProgress = env.PrintProgress;
    report.ChooseSaveFile = env.ChooseSaveFile;
    try {
        // A false result ends the call with no message from here.
        if (report.Prepare())
            report.Show();
    } catch (const std::exception& e) {
        ui::notifier().warning(kThongBao, std::string("Không lập được báo cáo: ") + e.what());
    }
}

} // namespace kp::reports
