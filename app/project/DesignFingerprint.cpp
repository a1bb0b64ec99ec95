#include "app/project/DesignFingerprint.h"

#include "analysis/design/RunFingerprint.h"
#include "app/project/io/ProjectTables.h"
#include "shared/db/DbError.h"
#include "shared/db/Connection.h"
#include "shared/db/Statement.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/project/ProjInfors.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace kp {

// Named rather than anonymous: the file is compiled in one unit with others that have helpers of the same names.
namespace dauvet {

// Item kinds, in the order their changes are told. The two digits lead the key.
enum Muc : int {
    ThongTin = 0,     // what the run read kept as text in the key (the beam and column codes), never compared
    TieuChuan = 1,    // design codes, all four, as fingerprints kept before the run's own code was kept apart
    DonVi = 2,        // units
    TuyChon = 3,      // run options kept with the project (the column method)
    MaThietKe = 4,    // the code the run designs by: the beam code, for beams and columns alike
    TruongHop = 10,   // load case
    ToHop = 11,       // combination by its text, as fingerprints kept before combinations were read by meaning
    ToHopDaiHan = 12, // name of the long-term combination, kept by earlier fingerprints: the run does not read it
    VungGio = 13,     // wind zone, kept by earlier fingerprints: the run does not read it
    ToHopNghia = 14,  // combination by its meaning: its cases and factors in order, names without letter case
    ToHopDauTien = 15, // the first selected combination, whose forces the run takes as the long-term ones
    VatLieu = 20,     // a material whole, as fingerprints kept before its parts were kept apart
    KichThuoc = 21,   // a section's shape and sizes
    TietDien = 22,    // a section's material, design type and kind
    TietDienSan = 23,
    KieuThietKe = 24, // a design type whole, as fingerprints kept before only what the run reads was kept
    VatLieuNoiLuc = 25,  // what the analysis reads of a material
    VatLieuThietKe = 26, // what the design of one kind reads of a material its members use (the kind in the key)
    KieuThietKeDoc = 27, // what the design reads of a design type (its kind in the key)
    Nut = 30,
    Thanh = 31,
    Tam = 32,
    TaiNut = 40,
    TaiThanh = 41,
    TaiTam = 42,
};

// The canonical text of one item: fields separated, numbers at single precision in their shortest form.
class Text {
public:
    Text& operator<<(double v) {
        const float f = v == 0 ? 0.0f : static_cast<float>(v); // -0 is 0
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, f);
        m_s.append(buf, r.ptr);
        m_s += '|';
        return *this;
    }
    Text& operator<<(int v) {
        m_s += std::to_string(v);
        m_s += '|';
        return *this;
    }
    Text& operator<<(bool v) { return *this << (v ? 1 : 0); }
    Text& operator<<(std::uint8_t v) { return *this << static_cast<int>(v); }
    Text& operator<<(const std::string& v) {
        m_s += v;
        m_s += '\x1f';
        return *this;
    }
    Text& operator<<(const char* v) { return *this << std::string(v); }
    const std::string& str() const { return m_s; }

private:
    std::string m_s;
};

std::uint64_t fnv1a(std::string_view s) {
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char ch : s) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

std::string khoa(Muc muc, const std::string& ten = {}, const std::string& truongHop = {}) {
    std::string k = (muc < 10 ? "0" : "") + std::to_string(muc) + '|' + ten;
    if (!truongHop.empty()) k += '|' + truongHop;
    return k;
}

// A member's key: its end nodes by name.
std::string tenThanh(const TGraphLine& t) { return std::to_string(t.StartPoint) + '-' + std::to_string(t.StopPoint); }

// A slab panel's key: its corner nodes by name, in boundary order.
std::string tenTam(const TShell& s) {
    std::string k;
    for (const int d : s.DinhSan) k += (k.empty() ? "" : "-") + std::to_string(d);
    return k;
}

Text& operator<<(Text& s, const TTaiNut& t) { return s << t.fx << t.fy << t.fz << t.mx << t.my << t.mz; }

bool coTai(const TTaiNut& t) { return !(t == TTaiNut{}); }

std::string truongHopThu(const Model& m, std::size_t j) {
    return j < m.DsTruongHopTai.size() ? m.DsTruongHopTai[j].Tentai : std::to_string(j + 1);
}

class Builder {
public:
    explicit Builder(DesignFingerprint& f) : m_f(f) {}
    void add(const std::string& key, const Text& text) { m_f.items[key] = fnv1a(text.str()); }

private:
    DesignFingerprint& m_f;
};

