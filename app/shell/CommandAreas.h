#pragma once
// The shell's command areas: each is a small object over the window's services (ShellHost), made for one
// command and dropped after it. `addTo` adds an area's handlers by objectName; the handlers keep the window
// only, which must outlive them.

#include "app/project/CommandState.h"
#include "app/shell/ShellHost.h"
#include "app/view/ViewHost.h"

#include <string>
#include <vector>

class QPrinter;

namespace cad {
class CadView;
}

namespace kp {

namespace foundation {
enum class LoaiDanhSach;
}

namespace input {
struct DefinitionContext;
struct LoadContext;
} // namespace input

struct Kdamlt;
struct ProjectTables;
class TDoHoa;

// Opens a ".wxa" steel schedule just written with the application the desktop names for it; without one,
// says so and offers the folder that holds it.
void moTepThongKeWexa(ShellHost& w, const std::string& tep);

// The steel calculators of the utility menu: each shows its dialog on the system database modally and
// frees it; none needs an open project.
class SteelCalculatorCommands {
public:
    explicit SteelCalculatorCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void miTinhtoanthepdamClick();
    void miBangTraThepClick();
    void miTinhtoanthepcotClick();

private:
    ShellHost& m_w;
};

// "Bố trí thép" of the beam menu: the beam reinforcement editor on the beam groups of the selected beams of
// the working plane's storey, shown only when a selected member is not vertical. After OK the storey's beam
// groups are taken in again, its beam detail drawing is drawn anew into the detail window and the project is
// marked modified; cancel changes no record.
class ReinforcementCommands {
public:
    explicit ReinforcementCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void miBoTriThepDamClick();

private:
    ShellHost& m_w;
};

// The display, region and selection dialogs, the system settings and the about box.
class DisplayCommands {
public:
    explicit DisplayCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);

private:
    ShellHost& m_w;
};

// "Sửa lưới nhịp" and "Sửa lưới tầng": the span and storey grid editors on the open project.
class GridMenuCommands {
public:
    explicit GridMenuCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void suaLuoiNhip();
    void suaLuoiTang();
    // The storey editor on one storey, as a right press on its label opens it (nothing without a project).
    void suaLuoiTangTaiTang(int IDTang);

private:
    void suaLuoiTang(bool sua1Luoi, int IDTang);
    ShellHost& m_w;
};

