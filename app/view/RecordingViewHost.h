/*
 * Implements the ViewHost interface with public fields in place of a window. State queries return
 * fields that a test assigns beforehand, and the setters for drawing mode, drawing kind and top
 * view write to those same fields, so code under test reads back what it set. Actions become text
 * in one of two logs, groupCalls for the menu groups and commands for the other window commands,
 * so order is kept within a log but not between them. Two optional callbacks let a test act in the
 * middle of a call. Progress calls overwrite their fields and are not logged.
 */
#pragma once
// A ViewHost for tests and tools without a main window: remembers the last text of each status panel, the
// last enabled state and check mark of each item, and the item-group calls in order; the main window's
// state is plain fields the test sets.

#include "app/view/ViewHost.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kp {

// No method clears the maps or the logs, so a test that goes through several steps with one
// instance clears them itself or compares from the earlier size.
class RecordingViewHost : public ViewHost {
public:
    void setStatusText(int panel, const std::string& text) override { status[panel] = text; }
    // The entry is created by the first call, so an item missing from the map was never touched,
    // which differs from one stored as false.
    void BatTatMuc(const std::string& item, bool enabled) override { enabledItems[item] = enabled; }
    void setItemChecked(const std::string& item, bool checked) override { checkedItems[item] = checked; }
    void BatTatMenuSuaSoDo(bool Grid, bool MoveNode, bool MemberEdit, bool SlabDelete) override {
        // Flags are logged in parameter order as 1 or 0: (true, false, true, false) gives
        // "BatTatMenuSuaSoDo(1,0,1,0)".
        groupCalls.push_back(call("BatTatMenuSuaSoDo", {Grid, MoveNode, MemberEdit, SlabDelete}));
    }
    void BatTatMenuGanThuocTinh(bool Members, bool Nodes, bool Slabs, bool AutoLoad) override {
        groupCalls.push_back(call("BatTatMenuGanThuocTinh", {Members, Nodes, Slabs, AutoLoad}));
    }
    void BatTatMenuDam(bool Select, bool Steel, bool GroupEdit) override {
        groupCalls.push_back(call("BatTatMenuDam", {Select, Steel, GroupEdit}));
    }
    void BatTatMenuCot(bool Select, bool Steel, bool GroupEdit) override {
        groupCalls.push_back(call("BatTatMenuCot", {Select, Steel, GroupEdit}));
    }

    bool CongTrinhDaKhoa() const override { return khoa; }
    bool DangCheDoBanVe() const override { return cheDoBanVe; }
    int KieuBanVeChon() const override { return kieuBanVe; }
    int THTaiHienHanh() const override { return thTai; }
    double TyLeTaiTapTrung() const override { return tyLeTapTrung; }
    double TyLeTaiPhanBo() const override { return tyLePhanBo; }
    std::string TenTHBieuDo() const override { return tenTHBieuDo; }
    std::string TenNoiLucBieuDo() const override { return tenNoiLucBieuDo; }
    bool NhinTuTren2D() const override { return nhinTuTren; }
    void setNhinTuTren2D(bool on) override { nhinTuTren = on; }
    std::string TepCSDLLamViec() const override { return tepCSDL; }
    // Returned by value, so a change to thanhMoi reaches the caller only at its next query.
    ThongSoThanhMoi thongSoThanhMoi() const override { return thanhMoi; }
    CaiDatTenTruc caiDatTenTruc() const override { return tenTruc; }

