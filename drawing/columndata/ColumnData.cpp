// Column detailing data from the plan model and the design results.

#include "drawing/columndata/ColumnData.h"

#include "drawing/services/TextHelpers.h"
#include "shared/db/Connection.h"
#include "shared/db/DataSet.h"
#include "shared/db/StopCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kp::drawing {
namespace {

// Thrown by Dung when the caller asks the build to stop; caught by XuLySoLieuVeCot only.
struct DaDung {};

// The caller's question whether to stop, asked between parts of the build.
class Dung {
public:
    explicit Dung(const std::function<bool()>& hoi) : m_hoi(hoi) {}
    void operator()() const {
        if (hoi()) throw DaDung{};
    }
    bool hoi() const { return m_hoi && m_hoi(); }
    // Asked once every kSoHang rows read.
    void hang() {
        if (++m_hang % kSoHang == 0) (*this)();
    }

private:
    static constexpr long long kSoHang = 1024;
    const std::function<bool()>& m_hoi;
    long long m_hang = 0;
};

// One column row of BangThep.
struct HangThep {
    std::optional<double> zd;
    std::string fa3cott;
    std::string fa2cott;
};

// Bottom (first part) and top (last part) of a steel text, cm2 times 100; throws naming the member and text.
std::pair<double, double> dienTichDuoiTren(const std::string& text, const char* cot, long long id) {
    const auto loi = [&] {
        return std::runtime_error(std::string("Giá trị \"") + text + "\" của " + cot + " ở phần tử " +
                                  std::to_string(id) + " trong bảng BangThep không phải là số");
    };
    const auto so = [&](const std::string& s) {
        double v = 0;
        const char* dau = s.data();
        const char* cuoi = s.data() + s.size();
        if (!s.empty() && *dau == '+') ++dau;
        const auto [ptr, ec] = std::from_chars(dau, cuoi, v);
        if (s.empty() || ec != std::errc() || ptr != cuoi || !std::isfinite(v)) throw loi();
        return v * 100;
    };
    const std::vector<std::string> parts = TachChuoiDemPhan(text, '-');
    if (parts.empty()) throw loi();
    return {so(parts.front()), so(parts.back())};
}

// The rows of BangThep with a direction-3 text, by ID, each ID's rows in table order.
std::unordered_map<long long, std::vector<HangThep>> docBangThep(db::Connection& c, Dung& dung) {
    db::DataSet ds;
    // Read as the query gives the rows, so that a stop asked for is seen during a table of many rows.
    ds.openForward(c, "SELECT ID, zd, fa3cott, fa2cott FROM BangThep WHERE fa3cott IS NOT NULL ORDER BY rowid");
    std::unordered_map<long long, std::vector<HangThep>> bang;
    for (; !ds.eof(); ds.next()) {
        dung.hang();
        const db::DbValue& id = ds.fieldByName("ID");
        if (id.isNull()) continue;
        HangThep h;
        const db::DbValue& zd = ds.fieldByName("zd");
        if (!zd.isNull()) h.zd = ds.number("zd");
        h.fa3cott = ds.text("fa3cott");
        h.fa2cott = ds.text("fa2cott");
        bang[ds.integer("ID")].push_back(std::move(h));
    }
    return bang;
}

// Stirrup diameter of the design run: that of the first row holding one; 6 when none does or the table has no
// such column.
std::uint8_t docDKDai(db::Connection& c) {
    bool co = false;
    for (const std::string& f : c.fieldNames("BangThep")) {
        std::string u = f;
        for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (u == "DKDAI") co = true;
    }
    if (!co) return 6;
    const db::DbValue v = c.scalar("SELECT DKDai FROM BangThep WHERE DKDai IS NOT NULL ORDER BY rowid LIMIT 1");
    if (v.isNull()) return 6;
    return static_cast<std::uint8_t>(v.toInt() & 0xFF);
}

// What the column design tables say of each designed member: the closest stirrup spacing over its stations
// and tables (mm; only positive spacings count) and whether it was designed under biaxial bending.
struct ThietKeCot {
    int Kctd = 0;
    bool xien = false;
};

std::unordered_map<long long, ThietKeCot> docThietKeCot(db::Connection& c, Dung& dung) {
    std::unordered_map<long long, ThietKeCot> kq;
    for (const char* ten : {"Bangkqthepcotp2", "Bangkqthepcotp3", "Bangkqthepcottonghop", "Bangkqthepcotlechtamxien",
                            "Bangkqthepcottron"}) {
        dung();
        const auto bang = c.storedTableName(ten);
        if (!bang || !c.hasField(*bang, "ID")) continue;
        const bool xien = std::string(ten) == "Bangkqthepcotlechtamxien";
        if (xien) {
            db::DataSet ds;
            ds.open(c, "SELECT DISTINCT ID FROM \"" + *bang + "\" WHERE ID IS NOT NULL");
            for (ds.first(); !ds.eof(); ds.next()) {
                dung.hang();
                kq[ds.integer("ID")].xien = true;
            }
        }
        if (!c.hasField(*bang, "Kctd")) continue;
        db::DataSet ds;
        ds.open(c, "SELECT ID, MIN(Kctd) AS s FROM \"" + *bang + "\" WHERE ID IS NOT NULL AND Kctd > 0 GROUP BY ID");
        for (ds.first(); !ds.eof(); ds.next()) {
            dung.hang();
            const int s = static_cast<int>(std::floor(ds.number("s")));
            if (s <= 0) continue;
            int& k = kq[ds.integer("ID")].Kctd;
            k = k == 0 ? s : std::min(k, s);
        }
    }
    return kq;
}

// New areas of one node, with its member's stirrup spacing and design kind.
struct DienTichNut {
    std::size_t mb = 0;
    std::size_t nut = 0;
    std::array<double, 4> tren{};
    std::array<double, 4> duoi{};
    ThietKeCot thietKe;
};

// Reads the areas of every node that has a row of its member at its plan's level (first such row in table
// order). Nothing is changed in the model here.
std::vector<DienTichNut> docDienTichNut(const KCacMatBangKetCau& kc, const std::string& DuongDan,
                                        std::uint8_t& dkDai, Dung& dung) {
    auto c = db::Connection::open(DuongDan, db::OpenMode::ReadOnly);
    if (!c->storedTableName("BangThep")) throw std::runtime_error("Không có bảng BangThep");
    std::unordered_map<long long, std::vector<HangThep>> bang;
    std::unordered_map<long long, ThietKeCot> thietKe;
    {
        // Asked within the statements too: a grouping over a big design table gives its first row only once it
        // has read them all.
        const db::StopCheck dungTrongCauLenh(*c, [&dung] { return dung.hoi(); });
        try {
            bang = docBangThep(*c, dung);
            dung();
            dkDai = docDKDai(*c);
            thietKe = docThietKeCot(*c, dung);
        } catch (const db::DbError& e) {
            if (db::isStop(e)) throw DaDung{};
            throw;
        }
    }
    std::vector<DienTichNut> kq;
    for (std::size_t m = 0; m < kc.MBKC.size(); ++m) {
        dung();
        const auto& mb = kc.MBKC[m];
        for (std::size_t n = 0; n < mb.CacNutGiaoTruc.CacNutGiaoTruc.size(); ++n) {
            const KNutGiaoTruc& nut = mb.CacNutGiaoTruc.CacNutGiaoTruc[n];
            const auto it = bang.find(nut.STTGoc);
            if (it == bang.end()) continue;
            for (const HangThep& h : it->second) {
                if (!h.zd)
                    throw std::runtime_error("Phần tử " + std::to_string(nut.STTGoc) +
                                             " trong bảng BangThep không có cao độ zd");
                if (std::abs(*h.zd - mb.CaoDoMBKC) >= 1) continue;
                DienTichNut d{m, n, nut.DTThepMCTren, nut.DTThepMCDuoi, {}};
                const auto [d3, t3] = dienTichDuoiTren(h.fa3cott, "fa3cott", nut.STTGoc);
                d.duoi[0] = d.duoi[1] = d3;
                d.tren[0] = d.tren[1] = t3;
                if (h.fa2cott == "N/A") {
                    d.duoi[2] = d.duoi[3] = d.tren[2] = d.tren[3] = 0;
                } else {
                    const auto [d2, t2] = dienTichDuoiTren(h.fa2cott, "fa2cott", nut.STTGoc);
                    d.duoi[2] = d.duoi[3] = d2;
                    d.tren[2] = d.tren[3] = t2;
                }
                // A round column's texts hold the total of the section: each of the four faces takes a quarter.
                if (nut.TietDienCot.KieuTietDien == 1)
                    for (std::size_t i = 0; i < 4; ++i) {
                        d.duoi[i] /= 4;
                        d.tren[i] /= 4;
                    }
                if (const auto tk = thietKe.find(nut.STTGoc); tk != thietKe.end()) d.thietKe = tk->second;
                kq.push_back(d);
                break;
            }
        }
    }
    return kq;
}

// Adds an axis name to a field of names joined by "," unless the field already contains it.
void themTenTruc(std::string& truong, const std::string& ten) {
    if (truong.find(ten) != std::string::npos) return;
    truong += truong.empty() ? ten : "," + ten;
}

const KTrucKienTruc* trucGan(const std::vector<KTrucKienTruc>& ds, double toaDo, double dungSai) {
    for (const auto& t : ds)
        if (std::abs(t.ToaDo - toaDo) < dungSai) return &t;
    return nullptr;
}

enum class TruongHop { CoHam, MatDat, TrenMatDat };

} // namespace

