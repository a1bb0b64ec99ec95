// The list protocol of the nine foundation and soil catalogues on working copies, without a window: one
// table over the nine lists for what they share, and the details where they differ.

#include "app/foundation/FoundationList.h"

#include "platform/ui/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kp::foundation {
namespace {

// Drives DanhSachMong through openings, edits and closings, and checks both the lines it shows and
// the arrays it writes. Project builds the lists, the model and the remembered values in memory,
// and a DanhSachMong works on them in place, so the tests read the outcome straight from the
// Project. A test opens with moDau, changes things through chon, sua, them or xoa, and closes,
// where it does, with dongY to store or huy to discard. Lines (dong, dongChon) and array positions
// (mucHienTai, chiSoChon) differ wherever one array holds several kinds. Messages land in a
// recording notifier.
const LoaiDanhSach kTatCa[] = {LoaiDanhSach::MongDon,     LoaiDanhSach::MongCoc,       LoaiDanhSach::Coc,
                               LoaiDanhSach::KieuThepDai, LoaiDanhSach::MongBang,      LoaiDanhSach::TietDienGiang,
                               LoaiDanhSach::NenDat,      LoaiDanhSach::XuyenTinh,     LoaiDanhSach::XuyenTC};

// A record of `loai` named `ten`, with a nested list of one item where the kind has one.
BanGhi banGhi(LoaiDanhSach loai, const std::string& ten) {
    switch (loai) {
    case LoaiDanhSach::MongDon:
    case LoaiDanhSach::MongCoc: {
        TMongDon_Coc m;
        // The flag is all that separates a footing from a pile cap here: both kinds use the same
        // record type and end up in the same array, and names() filters on it.
        m.KieuMongDon = loai == LoaiDanhSach::MongDon;
        m.Ten = ten;
        m.XMong = 1.5;
        m.BoTriCoc = {{0.3, 0.3}};
        return m;
    }
    case LoaiDanhSach::Coc: {
        TCoc c;
        c.Ten = ten;
        c.DoanCoc = {TDoanCoc{1, 5}};
        return c;
    }
    case LoaiDanhSach::KieuThepDai: {
        TKieuThepDai k;
        k.Ten = ten;
        return k;
    }
    case LoaiDanhSach::MongBang: {
        TMongBang m;
        m.Ten = ten;
        return m;
    }
    case LoaiDanhSach::TietDienGiang: {
        TTietDien t;
        // Tie-beam sections share an array with ordinary member sections; names() lists a section
        // only when this flag is set.
        t.GiangMong = true;
        t.TenTietDien = ten;
        return t;
    }
    case LoaiDanhSach::NenDat: {
        TNenDat n;
        n.Ten = ten;
        n.LopDat = {TLopDat{1, "Sét", 2}};
        return n;
    }
    case LoaiDanhSach::XuyenTinh: {
        TXuyenTinh x;
        x.Ten = ten;
        x.MuiKhoan = {TMuiKhoan{1, 1.5}};
        return x;
    }
    case LoaiDanhSach::XuyenTC: {
        TXuyenTC x;
        x.Ten = ten;
        x.CocDong = {TCocDong{1, 2, 10}};
        return x;
    }
    }
    // Reached only for a value outside the nine cases; it yields the variant's first alternative,
    // default-constructed.
    return {};
}

// A project with the entries `names` in every catalogue (and in the mixed footing array, isolated footings
// and pile caps alike), a pile cap "CAPX" referring to no type unless told, and members with no section.
struct Project {
    // The three parts are handed to each DanhSachMong, which writes into them, so a Project has to
    // outlive the lists opened on it.
    FoundationLists f;
    Model model;
    TDLFormDNMongDon nho;

