#pragma once
// The protocol every foundation and soil catalogue list follows, without widgets: isolated footings, pile
// caps, pile types, pile-cap reinforcement types, strip footings, tie-beam sections, soil profiles, CPT
// and SPT soundings. A list edits a working copy of one model array, so that cancelling changes nothing
// and confirming replaces the model array in one step; an entry still named by a reference cannot be
// deleted; in assign mode the confirmed list gives the chosen entry to its opener.
//
// The nine lists differ only in the data of their descriptor (MoTaDanhSach): the array and its working
// copy, the lines shown, how a line finds its entry, what makes an entry "in use", the captions, and a
// few details of selection and confirmation.
//
// Old names: on opening, the isolated-footing, pile-cap, pile and cap-reinforcement lists set every
// entry's TenCu to its Ten in the model array (the tie-beam list does the same through
// Model::beginEdit). An edit keeps TenCu, so that after OK the entries whose Ten and TenCu differ mark the
// renames the opener carries into the references; an added entry gets TenCu = Ten. The in-use test looks
// for TenCu, the name the references still hold.

#include "app/input/RememberedDialogValues.h"
#include "shared/foundation/FoundationLists.h"
#include "shared/model/Model.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kp::foundation {

enum class LoaiDanhSach { MongDon, MongCoc, Coc, KieuThepDai, MongBang, TietDienGiang, NenDat, XuyenTinh, XuyenTC };
inline constexpr int SoLoaiDanhSach = 9;

// Define, or assign: the opener writes the chosen entry into the selected placements or members.
enum class CheDoDanhSach { DinhNghia, Gan };

// One entry of any of the nine arrays, as an add or edit dialog gives it back.
using BanGhi = std::variant<TMongDon_Coc, TCoc, TKieuThepDai, TMongBang, TTietDien, TNenDat, TXuyenTinh, TXuyenTC>;

// How the entry of a selected line is found among the entries shown.
enum class CachTim {
    TheoDong,     // the line's position
    ChinhXacCuoi, // the last entry whose name equals the line's text exactly
    GiongDau,     // the first entry whose name equals it ignoring case
    GiongCuoi,    // the last entry whose name equals it ignoring case
};

// What confirming needs before the list may close.
enum class DieuKienDongY {
    KhongCo,          // nothing
    CoDongChon,       // a selected line, in both modes (soil profiles); refused silently
    BanSaoKhongRong,  // a non-empty working copy (SPT soundings); refused silently
    ChonKhiGan,       // in assign mode a selected line, refused with a message (tie beams)
};

// The descriptor of one list.
struct MoTaDanhSach {
    LoaiDanhSach loai;
    const char* tenForm;      // the dialog's objectName
    const char* tieuDe;       // caption in define mode
    const char* tieuDeGan;    // caption in assign mode; null where the list has no assign mode
    const char* tenList;      // the list box's objectName
    const char* tieuDeNhom;   // the group box's title
    CachTim cachTim;
    bool baoVeDongDuyNhat;    // the only remaining line cannot be deleted
    bool chonDongMoiSauThem;  // after an add the new last line is selected (else the line selected before)
    DieuKienDongY dieuKien;
};

const MoTaDanhSach& moTa(LoaiDanhSach loai);

// The millimetres-to-unit factor f of bar spacings entered in millimetres: 0.001 for "M", 0.1 for "CM",
// 1 for "MM" (the unit upper-cased).
double heSoKhoangCach(const std::string& DVMoiDai);

class DanhSachMong {
public:
    // The list of `loai` over the project's foundations and model; `nho` keeps the isolated-footing list's
    // position between openings. Nothing changes before moDau.
    DanhSachMong(LoaiDanhSach loai, CheDoDanhSach cheDo, FoundationLists& f, Model& model,
                 TDLFormDNMongDon& nho);
    ~DanhSachMong();
    DanhSachMong(const DanhSachMong&) = delete;
    DanhSachMong& operator=(const DanhSachMong&) = delete;

    const MoTaDanhSach& moTa() const { return *m_moTa; }
    // The project's foundation lists the list was opened over (the pile-cap dialog reads the pile types and
    // the cap reinforcement types from them).
    const FoundationLists& duLieu() const { return m_f; }
    CheDoDanhSach cheDo() const { return m_cheDo; }
    // The caption for the mode.
    std::string tieuDe() const;

    // Opening: refreshes the old names, copies the model array (deep) into the working copy, fills the
    // lines and selects the first line (the isolated-footing list: its remembered line, or the first
    // when that is past the last).
    void moDau();

    // The lines shown, in array order, and the working-copy index of each.
    const std::vector<std::string>& dong() const { return m_dong; }
    const std::vector<int>& chiSoDong() const { return m_chiSo; }

    // The selected line (-1 none) and its entry's index in the working copy (-1 none).
    int dongChon() const { return m_dongChon; }
    int mucHienTai() const { return m_mucHienTai; }
    // Selects `line` (-1 or a position past the last clears the selection) and finds its entry.
    void chon(int line);

    // "&Xóa" is enabled: a line is selected and its entry is not in use.
    bool xoaDuoc() const;
    // True when a reference holds the entry's old name (any letter case), or, where the list protects it,
    // when the entry is the only line.
    bool dangDung(int muc) const;

    // The working-copy entry at `muc` (the edited entry of an edit dialog).
    BanGhi muc(int muc) const;
    // The number of entries of the working copy (all kinds of its array).
    std::size_t soMuc() const;

    // Appends the record an add dialog gave back: its kind flag set, TenCu (TenTietDienCu) = its name.
    void them(BanGhi banGhi);
    // Overwrites the current entry with the record an edit dialog gave back, keeping its old name, and
    // reselects the edited line.
    void sua(BanGhi banGhi);
    // Removes the current entry when it is not in use (later entries move down); selects the line now at
    // the same position, or the new last line. False when nothing was removed.
    bool xoa();

    // Confirming: false (the list stays open, nothing written) when the descriptor's condition is not
    // met; otherwise the model array is replaced by the working copy, the isolated-footing list remembers
    // its line, and true is returned. The tie-beam list commits through Model::commitEdit, which carries
    // the renames into the members.
    bool dongY();
    // Cancelling: the working copy is dropped, the model array is unchanged.
    void huy();

    // After dongY in assign mode: the chosen entry's index in the model array, when a line was selected;
    // none otherwise and in define mode.
    std::optional<int> chiSoChon() const { return m_chiSoChon; }

    // Names a dialog compares a new name with: the lines other than `boQua` (-1: all lines).
    std::vector<std::string> tenKhac(int boQua) const;
    // The names of the entries of the same array that this list does not show (for the tie-beam sections:
    // the member sections).
    std::vector<std::string> tenAn() const;

    class Mang; // one array with its working copy

private:
    void napDanhSach();
    int timMuc(int line) const;
    bool dangDungTen(const std::string& ten) const;

    const MoTaDanhSach* m_moTa;
    CheDoDanhSach m_cheDo;
    FoundationLists& m_f;
    Model& m_model;
    TDLFormDNMongDon& m_nho;
    std::vector<TCoc> CocTemp;
    std::vector<TKieuThepDai> KieuThepDaiTemp;
    std::vector<TMongBang> MongBangTemp;
    std::unique_ptr<Mang> m_mang;
    std::vector<std::string> m_dong;
    std::vector<int> m_chiSo;
    int m_dongChon = -1;
    int m_mucHienTai = -1;
    std::optional<int> m_chiSoChon;
    bool m_moRa = false;
};

} // namespace kp::foundation