    void SapLaiCuaSo(bool MacDinh, bool Resize2D, bool Resize3D, bool ResizeBanVe) override {
        commands.push_back(call("SapLaiCuaSo", {MacDinh, Resize2D, Resize3D, ResizeBanVe}));
    }
    void CancelCmdNew() override { commands.push_back("CancelCmdNew"); }
    // A command may change the host's state as the main window's would (onCommand, when set).
    void ChayLenh(const std::string& handler) override {
        // Logged before the callback runs, so commands that onCommand triggers in turn stand after
        // this one in the log.
        commands.push_back(handler);
        if (onCommand) onCommand(handler);
    }
    void KichHoatCuaSo(const std::string& window) override {
        commands.push_back("activate " + window);
        activeWindow = window;
    }
    // Exact comparison with the last activated name; until the first activation only an empty name
    // matches.
    bool LaCuaSoHoatDong(const std::string& window) const override { return window == activeWindow; }
    void setKieuBanVeChon(int kind) override { kieuBanVe = kind; }
    void setDangCheDoBanVe(bool on) override { cheDoBanVe = on; }
    void MoTienTrinh(const std::string& caption, const std::string& label) override {
        progressOpen = true;
        progressCaption = caption;
        progressLabel = label;
    }
    void DatTienTrinh(int percent) override { progressBar = percent; }
    // Caption, label and percent stay after closing, so a test can still check them when the work
    // is done.
    void DongTienTrinh() override { progressOpen = false; }
    // A modal window runs onModal (when set) while it is "open".
    void ThongTinThanh(int IDThanh) override { modal("ThongTinThanh " + std::to_string(IDThanh)); }
    void NoiLucQ2M3(int phantuqr) override { modal("NoiLucQ2M3 " + std::to_string(phantuqr)); }
    void NoiLucKhac(int phantuqr) override { modal("NoiLucKhac " + std::to_string(phantuqr)); }
    void ChuanBiSuaLuoiNhip(bool Sua1luoi, int IDLuoiSua, bool SuaLuoiX) override {
        // Logged only, with no modal callback: (true, 3, false) gives "ChuanBiSuaLuoiNhip(1,3,Y)".
        commands.push_back(std::string("ChuanBiSuaLuoiNhip(") + (Sua1luoi ? "1," : "0,") + std::to_string(IDLuoiSua) +
                           (SuaLuoiX ? ",X)" : ",Y)"));
    }
    // The logged name is shorter than the method's: storey 2 is found as "SuaLuoiTang(2)".
    void SuaLuoiTangTaiTang(int IDTang) override { modal("SuaLuoiTang(" + std::to_string(IDTang) + ")"); }
    // Runs onModal before returning, as a modal window holds its caller. In rightPress this falls
    // between the start and the stop of the blink timer, so the callback can look at the state in
    // between.
    void modal(const std::string& window) {
        commands.push_back(window);
        if (onModal) onModal();
    }
    // Shared by all the modal windows and given no argument; the callback reads the last entry of
    // commands to learn which one is open.
    std::function<void()> onModal;

    // The last text of a panel; empty when never set.
    std::string statusText(int panel) const {
        // A lookup with find keeps the method const and adds no empty entry for a panel that was
        // never set.
        auto it = status.find(panel);
        return it == status.end() ? std::string() : it->second;
    }
    // One recorded item-group call: "BatTatMenuDam(1,0,1)".
    static std::string call(const std::string& name, std::initializer_list<bool> args) {
        std::string s = name + "(";
        // The comma goes before each flag but the first, so an empty list gives "name()".
        bool first = true;
        for (bool a : args) {
            s += first ? "" : ",";
            s += a ? "1" : "0";
            first = false;
        }
        return s + ")";
    }

    std::map<int, std::string> status;
    std::map<std::string, bool> enabledItems;
    std::map<std::string, bool> checkedItems;
    std::vector<std::string> groupCalls;
    // Main-window commands in order: handler names, "CancelCmdNew", "SapLaiCuaSo(0,1,0,0)", "activate TForm2D".
    std::vector<std::string> commands;
    std::function<void(const std::string&)> onCommand;
    std::string activeWindow;
    bool progressOpen = false;
    std::string progressCaption;
    std::string progressLabel;
    int progressBar = 0;

    bool khoa = false;
    bool cheDoBanVe = false;
    // The starting 0 falls in the below-4 branch of TForm2D::menuState, which disables both steel
    // items; a test sets 4 or 5 to reach the others.
    int kieuBanVe = 0;
    // An index into the load cases: 0 is the first, and -1 makes the caption's case name empty.
    int thTai = 0;
    double tyLeTapTrung = 1.0;
    double tyLePhanBo = 1.0;
    std::string tenTHBieuDo;
    std::string tenNoiLucBieuDo;
    bool nhinTuTren = false;
    std::string tepCSDL;
    ThongSoThanhMoi thanhMoi;
    CaiDatTenTruc tenTruc;
};

} // namespace kp
