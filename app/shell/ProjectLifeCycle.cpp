// The project life cycle: open, the recent files, the ZRM import, save, save-as, and the
// replacement of the open project that the imports and "Tạo mới" share.

#include "analysis/design/CombinationMaxima.h"
#include "analysis/design/DrawingDatabaseExport.h"
#include "analysis/design/ForceCombinationStep.h"
#include "analysis/design/RunOutputs.h"
#include "analysis/solver/ResultFiles.h"
#include "app/project/io/ProjectReader.h"
#include "app/reports/ResultWorkbook.h"
#include "app/project/io/ProjectWriter.h"
#include "app/reinforcement/StoredDesign.h"
#include "app/shell/ProgramVersion.h"
#include "shared/util/ThongBao.h"
#include "app/shell/CommandAreas.h"
#include "app/input/RememberedDialogValues.h"
#include "app/project/io/ProjectTables.h"
#include "app/shell/ShellSettings.h"
#include "app/shell/WorkFolder.h"
#include "app/shell/ProjectFileProgress.h"
#include "app/shell/ProgramHeap.h"
#include "app/view/ElementCounts.h"
#include "archive/Norvikcsdl.h"
#include "platform/files/ReplaceTarget.h"
#include "platform/files/StagedFile.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Termination.h"
#include "shared/db/FileChecks.h"

#include <QAction>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kp {

namespace fs = std::filesystem;

namespace {
// Ends the message of a failed save.
constexpr const char* kGoiYGhiTenKhac = "\rHãy dùng \"Ghi với tên khác\" để ghi công trình vào một thư mục khác.";

// Paths are compared as absolute paths with "." and ".." and links resolved, letter case kept.
std::string canonicalPath(const std::string& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p).lexically_normal().string() : c.string();
}

bool endsWithTzk(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".tzk";
}

bool untitled(const std::string& tepVesk) { return tepVesk.empty() || tepVesk == "Untitled"; }

std::string templateFile() { return (fs::path(thuMucTaiNguyen()) / "TempZRM.mdb").string(); }

void removeAll(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
}

// The files a design run writes beside the project file and that the result commands read by the project
// file's name: the displacements and member forces of each case, the combination file, the maxima file,
// the results workbook and the drawing database.
std::vector<std::string> tepKetQuaChay(const std::string& tepVesk, int soTruongHopTai) {
    std::vector<std::string> r;
    for (int i = 1; i <= soTruongHopTai; ++i) {
        r.push_back(solver::resultFileName(tepVesk, "dl", i));
        r.push_back(solver::resultFileName(tepVesk, "ff", i));
    }
    for (const std::string& f : {design::combinationFileName(tepVesk, soTruongHopTai), design::maximaFileName(tepVesk),
                                 reports::TepKetQuaExcel(tepVesk), design::drawingDatabasePath(tepVesk)})
        r.push_back(f);
    return r;
}

// After a save-as the run's files of the old name are copied beside the new one, so that the results of
// the project go with it. The names that could not be copied are returned, each with the reason.
std::vector<std::string> saoChepKetQuaChay(const std::string& tu, const std::string& den, int soTruongHopTai) {
    std::vector<std::string> loi;
    if (untitled(tu)) return loi;
    const std::vector<std::string> nguon = tepKetQuaChay(tu, soTruongHopTai);
    const std::vector<std::string> dich = tepKetQuaChay(den, soTruongHopTai);
    for (std::size_t i = 0; i < nguon.size(); ++i) {
        std::error_code ec;
        if (!fs::is_regular_file(nguon[i], ec) || canonicalPath(nguon[i]) == canonicalPath(dich[i])) continue;
        // Through a private folder beside the new name (StagedFile.h): never through a link planted there.
        if (std::string why; !files::copyFileStaged(nguon[i], dich[i], why)) loi.push_back(dich[i] + ": " + why);
    }
    return loi;
}

bool sameText(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a == b;
}

