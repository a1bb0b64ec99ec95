// The command-state routines: routine and flags, the items enabled and disabled afterwards, the caption
// cases, the items that need two flags, the load-case chooser and the state after a read.

#include "app/project/CommandState.h"

#include "app/project/io/ProjectTables.h"

#include "RecordingCommandItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kp {
namespace {

using test::RecordingCommandItems;

// One call on the command items and the states it must leave behind. The caption belongs to the
// input because some routines choose their items by it. The last list names items the routine must
// not set at all, which is not the same as setting them to off.
struct Case {
    const char* name;
    std::string caption;
    std::function<void(CommandItems&)> call;
    std::vector<std::string> enabled;
    std::vector<std::string> disabled;
    std::vector<std::string> untouched;
};

// Positions count from 1, as in the case names, so flags(25, {20}) sets index 19 and leaves the
// other 24 false. Each position must lie in 1 to n, because it indexes the vector directly.
std::vector<bool> flags(int n, std::initializer_list<int> onAt) {
    std::vector<bool> f(static_cast<std::size_t>(n), false);
    for (int k : onAt) f[static_cast<std::size_t>(k - 1)] = true;
    return f;
}

// The caption decides which set of items a routine works on. Under the first one BatTatMenuChon
// switches nodes, slabs and the whole selection and leaves the members alone; under the second it
// is the other way round. A case given the wrong caption would therefore test the other branch.
const std::string kPlain = "Kelvane Pro - Phiên bản 5.201215-[/tmp/a.tzk]";
const std::string kVesk = "Kelvane Pro - VESK";

// Holds no state of its own and only carries the Case to the test body, where a new recorder is
// made for each case, so cases do not depend on their order.
class CommandStateTable : public ::testing::TestWithParam<Case> {};

// The caption has to be in place before the call, since the routine reads it while it runs. An
// item named in none of the three lists is not compared, so when a routine gains an item, add it
// to a list here or the table will not notice the change.
TEST_P(CommandStateTable, SetsItsItemsAndNoOthers) {
    const Case& c = GetParam();
    RecordingCommandItems w;
    w.captionText = c.caption;
    c.call(w);
    for (const auto& item : c.enabled) EXPECT_EQ(w.state(item), 1) << item;
    for (const auto& item : c.disabled) EXPECT_EQ(w.state(item), 0) << item;
    for (const auto& item : c.untouched) EXPECT_FALSE(w.touched(item)) << item;
}

// Case names become test names, so they must be unique and use only letters and digits. A false
// flag switches its items off instead of leaving them: with position 20 alone set, four items go
// on and minew goes off. miBoTriThepDam is off for the flags true, true, false and on for false,
// true, true, so it needs the third flag and not the first. In PlanOnShow the first two drawing
// flags are false, and the listed steel items go off although the last two flags are true.
INSTANTIATE_TEST_SUITE_P(
    Routines, CommandStateTable,
    ::testing::Values(
        Case{"SaveItemsIgnoreTheFirstTwoFlags", kPlain,
             [](CommandItems& w) { BatTatNutGhiTepVaThongTin(w, false, false, true, false); },
             {"tbGhiTep"},
             {"TBGhiTenKhac", "TBThayDoiThongTinCongTrinh", "miChinhSuaThongTinCongTrinh"},
             {"misave"}},
        Case{"SaveItemsFirstTwoFlagsSetChangeNothing", kPlain,
             [](CommandItems& w) { BatTatNutGhiTepVaThongTin(w, true, true, false, true); },
             {"TBGhiTenKhac", "TBThayDoiThongTinCongTrinh", "miChinhSuaThongTinCongTrinh"},
             {"tbGhiTep"},
             {}},
        Case{"SelectionWithoutVeskSwitchesNodesSlabsAndAll", kPlain, [](CommandItems& w) { BatTatMenuChon(w, true); },
             {"miChonnuttonghop", "miChonTam", "miChonToanBo", "miBoChonToanBoTam", "miTrangThaiChuotBT1"},
             {},
             {"miChonThanhTrenDoHoa", "misongsongx", "miChonThanhXien"}},
        Case{"SelectionWithVeskSwitchesOnlyMembers", kVesk, [](CommandItems& w) { BatTatMenuChon(w, false); },
             {},
             {"miChonThanhTrenDoHoa", "mnichontk", "misongsongz", "miChonToanBoThanh", "miBoChonToanBo",
              "miTrangThaiChuotBT1"},
             {"miChonnuttonghop", "miChonTam", "miChonTatCaNut", "miChonToanBo"}},
        Case{"DesignWithoutVeskTouchesThreeItems", kPlain,
             [](CommandItems& w) { BatTatMenuThietKe(w, true, true, false); },
             {"mnTcThietKe", "miKhoa1"},
             {"michaytk"},
             {"midntk", "miDNTietDien", "miToHopTaiTrong", "miGanTietDien"}},
        Case{"DesignWithVeskAlsoDefinitionsAndSection", kVesk,
             [](CommandItems& w) { BatTatMenuThietKe(w, true, false, true); },
             {"mnTcThietKe", "miKhoa1", "michaytk", "midntk", "miDNTietDien", "miToHopTaiTrong"},
             {"miGanTietDien"},
             {}},
        Case{"BeamSteelWithoutGroupEditLeavesArrangementOff", kPlain,
             [](CommandItems& w) { BatTatMenuDam(w, true, true, false); },
             {"miChonDam", "miNhomCacDam", "miTuDongBoTriThepDam", "miThongKeThepDam"},
             {"miBoTriThepDam", "miBoDam", "miGhepDam", "miCanChinhDam"},
             {}},
        Case{"BeamSteelWithGroupEditEnablesArrangement", kPlain,
             [](CommandItems& w) { BatTatMenuDam(w, false, true, true); },
             {"miBoTriThepDam", "miBoDam"},
             {"miChonDam"},
             {}},
        Case{"ColumnSteelWithoutGroupEditLeavesArrangementOff", kPlain,
             [](CommandItems& w) { BatTatMenuCot(w, true, true, false); },
             {"miChonCot", "miThongKeThepCot", "miTuDongBoTriThepCot"},
             {"miBoTriThepCot", "miBoCotKhoiNhom", "miCanChinhCot"},
             {}},
        Case{"ToolbarFlag20GovernsFourItems", kPlain,
             [](CommandItems& w) { BatTatThanhCongCu(w, flags(25, {20})); },
             {"miTheHienNoiLucDoHoa", "miNoiLucDH_Thanh", "MnuNoiLucDoHoa", "miPhanLucGoi"},
             {"minew", "miKQChuyenVi", "mitileht", "mitructuyen1"},
             {}},
        Case{"ToolbarFlagsByPosition", kPlain,
             [](CommandItems& w) { BatTatThanhCongCu(w, flags(25, {1, 2, 8, 21, 24, 25})); },
             {"minew", "miopen", "miKhoa", "mitileht", "minoidung1", "mitructuyen1"},
             {"misave", "michaytk1", "miTheHienNoiLucDoHoa", "MnuGiamCaoChu"},
             {}},
        Case{"ResultFlagsByPosition", kPlain, [](CommandItems& w) { BatTatMenuKetQua(w, flags(11, {1, 11})); },
             {"mikqth", "miLocbaocao"},
             {"miBaoCaoNoiLucThanh", "mnu_baoCaoTongHopXls"},
             {}},
        Case{"ResultsInTwoGroups", kPlain, [](CommandItems& w) { BatTatMenuKetQuaHaiNhom(w, false, true); },
             {"miBaoCaoNoiLucThanh", "TBKqtkCot", "mnu_baoCaoTongHopXls"},
             {"mikqth"},
             {"miLocbaocao"}},
        Case{"BeamDrawingFlag6GovernsTwo", kPlain,
             [](CommandItems& w) { BatTatMenuBanVeDam(w, flags(13, {6})); },
             {"miTuDongBoTriThepDam", "miXacLapTSBVDam"},
             {"miDNTDThanh_Dam", "miCanChinhDam"},
             {}},
        Case{"ColumnDrawingByPosition", kPlain, [](CommandItems& w) { BatTatMenuBanVeCot(w, flags(11, {2, 11})); },
             {"miChonCot", "miCanChinhCot"},
             {"miDNTDThanh_Cot", "miThongKeThepCot"},
             {}},
        // The items that act on the drawing on show follow it; the model's beam and column items stay.
        Case{"BeamDrawingWithABeamSelected", kPlain,
             [](CommandItems& w) { BatTatMucBanVe(w, BanVeDangHien{true, false, true, true}); },
             {"miBoTriThepDam", "miTuDongBoTriThepDam", "miXacLapTSBVDam", "miDanhLaiSoHieuThepDam",
              "miThongKeThepDam"},
             {"miBoTriThepCot", "miTuDongBoTriThepCot", "miDanhLaiSoHieuThepCot", "miThongKeThepCot"},
             {"miChonDam", "miNhomCacDam", "miBoDam", "miGhepDam", "miCanChinhDam", "miChonCot", "miNhomCacCot",
              "miBoCotKhoiNhom", "miCanChinhCot"}},
        Case{"ColumnSheetWithoutASelection", kPlain,
             [](CommandItems& w) { BatTatMucBanVe(w, BanVeDangHien{false, true, false, false}); },
             {"miTuDongBoTriThepCot", "miDanhLaiSoHieuThepCot", "miThongKeThepCot"},
             {"miBoTriThepCot", "miBoTriThepDam", "miTuDongBoTriThepDam", "miXacLapTSBVDam", "miDanhLaiSoHieuThepDam",
              "miThongKeThepDam"},
             {"miChonCot", "miBoCotKhoiNhom", "miCanChinhCot"}},
        Case{"PlanOnShow", kPlain, [](CommandItems& w) { BatTatMucBanVe(w, BanVeDangHien{false, false, true, true}); },
             {},
             {"miBoTriThepDam", "miTuDongBoTriThepDam", "miXacLapTSBVDam", "miDanhLaiSoHieuThepDam", "miThongKeThepDam",
              "miBoTriThepCot", "miTuDongBoTriThepCot", "miDanhLaiSoHieuThepCot", "miThongKeThepCot"},
             {"miBoDam", "miBoCotKhoiNhom"}},
        Case{"EditingGroupsEachCopy", kPlain, [](CommandItems& w) { BatTatMenuSuaSoDo(w, false, true, false, true); },
             {"miDichChuyen", "miDichChuyen1", "miXoaTam", "miXoaTam1"},
             {"miThemThanh", "miThemThanh1", "miBatVuongGoc1", "miXoaThanh1"},
             {}},
        Case{"AssignmentGroups", kPlain, [](CommandItems& w) { BatTatMenuGanThuocTinh(w, false, true, false, true); },
             {"miGanLienKetCung", "TBXItem2", "miTuDongDonTai", "miTuDongDonTaiGio1"},
             {"miGanTietDienChoThanh", "miTaiTrongTam1"},
             {}},
        Case{"DefinitionsAndCombinations", kPlain, [](CommandItems& w) { BatTatMenuDinhNghia(w, true, false); },
             {"miDNVatLieu", "miDinhNghiaTietDienSan1", "miTruonghoptai"},
             {"miToHopTaiTrong", "miTHTT"},
             {}},
        Case{"FoundationGroups", kPlain, [](CommandItems& w) { BatTatMenuMong(w, true, false); },
             {"miDNKieuMong", "miTheHienBVMong"},
             {"miGanNenDat", "miGanTDGiang"},
             {}},
        Case{"ToolbarGroups", kPlain, [](CommandItems& w) { BatTatThanhCongCuNhom(w, true, false, true, false, true); },
             {"minew", "mitructuyen1", "migantk1", "tb_baocaoxls", "miPhanLucGoi"},
             {"misave", "miKhoa", "michaytk1"},
             {}},
        Case{"NoProjectState", kPlain, [](CommandItems& w) { TrangThaiKhongCoCongTrinh(w); },
             {"minew", "miopen", "minoidung1", "mitructuyen1"},
             {"misave", "tbGhiTep", "TBGhiTenKhac", "TBThayDoiThongTinCongTrinh", "mikqth", "michaytk1", "mikqth1",
              "tb_baocaoxls", "miNoilucdaihan1", "miXemtheokhung1", "miXemtheotang1", "miSDKC", "miBoTriThepDam",
              "miThemThanh", "mnTcThietKe", "michontd", "mirefresh"},
             {"TBopen", "TBnew", "tbLayDLtuZRM", "CbTHTai"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Switching the chooser on must neither fill nor clear its list; filling it belongs to the update
// after a read. Switching it off does clear the list, so names from a closed project cannot
// remain. BtnVuongGoc follows the chooser both ways.
TEST(CommandState, LoadCaseChooserEmptiedOnlyWhenSwitchedOff) {
    RecordingCommandItems w;
    w.loadCases = {"TT", "HT"};
    BatTatChonTruongHopTai(w, true);
    EXPECT_EQ(w.loadCases.size(), 2u);
    EXPECT_EQ(w.state("CbTHTai"), 1);
    EXPECT_EQ(w.state("BtnVuongGoc"), 1);
    // The list still holds two names at this point, so the emptiness checked next can only come
    // from this call.
    BatTatChonTruongHopTai(w, false);
    EXPECT_TRUE(w.loadCases.empty());
    EXPECT_EQ(w.state("CbTHTai"), 0);
    EXPECT_EQ(w.state("BtnVuongGoc"), 0);
}

// Builds a small project for the update after a read. The argument designed sets FlgDaChayTK and
// FlgDaChayTH together, so the tests that use it do not tell the two flags apart; a test of only
// one of them has to set it separately.
ProjectTables projectWithCases(bool designed, bool combinations) {
    ProjectTables p;
    for (const char* n : {"TT", "HT1", "GX"}) {
        TTruonghoptai c;
        c.Tentai = n;
        p.model.DsTruongHopTai.push_back(c);
    }
    // Not 0, so that a current case that is never passed on would show. It is expected back
    // unchanged as currentLoadCase 2.
    p.Beside.THTaiHienHanh = 2;
    p.CongTrinh.Flag.FlgDaChayTK = designed;
    p.CongTrinh.Flag.SLTH = combinations;
    p.CongTrinh.Flag.FlgDaChayTH = designed;
    return p;
}

// A project that is open but not designed: the model can still be edited, so miThemThanh is on,
// and there are no results yet, so mikqth and miBaoCaoNoiLucThanh are off. Combinations are
// present here, and miToHopTaiTrong and michaytk are expected on.
TEST(CommandState, AfterReadingAnOpenProject) {
    RecordingCommandItems w;
    const ProjectTables p = projectWithCases(false, true);
    CapNhatLenhSauKhiDoc(w, p, ViewCommandState{true, 0, false, false});
    for (const char* on : {"misave", "tbGhiTep", "TBGhiTenKhac", "mirefresh", "miDNVatLieu", "miToHopTaiTrong",
                           "miThemThanh", "michaytk", "michaytk1", "miChonDam", "CbTHTai", "BtnVuongGoc", "miSDKC",
                           "miDNKieuMong"}) {
        EXPECT_EQ(w.state(on), 1) << on;
    }
    // An open project is not enough for these items. The result items come on in the designed test
    // below, while miTuDongDonTai and miGanNenDat stay off there too, so their state here does not
    // depend on the design having run.
    for (const char* off : {"miTuDongDonTai", "miGanTietDienChoThanh", "miDichChuyen", "mikqth", "miBaoCaoNoiLucThanh", "mikqth1",
                            "miBoTriThepDam", "miGanNenDat", "miTaiTrongTam"}) {
        EXPECT_EQ(w.state(off), 0) << off;
    }
    // The names must keep the order of DsTruongHopTai, or the index 2 taken from THTaiHienHanh
    // would point to a different load case.
    EXPECT_EQ(w.loadCases, (std::vector<std::string>{"TT", "HT1", "GX"}));
    EXPECT_EQ(w.currentLoadCase, 2);
    // Image 90 goes with a project not yet designed and 88 with a designed one. Both lock items
    // have to change together, or they would show different states for the same model.
    EXPECT_EQ(w.images["miKhoa"], 90);
    EXPECT_EQ(w.images["miKhoa1"], 90);
}

// Differs from the test above in two inputs, the designed flag of the project and the view state,
// which now holds 6 and true in place of 0 and false. Between the two tests miThemThanh goes from
// on to off, and mikqth and miBoTriThepDam go from off to on.
TEST(CommandState, AfterReadingADesignedProjectTheModelIsLocked) {
    RecordingCommandItems w;
    const ProjectTables p = projectWithCases(true, true);
    CapNhatLenhSauKhiDoc(w, p, ViewCommandState{true, 6, true, false});
    EXPECT_EQ(w.images["miKhoa"], 88);
    EXPECT_EQ(w.images["miKhoa1"], 88);
    // Among these, miThemThanh is the telling one: it is on before the design, so finding it off
    // here shows the lock at work. miTuDongDonTai and miGanNenDat are off in both tests.
    for (const char* off : {"miThemThanh", "miSuaLuoiNhip1", "miTuDongDonTai", "miGanNenDat"}) {
        EXPECT_EQ(w.state(off), 0) << off;
    }
    // miDNKieuMong is on before the design as well, so the lock must not reach the definition of
    // foundation types.
    for (const char* on : {"mikqth", "miBaoCaoNoiLucThanh", "mikqth1", "miBoTriThepDam", "miDNKieuMong"}) {
        EXPECT_EQ(w.state(on), 1) << on;
    }
    // Beam and column steel are switched apart: under this view state miBoTriThepDam is on while
    // its column counterpart stays off, although the project is designed.
    EXPECT_EQ(w.state("miBoTriThepCot"), 0);
}

// With DsTruongHopTai empty, the update must not touch the list: the entry put in beforehand
// survives, and the current index is -1, so no case is selected. This differs from switching the
// chooser off through BatTatChonTruongHopTai, which empties the list.
TEST(CommandState, AProjectWithoutLoadCasesLeavesTheChooserAsItWas) {
    RecordingCommandItems w;
    w.loadCases = {"old"};
    ProjectTables p;
    CapNhatLenhSauKhiDoc(w, p, ViewCommandState{});
    EXPECT_EQ(w.loadCases, (std::vector<std::string>{"old"}));
    EXPECT_EQ(w.currentLoadCase, -1);
}

} // namespace
} // namespace kp