// The kind whose design reads a design type, as it names it in keys: "Dam" for "DAM", else "Cot" (any other
// value is stored as a column type).
const char* kieuDoc(const TKieuThietKe& k) { return k.KieuTK == "DAM" ? "Dam" : "Cot"; }

// The materials and design types the sections that members and panels use name, with the kinds whose design
// reads each material (a material of a section without a known design type is taken as read by both).
struct DinhNghiaDung {
    std::set<std::string> tietDien, tietDienSan, vatLieu, kieuTK;
    std::map<std::string, std::set<std::string>> vatLieuTheoKieu;
};

DinhNghiaDung dinhNghiaDung(const Model& m) {
    DinhNghiaDung d;
    for (const TGraphLine& t : m.MangThanh) d.tietDien.insert(t.TD);
    for (const TShell& s : m.MangTam) d.tietDienSan.insert(s.TD);
    for (const std::string& ten : d.tietDien) {
        const int i = m.LayIDTietDien(ten);
        if (i < 0) continue; // the member names no section: its own entry carries the name
        const TTietDien& s = m.DsTietDien[static_cast<std::size_t>(i)];
        d.vatLieu.insert(s.LoaiVatLieu);
        d.kieuTK.insert(s.Kieuthietke);
        std::set<std::string>& kieu = d.vatLieuTheoKieu[s.LoaiVatLieu];
        if (const int k = m.LayIDThietKe(s.Kieuthietke); k >= 0)
            kieu.insert(kieuDoc(m.DsKieuThietKe[static_cast<std::size_t>(k)]));
        else
            kieu.insert({"Dam", "Cot"});
    }
    for (const std::string& ten : d.tietDienSan) {
        const int i = m.LayIDTietDienSan(ten);
        if (i >= 0) d.vatLieu.insert(m.DsTietDienSan[static_cast<std::size_t>(i)].LoaiVL);
    }
    return d;
}

// Materials whole (VatLieu), as fingerprints kept before their parts were kept apart.
void vatLieuCu(const Model& m, const DinhNghiaDung& d, Builder& b) {
    for (const std::string& ten : d.vatLieu) {
        const int i = m.LayIDVatLieu(ten);
        if (i < 0) continue;
        const TVatLieu& v = m.DsVatLieu[static_cast<std::size_t>(i)];
        Text t;
        t << v.Kieuthietke << v.LoaiVatLieu << v.E << v.HSPoatxong << v.KLRieng << v.TLRieng << v.HSGianno << v.Rn
          << v.Rk << v.Anpha;
        b.add(khoa(VatLieu, ten), t);
    }
}

// Design types whole (KieuThietKe), as fingerprints kept before only what the run reads was kept.
void kieuThietKeCu(const Model& m, const DinhNghiaDung& d, Builder& b) {
    for (const std::string& ten : d.kieuTK) {
        const int i = m.LayIDThietKe(ten);
        if (i < 0) continue;
        const TKieuThietKe& k = m.DsKieuThietKe[static_cast<std::size_t>(i)];
        Text t;
        const bool dam = k.KieuTK == "DAM";
        t << (dam ? "DAM" : "COT") << k.HSDKLV << k.Muymin << k.NThepdoc << k.NThepdai << k.DKmin << k.DKmax
          << k.DKthepdai << k.Sonhanh << k.Kcdentam << k.CdayBV;
        if (!dam) t << k.KieuLK << k.Heso;
        b.add(khoa(KieuThietKe, ten), t);
    }
}