// Enables the two save items again, as they were, when a save ends by any path.
class SaveItemsOff {
public:
    explicit SaveItemsOff(ShellHost& w) : m_w(w) {
        for (int k = 0; k < 2; ++k) {
            QAction* a = w.item(kNames[k]);
            m_was[k] = a && a->isEnabled();
            w.commandItems().setItemEnabled(kNames[k], false);
        }
    }
    ~SaveItemsOff() {
        for (int k = 0; k < 2; ++k) m_w.commandItems().setItemEnabled(kNames[k], m_was[k]);
    }

private:
    static constexpr const char* kNames[2] = {"tbGhiTep", "misave"};
    ShellHost& m_w;
    bool m_was[2] = {};
};

} // namespace

void ProjectLifeCycle::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"TBopen", [&w] { ProjectLifeCycle(w).OpenExittingFile(); }});
    h.insert({"miopen", [&w] { ProjectLifeCycle(w).OpenExittingFile(); }});
    h.insert({"tbGhiTep", [&w] { w.tbGhiTepClick(); }});
    h.insert({"misave", [&w] { w.tbGhiTepClick(); }});
    h.insert({"TBGhiTenKhac", [&w] { ProjectLifeCycle(w).TBGhiTenKhacClick(); }});
    h.insert({"tbLayDLtuZRM", [&w] { ProjectLifeCycle(w).OpenZRMFile(); }});
}

// ---------------------------------------------------------------------------------------------------------
// Opening

bool ProjectLifeCycle::OpenExittingFile() {
    const std::string chosen =
        m_w.chooseFile({false, "Mở công trình cũ", m_w.shellSettings().ThuMucCuoi, "Tệp tin Kelvane (*.tzk)"});
    if (chosen.empty()) return false;
    const bool ok = OpenExittingFileFromMRU(chosen);
    m_w.shellSettings().ThuMucCuoi = fs::path(canonicalPath(chosen)).parent_path().string();
    return ok;
}

bool ProjectLifeCycle::hoiLuuCongTrinh() {
    if (!m_w.project().CongTrinhThayDoi) return true;
    const ui::Answer a = ui::notifier().question(
        kThongBao, "Tệp tin " + m_w.project().CongTrinh.TepVesk + " có thay đổi!\rBạn có muốn lưu lại hay không?",
        ui::Buttons::YesNoCancel);
    if (a == ui::Answer::Yes) return m_w.tbGhiTepClick(); // a save that did not happen stops the caller
    return a == ui::Answer::No;
}

