#include "app/project/DesignResultsCheck.h"

#include "app/project/DesignFingerprint.h"
#include "app/project/GeometryTables.h"
#include "app/project/io/ProjectTables.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/db/Statement.h"
#include "shared/db/StopCheck.h"
#include "shared/model/NameIndex.h"
#include "shared/util/DonVi.h"
#include "shared/util/Rounding.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace kp {

namespace {

// Members named in the detail: the first three changed ones, then how many more.
constexpr int kThayDoiNeuTen = 3;

// The detail of results whose run is not known.
constexpr const char* kKhongRoLanChay = "kết quả không kèm dấu vết của lần chạy thiết kế đã cho chúng";

// The result tables of design stations whose Frame column holds the member's description.
constexpr const char* kBangKetQua[] = {"Bangkqthepdam",        "Bangkqthepcotp2",   "Bangkqthepcotp3",
                                       "Bangkqthepcottonghop", "Bangkqthepcottron", "Bangkqthepcotlechtamxien"};

struct Diem {
    double x = 0, y = 0, z = 0; // mm
};

// One BangThep row: the kind of its texts and the element's midpoint (mm; NaN when not stored).
struct DongThep {
    bool dam = false;
    bool cot = false;
    Diem giua;
};

struct KetQuaDaTinh {
    std::map<long long, std::vector<DongThep>> theoID;
    std::unordered_map<long long, std::string> moTa; // the description the run wrote, by ID
    bool coDam = false;
    bool coCot = false;
};

double so(const db::DbValue& v) {
    double d = 0;
    return !v.isNull() && v.tryDouble(d) && std::isfinite(d) ? d : std::nan("");
}

KetQuaDaTinh docKetQua(db::Connection& c) {
    KetQuaDaTinh kq;
    if (!c.storedTableName("BangThep")) throw std::runtime_error("không có bảng BangThep");
    db::Statement st(c.handle(),
                     "SELECT ID, Fadamt IS NOT NULL, fa3cott IS NOT NULL, xm, ym, zm FROM BangThep "
                     "WHERE ID IS NOT NULL ORDER BY rowid",
                     {});
    while (st.step()) {
        DongThep d;
        d.dam = st.column(1).toInt() != 0;
        d.cot = st.column(2).toInt() != 0;
        d.giua = {so(st.column(3)), so(st.column(4)), so(st.column(5))};
        kq.coDam = kq.coDam || d.dam;
        kq.coCot = kq.coCot || d.cot;
        kq.theoID[st.column(0).toInt()].push_back(d);
    }
    for (const char* ten : kBangKetQua) {
        const std::optional<std::string> bang = c.storedTableName(ten);
        if (!bang || !c.hasField(*bang, "ID") || !c.hasField(*bang, "Frame")) continue;
        db::Statement f(c.handle(),
                        "SELECT ID, Frame FROM " + db::Connection::quoteIdentifier(*bang) +
                            " WHERE ID IS NOT NULL AND Frame IS NOT NULL ORDER BY rowid",
                        {});
        while (f.step()) kq.moTa.emplace(f.column(0).toInt(), f.column(1).toString());
    }
    return kq;
}

// A file as the system sees it: whether it is there, which file it is (device, inode), its size and the times of
// its last write and of its last change of state, to the nanosecond.
struct DauTep {
    bool co = false;
    dev_t thietBi = 0;
    ino_t inode = 0;
    off_t coByte = 0;
    std::timespec sua{}, doi{};

    bool operator==(const DauTep& o) const {
        const auto bang = [](const std::timespec& a, const std::timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return co == o.co && thietBi == o.thietBi && inode == o.inode && coByte == o.coByte && bang(sua, o.sua) &&
               bang(doi, o.doi);
    }
};

DauTep dauTep(const std::string& tep) {
    DauTep d;
    struct stat st {};
    if (::stat(tep.c_str(), &st) != 0) return d;
    d.co = true;
    d.thietBi = st.st_dev;
    d.inode = st.st_ino;
    d.coByte = st.st_size;
    d.sua = st.st_mtim;
    d.doi = st.st_ctim;
    return d;
}

// What tells a database file as it stands from the same file written again: the file, its write-ahead log and
// its rollback journal as the system sees them, and the database's header (SQLite counts every transaction
// written into it there).
struct NhanDangTep {
    DauTep chinh, wal, journal;
    std::array<char, 100> dau{};

