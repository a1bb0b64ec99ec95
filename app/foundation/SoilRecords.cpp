/*
 * Turns soil layers, cone readings and blow-count samples into rows of text and back. Finite
 * numbers are written in a form docSoO reads back to the same value, and the functions that
 * rebuild a record give none at the first bad number. Row numbers come from the order of the rows,
 * not from column 0. docBieuDo is lenient instead, so a chart can be drawn from unfinished rows.
 */
#include "app/foundation/SoilRecords.h"

#include <charconv>
#include <cmath>

namespace kp::foundation {

namespace {

std::string ngan(double v) {
    char buf[64];
    // The shortest text that reads back exactly: 2.5 gives "2.5" and 100000 gives "1e+05". The
    // test turns -0.0 into 0, which would otherwise show as "-0".
    auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v);
    return std::string(buf, r.ptr);
}

// A short row reads as having empty cells, which docSoO refuses.
std::string o(const DongLuoi& r, std::size_t i) { return i < r.size() ? r[i] : std::string(); }

} // namespace

bool docSoO(const std::string& s, double& v) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return false;
    const std::size_t b = s.find_last_not_of(" \t") + 1;
    const char* first = s.data() + a;
    if (*first == '+') ++first; // from_chars takes no plus sign
    const auto r = std::from_chars(first, s.data() + b, v);
    // The whole cell must be used up, and from_chars also accepts "inf" and "nan", hence isfinite.
    // On failure v may already be changed: "1,5" leaves 1 in it.
    return r.ec == std::errc() && r.ptr == s.data() + b && std::isfinite(v);
}

std::string tuDoChat(int doChat) {
    switch (doChat) {
    case 0: return "Chặt";
    case 1: return "Chặt vừa";
    case 2: return "Rời";
    default: return {};
    }
}

DongLuoi dongLopDat(const TLopDat& l) {
    DongLuoi r{std::to_string(l.STT), l.TenDat, ngan(l.ChieuDay), ngan(l.DungTrong), ngan(l.GocMaSat), ngan(l.LucDinh),
               ngan(l.ModulDH)};
    if (l.DatRoi) {
        r.push_back(tuDoChat(l.DoChat));
        // taoNenDat tells the two kinds of layer apart by this empty cell; a Chisodeo of 0 is
        // written "0" and so stays on the other side.
        r.push_back({});
    } else {
        r.push_back(ngan(l.DoSet));
        r.push_back(ngan(l.Chisodeo));
    }
    return r;
}

DongLuoi dongMuiKhoan(const TMuiKhoan& m) {
    return {std::to_string(m.STT), ngan(m.DoSau), ngan(m.Qc), ngan(m.Kc), ngan(m.Aps)};
}

DongLuoi dongCocDong(const TCocDong& c) {
    return {std::to_string(c.STT), ngan(c.CaoDo), std::to_string(c.SoNhatBua), ngan(c.DaiMuiXuyen)};
}

std::optional<TNenDat> taoNenDat(const std::string& ten, const std::vector<DongLuoi>& rows) {
    TNenDat n;
    n.Ten = n.TenCu = ten;
    int stt = 0;
    for (const DongLuoi& r : rows) {
        TLopDat l;
        l.STT = ++stt;
        l.TenDat = o(r, 1);
        l.DatRoi = o(r, 8).empty();
        if (!docSoO(o(r, 2), l.ChieuDay) || !docSoO(o(r, 3), l.DungTrong) || !docSoO(o(r, 4), l.GocMaSat) ||
            !docSoO(o(r, 5), l.LucDinh) || !docSoO(o(r, 6), l.ModulDH))
            return std::nullopt;
        if (l.DatRoi) {
            const std::string w = o(r, 7);
            l.DoChat = w == "Chặt" ? 0 : w == "Chặt vừa" ? 1 : 2;
        } else if (!docSoO(o(r, 7), l.DoSet) || !docSoO(o(r, 8), l.Chisodeo)) {
            return std::nullopt;
        }
        n.LopDat.push_back(l);
    }
    return n;
}

std::optional<TXuyenTinh> taoXuyenTinh(const std::string& ten, const std::vector<DongLuoi>& rows) {
    TXuyenTinh x;
    x.Ten = x.TenCu = ten;
    int stt = 0;
    for (const DongLuoi& r : rows) {
        TMuiKhoan m;
        m.STT = ++stt;
        if (!docSoO(o(r, 1), m.DoSau) || !docSoO(o(r, 2), m.Qc) || !docSoO(o(r, 3), m.Kc) || !docSoO(o(r, 4), m.Aps))
            return std::nullopt;
        x.MuiKhoan.push_back(m);
    }
    return x;
}

std::optional<TXuyenTC> taoXuyenTC(const std::string& ten, const std::vector<DongLuoi>& rows) {
    TXuyenTC x;
    x.Ten = x.TenCu = ten;
    int stt = 0;
    for (const DongLuoi& r : rows) {
        TCocDong c;
        c.STT = ++stt;
        double bua = 0;
        // bua is tested once the three reads have succeeded: "12.0" passes and "12.5" does not.
        // The 2e9 limit keeps the cast below within int.
        if (!docSoO(o(r, 1), c.CaoDo) || !docSoO(o(r, 2), bua) || !docSoO(o(r, 3), c.DaiMuiXuyen) ||
            bua != std::floor(bua) || std::fabs(bua) > 2e9)
            return std::nullopt;
        c.SoNhatBua = static_cast<int>(bua);
        x.CocDong.push_back(c);
    }
    return x;
}

std::vector<DocXuyen> docBieuDo(LoaiXuyen loai, const std::vector<DongLuoi>& rows, double heSoMM, double heSoQc) {
    std::vector<DocXuyen> out;
    for (const DongLuoi& r : rows) {
        double d = 0, v = 0;
        // A failed docSoO may have left part of a number in d, so it is set back to 0. A bad row
        // still gives a reading, so reading i is row i.
        if (!docSoO(o(r, 1), d)) d = 0;
        if (!docSoO(o(r, 2), v)) v = 0;
        out.push_back({d * heSoMM, loai == LoaiXuyen::XuyenTinh ? v * heSoQc : v});
    }
    return out;
}

} // namespace kp::foundation