    explicit Project(const std::vector<std::string>& names) {
        // Catalogues are filled one after another, which fixes the positions in the mixed array:
        // {"A", "B", "C"} puts the footings at 0 to 2 and the caps of the same names at 3 to 5.
        for (LoaiDanhSach loai : kTatCa) {
            for (const std::string& n : names) add(loai, n);
        }
        TGraphLine t;
        t.TD = "";
        // Two members, because refer() gives a section to the second only; the first stays without
        // one and checks that a missing section protects nothing.
        model.MangThanh = {t, t};
        TTietDien thuong; // an ordinary member section
        thuong.TenTietDien = "D22x30";
        // Inserted at the front so that every tie-beam section sits at least one position past its
        // line. A list that mistook a line number for an array position would then pick the wrong
        // section.
        model.DsTietDien.insert(model.DsTietDien.begin(), thuong);
    }

    // Stores the record with its old name equal to its name, the state of an entry not renamed
    // yet. Strip footings get no old name, and names() gives their Ten for both.
    void add(LoaiDanhSach loai, const std::string& n) {
        BanGhi b = banGhi(loai, n);
        // The lambda is compiled once for each record type, so the branches must be if constexpr:
        // a plain if would try to push every type into every array. The last else takes TXuyenTC,
        // and a type added to the variant without its own branch would land there too.
        std::visit(
            [&](auto& r) {
                using T = std::decay_t<decltype(r)>;
                if constexpr (std::is_same_v<T, TMongDon_Coc>) {
                    r.TenCu = n;
                    f.DsMongDon_Coc.push_back(r);
                } else if constexpr (std::is_same_v<T, TCoc>) {
                    r.TenCu = n;
                    f.DsCoc.push_back(r);
                } else if constexpr (std::is_same_v<T, TKieuThepDai>) {
                    r.TenCu = n;
                    f.DsKieuThepDai.push_back(r);
                } else if constexpr (std::is_same_v<T, TMongBang>) {
                    f.DsMongBang.push_back(r);
                } else if constexpr (std::is_same_v<T, TTietDien>) {
                    r.TenTietDienCu = n;
                    model.DsTietDien.push_back(r);
                } else if constexpr (std::is_same_v<T, TNenDat>) {
                    r.TenCu = n;
                    f.DsNenDat.push_back(r);
                } else if constexpr (std::is_same_v<T, TXuyenTinh>) {
                    r.TenCu = n;
                    f.DsXuyenTinh.push_back(r);
                } else {
                    r.TenCu = n;
                    f.DsXuyenTC.push_back(r);
                }
            },
            b);
    }

    // Makes something refer to `ten` the way the list's references do.
    void refer(LoaiDanhSach loai, const std::string& ten) {
        // Two possible carriers of the reference: p, an entry of DsMangMongDon_Coc, names a
        // footing type, soil or sounding, while cap names a pile type or a reinforcement type.
        TMangMongDon_Coc p;
        TMongDon_Coc cap;
        cap.Ten = "CAPX";
        switch (loai) {
        case LoaiDanhSach::MongDon:
        case LoaiDanhSach::MongCoc: p.KieuMong = ten; break;
        case LoaiDanhSach::Coc: cap.LoaiCoc = ten; break;
        case LoaiDanhSach::KieuThepDai: cap.KieuThepDai = ten; break;
        // Returns before anything is appended, so for strip footings the project stays as it was.
        case LoaiDanhSach::MongBang: return;
        case LoaiDanhSach::TietDienGiang: model.MangThanh[1].TD = ten; return;
        case LoaiDanhSach::NenDat: p.NenDatM = ten; break;
        case LoaiDanhSach::XuyenTinh: p.XuyenTinhM = ten; break;
        case LoaiDanhSach::XuyenTC: p.XuyenTCM = ten; break;
        }
        f.DsMangMongDon_Coc.push_back(p);
        // Only these two kinds are referred to from a cap. It goes at the end of the mixed array,
        // so the positions of the entries already there do not move.
        if (loai == LoaiDanhSach::Coc || loai == LoaiDanhSach::KieuThepDai) f.DsMongDon_Coc.push_back(cap);
    }

