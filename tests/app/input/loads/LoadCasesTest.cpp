// Load cases: the checks of a new or edited case, the alignment of every element's per-case loads on OK,
// the renaming of combination components and the warning about combinations naming a deleted case.

#include "app/input/loads/TruongHopTai.h"

#include <gtest/gtest.h>

namespace kp::input {
namespace {

// A model with the cases A, B, C; each node, member and panel carries in case k a load marked k + 1.
Model modelWithLoads(int nodes = 2, int members = 2, int panels = 2) {
    // The loads are filled by pushing one entry per case, so the per-case lists of each element
    // start as long as DsTruongHopTai. The tests rely on that match, because they index both by
    // the same k.
    Model m;
    for (const char* n : {"A", "B", "C"}) {
        TTruonghoptai c;
        c.Tentai = n;
        c.Kieutai = "TT";
        m.DsTruongHopTai.push_back(c);
    }
    for (int i = 0; i < nodes; ++i) {
        T3DPoint p;
        p.Ten = i + 1;
        for (int k = 0; k < 3; ++k) {
            TTaiNut f;
            // The mark holds both the case and the node: the second node (i = 1) in case C (k = 2)
            // gets 3 * 10 + 1 = 31. A load moved to another case or another node therefore gives a
            // different number.
            f.fz = (k + 1) * 10 + i;
            p.TT.push_back(f);
            TTaiNut d;
            d.fx = (k + 1) * 0.001;
            p.CV.push_back(d);
        }
        m.MangNut.push_back(p);
    }
    for (int i = 0; i < members; ++i) {
        TGraphLine t;
        t.Ten = i + 1;
        for (int k = 0; k < 3; ++k) {
            TTThanh l;
            l.SoTTT = 1;
            // The single load of the member sits in slot 1, with SoTTT at 1; slot 0 is left as
            // constructed. f1 carries the mark of the case.
            l.Tai[1].Kieu = 15;
            l.Tai[1].f1 = k + 1;
            t.TT.push_back(l);
        }
        m.MangThanh.push_back(t);
    }
    for (int i = 0; i < panels; ++i) {
        TShell s;
        s.Ten = i + 1;
        for (int k = 0; k < 3; ++k) {
            TTaiSan a;
            a.fz = -(k + 1);
            s.TT_S.push_back(a);
        }
        m.MangTam.push_back(s);
    }
    return m;
}

double nodeMark(const Model& m, int node, int k) { return m.MangNut[node].TT[k].fz; }

// kiemTra only judges the input and the test never adds an accepted case, so each row is checked
// against the same list: TT, Gió, C. That is why HT can be tried several times.
TEST(LoadCases, NamesAndFactorsAreCheckedWithTheirMessages) {
    Model m = modelWithLoads(0, 0, 0);
    m.DsTruongHopTai[0].Tentai = "TT";
    m.DsTruongHopTai[1].Tentai = "Gió";
    SuaDsTruongHopTai sua(m);
    // k is -1 for a new case, otherwise the index of the case being edited. An empty message means
    // the input is accepted.
    struct Row {
        int k;
        const char* ten;
        const char* heSo;
        const char* message;
    };
    // Names clash whatever their capitals, Vietnamese letters included (GIÓ against Gió). Editing
    // skips only the case's own name: index 0 may stay TT but may not become gió, which is case 1.
    // Adding and editing have different texts for the same clash.
    const Row rows[] = {
        {-1, "tt", "1.1", "Tên tải đã tồn tại!Vui lòng nhập lại!"},
        {-1, "GIÓ", "0", "Tên tải đã tồn tại!Vui lòng nhập lại!"},
        {-1, "TT ", "0", ""}, // a trailing blank makes another name
        {-1, "  ", "0", "Hãy nhập tên trường hợp tải"},
        {-1, "HT", " ", "Hãy nhập hệ số trọng lượng bản thân"},
        {-1, "HT", "1,2", ""}, // a decimal comma, as every dialog reads it
        {-1, "HT", ".", "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!"},
        {0, "TT", "1.1", ""}, // editing a case to its own name
        {0, "gió", "1.1", "Tên tải đã tồn tại\rVui lòng nhập lại"},
        {0, " ", "1.1", "Hãy nhập tên mới của trường hợp tải cần sửa"},
    };
    for (const Row& r : rows) {
        double h = 0;
        EXPECT_EQ(sua.kiemTra(r.k, r.ten, r.heSo, h), r.message) << r.ten;
    }
}

// The list is filled to SoTruongHopTaiToiDa, with every step accepted by kiemTra first. One more
// case is then refused although its name X is free, so the message can only come from the count.
TEST(LoadCases, The257thCaseIsRefused) {
    Model m;
    SuaDsTruongHopTai sua(m);
    double h = 0;
    for (int i = 0; i < SoTruongHopTaiToiDa; ++i) {
        ASSERT_EQ(sua.kiemTra(-1, "C" + std::to_string(i), "0", h), "");
        sua.them("C" + std::to_string(i), "TT", 0);
    }
    EXPECT_EQ(sua.kiemTra(-1, "X", "0", h), ThongBaoQuaSoTruongHop);
}

TEST(LoadCases, DeletingTheFirstCaseKeepsEveryLaterCaseWithItsOwnLoads) {
    Model m = modelWithLoads();
    // apDungTruongHopTai rewrites the per-case lists in place, so the expected loads have to be
    // copied beforehand.
    const Model before = m;
    SuaDsTruongHopTai sua(m);
    // After the deletion and the addition the cases are B, C, D, coming from old positions 1, 2
    // and none. The first node's marks 10, 20, 30 must then become 20, 30, 0, since a new case
    // starts without loads.
    sua.xoa(0);
    sua.them("D", "HT1", 0);
    // viTriCu is read after the last edit, as it has to describe the final list: which old case,
    // if any, each remaining one came from.
    apDungTruongHopTai(m, sua.viTriCu());
    ASSERT_EQ(m.DsTruongHopTai.size(), 3u);
    EXPECT_EQ(m.DsTruongHopTai[0].Tentai, "B");
    EXPECT_EQ(m.DsTruongHopTai[2].Tentai, "D");
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(m.MangNut[i].TT.size(), 3u);
        EXPECT_EQ(nodeMark(m, i, 0), nodeMark(before, i, 1));
        EXPECT_EQ(nodeMark(m, i, 1), nodeMark(before, i, 2));
        EXPECT_EQ(nodeMark(m, i, 2), 0);
        EXPECT_EQ(m.MangNut[i].CV[0].fx, before.MangNut[i].CV[1].fx);
        EXPECT_EQ(m.MangNut[i].CV[2].fx, 0);
        EXPECT_EQ(m.MangThanh[i].TT[0], before.MangThanh[i].TT[1]);
        EXPECT_EQ(m.MangThanh[i].TT[1], before.MangThanh[i].TT[2]);
        EXPECT_EQ(m.MangThanh[i].TT[2].SoTTT, 0);
        EXPECT_EQ(m.MangTam[i].TT_S[0].fz, -2);
        EXPECT_EQ(m.MangTam[i].TT_S[1].fz, -3);
        EXPECT_EQ(m.MangTam[i].TT_S[2].fz, 0);
    }
    // The edits were made on the working list DsTruongHopTai2; applying them empties it again.
    EXPECT_TRUE(m.DsTruongHopTai2.empty());
}

TEST(LoadCases, CancelLeavesEveryListAsItWas) {
    Model m = modelWithLoads();
    const Model before = m;
    {
        // Two additions and one deletion leave four cases in the working list, and case 0 is
        // renamed too. Any edit that leaked into the model would show as a wrong count, name or
        // load.
        SuaDsTruongHopTai sua(m);
        sua.them("D", "TT", 1.1);
        sua.them("E", "TT", 1.1);
        sua.xoa(1);
        sua.sua(0, "Z", "HT2", 0);
    }
    // Cancelling needs only cancelEdit: apDungTruongHopTai is never called, so the loads of the
    // elements are not touched.
    m.cancelEdit(EditedList::TruongHopTai);
    ASSERT_EQ(m.DsTruongHopTai.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(m.DsTruongHopTai[k].Tentai, before.DsTruongHopTai[k].Tentai);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(m.MangThanh[i].TT, before.MangThanh[i].TT);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(m.MangNut[i].TT[k].fz, before.MangNut[i].TT[k].fz);
    }
}

TEST(LoadCases, RenamingRewritesComponentsAndDeletingWarnsAboutTheCombinationsNamingIt) {
    Model m = modelWithLoads(0, 0, 0);
    // TH1 and TH2 name case A, TH2 in lower case; TH2 alone names C, which is deleted below.
    m.DsToHop = {{"TH1", true, true, true, "1.00 [A] + 0.90 [B]"},
                 {"TH2", true, true, true, "1.00 [a] + -0.90 [C]"},
                 {"TH3", true, true, true, "1.125 [B]"}};
    SuaDsTruongHopTai sua(m);
    sua.sua(0, "Tĩnh tải", "TT", 1.1);
    // Renaming case 0 shifts nothing, so index 2 is still C.
    sua.xoa(2);
    const std::vector<std::string> lost = apDungTruongHopTai(m, sua.viTriCu());
    EXPECT_EQ(m.DsToHop[0].Thanhphan, "1.00 [Tĩnh tải] + 0.90 [B]");
    // The component [a] is matched to A regardless of capitals and rewritten. [C] has no case any
    // more: its text stays as it was and the combination is only reported.
    EXPECT_EQ(m.DsToHop[1].Thanhphan, "1.00 [Tĩnh tải] + -0.90 [C]");
    EXPECT_EQ(m.DsToHop[2].Thanhphan, "1.125 [B]");
    EXPECT_EQ(lost, std::vector<std::string>{"TH2"});
    EXPECT_EQ(thongBaoToHopMatTruongHop(lost),
              "Các tổ hợp sau có trường hợp tải đã bị xóa: TH2\rHãy sửa lại trong Tổ hợp tải trọng");
}

} // namespace
} // namespace kp::input