void KhoiTaoThongSoTKCot(const LibraryState& state, KCOT& cot, bool flag) {
    if (!flag) return;
    KThongSoTKCot& p = cot.ThongSoThietKe;
    p.TiLeThepP2 = 0.5;
    p.HamLuongThep = 0.1;
    p.DKThepMax = 28;
    p.DKThepMin = 14;
    p.DKThepNguoiDungChon = 16;
    p.NguoiDungTuChonThep = false;
    p.DkThepDai = state.DKDaiCSDL;
    p.DKThepCauTao = 16;
    p.HeSoTangThep = 1.0;
    p.UDai = 150;
    p.CCaoBtriThepCT = 700;
}

namespace {

bool lapSoLieuVeCot(LibraryState& state, bool DocCSDL, const std::string& DuongDan, std::string& message, Dung& dung) {
    KDuLieuCot dl;
    dl.KieuNoiThep = 1;
    dl.TiLeMC = 2.0;
    dl.CaoChu = 100;
    dl.DkThep = 40.0;

    KCacMatBangKetCau& kc = state.CacMatBangKetCau;
    std::uint8_t dkDai = state.DKDaiCSDL;
    // The areas, stirrups and kind of the nodes read, by plan and node position; the nodes take their areas
    // only once the whole build is done, so that a build stopped or failed leaves them as they were.
    std::vector<DienTichNut> docDuoc;
    std::map<std::pair<std::size_t, std::size_t>, const DienTichNut*> nutDoc;
    if (DocCSDL) {
        try {
            docDuoc = docDienTichNut(kc, DuongDan, dkDai, dung);
        } catch (const std::exception& e) {
            message = "Không đọc được kết quả tính thép cột từ " + DuongDan + ": " + e.what();
            return false;
        }
        for (const DienTichNut& d : docDuoc)
            nutDoc[{d.mb, d.nut}] = &d;
    }

    const auto& mbs = kc.MBKC;
    const std::size_t n = mbs.size();

    // Number of identical columns: the most nodes of one name on one plan.
    std::map<std::string, int> soLuong;
    for (const auto& mb : mbs) {
        std::map<std::string, int> tren1;
        for (const auto& nut : mb.CacNutGiaoTruc.CacNutGiaoTruc) ++tren1[nut.TenCot];
        for (const auto& [ten, sl] : tren1) soLuong[ten] = std::max(soLuong[ten], sl);
    }

    dl.mttang.resize(1);
    dl.mtcot.resize(1);
    if (n > 0) {
        double L0 = mbs[0].CaoDoMBKC;
        // A lowest level just below 0 is level 0.
        if (L0 >= -0.0001 && L0 <= -0.00001) L0 = 0;
        const TruongHop th = L0 < -0.0001 ? TruongHop::CoHam
                             : (L0 > -0.00001 && L0 < 0.00001) ? TruongHop::MatDat
                                                                : TruongHop::TrenMatDat;
        const int nn = static_cast<int>(n);
        dl.CaoDoChanCot = th == TruongHop::CoHam ? L0 : 0;
        dl.sotang = th == TruongHop::TrenMatDat ? nn : nn - 1;
        dl.mttang.resize(static_cast<std::size_t>(dl.sotang) + 1);
        for (int k = 1; k <= dl.sotang; ++k) {
            Ktang& t = dl.mttang[static_cast<std::size_t>(k)];
            t.sltang = 1;
            if (th == TruongHop::TrenMatDat) {
                t.tentang = std::to_string(k);
                t.htang = k == 1 ? L0 : mbs[static_cast<std::size_t>(k - 1)].CaoDoMBKC -
                                            mbs[static_cast<std::size_t>(k - 2)].CaoDoMBKC;
            } else {
                t.tentang = "Tầng " + std::to_string(k);
                t.htang = mbs[static_cast<std::size_t>(k)].CaoDoMBKC - mbs[static_cast<std::size_t>(k - 1)].CaoDoMBKC;
            }
        }
        if (th == TruongHop::CoHam && dl.sotang >= 1) dl.mttang[1].tentang = "Hầm";
        if (dl.sotang >= 1) dl.mttang[static_cast<std::size_t>(dl.sotang)].tentang = "Mái";

        // Columns: each plan's nodes rise from its level and go to the storey starting there.
        const int dauMat = th == TruongHop::TrenMatDat ? 2 : 1; // section of plan 0
        const std::array<double, 4> dungSai = th == TruongHop::CoHam     ? std::array<double, 4>{1, 1, 0.001, 1}
                                              : th == TruongHop::MatDat ? std::array<double, 4>{0.001, 0.001, 0.001, 0.001}
                                                                        : std::array<double, 4>{1, 1, 1, 1};
        const auto& truc = kc.CacTrucKienTruc;
        for (int i = 0; i + 1 < nn; ++i) {
            dung();
            const std::size_t s = static_cast<std::size_t>(i + dauMat);
            const auto& nuts = mbs[static_cast<std::size_t>(i)].CacNutGiaoTruc.CacNutGiaoTruc;
            for (std::size_t iNut = 0; iNut < nuts.size(); ++iNut) {
                const KNutGiaoTruc& nut = nuts[iNut];
                if (nut.TenCot.empty()) continue;
                auto it = std::find_if(dl.mtcot.begin() + 1, dl.mtcot.end(),
                                       [&](const KCOT& c) { return c.tencot == nut.TenCot; });
                const bool moi = it == dl.mtcot.end();
                if (moi) {
                    KCOT c;
                    KhoiTaoThongSoTKCot(state, c, true);
                    c.ThongSoThietKe.DkThepDai = dkDai; // the design's, taken by the state once the build is done
                    c.tencot = nut.TenCot;
                    c.sl = static_cast<std::uint8_t>(soLuong[nut.TenCot] & 0xFF);
                    c.MCthep.resize(static_cast<std::size_t>(dl.sotang) + 1);
                    dl.mtcot.push_back(std::move(c));
                    it = dl.mtcot.end() - 1;
                }
                KCOT& cot = *it;
                if (const auto* t = trucGan(truc.CacTKTPhuongX, nut.X, dungSai[moi ? 0 : 2]))
                    themTenTruc(cot.tentkt2, t->TenTKT);
                if (const auto* t = trucGan(truc.CacTKTPhuongY, nut.Y, dungSai[moi ? 1 : 3]))
                    themTenTruc(cot.tentkt1, t->TenTKT);
                if (s >= cot.MCthep.size()) continue;
                KmcThepCot& mc = cot.MCthep[s];
                const auto doc = nutDoc.find({static_cast<std::size_t>(i), iNut});
                const DienTichNut* d = doc != nutDoc.end() ? doc->second : nullptr;
                const std::array<double, 4>& tren = d ? d->tren : nut.DTThepMCTren;
                const std::array<double, 4>& duoi = d ? d->duoi : nut.DTThepMCDuoi;
                for (std::size_t v = 0; v < 4; ++v)
                    mc.DTThepMax[v] = std::max({mc.DTThepMax[v], tren[v], duoi[v]});
                mc.kbt = nut.KieuBoTri;
                mc.bmc = nut.TietDienCot.B;
                mc.hmc = nut.TietDienCot.KieuTietDien == 0 ? nut.TietDienCot.H : 0;
                mc.eb = nut.TietDienCot.LechTrucX;
                mc.eh = nut.TietDienCot.LechTrucY;
                // Several nodes of one section: the closest design spacing of them all.
                if (d) {
                    const ThietKeCot& t = d->thietKe;
                    if (t.Kctd > 0) mc.KctdTK = mc.KctdTK == 0 ? t.Kctd : std::min(mc.KctdTK, t.Kctd);
                    mc.DkDaiTK = dkDai;
                    mc.ThietKeXien = mc.ThietKeXien || t.xien;
                }
            }
        }
    }
    dl.socot = static_cast<int>(dl.mtcot.size()) - 1;
    dung();
    for (const DienTichNut& d : docDuoc) {
        KNutGiaoTruc& nut = kc.MBKC[d.mb].CacNutGiaoTruc.CacNutGiaoTruc[d.nut];
        nut.DTThepMCTren = d.tren;
        nut.DTThepMCDuoi = d.duoi;
    }
    if (DocCSDL)
        state.DKDaiCSDL = dkDai;
    state.DuLieuCotVe = std::move(dl);
    return true;
}

} // namespace

bool XuLySoLieuVeCot(LibraryState& state, bool DocCSDL, const std::string& DuongDan, std::string& message,
                     const std::function<bool()>& dungLai) {
    Dung dung(dungLai);
    try {
        return lapSoLieuVeCot(state, DocCSDL, DuongDan, message, dung);
    } catch (const DaDung&) {
        message.clear();
        return false;
    }
}

} // namespace kp::drawing