bool ProjectLifeCycle::OpenExittingFileFromMRU(const std::string& Filename) {
    if (!m_w.workFolder().ok()) {
        ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    if (!hoiLuuCongTrinh()) return false;
    m_w.viewHost().CancelCmdNew();

    // The archive goes into a folder of its own, so the open project's working database stays untouched
    // until the new project has been read.
    const std::string path = canonicalPath(Filename);
    const std::string folder = m_w.workFolder().newSubfolder("mo");
    std::string workName;
    std::string failure;
    ProjectFileProgress extracting(m_w.baoCao(), path, false);
    if (folder.empty() || !norvikcsdl::MoVaChuyenSangFileTemp(path, folder, workName, &extracting, failure)) {
        m_w.baoCao().end();
        removeAll(folder);
        if (ui::terminationRequested()) return false; // stopped: the program is ending
        // The archive layer names what is wrong (damaged entry, size limit, Access conversion); the user
        // gets it under the usual first line.
        std::string text = "Có lỗi khi mở tệp tin!";
        if (!failure.empty()) text += "\r" + failure;
        ui::notifier().error("Thông báo!", text);
        return false;
    }
    const std::string workDb = (fs::path(folder) / workName).string();
    // Reading the project and drawing its views take about ten times the database's size of fresh memory
    // (60 MB for a project of ten thousand members): it is faulted in alongside, up to 256 MB.
    std::error_code sizeError;
    const std::uintmax_t dbBytes = fs::file_size(workDb, sizeError);
    constexpr std::uintmax_t kMostWarmed = 256u << 20;
    const HeapWarmer warmer(sizeError ? 0 : static_cast<std::size_t>(std::min(dbBytes, kMostWarmed / 10) * 10));

    ReaderSettings settings;
    settings.TepHeThong = m_w.HeThong().Files.TepHeThong;
    settings.TextHeight = m_w.HeThong().KichThuoc.TextHeight;
    settings.TepNguoiDung = path;
    ProjectFileProgress reading(m_w.baoCao(), path, true);
    settings.progress = &reading;
    settings.hooks = m_w.readerHooks();
    const std::string oldDb = m_w.TepCSDLLamViec();
    const bool read = DocCongTrinh(m_w.project(), workDb, false, settings);
    m_w.baoCao().end();
    if (!read) { // the reader has told the user; the open project is as it was
        removeAll(folder);
        return false;
    }

    m_w.setTepCSDLLamViec(workDb);
    if (oldDb != workDb) removeWorkingFolder(oldDb);
    // The stored beam and column data take again what the design asks of them beyond the areas.
    takeDesignOnOpen(m_w.project(), m_w.drawingState(), workDb);
    m_w.project().CongTrinh.TepVesk = path;
    m_w.lockProjectFile();
    // What a killed run or write of this project left beside it: a half-done commit of a run's results is
    // undone, the run's own files and the private folders of killed writes are removed.
    kp::design::RunOutputs::removeLeftovers(path);
    m_w.shellSettings().MRUList.add(path);
    m_w.refreshRecentFiles();
    m_w.shellSettings().ThuMucCuoi = fs::path(path).parent_path().string();
    if (!m_w.project().model.DLFormVungGio.TinhTp.empty())
        m_w.DuLieuForm().DLFormVungGio = m_w.project().model.DLFormVungGio;
    m_w.setDaMoCongTrinh(true);
    m_w.setProjectCaption();
    fillStatusPanels();
    return true;
}

void ProjectLifeCycle::fillStatusPanels() {
    const TCongtrinh& ct = m_w.project().CongTrinh;
    const Model& m = m_w.project().model;
    // Counted as the views count them after any command, so the panel reads the same right after opening.
    m_w.viewHost().setStatusText(1, DongSoPhanTu(m));
    m_w.viewHost().setStatusText(2, "Số tổ hợp:" + std::to_string(ct.SoToHop));
    m_w.viewHost().setStatusText(3, ct.TCTK.Dam == "TCVN 356-2005" ? std::string("TCVN 5574-2012") : ct.TCTK.Dam);
    m_w.viewHost().setStatusText(4, "Đơn vị: " + (sameText(ct.DVMoiLuc, "Ton") ? std::string("Tấn") : ct.DVMoiLuc) +
                                        "-" + ct.DVMoiDai);
    m_w.viewHost().setStatusText(5, "Trường hợp tải");
}

// ---------------------------------------------------------------------------------------------------------
// The ZRM import

bool ProjectLifeCycle::OpenZRMFile() {
    const std::string chosen =
        m_w.chooseFile({false, "Nhập số liệu từ phần mềm ZRM", m_w.shellSettings().ThuMucCuoi, "Tệp tin ZRM (*.zrm)"});
    if (chosen.empty()) return false;
    const std::string source = canonicalPath(chosen);
    if (const std::string why = files::unreadableReasonVi(source); !why.empty()) {
        ui::notifier().warning(kThongBao, "Không đọc được tệp ZRM " + source + ": " + why);
        return false;
    }
    const std::string target = fs::path(source).replace_extension(".tzk").string();
    const std::string busy = "Tệp " + target + " đang mở, vui lòng đóng tệp rồi thử lại!";
    if ((m_w.DaMoCongTrinh() && target == canonicalPath(m_w.project().CongTrinh.TepVesk)) || db::IsFileLocked(target)) {
        ui::notifier().warning(kThongBao, busy);
        return false;
    }
    // A device, folder, socket or pipe of that name is never replaced by the copy's rename.
    if (const std::string why = files::notReplaceableVi(target); !why.empty()) {
        ui::notifier().warning(kThongBao, "Không chép được tệp ZRM thành " + target + ": " + why);
        return false;
    }
    std::error_code ec;
    if (fs::exists(target, ec) &&
        ui::notifier().question(kThongBao, "Tệp " + target + " đã tồn tại\rBạn có ghi đè hay không?",
                                ui::Buttons::YesNo) != ui::Answer::Yes) {
        return false;
    }
    // The file has the project file's container: a copy is a project file. Copied into a private folder
    // beside the target and renamed over it when whole (StagedFile.h), so a failed copy leaves an existing
    // target as it was, and nothing planted beside it is followed or waited on.
    if (std::string why; !files::copyFileStaged(source, target, why)) {
        ui::notifier().warning(kThongBao, "Không chép được tệp ZRM thành " + target + ": " + why);
        return false;
    }
    const bool ok = OpenExittingFileFromMRU(target);
    m_w.shellSettings().ThuMucCuoi = fs::path(source).parent_path().string();
    return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Saving

// Writes the project into the working database `db` and archives it as the project file `target`. The
// writer reports its own failure; a failed archive is reported here. The callers keep the modified flag as
// it was before a failed save: the file on disk is unchanged, so a project that matched it still does. The
// progress names `target`, never the working database.
bool ProjectLifeCycle::ghiCongTrinhVaoTep(const std::string& db, const std::string& target) {
    ProjectFileProgress writing(m_w.baoCao(), target, true, ProjectFileProgress::Direction::Save);
    const WriterSettings ws{&writing, templateFile()};
    if (!GhiCongTrinh(m_w.project(), db, ws)) return false;
    std::string failure;
    // A save killed while it runs leaves its staging folder beside the file: the note lets the next start
    // remove it.
    m_w.workFolder().noteSaveFolder(files::parentFolder(target));
    ProjectFileProgress archiving(m_w.baoCao(), target, false, ProjectFileProgress::Direction::Save);
    if (norvikcsdl::GhiVaProtectFile(db, target, archiving, failure)) return true;
    m_w.baoCao().end();
    if (ui::terminationRequested()) return false; // stopped: the program is ending, the file as it was
    // What failed with the system's reason, and the way out: the project stays open and modified, and can
    // be written to a place the user may write to.
    std::string text = "Có lỗi khi ghi tệp tin!";
    if (!failure.empty()) text += "\r" + failure;
    text += kGoiYGhiTenKhac;
    ui::notifier().error(kThongBao, text);
    return false;
}

bool ProjectLifeCycle::tbGhiTepClick() {
    SaveItemsOff off(m_w);
    TCongtrinh& ct = m_w.project().CongTrinh;
    if (untitled(ct.TepVesk)) return TBGhiTenKhacClick();
    const bool thayDoiTruoc = m_w.project().CongTrinhThayDoi;
    bool ok = false;
    try {
        // An older layout is rebuilt from the template by the writer, its result tables carried over.
        if (!fs::exists(m_w.TepCSDLLamViec())) LuuTaiNguyenRaTep("TempZRM", "DTA", m_w.TepCSDLLamViec());
        if (ghiCongTrinhVaoTep(m_w.TepCSDLLamViec(), ct.TepVesk)) {
            m_w.lockProjectFile(); // the new file replaced the locked one
            m_w.setProjectCaption();
            m_w.project().CongTrinhThayDoi = false;
            ok = true;
        }
    } catch (const std::exception& e) {
        m_w.baoCao().end();
        ui::notifier().error(kThongBao, std::string("Có lỗi khi ghi tệp tin!\r") + e.what() + kGoiYGhiTenKhac);
    }
    m_w.baoCao().end();
    if (!ok) m_w.project().CongTrinhThayDoi = thayDoiTruoc;
    return ok;
}

bool ProjectLifeCycle::TBGhiTenKhacClick() {
    TCongtrinh& ct = m_w.project().CongTrinh;
    const bool khongTen = untitled(ct.TepVesk);
    // The project files go by the same name as in the open dialog.
    std::string name = m_w.chooseFile({true, khongTen ? "Lưu tệp" : "Lưu tệp với tên khác",
                                       m_w.shellSettings().ThuMucCuoi, "Tệp tin Kelvane (*.tzk)"});
    if (name.empty()) return false;
    if (!endsWithTzk(name)) name += ".tzk";
    name = canonicalPath(name);
    if ((!khongTen && name == canonicalPath(ct.TepVesk)) || db::IsFileLocked(name)) {
        ui::notifier().warning(kThongBao, "Tệp " + name + " đang mở không thể ghi đè được");
        return false;
    }
    std::error_code ec;
    if (fs::exists(name, ec) &&
        ui::notifier().question(kThongBao, "Tệp " + name + " đã tồn tại\rBạn có ghi đè hay không?",
                                ui::Buttons::YesNo) != ui::Answer::Yes) {
        return false;
    }
    const std::string folder = m_w.workFolder().newSubfolder("ghi");
    if (folder.empty()) {
        ui::notifier().error(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    // The new working database starts as a copy of the current one, so the result tables stay with it.
    const std::string newDb = (fs::path(folder) / (fs::path(name).stem().string() + "_cache_mem")).string();
    const std::string oldPath = ct.TepVesk;
    // A failed save leaves the flag as it was; a project never saved has its work nowhere else, so it stays
    // modified.
    const bool thayDoiTruoc = m_w.project().CongTrinhThayDoi || khongTen;
    bool ok = false;
    try {
        if (fs::exists(m_w.TepCSDLLamViec())) {
            fs::copy_file(m_w.TepCSDLLamViec(), newDb, fs::copy_options::overwrite_existing);
            fs::permissions(newDb, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        } else {
            LuuTaiNguyenRaTep("TempZRM", "DTA", newDb);
        }
        ct.TepVesk = name; // stored in the project database
        ok = ghiCongTrinhVaoTep(newDb, name);
    } catch (const std::exception& e) {
        m_w.baoCao().end();
        ui::notifier().error(kThongBao, std::string("Có lỗi khi ghi tệp tin!\r") + e.what() + kGoiYGhiTenKhac);
    }
    m_w.baoCao().end();
    if (!ok) {
        m_w.project().CongTrinh.TepVesk = oldPath;
        m_w.project().CongTrinhThayDoi = thayDoiTruoc;
        removeAll(folder);
        return false;
    }
    // Both writes succeeded: the project switches to the new file and its working database, and takes the
    // files of its design run along.
    if (m_w.project().CongTrinh.Flag.FlgDaChayTH || m_w.project().CongTrinh.Flag.FlgDaChayTK) {
        const std::vector<std::string> loi =
            saoChepKetQuaChay(oldPath, name, static_cast<int>(m_w.project().model.DsTruongHopTai.size()));
        if (!loi.empty()) {
            std::string text = "Không sao chép được tệp kết quả tính toán:";
            for (const std::string& f : loi) text += "\r" + f;
            ui::notifier().warning(kThongBao, text);
        }
    }
    const std::string oldDb = m_w.TepCSDLLamViec();
    m_w.setTepCSDLLamViec(newDb);
    removeWorkingFolder(oldDb);
    m_w.lockProjectFile();
    m_w.project().CongTrinhThayDoi = false;
    m_w.setDaMoCongTrinh(true);
    m_w.shellSettings().MRUList.add(name);
    m_w.refreshRecentFiles();
    m_w.setProjectCaption();
    m_w.shellSettings().ThuMucCuoi = fs::path(name).parent_path().string();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The working folders

void ProjectLifeCycle::thayCongTrinh(ProjectTables&& moi, const std::string& workDb) {
    m_w.unlockProjectFile();
    const std::string oldDb = m_w.TepCSDLLamViec();
    m_w.project() = std::move(moi);
    m_w.setTepCSDLLamViec(workDb);
    removeWorkingFolder(oldDb);
}

void ProjectLifeCycle::removeWorkingFolder(const std::string& workingDatabase) {
    if (workingDatabase.empty() || !m_w.workFolder().ok()) return;
    const fs::path db(workingDatabase);
    const fs::path work(m_w.workFolder().path());
    std::error_code ec;
    if (db.parent_path() == work) {
        fs::remove(db, ec);
    } else if (db.parent_path().parent_path() == work) {
        fs::remove_all(db.parent_path(), ec);
    }
}

} // namespace kp