    // Names and old names of the model array of `loai`, entries of its kind only.
    std::vector<std::string> names(LoaiDanhSach loai, bool old = false) const {
        std::vector<std::string> out;
        // Chooses between name and old name in one place, so each case below only has to say where
        // the two are kept.
        auto put = [&](const std::string& n, const std::string& o) { out.push_back(old ? o : n); };
        switch (loai) {
        case LoaiDanhSach::MongDon:
        case LoaiDanhSach::MongCoc:
            for (const auto& m : f.DsMongDon_Coc) {
                // Leaves out "CAPX", which refer() adds as a carrier and not as a catalogue entry.
                if (m.KieuMongDon == (loai == LoaiDanhSach::MongDon) && m.Ten != "CAPX") put(m.Ten, m.TenCu);
            }
            break;
        case LoaiDanhSach::Coc:
            for (const auto& m : f.DsCoc) put(m.Ten, m.TenCu);
            break;
        case LoaiDanhSach::KieuThepDai:
            for (const auto& m : f.DsKieuThepDai) put(m.Ten, m.TenCu);
            break;
        case LoaiDanhSach::MongBang:
            for (const auto& m : f.DsMongBang) put(m.Ten, m.Ten);
            break;
        case LoaiDanhSach::TietDienGiang:
            for (const auto& m : model.DsTietDien) {
                if (m.GiangMong) put(m.TenTietDien, m.TenTietDienCu);
            }
            break;
        case LoaiDanhSach::NenDat:
            for (const auto& m : f.DsNenDat) put(m.Ten, m.TenCu);
            break;
        case LoaiDanhSach::XuyenTinh:
            for (const auto& m : f.DsXuyenTinh) put(m.Ten, m.TenCu);
            break;
        case LoaiDanhSach::XuyenTC:
            for (const auto& m : f.DsXuyenTC) put(m.Ten, m.TenCu);
            break;
        }
        return out;
    }
};

// Tie-beam sections keep their name in TenTietDien and the other records in Ten; if constexpr is
// needed because neither field need exist in the other types.
std::string tenCua(const BanGhi& b) {
    return std::visit(
        [](const auto& r) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, TTietDien>) {
                return r.TenTietDien;
            } else {
                return r.Ten;
            }
        },
        b);
}

// Runs each TEST_P once per kind. The order of the members matters: scoped takes rec, so rec must
// be constructed first and destroyed last.
class FoundationList : public ::testing::TestWithParam<LoaiDanhSach> {
protected:
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scoped{rec};
};