void dinhNghia(const Model& m, Builder& b) {
    const DinhNghiaDung d = dinhNghiaDung(m);
    for (const std::string& ten : d.tietDien) {
        const int i = m.LayIDTietDien(ten);
        if (i < 0) continue;
        const TTietDien& s = m.DsTietDien[static_cast<std::size_t>(i)];
        Text kt;
        kt << s.LoaiTietDien << s.Chieurong << s.Chieucao;
        if (s.GiangMong) kt << s.SoBac << s.Hbac << s.BBac << s.LechTKTb1; // kept for tie beams only
        b.add(khoa(KichThuoc, ten), kt);
        Text con;
        con << s.LoaiVatLieu << s.Kieuthietke << s.GiangMong;
        b.add(khoa(TietDien, ten), con);
    }
    for (const std::string& ten : d.tietDienSan) {
        const int i = m.LayIDTietDienSan(ten);
        if (i < 0) continue;
        const TTietDienSan& s = m.DsTietDienSan[static_cast<std::size_t>(i)];
        Text t;
        t << s.LoaiVL << s.KieuTK << s.ChieuDay << s.DoLechSan;
        b.add(khoa(TietDienSan, ten), t);
    }
    // A material as the analysis reads it (stiffness, weight, expansion) and, for each kind whose members use
    // it, as that kind's design reads it (grade, modulus, strengths).
    for (const std::string& ten : d.vatLieu) {
        const int i = m.LayIDVatLieu(ten);
        if (i < 0) continue;
        const TVatLieu& v = m.DsVatLieu[static_cast<std::size_t>(i)];
        b.add(khoa(VatLieuNoiLuc, ten), Text() << v.E << v.HSPoatxong << v.TLRieng << v.HSGianno);
        const auto kieu = d.vatLieuTheoKieu.find(ten);
        if (kieu == d.vatLieuTheoKieu.end()) continue; // slab panels' only: no design reads it
        for (const std::string& k : kieu->second)
            b.add(khoa(VatLieuThietKe, ten, k), Text() << v.LoaiVatLieu << v.E << v.Rn << v.Rk << v.Anpha);
    }
    // A design type as the design of its kind reads it: the cover to the bars' centre, the working-condition
    // factor, the column factor, the least ratio, the stirrups and the steel groups. The cover to the bars'
    // face, the bar diameters and the columns' connection feed the bar arrangement, not the design.
    for (const std::string& ten : d.kieuTK) {
        const int i = m.LayIDThietKe(ten);
        if (i < 0) continue;
        const TKieuThietKe& k = m.DsKieuThietKe[static_cast<std::size_t>(i)];
        const bool dam = k.KieuTK == "DAM";
        Text t;
        t << (dam ? "DAM" : "COT") << k.HSDKLV << k.Muymin << k.NThepdoc << k.NThepdai << k.DKthepdai << k.Sonhanh
          << k.Kcdentam;
        if (!dam) t << k.Heso; // a beam type's factor is not stored: the run takes 1
        b.add(khoa(KieuThietKeDoc, ten, kieuDoc(k)), t);
    }
}

// A name as the program compares names: letter case ignored, Vietnamese letters included (TenGiongNhau).
std::string tenKhongHoaThuong(const std::string& ten) {
    return QString::fromStdString(ten).trimmed().toUpper().toStdString();
}

// What a combination means to the run: whether it is selected, then each component's load case (the case it
// names, found as the run finds it, without regard to letter case) and factor, in order. A text the run cannot
// read is taken as written.
Text nghiaToHop(const Model& m, const TTohoptaitrong& c) {
    Text t;
    t << c.Chon;
    const std::string& s = c.Thanhphan;
    Text thanhPhan;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t mo = s.find('[', pos);
        if (mo == std::string::npos) break;
        const std::size_t dong = s.find(']', mo);
        if (dong == std::string::npos) return t << "?" << s;
        std::string heSoChu = s.substr(pos, mo - pos);
        const std::size_t cong = heSoChu.find('+');
        if (pos > 0 && cong != std::string::npos) heSoChu.erase(0, cong + 1);
        const QString heSoQ = QString::fromStdString(heSoChu).trimmed();
        bool ok = false;
        const double heSo = heSoQ.toDouble(&ok);
        if (!ok) return t << "?" << s;
        const std::string ten = QString::fromStdString(s.substr(mo + 1, dong - mo - 1)).trimmed().toStdString();
        std::string truongHop = "?" + tenKhongHoaThuong(ten);
        for (const TTruonghoptai& th : m.DsTruongHopTai)
            if (TenGiongNhau(th.Tentai, ten)) {
                truongHop = tenKhongHoaThuong(th.Tentai);
                break;
            }
        thanhPhan << truongHop << heSo;
        pos = dong + 1;
    }
    return t << thanhPhan.str();
}

