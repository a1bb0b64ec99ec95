/*
 * Carries an edit of the load cases from a working copy into the whole project. Adding and
 * deleting change the working list and a parallel list of old positions together, and those
 * positions let the apply step move the loads of nodes, members and panels along with their case.
 * The apply step compares the project's list with the working copy to find renamed and deleted
 * cases, rearranges the loads, corrects the combinations and commits last. The checks return a
 * message, empty when the input is accepted.
 */
#include "app/input/loads/TruongHopTai.h"

#include "app/input/loads/ThanhPhanToHop.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/LocKyTu.h"

#include <QString>

#include <cmath>
#include <set>
#include <utility>

namespace kp::input {

namespace {

std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool readFactor(const std::string& text, double& out) {
    // The number as every dialog reads it: a single decimal comma is the point, "−" the minus.
    const std::string t = trimmed(VanBanSo(QString::fromStdString(text)).toStdString());
    if (t.empty()) return false;
    double v = 0;
    if (!parseNumber(t, v) || !std::isfinite(v)) return false;
    out = v + 0.0; // a typed -0 is kept as 0
    return true;
}

// The list `v` rebuilt in the order of the working copy: entry i is the old entry viTriCu[i], or empty.
template <class T>
void sapLai(std::vector<T>& v, const std::vector<int>& viTriCu) {
    // With viTriCu {0, 2, -1} and old entries a, b, c the result is a, c, empty: b is dropped and
    // the new case starts without loads. A position beyond a short list also gives an empty entry.
    // Entries can be moved because an old position occurs at most once in viTriCu.
    std::vector<T> moi(viTriCu.size());
    for (std::size_t i = 0; i < viTriCu.size(); ++i) {
        const int cu = viTriCu[i];
        if (cu >= 0 && static_cast<std::size_t>(cu) < v.size()) moi[i] = std::move(v[static_cast<std::size_t>(cu)]);
    }
    v = std::move(moi);
}

} // namespace

SuaDsTruongHopTai::SuaDsTruongHopTai(Model& model) : m_model(model) {
    m_model.beginEdit(EditedList::TruongHopTai);
    m_viTriCu.resize(m_model.DsTruongHopTai2.size());
    for (std::size_t i = 0; i < m_viTriCu.size(); ++i) m_viTriCu[i] = static_cast<int>(i);
}

std::string SuaDsTruongHopTai::kiemTra(int k, const std::string& ten, const std::string& heSoText,
                                       double& heSo) const {
    const bool moi = k < 0;
    if (trimmed(ten).empty())
        return moi ? "Hãy nhập tên trường hợp tải" : "Hãy nhập tên mới của trường hợp tải cần sửa";
    if (trimmed(heSoText).empty()) return "Hãy nhập hệ số trọng lượng bản thân";
    // Names are compared as the design run compares them, so that no two cases read as one there.
    const auto& ds = m_model.DsTruongHopTai2;
    for (std::size_t i = 0; i < ds.size(); ++i) {
        // An edited case may keep its own name; for a new case k is negative and matches no index,
        // so every name is compared.
        if (static_cast<int>(i) == k) continue;
        if (TenGiongNhau(ds[i].Tentai, ten))
            return moi ? "Tên tải đã tồn tại!Vui lòng nhập lại!" : "Tên tải đã tồn tại\rVui lòng nhập lại";
    }
    if (!readFactor(heSoText, heSo)) return "Giá trị nhập có lỗi! Vui lòng kiểm tra lại!";
    // The limit stops only new cases, so a full list can still be edited.
    if (moi && static_cast<int>(ds.size()) >= SoTruongHopTaiToiDa) return ThongBaoQuaSoTruongHop;
    return {};
}

int SuaDsTruongHopTai::them(const std::string& ten, const std::string& kieu, double heSo) {
    TTruonghoptai c;
    c.Chon = true;
    c.Tentai = ten;
    c.Kieutai = kieu;
    c.HesoTLBT = heSo;
    m_model.DsTruongHopTai2.push_back(std::move(c));
    m_viTriCu.push_back(-1);
    return static_cast<int>(m_model.DsTruongHopTai2.size()) - 1;
}

void SuaDsTruongHopTai::sua(int k, const std::string& ten, const std::string& kieu, double heSo) {
    auto& ds = m_model.DsTruongHopTai2;
    if (k < 0 || static_cast<std::size_t>(k) >= ds.size()) return;
    TTruonghoptai& c = ds[static_cast<std::size_t>(k)];
    c.Tentai = ten;
    c.Kieutai = kieu;
    c.HesoTLBT = heSo;
}

void SuaDsTruongHopTai::xoa(int k) {
    auto& ds = m_model.DsTruongHopTai2;
    if (k < 0 || static_cast<std::size_t>(k) >= ds.size()) return;
    ds.erase(ds.begin() + k);
    // Erasing the same index in both lists keeps each remaining case paired with its old position:
    // {0, 1, 2} becomes {0, 2} when k is 1.
    m_viTriCu.erase(m_viTriCu.begin() + k);
}

std::vector<std::string> apDungTruongHopTai(Model& model, const std::vector<int>& viTriCu) {
    const std::vector<TTruonghoptai>& cu = model.DsTruongHopTai;
    const std::vector<TTruonghoptai>& moi = model.DsTruongHopTai2;

    // Renamed cases, and the names of deleted cases that no remaining case takes over.
    std::vector<std::pair<std::string, std::string>> doiTen;
    std::set<int> conLai;
    for (std::size_t i = 0; i < moi.size() && i < viTriCu.size(); ++i) {
        const int p = viTriCu[i];
        if (p < 0 || static_cast<std::size_t>(p) >= cu.size()) continue;
        conLai.insert(p);
        // Compared exactly, not with TenGiongNhau, so even a small change of spelling is carried
        // into the components.
        if (cu[static_cast<std::size_t>(p)].Tentai != moi[i].Tentai)
            doiTen.emplace_back(cu[static_cast<std::size_t>(p)].Tentai, moi[i].Tentai);
    }
    std::vector<std::string> tenDaXoa;
    for (std::size_t p = 0; p < cu.size(); ++p) {
        if (conLai.count(static_cast<int>(p))) continue;
        bool conTen = false;
        for (const TTruonghoptai& c : moi) conTen = conTen || TenGiongNhau(c.Tentai, cu[p].Tentai);
        if (!conTen) tenDaXoa.push_back(cu[p].Tentai);
    }

    for (T3DPoint& n : model.MangNut) {
        sapLai(n.TT, viTriCu);
        sapLai(n.CV, viTriCu);
    }
    for (TGraphLine& t : model.MangThanh) sapLai(t.TT, viTriCu);
    for (TShell& s : model.MangTam) sapLai(s.TT_S, viTriCu);

    std::vector<std::string> mat;
    for (TTohoptaitrong& th : model.DsToHop) {
        // Renaming comes first, so the names read below are the new ones when they are checked
        // against the deleted cases.
        if (!doiTen.empty()) th.Thanhphan = doiTenTrongThanhPhan(th.Thanhphan, doiTen);
        bool thieu = false;
        for (const std::string& ten : tenTrongThanhPhan(th.Thanhphan))
            for (const std::string& x : tenDaXoa) thieu = thieu || TenGiongNhau(ten, x);
        if (thieu) mat.push_back(th.Tentohop);
    }
    // The commit must follow everything that reads `cu`, which refers to the very project list the
    // commit replaces.
    model.commitEdit(EditedList::TruongHopTai);
    return mat;
}

std::string thongBaoToHopMatTruongHop(const std::vector<std::string>& tenToHop) {
    std::string names;
    for (std::size_t i = 0; i < tenToHop.size(); ++i) names += (i ? ", " : "") + tenToHop[i];
    return "Các tổ hợp sau có trường hợp tải đã bị xóa: " + names + "\rHãy sửa lại trong Tổ hợp tải trọng";
}

} // namespace kp::input