// A rename has to leave the pair "M1" (old) and "M2" (new) in the stored entry, since that pair is
// what allows references to the old name to be followed afterwards.
TEST_P(FoundationList, RenameThenConfirmKeepsTheOldNameForTheOpener) {
    const LoaiDanhSach loai = GetParam();
    Project p({"M1", "X2"});
    DanhSachMong ds(loai, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
    ds.moDau();
    ASSERT_EQ(ds.dong(), (std::vector<std::string>{"M1", "X2"}));
    ds.chon(0);
    // Stops the test before a negative position is used as an index in the next line.
    ASSERT_GE(ds.mucHienTai(), 0);
    ASSERT_EQ(tenCua(ds.muc(ds.mucHienTai())), "M1");
    // banGhi sets no old name on the new record, so the "M1" expected after dongY can only come
    // from the list carrying it over from the replaced entry. The edited line also keeps its place
    // and the selection.
    ds.sua(banGhi(loai, "M2"));
    EXPECT_EQ(ds.dongChon(), 0);
    EXPECT_EQ(ds.dong(), (std::vector<std::string>{"M2", "X2"}));
    ASSERT_TRUE(ds.dongY());
    EXPECT_EQ(p.names(loai), (std::vector<std::string>{"M2", "X2"}));
    if (loai == LoaiDanhSach::TietDienGiang) {
        // The model carries the rename into the members at once; a member on "M1" now names "M2".
        EXPECT_EQ(p.names(loai, true), (std::vector<std::string>{"M2", "X2"}));
    } else if (loai != LoaiDanhSach::MongBang) {
        EXPECT_EQ(p.names(loai, true), (std::vector<std::string>{"M1", "X2"}));
    }
}

// Edits, adds and deletes in one opening, then cancels. The edit reaches into the nested lists
// because a working copy that shared them with the model would let the change through even though
// the outer array was restored.
TEST_P(FoundationList, CancelChangesNothingAndCopiesAreDeep) {
    const LoaiDanhSach loai = GetParam();
    Project p({"M1", "X2", "Y3"});
    const FoundationLists before = p.f;
    const std::vector<TTietDien> sections = p.model.DsTietDien;
    DanhSachMong ds(loai, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
    ds.moDau();
    ds.chon(0);
    // An edit whose nested list differs, an add and a delete.
    BanGhi edited = ds.muc(ds.mucHienTai());
    // Works on a copy of the entry. Types without a nested list match none of the conditions and
    // go back unchanged, which still runs them through sua.
    std::visit(
        [](auto& r) {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, TMongDon_Coc>) r.BoTriCoc.push_back({9, 9});
            if constexpr (std::is_same_v<T, TCoc>) r.DoanCoc[0].ChieuDai = 99;
            if constexpr (std::is_same_v<T, TNenDat>) r.LopDat[0].ChieuDay = 99;
            if constexpr (std::is_same_v<T, TXuyenTinh>) r.MuiKhoan.clear();
            if constexpr (std::is_same_v<T, TXuyenTC>) r.CocDong[0].SoNhatBua = 99;
        },
        edited);
    ds.sua(std::move(edited));
    ds.them(banGhi(loai, "NEW"));
    // The lines are now M1, X2, Y3 and NEW, so this deletes Y3, an entry that was in the model
    // before the opening and must return after huy.
    ds.chon(2);
    EXPECT_TRUE(ds.xoa());
    ds.huy();
    // Every catalogue is compared, not just the one opened, so a list writing into a neighbour's
    // array fails here as well.
    EXPECT_EQ(p.f.DsMongDon_Coc, before.DsMongDon_Coc);
    EXPECT_EQ(p.f.DsCoc, before.DsCoc);
    EXPECT_EQ(p.f.DsKieuThepDai, before.DsKieuThepDai);
    EXPECT_EQ(p.f.DsMongBang, before.DsMongBang);
    EXPECT_EQ(p.f.DsNenDat, before.DsNenDat);
    EXPECT_EQ(p.f.DsXuyenTinh, before.DsXuyenTinh);
    EXPECT_EQ(p.f.DsXuyenTC, before.DsXuyenTC);
    EXPECT_EQ(p.names(LoaiDanhSach::TietDienGiang), (std::vector<std::string>{"M1", "X2", "Y3"}));
    EXPECT_EQ(p.model.DsTietDien.size(), sections.size());
    // The arrays ending in 2 hold the working copies; cancelling must empty them, not merely stop
    // using them.
    EXPECT_TRUE(p.model.DsTietDien2.empty());
    EXPECT_TRUE(p.f.DsMongDon_Coc2.empty());
    EXPECT_TRUE(p.f.DsNenDat2.empty());
}

// The protection counts lines of the list's own kind, not array entries: with one name the mixed
// array already holds two records, footing M1 and cap M1, and still neither may be deleted. An
// emptied strip-footing list reports -1 as its selected line.
TEST_P(FoundationList, TheOnlyLineIsProtectedExceptForStripFootings) {
    const LoaiDanhSach loai = GetParam();
    Project p({"M1"});
    DanhSachMong ds(loai, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
    ds.moDau();
    ASSERT_EQ(ds.dongChon(), 0);
    const bool strip = loai == LoaiDanhSach::MongBang;
    EXPECT_EQ(ds.xoaDuoc(), strip);
    EXPECT_EQ(ds.xoa(), strip);
    EXPECT_EQ(ds.dong().size(), strip ? 0u : 1u);
    EXPECT_EQ(ds.dongChon(), strip ? -1 : 0);
}

// Checks the in-use rule from three sides: "m1" protects M1 despite the letter case, X2 stays
// deletable, and a rename does not lift the protection.
TEST_P(FoundationList, AnEntryNamedByAReferenceInOtherLetterCaseCannotBeDeleted) {
    const LoaiDanhSach loai = GetParam();
    if (loai == LoaiDanhSach::MongBang) GTEST_SKIP() << "strip footings have no in-use test";
    Project p({"M1", "X2"});
    p.refer(loai, "m1");
    DanhSachMong ds(loai, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
    ds.moDau();
    ds.chon(0);
    EXPECT_FALSE(ds.xoaDuoc());
    EXPECT_FALSE(ds.xoa());
    ds.chon(1);
    EXPECT_TRUE(ds.xoaDuoc());
    // Renamed in this opening, the entry is still named by the reference under its old name.
    ds.chon(0);
    // The entry is now M9 with old name M1 while the reference still says "m1". Testing the new
    // name alone would allow the deletion and leave the reference pointing at nothing.
    ds.sua(banGhi(loai, "M9"));
    EXPECT_FALSE(ds.xoaDuoc());
    EXPECT_FALSE(ds.xoa());
    EXPECT_EQ(ds.dong().size(), 2u);
}

TEST_P(FoundationList, AnAddedEntryCarriesItsNameAsOldNameAndCanBeDeleted) {
    const LoaiDanhSach loai = GetParam();
    Project p({"M1", "X2"});
    p.refer(loai, "m1");
    DanhSachMong ds(loai, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
    ds.moDau();
    // banGhi leaves the old name unset, so the list has to fill it with "NEW" itself; otherwise a
    // new tie-beam section could be taken for the one named by a member that has none.
    ds.them(banGhi(loai, "NEW"));
    ASSERT_EQ(ds.dong().back(), "NEW");
    // Selected explicitly because not every kind moves the selection to the added line.
    ds.chon(2);
    EXPECT_TRUE(ds.xoaDuoc()); // a member without a section does not protect a new tie-beam section
    ASSERT_TRUE(ds.xoa());
    EXPECT_EQ(ds.dongChon(), 1); // the new last line
}

// The suffix of each test name comes from tenForm, so a failure shows which list it concerns.
// GoogleTest requires these suffixes to be unique and made of letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(NineLists, FoundationList, ::testing::ValuesIn(kTatCa),
                         [](const ::testing::TestParamInfo<LoaiDanhSach>& i) {
                             return std::string(moTa(i.param).tenForm);
                         });

// The same message capture without a parameter, for tests that pick their kinds themselves; rec
// again comes before scoped.
class FoundationListDetails : public ::testing::Test {
protected:
    ui::RecordingNotifier rec;
    ui::ScopedNotifier scoped{rec};
};

TEST_F(FoundationListDetails, SoundingListsSelectTheNewLastLineAfterDeletingTheLast) {
    for (LoaiDanhSach loai : {LoaiDanhSach::XuyenTinh, LoaiDanhSach::XuyenTC}) {
        Project p({"A", "B", "C"});
        DanhSachMong ds(loai, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
        ds.moDau();
        ds.chon(2);
        ASSERT_TRUE(ds.xoa());
        EXPECT_EQ(ds.dongChon(), 1);
        EXPECT_EQ(ds.mucHienTai(), 1);
        ds.chon(0);
        ASSERT_TRUE(ds.xoa());
        EXPECT_EQ(ds.dongChon(), 0); // the line now at the deleted position
        EXPECT_EQ(ds.dong(), (std::vector<std::string>{"B"}));
    }
}

// The selected line is written to IndexMongDon by dongY and read again by the next opening, so the
// value outlives the list object.
TEST_F(FoundationListDetails, TheIsolatedFootingListReopensOnTheRememberedLine) {
    Project p({"A", "B", "C"});
    {
        DanhSachMong ds(LoaiDanhSach::MongDon, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
        ds.moDau();
        EXPECT_EQ(ds.dongChon(), 0);
        ds.chon(2);
        ASSERT_TRUE(ds.dongY());
    }
    EXPECT_EQ(p.nho.IndexMongDon, 2);
    DanhSachMong again(LoaiDanhSach::MongDon, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
    again.moDau();
    EXPECT_EQ(again.dongChon(), 2);
    // A remembered line past the last opens on the first.
    p.nho.IndexMongDon = 7;
    DanhSachMong past(LoaiDanhSach::MongDon, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
    past.moDau();
    EXPECT_EQ(past.dongChon(), 0);
    // The pile-cap list does not remember.
    DanhSachMong caps(LoaiDanhSach::MongCoc, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
    p.nho.IndexMongDon = 2;
    caps.moDau();
    EXPECT_EQ(caps.dongChon(), 0);
}

TEST_F(FoundationListDetails, FootingsAndCapsShareNamesEachListShowingItsKind) {
    Project p({});
    // Entries are added one by one to fix the positions: footing M1 at 0, cap M1 at 1, cap C2 at
    // 2.
    p.add(LoaiDanhSach::MongDon, "M1");
    p.add(LoaiDanhSach::MongCoc, "M1");
    p.add(LoaiDanhSach::MongCoc, "C2");
    DanhSachMong don(LoaiDanhSach::MongDon, CheDoDanhSach::Gan, p.f, p.model, p.nho);
    don.moDau();
    EXPECT_EQ(don.dong(), std::vector<std::string>{"M1"});
    EXPECT_EQ(don.mucHienTai(), 0);
    ASSERT_TRUE(don.dongY());
    EXPECT_EQ(don.chiSoChon(), 0);
    DanhSachMong coc(LoaiDanhSach::MongCoc, CheDoDanhSach::Gan, p.f, p.model, p.nho);
    coc.moDau();
    EXPECT_EQ(coc.dong(), (std::vector<std::string>{"M1", "C2"}));
    coc.chon(0);
    EXPECT_EQ(coc.mucHienTai(), 1); // the cap, not the footing of the same name
    coc.them(banGhi(LoaiDanhSach::MongCoc, "C3"));
    EXPECT_FALSE(p.f.DsMongDon_Coc2.back().KieuMongDon);
    coc.chon(2);
    ASSERT_TRUE(coc.dongY());
    EXPECT_EQ(coc.chiSoChon(), 3);
    EXPECT_EQ(p.f.DsMongDon_Coc.size(), 4u);
}

// Confirming can succeed without choosing anything, so a caller must test chiSoChon before using
// it: it is empty for an empty list, in define mode, and after chon(-1) on a list that accepts
// having no selection.
TEST_F(FoundationListDetails, AssignModeGivesAChosenIndexOnlyForASelectedLine) {
    Project p({});
    DanhSachMong empty(LoaiDanhSach::MongDon, CheDoDanhSach::Gan, p.f, p.model, p.nho);
    empty.moDau();
    EXPECT_EQ(empty.dongChon(), -1);
    ASSERT_TRUE(empty.dongY());
    EXPECT_FALSE(empty.chiSoChon().has_value());

    Project q({"A", "B"});
    DanhSachMong define(LoaiDanhSach::NenDat, CheDoDanhSach::DinhNghia, q.f, q.model, q.nho);
    define.moDau();
    ASSERT_TRUE(define.dongY());
    EXPECT_FALSE(define.chiSoChon().has_value()); // define mode chooses nothing
    DanhSachMong cpt(LoaiDanhSach::XuyenTinh, CheDoDanhSach::Gan, q.f, q.model, q.nho);
    cpt.moDau();
    cpt.chon(-1);
    ASSERT_TRUE(cpt.dongY());
    EXPECT_FALSE(cpt.chiSoChon().has_value());
}

// A refused dongY is not a close: it reports once, leaves the model alone and keeps the working
// copy with the added G3, so the user can select a line or still cancel.
TEST_F(FoundationListDetails, TieBeamAssignWithoutSelectionWritesNothingAndCancelStillCancels) {
    Project p({"G1", "G2"});
    const std::vector<TTietDien> before = p.model.DsTietDien;
    DanhSachMong ds(LoaiDanhSach::TietDienGiang, CheDoDanhSach::Gan, p.f, p.model, p.nho);
    EXPECT_EQ(ds.tieuDe(), "Gán tiết diện giằng");
    ds.moDau();
    ds.them(banGhi(LoaiDanhSach::TietDienGiang, "G3"));
    ds.chon(-1);
    EXPECT_FALSE(ds.dongY());
    EXPECT_EQ(rec.count("Bạn hãy chọn tiết diện giằng cần gán"), 1);
    EXPECT_EQ(p.model.DsTietDien.size(), before.size());
    EXPECT_EQ(p.model.DsTietDien2.size(), before.size() + 1); // the working copy stays
    ds.huy();
    EXPECT_EQ(p.names(LoaiDanhSach::TietDienGiang), (std::vector<std::string>{"G1", "G2"}));
    EXPECT_TRUE(p.model.DsTietDien2.empty());

    DanhSachMong chosen(LoaiDanhSach::TietDienGiang, CheDoDanhSach::Gan, p.f, p.model, p.nho);
    chosen.moDau();
    chosen.chon(1);
    ASSERT_TRUE(chosen.dongY());
    ASSERT_TRUE(chosen.chiSoChon().has_value());
    EXPECT_EQ(p.model.DsTietDien[static_cast<std::size_t>(*chosen.chiSoChon())].TenTietDien, "G2");
}

TEST_F(FoundationListDetails, SoilListNeedsASelectionAndSptListAnEntry) {
    Project p({"A"});
    DanhSachMong soil(LoaiDanhSach::NenDat, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
    soil.moDau();
    soil.them(banGhi(LoaiDanhSach::NenDat, "B"));
    soil.chon(-1);
    EXPECT_FALSE(soil.dongY());
    EXPECT_EQ(p.f.DsNenDat.size(), 1u);
    // The same opening goes on after the refusal, and the "B" added before it is stored by this
    // second dongY.
    soil.chon(1);
    EXPECT_TRUE(soil.dongY());
    EXPECT_EQ(p.f.DsNenDat.size(), 2u);

    Project q({});
    DanhSachMong spt(LoaiDanhSach::XuyenTC, CheDoDanhSach::DinhNghia, q.f, q.model, q.nho);
    spt.moDau();
    EXPECT_FALSE(spt.dongY());
    // No line is chosen explicitly before the next dongY; having an entry is enough for this list.
    spt.them(banGhi(LoaiDanhSach::XuyenTC, "S1"));
    EXPECT_TRUE(spt.dongY());
    EXPECT_EQ(q.f.DsXuyenTC.size(), 1u);
    EXPECT_TRUE(rec.messages().empty()); // both refusals are silent
}

TEST_F(FoundationListDetails, AfterAnAddPilesAndReinforcementTypesSelectTheNewLineOthersKeepTheirs) {
    for (LoaiDanhSach loai : kTatCa) {
        Project p({"A", "B"});
        DanhSachMong ds(loai, CheDoDanhSach::DinhNghia, p.f, p.model, p.nho);
        ds.moDau();
        ds.chon(1);
        ds.them(banGhi(loai, "C"));
        // The expectation is read from the kind's own description, so this checks that each list
        // obeys its flag, not which kinds set it. The form name is printed because one test loops
        // over all kinds.
        EXPECT_EQ(ds.dongChon(), moTa(loai).chonDongMoiSauThem ? 2 : 1) << moTa(loai).tenForm;
    }
}

// The factor turns millimetres into the given unit, 150 mm being 0.15 m or 15 cm; "Cm" shows that
// the letter case of the unit does not matter.
TEST_F(FoundationListDetails, SpacingFactorByUnit) {
    EXPECT_DOUBLE_EQ(150 * heSoKhoangCach("M"), 0.15);
    EXPECT_DOUBLE_EQ(150 * heSoKhoangCach("Cm"), 15);
    EXPECT_DOUBLE_EQ(150 * heSoKhoangCach("MM"), 150);
}

} // namespace
} // namespace kp::foundation