// "Thống kê thép" of the column menu: the chosen column groups' rebar schedule into a ".wxa" file (then the
// question whether to open it) or as a table into the detail drawing (then that view shows its extents). A
// failure is told and asks nothing.
class ColumnScheduleCommand {
public:
    explicit ColumnScheduleCommand(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void miThongKeThepCotClick();

private:
    ShellHost& m_w;
};

// The column commands. "Bố trí thép": the column steel entry of the selected columns' groups; "Tự động bố trí
// thép cột": the chosen stacks arranged and all marks numbered again; after the OK of either the column sheet
// is drawn again in the detail window and the project is modified. "Căn chỉnh cột": the alignment chosen in
// its dialog written into the selected columns, then the clean-up of every alignment (sauCanChinhThanh).
class ColumnReinforcementCommands {
public:
    explicit ColumnReinforcementCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void miBoTriThepCotClick();
    void miTuDongBoTriThepCotClick();
    void miCanChinhCotClick();
    // After the alignment of members (beams or columns): every selection dropped, both views redrawn, the
    // selection counts refreshed, a structural plan on show taken in and drawn again, the project marked
    // modified.
    void sauCanChinhThanh();
    // The structural plan of the working plane's storey taken in again and drawn into the detail window.
    void veLaiMatBangKetCau();

private:
    ShellHost& m_w;
};

// The beam commands: the automatic arrangement and the renumbering work on the storey whose beam drawing is on
// show (TangBanVeDam) and only tell the user so while none is; the renumbering serves beams (`dam`) and
// columns, the columns' only while the column sheet is on show. The schedule writes a ".wxa" file (then the
// question whether to open it) or inserts its table into the detail drawing; a failure is told and asks
// nothing.
class BeamCommands {
public:
    explicit BeamCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void miTuDongBoTriThepDamClick();
    void miDanhLaiSoHieuThep(bool dam);
    void miCanChinhDamClick();
    void miThongKeThepDamClick();
    void miXacLapTSBVDamClick();

private:
    // Whether the drawing mode shows a beam drawing (`dam`) or the column sheet.
    bool dangHienBanVe(bool dam);
    // The beams of the storey on show; null while no beam drawing is.
    std::vector<Kdamlt>* damTangBanVe();
    ShellHost& m_w;
};

// The menus "Định nghĩa" and "Gán thông số" and the libraries: each opens its dialog on the open project;
// what the dialog changes is done by the input layer's functions, and what the views show afterwards is
// brought up to date here.
class DefinitionMenuCommands {
public:
    explicit DefinitionMenuCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    // Opening the menu "Thiết kế".
    void mitkckClick();
    // A definition or assignment command; true when it ended with OK (the project is then modified).
    bool dinhNghia(bool (*command)(input::DefinitionContext&));
    // What the views show after sections were defined or assigned (the selection dropped with `huyChon`).
    void capNhatHinhSauGan(bool huyChon);
    void veLaiTam();
    void thuVienHeThong(void (*command)(input::DefinitionContext&));

private:
    ShellHost& m_w;
};

// The groups of beams, columns and footings: members (beams, or columns) and footings taken out of their
// groups, footings deleted (xoa), the selected inclined members merged into one parent beam.
class GroupCommands {
public:
    explicit GroupCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void nhomThanh(bool cot);
    void nhomMong(bool mongDon);
    void boThanhKhoiNhom(bool cot);
    void boMongKhoiNhom(bool xoa);
    void ghepDam();

private:
    ShellHost& m_w;
};

// The menu "Móng đơn và cọc": a foundation or soil list in define or assign mode (gan), then the renames, the
// assignment and the views; the calculation inputs of the selected footings.
class FoundationCommands {
public:
    explicit FoundationCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void moDanhSachMong(foundation::LoaiDanhSach loai, bool gan);
    void nhapThongSoTinhMong();

private:
    ShellHost& m_w;
};

// The loads: load cases, combinations and the loads given to nodes, members and slab panels.
class LoadMenuCommands {
public:
    explicit LoadMenuCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    // A load-case or combination command; after a change the views show the loads of the current case.
    void taiTrong(bool (*command)(input::LoadContext&));
    // What the load dialogs work with: the open project, the window's items and status panel 2, the
    // working database and the system database.
    input::LoadContext ngCanhTai();

private:
    ShellHost& m_w;
};

// The model views' commands: zooms, pan, orbit and preset views, the working plane, the selection modes and
// whole-kind selections, the snap toggles, the display modes, the text height, the arrangement "Hiển thị đầy
// đủ", deleting and merging members and slab panels, the edit lock, the ortho button, the add-member mode
// (DocumentArea) and the load-case chooser. Each works on the active child window's view (cuaSoDangChon);
// without a view object they do nothing.
class ModelViewCommands {
public:
    explicit ModelViewCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    // The ortho button: its caption alone says the state; "Tắt" turns ortho on, any other caption turns it
    // off, on both model views.
    void BtnVuongGocClick();
    // "Thêm thanh": the add-member mode on, or off on its second use.
    void miThemThanh1Click();
    // The load-case chooser's choice becomes the current load case, whose loads the views show.
    void CbTHTaiChange(int index);
    void mizoomwindow1Click();
    // Zoom In / Zoom Out (`vao`) of the menu and the toolbar: the active window's view, the detail drawing's
    // included.
    void phongTo(bool vao);
    void miExtends1Click();
    void miExtendsClick();
    void mipan1Click();
    void mipanClick();
    void gocNhin3D(const char* preset);
    void mi3dClick();
    void doiChieuCaoChu(double heSo);
    void chonMatPhang(const char* plane);
    void dichMatPhang(bool len);
    void cheDoChon(int kieu);
    void chonToanBo(int kieu);
    void miBoChonToanBoClick();
    void miTrangThaiChuotBtClick();
    void chonSongSong(int Order);
    // A snap toggle: the item `name` and its twin marked alike, its bit of the snap mask switched.
    void batTatBatDiem(const std::string& name, const std::string& twin, int bit);
    void miTrangThaiBinhThuongClick();
    void miTaiTrong_DoHoaClick();
    void mitructuyen1Click();
    void miXoaThanh1Click();
    void miGopThanhClick();
    void miXoaTamClick();
    void miKhoaClick();

private:
    // Whether the working plane stands at its last storey or main axis in the direction `len`.
    bool matPhangOGioiHan(const TDoHoa& d, bool len) const;
    void danhDauCheDoHienThi(const char* on);
    // "Xóa thanh" on the selection; false when the user refused at the question about the slab panels.
    bool xoaThanhChon();
    ShellHost& m_w;
};

// The model edits: storeys, splitting, moving, copying, supports, springs, stations, local axes, snaps, slab
// creation, the "Thông số thanh" window of the add-member mode, and the beam kind view.
class ModelEditCommands {
public:
    explicit ModelEditCommands(ShellHost& w) : m_w(w) {}
    // Adds to the handlers present: the add-member items ("Thêm thanh") must be there already.
    void addTo(CommandHandlers& h);

private:
    ShellHost& m_w;
};

// "In ấn": the 2D view's drawing printed on the printer chosen in the print dialog; a printer (or output file)
// that cannot be opened is told. "Xem trước khi in": the 2D view's drawing in the print preview, from which it
// can be printed. The drawing window and the 3D view are never printed.
class PrintCommands {
public:
    explicit PrintCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void miprintClick();
    void miPrintPreviewClick();

private:
    // The 2D view ready to print: the add-member mode and the view's running command ended.
    cad::CadView& chuanBiIn2D();
    // Gives `printer` the project's name, and a PDF printer its file beside the project.
    void datTenBanIn(QPrinter& printer);
    ShellHost& m_w;
};

// "Tính toán", "Thiết kế cấu kiện": the run options, the save of a modified project, the run in its run
// window, then the result items and the lock by the run's flags.
class DesignRunCommands {
public:
    explicit DesignRunCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    // True when a run was made.
    bool michaytk1Click();
    // Installs, for every design run that does not give its own (the library's own entry), the fingerprint of
    // the project as this window's reader takes it from the run's working database; `install` false takes it
    // away.
    static void nguonVanTayLanChay(ShellHost& w, bool install);

private:
    bool Thietkecaukien(bool biaxial, bool merge, bool allSections);
    ShellHost& m_w;
};

// The project life cycle: open (the dialog, the recent files, the command line), the ZRM import, save and
// save-as, and the steps that the imports and "Tạo mới" share.
//
// A project lives in three places: its project file (an archive), its working database in a private folder of
// the work folder, and the project in memory. Opening extracts the archive into a new folder of its own and
// switches to the new project only when it has been read; saving writes the working database and then a new
// archive over the project file. No path loses work behind the user's back: a save that fails is reported and
// leaves the project modified and its old file as it was, and a "Yes" to a save question whose save did not
// happen stops whatever asked.
class ProjectLifeCycle {
public:
    explicit ProjectLifeCycle(ShellHost& w) : m_w(w) {}
    // "Mở", "Ghi", "Ghi với tên khác" and "Nhập từ ZRM".
    void addTo(CommandHandlers& h);
    // The open dialog, then the open path. True when a project was opened.
    bool OpenExittingFile();
    // The open path: the save question, the extraction, the read, the switch. True when opened.
    bool OpenExittingFileFromMRU(const std::string& Filename);
    bool OpenZRMFile();
    // Save and save-as; true when the project file was written.
    bool tbGhiTepClick();
    bool TBGhiTenKhacClick();
    // Asks whether to save a modified project; true when the caller may go on (saved, or No).
    bool hoiLuuCongTrinh();
    // The status panels of the open project (counts, combinations, design code, units).
    void fillStatusPanels();
    // The project `moi` takes the place of the open one, with the working database `workDb`; the old working
    // database's folder is removed and the old project file let go.
    void thayCongTrinh(ProjectTables&& moi, const std::string& workDb);
    // Removes a working-database folder made by the window (never anything outside the work folder).
    void removeWorkingFolder(const std::string& workingDatabase);

private:
    bool ghiCongTrinhVaoTep(const std::string& db, const std::string& target);
    ShellHost& m_w;
};

// "Tạo mới": the new project is built apart and replaces the open one only once it has been generated.
class NewProjectCommand {
public:
    explicit NewProjectCommand(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    // True when a project was made.
    bool TBnewClick();

private:
    ShellHost& m_w;
};

// The projects made from another program's data: "Phần mềm KELVANE 4.x" (the older version's text data file
// as a new project) and the ".s2k" text model into the open project's model (the hidden item TBXItem2). Each
// is read into a project of its own, which takes the open one's place only when the whole file was read.
class ImportCommands {
public:
    explicit ImportCommands(ShellHost& w) : m_w(w) {}
    // With "Phần mềm SAP/ETABS" (SapEtabsCommand).
    void addTo(CommandHandlers& h);
    bool tbLayDLtuKELVANEClick();
    bool TBXItem2Click();

private:
    ShellHost& m_w;
};

// "Phần mềm SAP/ETABS": a SAP2000 or ETABS model, exported as database tables, as a new project.
class SapEtabsCommand {
public:
    explicit SapEtabsCommand(ShellHost& w) : m_w(w) {}
    bool tbLayDLtuSAPETABSClick();

private:
    ShellHost& m_w;
};

// The shell's own commands: "Tiêu chuẩn thiết kế" (the ticks from the project's beam code; the two codes
// convert the materials), help and support.
class ShellCommands {
public:
    explicit ShellCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    void mnTcThietKeClick();
    void mnTcThietKe356Click();
    void mnTcThietKe5574Click();
    // Opens the help file, or the page `topic` of the help folder when it exists; a missing file is reported.
    void MoTroGiup(const std::string& topic = {});
    void miVideoHuongDanClick();
    void MiChatClick();

private:
    void doiTieuChuan(bool sang2012);
    void datDauTieuChuan(bool tc356, bool tc5574);
    ShellHost& m_w;
};

// The results: the printed reports, the results workbook, force diagrams, reactions and the result display
// options, and the member windows opened by a pick.
class ResultCommands {
public:
    explicit ResultCommands(ShellHost& w) : m_w(w) {}
    void addTo(CommandHandlers& h);
    // Opening the menu "Kết quả": the workbook items follow whether the results workbook exists.
    void tbKetquaClick();
    // The workbook items: the results workbook shown at the sheet `sheet`. Nothing happens without an open
    // project; the user is told when the project holds no design results, when the workbook is missing (its
    // path named) or (with `table`) while that result table of the working database is empty (`results`
    // names what it would hold). True when the workbook was handed to the desktop.
    bool moSoKetQua(const char* sheet, const char* table, const char* results);
    // The member windows opened by a pick: the member's information, its forces Q2 and M3, its other forces.
    void ThongTinThanh(int IDThanh);
    void NoiLucQ2M3(int phantuqr);
    void NoiLucKhac(int phantuqr);

private:
    ShellHost& m_w;
};

} // namespace kp