void taiTrongVaToHop(const ProjectTables& p, Builder& b) {
    const Model& m = p.model;
    for (const TTruonghoptai& c : m.DsTruongHopTai) {
        Text t;
        t << c.Kieutai << c.HesoTLBT << c.HSCB1 << c.HSCB2 << c.HSDB1 << c.HSDB2;
        b.add(khoa(TruongHop, c.Tentai), t);
    }
    for (const TTohoptaitrong& c : m.DsToHop) b.add(khoa(ToHopNghia, tenKhongHoaThuong(c.Tentohop)), nghiaToHop(m, c));
    // The run reads the selected combinations in their order and takes the first one's forces as the long-term
    // forces; the name the project keeps for the long-term combination (TTDH) is not read.
    const auto dau = std::find_if(m.DsToHop.begin(), m.DsToHop.end(), [](const TTohoptaitrong& c) { return c.Chon; });
    b.add(khoa(ToHopDauTien), Text() << (dau == m.DsToHop.end() ? std::string() : tenKhongHoaThuong(dau->Tentohop)));
}

// The combinations as fingerprints kept before combinations were read by meaning took them: by their text.
void toHopTheoChu(const Model& m, Builder& b) {
    for (const TTohoptaitrong& c : m.DsToHop) {
        Text t;
        t << c.Thanhphan << c.Chon;
        b.add(khoa(ToHop, c.Tentohop), t);
    }
}

void hinhHocVaTai(const Model& m, Builder& b) {
    std::vector<int> nutDung; // sorted, each once
    nutDung.reserve(2 * m.MangThanh.size());
    for (const TGraphLine& t : m.MangThanh) {
        nutDung.push_back(t.StartPoint);
        nutDung.push_back(t.StopPoint);
    }
    for (const TShell& s : m.MangTam) nutDung.insert(nutDung.end(), s.DinhSan.begin(), s.DinhSan.end());
    std::sort(nutDung.begin(), nutDung.end());
    nutDung.erase(std::unique(nutDung.begin(), nutDung.end()), nutDung.end());
    for (const T3DPoint& n : m.MangNut) {
        // A node nothing stands on is not read back.
        if (!std::binary_search(nutDung.begin(), nutDung.end(), n.Ten)) continue;
        const std::string ten = std::to_string(n.Ten);
        Text t;
        t << n.x << n.y << n.z << n.DKB << n.DKDH << n.NutAo;
        b.add(khoa(Nut, ten), t);
        const std::size_t soTH = std::max(n.TT.size(), n.CV.size());
        for (std::size_t j = 0; j < soTH; ++j) {
            const TTaiNut tt = j < n.TT.size() ? n.TT[j] : TTaiNut{};
            const TTaiNut cv = j < n.CV.size() ? n.CV[j] : TTaiNut{};
            if (!coTai(tt) && !coTai(cv)) continue;
            Text l;
            l << tt << cv;
            b.add(khoa(TaiNut, ten, truongHopThu(m, j)), l);
        }
    }
    for (const TGraphLine& t : m.MangThanh) {
        const std::string ten = tenThanh(t);
        Text g;
        g << t.TD << t.beta << t.LechTKTB << t.CanMatDam << t.SoMC;
        b.add(khoa(Thanh, ten), g);
        for (std::size_t j = 0; j < t.TT.size(); ++j) {
            const TTThanh& tt = t.TT[j];
            if (tt.SoTTT == 0) continue;
            Text l;
            for (std::size_t h = 1; h <= tt.SoTTT; ++h) {
                const TTaiThanh& a = tt.Tai[h];
                l << a.Kieu << a.x1 << a.f1 << a.x2 << a.f2 << a.x3 << a.f3 << a.x4 << a.f4;
            }
            b.add(khoa(TaiThanh, ten, truongHopThu(m, j)), l);
        }
    }
    for (const TShell& s : m.MangTam) {
        // A panel is renumbered by position when saved, and one whose first corner is gone is not saved: panels
        // are keyed by their corners.
        if (s.DinhSan.empty() || m.LayTTNut(s.DinhSan.front()) < 0) continue;
        const std::string ten = tenTam(s);
        Text g;
        g << s.kieusan << s.TD;
        b.add(khoa(Tam, ten), g);
        for (std::size_t j = 0; j < s.TT_S.size(); ++j) {
            if (s.TT_S[j].fz == 0) continue;
            b.add(khoa(TaiTam, ten, truongHopThu(m, j)), Text() << s.TT_S[j].fz);
        }
    }
}

// The combination code enters as the project file keeps it: a new project holds none in memory, and once
// saved and opened again it holds the stored one; the two are the same project.
Text textTieuChuan(const TTieuChuanThietKe& tc) {
    return Text() << tc.Dam << tc.Cot << tc.San << tc.Thep << kTCToHopDaGhi;
}