    bool operator==(const NhanDangTep&) const = default;

    // The latest time any of the files was written.
    std::timespec moiNhat() const {
        std::timespec t{};
        for (const DauTep* d : {&chinh, &wal, &journal})
            if (d->co && (d->sua.tv_sec > t.tv_sec || (d->sua.tv_sec == t.tv_sec && d->sua.tv_nsec > t.tv_nsec)))
                t = d->sua;
        return t;
    }
};

std::optional<NhanDangTep> nhanDang(const std::string& tep) {
    NhanDangTep n;
    n.chinh = dauTep(tep);
    if (!n.chinh.co) return std::nullopt;
    n.wal = dauTep(tep + "-wal");
    n.journal = dauTep(tep + "-journal");
    std::ifstream f(tep, std::ios::binary);
    if (!f.read(n.dau.data(), static_cast<std::streamsize>(n.dau.size()))) return std::nullopt;
    return n;
}

// What a check read from a working database: the result rows, the stamp of the run that wrote them and, where
// it was read, the fingerprint kept with them.
struct DocTuTep {
    KetQuaDaTinh kq;
    std::string dauLanChay;
    std::optional<DesignFingerprint> vanTay;
};

// The last reading of each working database, taken again while its file is as it was then. A file's times
// move on in steps of the system's clock (up to two seconds on some file systems), so a file written within
// two seconds before it was read could be written again with the same size and times: such a reading is not
// kept. A file whose time of writing was set back keeps its own (it was written before) and takes a new time
// of change of state, which is compared.
struct DaDocTep {
    NhanDangTep nhanDang;
    std::shared_ptr<const DocTuTep> doc;
};

std::mutex& khoaDaDoc() {
    static std::mutex m;
    return m;
}

std::map<std::string, DaDocTep>& daDocTheoTep() {
    static std::map<std::string, DaDocTep> m;
    return m;
}

std::atomic<std::uint64_t>& soLanDoc() {
    static std::atomic<std::uint64_t> n{0};
    return n;
}

// The working databases whose last reading is kept.
constexpr std::size_t kTepGiuLai = 4;

// What the check of `project` needs from `workingDatabase`: the reading kept while the file is as it was and
// it holds what the check needs (the fingerprint kept with the results where their stamp is not the project's),
// else a new reading. Raises what opening or reading the database raises.
std::shared_ptr<const DocTuTep> docTep(const ProjectTables& project, const std::string& workingDatabase,
                                       const std::function<bool()>& stop) {
    const std::string dauDuAn = designRunStamp(project.designFingerprint);
    std::timespec luc{};
    std::timespec_get(&luc, TIME_UTC);
    const std::optional<NhanDangTep> truoc = nhanDang(workingDatabase);
    if (truoc) {
        const std::lock_guard<std::mutex> g(khoaDaDoc());
        const auto it = daDocTheoTep().find(workingDatabase);
        if (it != daDocTheoTep().end() && it->second.nhanDang == *truoc &&
            (it->second.doc->dauLanChay == dauDuAn || it->second.doc->vanTay))
            return it->second.doc;
    }
    auto doc = std::make_shared<DocTuTep>();
    {
        db::QuietErrors quiet;
        const std::unique_ptr<db::Connection> c = db::Connection::open(workingDatabase, db::OpenMode::ReadOnly);
        std::optional<db::StopCheck> hoi;
        if (stop) hoi.emplace(*c, stop);
        doc->kq = docKetQua(*c);
        doc->dauLanChay = readDesignRunStamp(*c);
        if (doc->dauLanChay != dauDuAn) doc->vanTay = readDesignFingerprint(*c);
    }
    ++soLanDoc();
    // Kept only when the file did not change while it was read and was last written long enough before.
    const std::optional<NhanDangTep> sau = nhanDang(workingDatabase);
    if (truoc && sau && *sau == *truoc) {
        const std::timespec moi = truoc->moiNhat();
        if (moi.tv_sec + 2 < luc.tv_sec || (moi.tv_sec + 2 == luc.tv_sec && moi.tv_nsec < luc.tv_nsec)) {
            const std::lock_guard<std::mutex> g(khoaDaDoc());
            std::map<std::string, DaDocTep>& m = daDocTheoTep();
            if (!m.count(workingDatabase) && m.size() >= kTepGiuLai) m.erase(m.begin());
            m[workingDatabase] = {*truoc, doc};
        }
    }
    return doc;
}

// The section name written after "T.Diện=" in a member's description; empty when there is none.
std::string tietDienTrong(const std::string& moTa) {
    static const std::string nhan = "T.Diện=";
    const std::size_t i = moTa.find(nhan);
    if (i == std::string::npos) return {};
    const std::size_t dau = i + nhan.size();
    return moTa.substr(dau, moTa.find(';', dau) - dau);
}

// Whether the midpoints of the rows chain from `dau` to `cuoi`: taken in their order along the member, each
// row's midpoint reflects the end reached so far into the next end, and the last end reached is `cuoi`.
// Midpoints are stored to whole millimetres, so every element may move the end by a millimetre.
bool noiTuDauDenCuoi(const std::vector<DongThep>& dong, const Diem& dau, const Diem& cuoi) {
    const Diem u{cuoi.x - dau.x, cuoi.y - dau.y, cuoi.z - dau.z};
    std::vector<std::pair<double, Diem>> theoThuTu;
    for (const DongThep& d : dong) {
        if (!std::isfinite(d.giua.x) || !std::isfinite(d.giua.y) || !std::isfinite(d.giua.z)) return false;
        const double t = (d.giua.x - dau.x) * u.x + (d.giua.y - dau.y) * u.y + (d.giua.z - dau.z) * u.z;
        theoThuTu.emplace_back(t, d.giua);
    }
    std::stable_sort(theoThuTu.begin(), theoThuTu.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Diem p = dau;
    for (const auto& [t, m] : theoThuTu) p = {2 * m.x - p.x, 2 * m.y - p.y, 2 * m.z - p.z};
    const double saiSo = 1.0 + static_cast<double>(dong.size());
    return std::fabs(p.x - cuoi.x) <= saiSo && std::fabs(p.y - cuoi.y) <= saiSo && std::fabs(p.z - cuoi.z) <= saiSo;
}

// A member as the user knows it: its label, else its number.
std::string tenThanh(const TGraphLine& t) { return "thanh " + nhanThanh(t); }

// Whether the member's section has a beam design type (nullopt: no section or no design type).
std::optional<bool> laDam(const Model& m, const TGraphLine& t) {
    const int td = m.LayIDTietDien(t.TD);
    if (td < 0) return std::nullopt;
    const int tk = m.LayIDThietKe(m.DsTietDien[static_cast<std::size_t>(td)].Kieuthietke);
    if (tk < 0) return std::nullopt;
    std::string kieu = m.DsKieuThietKe[static_cast<std::size_t>(tk)].KieuTK;
    kieu.erase(0, kieu.find_first_not_of(' '));
    kieu.erase(kieu.find_last_not_of(' ') + 1);
    return kieu == "DAM";
}

// A member's description without its design data (steel groups, cover, stirrups: "; T.dọc=" on): its
// section, length and concrete, which the forces depend on.
std::string phanNoiLuc(const std::string& moTa) { return moTa.substr(0, moTa.find("; T.dọc=")); }

// What differs between member `t` at position `i` and the results under its ID; empty when nothing. For the
// forces (`noiLuc`) its kind and the design data of its description are not compared (they are the design's),
// nor the design data of a member of the other kind than the one checked (`damKiem`: beams).
std::string thayDoiCua(const Model& m, const NameIndex& nut, double k, const KetQuaDaTinh& kq, std::size_t i,
                       bool noiLuc, bool damKiem) {
    const TGraphLine& t = m.MangThanh[i];
    const auto it = kq.theoID.find(static_cast<long long>(i) + 1);
    if (it == kq.theoID.end()) return tenThanh(t) + " được thêm sau lần tính";
    const int a = nut(t.StartPoint), b = nut(t.StopPoint);
    if (a < 0 || b < 0) return tenThanh(t) + " không còn nút đầu hoặc nút cuối";
    const T3DPoint& n1 = m.MangNut[static_cast<std::size_t>(a)];
    const T3DPoint& n2 = m.MangNut[static_cast<std::size_t>(b)];
    if (!noiTuDauDenCuoi(it->second, {n1.x * k, n1.y * k, n1.z * k}, {n2.x * k, n2.y * k, n2.z * k}))
        return tenThanh(t) + " đổi vị trí hoặc chiều dài";
    bool thietKe = false; // the description's design data are compared
    if (!noiLuc) {
        const std::optional<bool> dam = laDam(m, t);
        if (!dam) return tenThanh(t) + " chưa gán tiết diện hoặc kiểu thiết kế";
        for (const DongThep& d : it->second)
            if (*dam ? !d.dam : !d.cot)
                return tenThanh(t) + " đổi kiểu thiết kế (" + (*dam ? "nay là dầm" : "nay là cột") + ")";
        thietKe = *dam == damKiem;
    }
    const auto cu = kq.moTa.find(static_cast<long long>(i) + 1);
    if (cu == kq.moTa.end()) return {}; // the run wrote no description: the geometry is all there is to compare
    const double L = std::sqrt((n1.x - n2.x) * (n1.x - n2.x) + (n1.y - n2.y) * (n1.y - n2.y) +
                               (n1.z - n2.z) * (n1.z - n2.z));
    const std::string moi = moTaThanh(m, t, roundHalfEven(L, 3), k);
    const auto so = [thietKe](const std::string& moTa) { return thietKe ? moTa : phanNoiLuc(moTa); };
    // The label leads the description; a new label does not change the design. Runs of earlier versions
    // wrote the length in the project's unit, followed by "m" or by that unit's name: such a description is
    // as current as the new one.
    const std::string daGhi = so(cu->second);
    const auto khop = [&](const std::string& moTa) {
        const std::string s = so(moTa);
        return std::string_view(daGhi).ends_with(std::string_view(s).substr(std::min(t.TenTD.size(), s.size())));
    };
    // The earlier forms are made only when the present one differs.
    if (khop(moi) || khop(moTaThanh(m, t, roundHalfEven(L, 3), 1000)) ||
        khop(moTaThanhTheoDonViDuAn(m, t, roundHalfEven(L, 3), k)))
        return {};
    const std::string tdCu = tietDienTrong(cu->second), tdMoi = tietDienTrong(moi);
    if (tdCu != tdMoi) return tenThanh(t) + " đổi tiết diện từ " + tdCu + " sang " + tdMoi;
    return tenThanh(t) + " đổi vật liệu hoặc thông số thiết kế";
}

DesignResultsCheck thieu(std::string detail) { return {DesignResultsState::Missing, std::move(detail)}; }

DesignResultsCheck soVoiKetQua(const ProjectTables& project, const DocTuTep& doc, bool dam, bool noiLuc, double k,
                               const std::function<void()>& dung);

// A fingerprint kept in three flat arrays (its keys end to end, where each ends, the digests), compared with a
// fingerprint as it stands by one walk of that one's items: a copy of the map would be walked node by node
// beside it, each node and each key a block of its own.
class VanTayPhang {
public:
    explicit VanTayPhang(const DesignFingerprint& f) {
        m_cuoi.reserve(f.items.size());
        m_so.reserve(f.items.size());
        for (const auto& [khoa, so] : f.items) {
            m_khoa += khoa;
            m_cuoi.push_back(m_khoa.size());
            m_so.push_back(so);
        }
    }
    bool giong(const DesignFingerprint& f) const {
        if (f.items.size() != m_so.size()) return false;
        std::size_t i = 0, tu = 0;
        for (const auto& [khoa, so] : f.items) {
            const std::size_t den = m_cuoi[i];
            if (so != m_so[i] || khoa.size() != den - tu || khoa.compare(0, khoa.size(), m_khoa, tu, den - tu) != 0)
                return false;
            tu = den;
            ++i;
        }
        return true;
    }

private:
    std::string m_khoa;
    std::vector<std::size_t> m_cuoi;
    std::vector<std::uint64_t> m_so;
};

// What a check reads of the project, kept as it was at the last verdicts: the verdict on the same reading of the
// database is the same while every field of these is equal.
struct DauVaoKiem {
    TCongtrinh congTrinh;
    double hsMM = 0;
    VanTayPhang vanTay;
    std::vector<T3DPoint> nut;
    std::vector<TGraphLine> thanh;
    std::vector<TShell> tam;
    std::vector<TVatLieu> vatLieu;
    std::vector<TTietDien> tietDien;
    std::vector<TTietDienSan> tietDienSan;
    std::vector<TKieuThietKe> kieuThietKe;
    std::vector<TTruonghoptai> truongHop;
    std::vector<TTohoptaitrong> toHop;

    explicit DauVaoKiem(const ProjectTables& p)
        : congTrinh(p.CongTrinh), hsMM(p.HS.HSmm), vanTay(p.designFingerprint), nut(p.model.MangNut),
          thanh(p.model.MangThanh), tam(p.model.MangTam), vatLieu(p.model.DsVatLieu), tietDien(p.model.DsTietDien),
          tietDienSan(p.model.DsTietDienSan), kieuThietKe(p.model.DsKieuThietKe), truongHop(p.model.DsTruongHopTai),
          toHop(p.model.DsToHop) {}

    bool giong(const ProjectTables& p) const {
        const Model& m = p.model;
        return hsMM == p.HS.HSmm && congTrinh == p.CongTrinh && vatLieu == m.DsVatLieu &&
               tietDien == m.DsTietDien && tietDienSan == m.DsTietDienSan && kieuThietKe == m.DsKieuThietKe &&
               truongHop == m.DsTruongHopTai && toHop == m.DsToHop && nut == m.MangNut && thanh == m.MangThanh &&
               tam == m.MangTam && vanTay.giong(p.designFingerprint);
    }
};

// The verdicts given on the data kept (by database, kind and whether of the forces), each with the reading of
// the database it was given on; `lan` counts the data kept.
struct KetLuanDaCo {
    std::unique_ptr<DauVaoKiem> dauVao;
    std::map<std::tuple<std::string, bool, bool>,
             std::pair<std::shared_ptr<const DocTuTep>, DesignResultsCheck>>
        ketLuan;
    std::uint64_t lan = 0;
};

KetLuanDaCo& ketLuanDaCo() {
    static KetLuanDaCo c;
    return c;
}

// The check of the results of `kind` (`noiLuc`: of the forces the run designed them from, on their rows).
DesignResultsCheck kiemKetQua(const ProjectTables& project, const std::string& workingDatabase, DesignedKind kind,
                              bool noiLuc, const std::function<bool()>& stop) {
    const std::function<void()> dung = [&stop] {
        if (stop && stop()) throw DesignResultsCheckStopped{};
    };
    const TFlags& f = project.CongTrinh.Flag;
    const bool dam = kind == DesignedKind::Beams;
    if (!(dam ? f.KQTK_Dam : f.KQTK_Cot)) return thieu("chưa chạy Thiết kế cấu kiện");
    double k = HeSoDoiDonViSangMM(project.CongTrinh.DVMoiDai);
    if (!LaDonViDai(project.CongTrinh.DVMoiDai) && project.HS.HSmm > 0) k = project.HS.HSmm;

    std::shared_ptr<const DocTuTep> doc;
    try {
        doc = docTep(project, workingDatabase, stop);
    } catch (const std::exception& e) {
        if (const auto* d = dynamic_cast<const db::DbError*>(&e); d && db::isStop(*d))
            throw DesignResultsCheckStopped{};
        return thieu(std::string("không đọc được bảng kết quả: ") + db::engineTextVi(e.what()));
    }
    // The verdict given before on the same reading of the database and on data of the project equal to these.
    const std::tuple<std::string, bool, bool> khoaKetLuan{workingDatabase, dam, noiLuc};
    std::uint64_t lanChup = 0;
    bool giongChup = false;
    {
        const std::lock_guard<std::mutex> g(khoaDaDoc());
        KetLuanDaCo& c = ketLuanDaCo();
        lanChup = c.lan;
        giongChup = c.dauVao && c.dauVao->giong(project);
        if (giongChup) {
            const auto it = c.ketLuan.find(khoaKetLuan);
            if (it != c.ketLuan.end() && it->second.first == doc) return it->second.second;
        }
    }
    const DesignResultsCheck r = soVoiKetQua(project, *doc, dam, noiLuc, k, dung);
    {
        const std::lock_guard<std::mutex> g(khoaDaDoc());
        KetLuanDaCo& c = ketLuanDaCo();
        if (c.lan == lanChup) {
            if (!giongChup) {
                c.dauVao = std::make_unique<DauVaoKiem>(project);
                c.ketLuan.clear();
                ++c.lan;
            }
            c.ketLuan[khoaKetLuan] = {doc, r};
        }
    }
    return r;
}

// The verdict on the results of `doc` for `project` (see kiemKetQua); `k` the millimetres of the length unit.
DesignResultsCheck soVoiKetQua(const ProjectTables& project, const DocTuTep& doc, bool dam, bool noiLuc, double k,
                               const std::function<void()>& dung) {
    const KetQuaDaTinh& kq = doc.kq;
    // The project's own fingerprint while the results carry the stamp it names, else the one kept with them
    // (recordedDesignFingerprint).
    const DesignFingerprint& recorded =
        doc.dauLanChay == designRunStamp(project.designFingerprint) ? project.designFingerprint : *doc.vanTay;
    if (!(dam ? kq.coDam : kq.coCot))
        return thieu(dam ? "lần tính trước không cho kết quả dầm nào" : "lần tính trước không cho kết quả cột nào");

    // What the run read, kept with the results: any difference makes them stale, named.
    const bool vanTayBiet = designFingerprintKnown(recorded);
    dung();
    if (vanTayBiet) {
        const ResultsOf of = noiLuc ? ResultsOf::Forces : dam ? ResultsOf::Beams : ResultsOf::Columns;
        const std::vector<std::string> doi = designFingerprintChanges(recorded, project, of);
        if (!doi.empty()) {
            std::string detail;
            const std::size_t neuTen = std::min(doi.size(), static_cast<std::size_t>(kThayDoiNeuTen));
            for (std::size_t i = 0; i < neuTen; ++i) detail += (i ? "; " : "") + doi[i];
            if (doi.size() > neuTen) detail += "; và " + std::to_string(doi.size() - neuTen) + " thay đổi khác";
            return {DesignResultsState::Stale, detail};
        }
    }
    // Results of a run not known: what their rows show changed is named; where they show nothing, nothing
    // tells that the loads, combinations, materials or code the run read are those of the model.
    const auto khongRo = [vanTayBiet](DesignResultsCheck c) {
        if (vanTayBiet || c.state != DesignResultsState::Current) return c;
        return DesignResultsCheck{DesignResultsState::Stale, kKhongRoLanChay, true};
    };

    dung();
    const Model& m = project.model;
    const NameIndex nut(m.MangNut);
    const std::size_t soThanh = m.MangThanh.size();
    std::size_t soDaTinh = 0;
    for (const auto& [id, dong] : kq.theoID) soDaTinh += id >= 1 ? 1 : 0;
    std::vector<std::string> thayDoi;
    if (soThanh > soDaTinh) thayDoi.push_back("đã thêm " + std::to_string(soThanh - soDaTinh) + " thanh");
    if (soDaTinh > soThanh) thayDoi.push_back("đã xóa " + std::to_string(soDaTinh - soThanh) + " thanh");
    int khac = 0;
    for (std::size_t i = 0; i < soThanh; ++i) {
        if ((i & 1023) == 0) dung();
        std::string d = thayDoiCua(m, nut, k, kq, i, noiLuc, dam);
        if (d.empty()) continue;
        // With members added or deleted the positions have moved on: the counts say it.
        if (soThanh != soDaTinh) {
            ++khac;
            continue;
        }
        if (static_cast<int>(thayDoi.size()) < kThayDoiNeuTen)
            thayDoi.push_back(std::move(d));
        else
            ++khac;
    }
    // Rows under an ID past the members, with as many members as IDs, name a member deleted and one added.
    const bool thuaID = !kq.theoID.empty() && kq.theoID.rbegin()->first > static_cast<long long>(soThanh);
    if (thayDoi.empty() && khac == 0 && !thuaID) return khongRo({DesignResultsState::Current, {}});
    if (thayDoi.empty()) thayDoi.push_back("đã xóa hoặc thêm thanh");
    std::string detail;
    for (const std::string& d : thayDoi) detail += (detail.empty() ? "" : "; ") + d;
    if (soThanh == soDaTinh && khac > 0) detail += "; và " + std::to_string(khac) + " thay đổi khác";
    return {DesignResultsState::Stale, detail};
}

} // namespace

DesignResultsCheck checkDesignResults(const ProjectTables& project, const std::string& workingDatabase,
                                      DesignedKind kind, const std::function<bool()>& stop) {
    return kiemKetQua(project, workingDatabase, kind, false, stop);
}

std::uint64_t designResultsFileReads() { return soLanDoc().load(); }

DesignResultsCheck checkForceResultsOf(const ProjectTables& project, const std::string& workingDatabase,
                                       DesignedKind kind, const std::function<bool()>& stop) {
    return kiemKetQua(project, workingDatabase, kind, true, stop);
}

std::string designResultsWarning(const DesignResultsCheck& check, DesignedKind kind) {
    switch (check.state) {
    case DesignResultsState::Current: return {};
    case DesignResultsState::Missing:
        return std::string("Chưa có kết quả thiết kế ") + (kind == DesignedKind::Beams ? "dầm" : "cột") + " (" +
               check.detail + ").";
    case DesignResultsState::Stale:
        if (check.unknownRun)
            return std::string("Không rõ kết quả thiết kế ") + (kind == DesignedKind::Beams ? "dầm" : "cột") +
                   " được tính cho sơ đồ nào (" + check.detail +
                   "): kết quả thiết kế được xem là không còn khớp với sơ đồ.";
        return "Sơ đồ kết cấu đã thay đổi sau lần chạy thiết kế cuối cùng (" + check.detail +
               "): kết quả thiết kế không còn khớp với sơ đồ.";
    }
    return {};
}

std::string staleDesignNotice(const ProjectTables& project, const std::string& workingDatabase, DesignedKind kind,
                              const std::string& then) {
    const DesignResultsCheck c = checkDesignResults(project, workingDatabase, kind);
    if (c.state != DesignResultsState::Stale) return {};
    return designResultsWarning(c, kind) + "\r" + then;
}

} // namespace kp