// A key taken apart: its kind, the item's name and the load case (empty when none).
struct KhoaTach {
    int muc = 0;
    std::string ten, truongHop;
};

// The kind of item a key names (the two digits that lead it), as tach gives it, without taking the key apart.
int mucCua(const std::string& k) {
    const auto so = [](char c) { return c >= '0' && c <= '9'; };
    if (k.size() >= 2 && so(k[0]) && so(k[1])) return (k[0] - '0') * 10 + (k[1] - '0');
    return std::stoi(k.substr(0, 2));
}

KhoaTach tach(const std::string& k) {
    KhoaTach r;
    r.muc = std::stoi(k.substr(0, 2));
    const std::size_t a = k.find('|');
    const std::size_t b = k.find('|', a + 1);
    r.ten = k.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b != std::string::npos) r.truongHop = k.substr(b + 1);
    return r;
}

// A panel as the user knows it: its number; one that is gone by its corners.
std::string tenTamHien(const Model& m, const std::string& khoaTam) {
    for (const TShell& s : m.MangTam)
        if (tenTam(s) == khoaTam) return std::to_string(s.Ten);
    return "nối nút " + khoaTam;
}

// A member as the user knows it: its label, else its number; one that is gone by its end nodes.
std::string tenThanhHien(const Model& m, const std::string& khoaThanh) {
    for (const TGraphLine& t : m.MangThanh)
        if (tenThanh(t) == khoaThanh) return nhanThanh(t);
    return "nối nút " + khoaThanh;
}

enum class Doi { Them, Xoa, Khac };

std::string loiThayDoi(const Model& m, const std::string& key, Doi doi) {
    const KhoaTach k = tach(key);
    const std::string th = " (" + k.truongHop + ")";
    std::string ten;
    bool coThemXoa = false; // items that are added and deleted as a whole
    switch (k.muc) {
    case TieuChuan:
    case MaThietKe: return "tiêu chuẩn thiết kế đã đổi";
    case DonVi: return "đơn vị của công trình đã đổi";
    case TuyChon: return "tùy chọn tính toán (cách tính cột) đã đổi";
    case ToHopDaiHan:
    case ToHopDauTien: return "tổ hợp dài hạn đã đổi";
    case VungGio: return "vùng gió đã đổi";
    case TruongHop: ten = "trường hợp tải " + k.ten, coThemXoa = true; break;
    case ToHop:
    case ToHopNghia: ten = "tổ hợp " + k.ten, coThemXoa = true; break;
    case VatLieu:
    case VatLieuNoiLuc:
    case VatLieuThietKe: ten = "vật liệu " + k.ten; break;
    case KichThuoc:
        if (doi == Doi::Khac) return "tiết diện " + k.ten + " đổi kích thước";
        ten = "tiết diện " + k.ten;
        break;
    case TietDien: ten = "tiết diện " + k.ten; break;
    case TietDienSan: ten = "tiết diện sàn " + k.ten; break;
    case KieuThietKe:
    case KieuThietKeDoc: ten = "kiểu thiết kế " + k.ten; break;
    case Nut: ten = "nút " + k.ten, coThemXoa = true; break;
    case Thanh: ten = "thanh " + tenThanhHien(m, k.ten), coThemXoa = true; break;
    case Tam: ten = "tấm " + tenTamHien(m, k.ten), coThemXoa = true; break;
    case TaiNut: ten = "tải trọng nút " + k.ten + th; break;
    case TaiThanh: ten = "tải trọng thanh " + tenThanhHien(m, k.ten) + th; break;
    case TaiTam: ten = "tải trọng tấm " + tenTamHien(m, k.ten) + th; break;
    default: ten = key; break;
    }
    if (coThemXoa && doi == Doi::Them) return "đã thêm " + ten;
    if (coThemXoa && doi == Doi::Xoa) return "đã xóa " + ten;
    return ten + " đã đổi";
}

} // namespace dauvet

DesignFingerprint takeDesignFingerprint(const ProjectTables& project) {
    using namespace dauvet;
    DesignFingerprint f;
    Builder b(f);
    const TCongtrinh& ct = project.CongTrinh;
    const TTieuChuanThietKe& tc = ct.TCTK;
    // The run designs beams and columns by the beam code (and takes its steel by it); the other codes, the
    // combination code among them, it does not read.
    b.add(khoa(MaThietKe), Text() << tc.Dam);
    // The codes by name, for the headers of what shows the results: a digest does not give them back.
    f.items[khoa(ThongTin, "Dam", tc.Dam)] = 0;
    f.items[khoa(ThongTin, "Cot", tc.Cot)] = 0;
    b.add(khoa(DonVi), Text() << ct.DVGocDai << ct.DVGocLuc << ct.DVMoiDai << ct.DVMoiLuc);
    b.add(khoa(TuyChon), Text() << ct.PPTinhCot);
    taiTrongVaToHop(project, b);
    dinhNghia(project.model, b);
    hinhHocVaTai(project.model, b);
    return f;
}

std::vector<std::string> designFingerprintChanges(const DesignFingerprint& recorded, const ProjectTables& project,
                                                  ResultsOf of) {
    using namespace dauvet;
    const Model& m = project.model;
    DesignFingerprint now = takeDesignFingerprint(project);
    // A fingerprint kept before combinations were read by meaning holds them by their text: they are compared
    // so. The wind zone that earlier fingerprints kept is not read by the run.
    const auto coMuc = [](const DesignFingerprint& f, int muc) {
        return std::any_of(f.items.begin(), f.items.end(), [muc](const auto& i) { return mucCua(i.first) == muc; });
    };
    if (coMuc(recorded, ToHop) && !coMuc(recorded, ToHopNghia)) {
        std::erase_if(now.items, [](const auto& i) { return mucCua(i.first) == ToHopNghia; });
        Builder b(now);
        toHopTheoChu(m, b);
    }
    // Nor did it keep materials in parts and design types as the run reads them: those are compared whole, as
    // they were kept (a cover or a bar diameter changed then still tells).
    if (coMuc(recorded, VatLieu) || coMuc(recorded, KieuThietKe)) {
        const DinhNghiaDung d = dinhNghiaDung(m);
        Builder b(now);
        if (coMuc(recorded, VatLieu)) {
            std::erase_if(now.items, [](const auto& i) {
                const int muc = mucCua(i.first);
                return muc == VatLieuNoiLuc || muc == VatLieuThietKe;
            });
            vatLieuCu(m, d, b);
        }
        if (coMuc(recorded, KieuThietKe)) {
            std::erase_if(now.items, [](const auto& i) { return mucCua(i.first) == KieuThietKeDoc; });
            kieuThietKeCu(m, d, b);
        }
    }
    // The recorded items as compared: `recorded`'s own, or a copy where they are read otherwise than kept.
    const DesignFingerprint* ghi = &recorded;
    DesignFingerprint daGhi;
    // A fingerprint kept before the run's own code was kept apart holds all four codes in one item: the code the
    // run read is the beam code it keeps by name, else the four are compared as they were kept.
    if (recorded.items.count(khoa(TieuChuan)) && !recorded.items.count(khoa(MaThietKe))) {
        daGhi = recorded;
        ghi = &daGhi;
        const auto ten = std::find_if(daGhi.items.begin(), daGhi.items.end(), [](const auto& i) {
            const KhoaTach k = tach(i.first);
            return k.muc == ThongTin && k.ten == "Dam";
        });
        if (ten != daGhi.items.end()) {
            daGhi.items[khoa(MaThietKe)] = fnv1a((Text() << tach(ten->first).truongHop).str());
            daGhi.items.erase(khoa(TieuChuan));
        } else {
            now.items.erase(khoa(MaThietKe));
            now.items[khoa(TieuChuan)] = fnv1a(textTieuChuan(project.CongTrinh.TCTK).str());
        }
    }
    // Nor did it keep the first selected combination apart: its name was that of the long-term combination,
    // which the run does not read.
    if (!coMuc(*ghi, ToHopDauTien)) now.items.erase(khoa(ToHopDauTien));
    // What the results of `of` depend on: the analysis and the combinations give the forces; the design of a
    // kind reads them, the code, the column method (columns only) and the materials and design types of its
    // own members.
    const bool thietKe = of != ResultsOf::Forces;
    const auto khacKieu = [of](const std::string& kieu) {
        return (of == ResultsOf::Beams && kieu == "Cot") || (of == ResultsOf::Columns && kieu == "Dam");
    };
    const auto boQua = [&](const std::string& key) {
        switch (mucCua(key)) {
        case ThongTin:
        case VungGio:
        case ToHopDaiHan: return true;
        case TuyChon: return of == ResultsOf::Beams || of == ResultsOf::Forces;
        case TieuChuan:
        case MaThietKe: return !thietKe;
        case VatLieuThietKe:
        case KieuThietKeDoc: return !thietKe || khacKieu(tach(key).truongHop);
        case KieuThietKe: {
            // Kept whole, with its kind inside the digest: the kind of the design type of that name now.
            if (!thietKe) return true;
            const int i = m.LayIDThietKe(tach(key).ten);
            return i >= 0 && khacKieu(kieuDoc(m.DsKieuThietKe[static_cast<std::size_t>(i)]));
        }
        default: return false;
        }
    };
    // The two sides in key order, passing over what is not compared.
    const auto& ghiItems = ghi->items;
    const auto boQuaTu = [&](auto it, auto het) {
        while (it != het && boQua(it->first)) ++it;
        return it;
    };
    std::vector<std::pair<std::string, Doi>> khac; // by key, in key order
    auto a = boQuaTu(ghiItems.begin(), ghiItems.end());
    auto b = boQuaTu(now.items.begin(), now.items.end());
    const auto tiepA = [&] { a = boQuaTu(std::next(a), ghiItems.end()); };
    const auto tiepB = [&] { b = boQuaTu(std::next(b), now.items.end()); };
    while (a != ghiItems.end() || b != now.items.end()) {
        if (b == now.items.end() || (a != ghiItems.end() && a->first < b->first)) {
            khac.emplace_back(a->first, Doi::Xoa);
            tiepA();
        } else if (a == ghiItems.end() || b->first < a->first) {
            khac.emplace_back(b->first, Doi::Them);
            tiepB();
        } else {
            if (a->second != b->second) khac.emplace_back(a->first, Doi::Khac);
            tiepA();
            tiepB();
        }
    }
    // A definition or node that only came into use or went out of it follows a member or panel that changed,
    // which is told: it is told only when nothing else is.
    const auto theoSau = [](const std::string& key, Doi doi) {
        const int muc = mucCua(key);
        return doi != Doi::Khac && ((muc >= VatLieu && muc <= KieuThietKeDoc) || muc == Nut);
    };
    const bool coChinh = std::any_of(khac.begin(), khac.end(), [&](const auto& k) { return !theoSau(k.first, k.second); });
    // Another first combination follows a combination added, deleted, selected or left out, which is told.
    const bool coToHop = std::any_of(khac.begin(), khac.end(), [](const auto& k) {
        const int muc = mucCua(k.first);
        return muc == ToHop || muc == ToHopNghia;
    });
    // Members added or deleted, more than one of a kind, are told by their number in one text.
    int soThem = 0, soXoa = 0;
    for (const auto& [key, doi] : khac)
        if (mucCua(key) == Thanh) (doi == Doi::Them ? soThem : soXoa) += doi == Doi::Khac ? 0 : 1;
    std::vector<std::string> loi;
    for (const auto& [key, doi] : khac) {
        if (coChinh && theoSau(key, doi)) continue;
        if (coToHop && mucCua(key) == ToHopDauTien) continue;
        std::string s = loiThayDoi(project.model, key, doi);
        if (mucCua(key) == Thanh && doi == Doi::Them && soThem > 1) s = "đã thêm " + std::to_string(soThem) + " thanh";
        if (mucCua(key) == Thanh && doi == Doi::Xoa && soXoa > 1) s = "đã xóa " + std::to_string(soXoa) + " thanh";
        if (std::find(loi.begin(), loi.end(), s) == loi.end()) loi.push_back(std::move(s));
    }
    return loi;
}

bool designFingerprintKnown(const DesignFingerprint& recorded) {
    using namespace dauvet;
    return std::any_of(recorded.items.begin(), recorded.items.end(),
                       [](const auto& i) { return mucCua(i.first) != ThongTin; });
}

std::optional<TTieuChuanThietKe> designCodesOfResults(const DesignFingerprint& recorded, const TCongtrinh& project) {
    using namespace dauvet;
    if (!designFingerprintKnown(recorded)) return std::nullopt;
    const TTieuChuanThietKe& tc = project.TCTK;
    TTieuChuanThietKe ketQua = tc;
    for (const auto& [key, digest] : recorded.items) {
        const KhoaTach k = tach(key);
        if (k.muc == ThongTin && k.ten == "Dam") {
            ketQua.Dam = ketQua.Cot = k.truongHop;
            return ketQua;
        }
    }
    // A fingerprint kept before the codes were kept by name: the code that gives its digest.
    const auto it = recorded.items.find(khoa(TieuChuan));
    if (it == recorded.items.end()) return std::nullopt;
    // The design-code switch changes the beam and column codes: the results' are among the two codes and the
    // project's own.
    const std::string maCode[] = {tc.Dam, tc.Cot, "TCVN 5574-91", "TCVN 356-2005"};
    for (const std::string& dam : maCode)
        for (const std::string& cot : maCode) {
            TTieuChuanThietKe thu = tc;
            thu.Dam = dam;
            thu.Cot = cot;
            if (fnv1a(textTieuChuan(thu).str()) != it->second) continue;
            ketQua.Dam = ketQua.Cot = dam;
            return ketQua;
        }
    return std::nullopt;
}

void writeDesignFingerprint(const DesignFingerprint& fingerprint, db::Connection& c) {
    const std::string bang = db::Connection::quoteIdentifier(BangDauVetThietKe);
    c.execute("CREATE TABLE IF NOT EXISTS " + bang + " (Item TEXT, Digest TEXT)");
    c.execute("DELETE FROM " + bang);
    const std::string sql = "INSERT INTO " + bang + " (Item, Digest) VALUES (?, ?)";
    for (const auto& [key, digest] : fingerprint.items) c.execute(sql, {key, digestText(digest)});
}

DesignFingerprint readDesignFingerprint(db::Connection& c) {
    DesignFingerprint f;
    const std::optional<std::string> bang = c.storedTableName(BangDauVetThietKe);
    if (!bang || !c.hasField(*bang, "Item") || !c.hasField(*bang, "Digest")) return f;
    db::Statement st(c.handle(),
                     "SELECT Item, Digest FROM " + db::Connection::quoteIdentifier(*bang) + " ORDER BY rowid", {});
    while (st.step()) {
        std::uint64_t digest = 0;
        if (st.column(0).isNull() || !parseDigest(st.column(1).toString(), digest)) return {};
        f.items[st.column(0).toString()] = digest;
    }
    return f;
}

std::string designRunStamp(const DesignFingerprint& f) {
    const std::string prefix(design::KhoaLanChay);
    const auto it = f.items.lower_bound(prefix);
    return it != f.items.end() && it->first.starts_with(prefix) ? it->first.substr(prefix.size()) : std::string();
}

std::string readDesignRunStamp(db::Connection& c) {
    const std::optional<std::string> bang = c.storedTableName(BangDauVetThietKe);
    if (!bang || !c.hasField(*bang, "Item")) return {};
    const std::string prefix(design::KhoaLanChay);
    db::Statement st(c.handle(),
                     "SELECT Item FROM " + db::Connection::quoteIdentifier(*bang) +
                         " WHERE substr(Item, 1, ?) = ? ORDER BY rowid LIMIT 1",
                     {static_cast<long long>(prefix.size()), prefix});
    return st.step() ? st.column(0).toString().substr(prefix.size()) : std::string();
}

void setDesignRunStamp(DesignFingerprint& f, const std::string& stamp) {
    const std::string prefix(design::KhoaLanChay);
    std::erase_if(f.items, [&prefix](const auto& i) { return i.first.starts_with(prefix); });
    if (!stamp.empty()) f.items[prefix + stamp] = 0;
}

DesignFingerprint recordedDesignFingerprint(const ProjectTables& project, db::Connection& c) {
    if (readDesignRunStamp(c) == designRunStamp(project.designFingerprint)) return project.designFingerprint;
    return readDesignFingerprint(c);
}

DesignFingerprint recordedDesignFingerprint(const ProjectTables& project, const std::string& workingDatabase) {
    try {
        db::QuietErrors quiet;
        const std::unique_ptr<db::Connection> c = db::Connection::open(workingDatabase, db::OpenMode::ReadOnly);
        return recordedDesignFingerprint(project, *c);
    } catch (const std::exception&) {
        return project.designFingerprint;
    }
}

std::vector<std::pair<std::string, std::string>> designFingerprintRows(const DesignFingerprint& f) {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(f.items.size());
    for (const auto& [key, digest] : f.items) rows.emplace_back(key, digestText(digest));
    return rows;
}

std::string digestText(std::uint64_t digest) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, digest >>= 4) s[static_cast<std::size_t>(i)] = hex[digest & 0xf];
    return s;
}

bool parseDigest(const std::string& text, std::uint64_t& digest) {
    if (text.size() != 16) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), digest, 16);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

} // namespace kp
