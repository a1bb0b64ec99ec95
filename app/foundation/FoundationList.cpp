/*
 * Runs the definition lists of the foundation data through one dialog logic driven by a descriptor
 * table. DanhSachMong edits a working copy behind the Mang interface: it turns the visible entries
 * into lines, maps the chosen line back to an entry and passes additions, edits and deletions to
 * the copy. moDau must come first; dongY then commits the copy and huy drops it. Each entry's old
 * name records what references in the model still hold, which decides whether it may be deleted
 * and lets a rename be carried over later.
 */
#include "app/foundation/FoundationList.h"

#include "shared/model/TenGiongNhau.h"
#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

#include <functional>

namespace kp::foundation {

namespace {

// The rows must stand in the order of the LoaiDanhSach values, because moTa() and the constructor
// index the table with the kind itself. A null assignment title marks a list that can only define
// entries.
const MoTaDanhSach kMoTa[SoLoaiDanhSach] = {
    {LoaiDanhSach::MongDon, "TFormDNMongDon", "Định nghĩa móng đơn", "Gán thông số móng đơn", "LstMongDon",
     "Danh sách móng đơn", CachTim::ChinhXacCuoi, true, false, DieuKienDongY::KhongCo},
    {LoaiDanhSach::MongCoc, "TFormDNMongCoc", "Định nghĩa móng cọc", "Gán thông số móng cọc", "LstMongCoc",
     "Danh sách móng cọc", CachTim::ChinhXacCuoi, true, false, DieuKienDongY::KhongCo},
    {LoaiDanhSach::Coc, "TFormDNCoc", "Định nghĩa cọc", nullptr, "LstCoc", "Danh sách loại cọc", CachTim::TheoDong,
     true, true, DieuKienDongY::KhongCo},
    {LoaiDanhSach::KieuThepDai, "TFormDNKieuThepDaiCoc", "Định nghĩa kiểu thép đài cọc", nullptr, "LstKieuThep",
     "Danh sách kiểu thép đài", CachTim::TheoDong, true, true, DieuKienDongY::KhongCo},
    {LoaiDanhSach::MongBang, "TFormDNMongBang", "Định nghĩa móng băng", nullptr, "LstMongBang",
     "Danh sách móng băng", CachTim::TheoDong, false, false, DieuKienDongY::KhongCo},
    {LoaiDanhSach::TietDienGiang, "TFormDNTDGiang", "Định nghĩa tiết diện giằng", "Gán tiết diện giằng",
     "LstTietDienGiang", "Danh sách tiết diện giằng móng", CachTim::GiongDau, true, false,
     DieuKienDongY::ChonKhiGan},
    {LoaiDanhSach::NenDat, "TFormDNLopDat", "Định nghĩa nền đất", "Gán nền đất cho móng", "LstNenDat",
     "Danh sách nền đất", CachTim::GiongCuoi, true, false, DieuKienDongY::CoDongChon},
    {LoaiDanhSach::XuyenTinh, "TFormDNXuyenTinh", "Nhập số liệu xuyên tĩnh (CPT)", "Gán số liệu xuyên tĩnh cho móng",
     "LstHoKhoan", "Danh sách hố khoan", CachTim::TheoDong, true, false, DieuKienDongY::KhongCo},
    {LoaiDanhSach::XuyenTC, "TFormDNXuyenTieuChuan", "Số liệu xuyên tiêu chuẩn", "Gán số liệu xuyên tiêu chuẩn",
     "LstHoKhoan", "Danh sách hố khoan", CachTim::TheoDong, true, false, DieuKienDongY::BanSaoKhongRong},
};

// Names of the records: the name, the old name (the name itself where the record keeps none) and the
// old name an added entry starts with.
const std::string& tenCua(const TMongDon_Coc& m) { return m.Ten; }
const std::string& tenCua(const TCoc& m) { return m.Ten; }
const std::string& tenCua(const TKieuThepDai& m) { return m.Ten; }
const std::string& tenCua(const TMongBang& m) { return m.Ten; }
const std::string& tenCua(const TTietDien& m) { return m.TenTietDien; }
const std::string& tenCua(const TNenDat& m) { return m.Ten; }
const std::string& tenCua(const TXuyenTinh& m) { return m.Ten; }
const std::string& tenCua(const TXuyenTC& m) { return m.Ten; }

const std::string& tenCuCua(const TMongDon_Coc& m) { return m.TenCu; }
const std::string& tenCuCua(const TCoc& m) { return m.TenCu; }
const std::string& tenCuCua(const TKieuThepDai& m) { return m.TenCu; }
// Strip footings keep no old name, so the current one stands in, and lamMoiTenCu and giuTenCu do
// nothing for them.
const std::string& tenCuCua(const TMongBang& m) { return m.Ten; }
const std::string& tenCuCua(const TTietDien& m) { return m.TenTietDienCu; }
const std::string& tenCuCua(const TNenDat& m) { return m.TenCu; }
const std::string& tenCuCua(const TXuyenTinh& m) { return m.TenCu; }
const std::string& tenCuCua(const TXuyenTC& m) { return m.TenCu; }

void lamMoiTenCu(TMongDon_Coc& m) { m.TenCu = m.Ten; }
void lamMoiTenCu(TCoc& m) { m.TenCu = m.Ten; }
void lamMoiTenCu(TKieuThepDai& m) { m.TenCu = m.Ten; }
void lamMoiTenCu(TMongBang&) {}
void lamMoiTenCu(TTietDien& m) { m.TenTietDienCu = m.TenTietDien; }
void lamMoiTenCu(TNenDat& m) { m.TenCu = m.Ten; }
void lamMoiTenCu(TXuyenTinh& m) { m.TenCu = m.Ten; }
void lamMoiTenCu(TXuyenTC& m) { m.TenCu = m.Ten; }

// Carries the old name from the replaced entry into its edited version; without this an edit would
// lose the name that references still hold.
void giuTenCu(TMongDon_Coc& moi, const TMongDon_Coc& cu) { moi.TenCu = cu.TenCu; }
void giuTenCu(TCoc& moi, const TCoc& cu) { moi.TenCu = cu.TenCu; }
void giuTenCu(TKieuThepDai& moi, const TKieuThepDai& cu) { moi.TenCu = cu.TenCu; }
void giuTenCu(TMongBang&, const TMongBang&) {}
void giuTenCu(TTietDien& moi, const TTietDien& cu) { moi.TenTietDienCu = cu.TenTietDienCu; }
void giuTenCu(TNenDat& moi, const TNenDat& cu) { moi.TenCu = cu.TenCu; }
void giuTenCu(TXuyenTinh& moi, const TXuyenTinh& cu) { moi.TenCu = cu.TenCu; }
void giuTenCu(TXuyenTC& moi, const TXuyenTC& cu) { moi.TenCu = cu.TenCu; }

} // namespace

const MoTaDanhSach& moTa(LoaiDanhSach loai) { return kMoTa[static_cast<int>(loai)]; }

double heSoKhoangCach(const std::string& DVMoiDai) { return HeSoDoiMMSangDonVi(DVMoiDai); }

// One array with its working copy, for any record type. The descriptor's kind decides which entries are
// shown, what kind flag an added entry gets and whether the old names are refreshed on opening.
class DanhSachMong::Mang {
public:
    virtual ~Mang() = default;
    virtual void moDau() = 0;
    virtual std::size_t size() const = 0;
    virtual bool hien(std::size_t i) const = 0;
    virtual const std::string& ten(std::size_t i) const = 0;
    virtual const std::string& tenCu(std::size_t i) const = 0;
    virtual BanGhi lay(std::size_t i) const = 0;
    virtual void them(BanGhi b) = 0;
    virtual void ghiDe(std::size_t i, BanGhi b) = 0;
    virtual void xoa(std::size_t i) = 0;
    virtual void dongY() = 0;
    virtual void huy() = 0;
};

namespace {

// Holds both arrays by reference, so they must outlive this object. Indices count entries of the
// working copy, hidden ones included, and are not checked.
template <class T>
class MangCua final : public DanhSachMong::Mang {
public:
    // The defaults show every entry, set no kind flag and leave old names alone on opening; a list
    // passing `{}` gets exactly that.
    struct CachDung {
        std::function<bool(const T&)> hien = [](const T&) { return true; };
        std::function<void(T&)> datLoai = [](T&) {};
        bool lamMoiTenCuKhiMo = false;
        // Replace the plain opening, confirmation and cancelling (the tie beams go through the model).
        std::function<void()> moDau, dongY, huy;
    };

    MangCua(std::vector<T>& lamViec, std::vector<T>& moHinh, CachDung c)
        : m_lamViec(lamViec), m_moHinh(moHinh), m_c(std::move(c)) {}

    void moDau() override {
        if (m_c.moDau) {
            m_c.moDau();
            return;
        }
        m_lamViec.clear();
        if (m_c.lamMoiTenCuKhiMo) {
            // Done on the model's entries before they are copied, so both sides start with the
            // same old name. Cancelling does not undo it.
            for (T& t : m_moHinh) lamMoiTenCu(t);
        }
        m_lamViec = m_moHinh; // nested lists are values: a deep copy
    }
    std::size_t size() const override { return m_lamViec.size(); }
    bool hien(std::size_t i) const override { return m_c.hien(m_lamViec[i]); }
    const std::string& ten(std::size_t i) const override { return tenCua(m_lamViec[i]); }
    const std::string& tenCu(std::size_t i) const override { return tenCuCua(m_lamViec[i]); }
    BanGhi lay(std::size_t i) const override { return m_lamViec[i]; }
    void them(BanGhi b) override {
        T t = std::get<T>(std::move(b));
        m_c.datLoai(t);
        lamMoiTenCu(t);
        m_lamViec.push_back(std::move(t));
    }
    void ghiDe(std::size_t i, BanGhi b) override {
        T t = std::get<T>(std::move(b));
        m_c.datLoai(t);
        // Has to precede the assignment below, which overwrites the old name. A pile "C1" edited
        // to "C2" thus keeps "C1" as its old name, by which the rename is found later.
        giuTenCu(t, m_lamViec[i]);
        m_lamViec[i] = std::move(t);
    }
    // Later entries move down by one, so the line-to-entry indices are stale until napDanhSach
    // runs.
    void xoa(std::size_t i) override { m_lamViec.erase(m_lamViec.begin() + static_cast<std::ptrdiff_t>(i)); }
    void dongY() override {
        if (m_c.dongY) {
            m_c.dongY();
            return;
        }
        // Replaces the whole array, hidden entries included. The clear that follows gives the
        // moved-from working copy a defined, empty state.
        m_moHinh = std::move(m_lamViec);
        m_lamViec.clear();
    }
    void huy() override {
        if (m_c.huy) {
            m_c.huy();
            return;
        }
        m_lamViec.clear();
    }

private:
    std::vector<T>& m_lamViec;
    std::vector<T>& m_moHinh;
    CachDung m_c;
};

// T is deduced from the two arrays alone; the CachDung parameter is a non-deduced context, so
// callers may pass `{}`.
template <class T>
std::unique_ptr<DanhSachMong::Mang> mang(std::vector<T>& lamViec, std::vector<T>& moHinh,
                                         typename MangCua<T>::CachDung c) {
    return std::make_unique<MangCua<T>>(lamViec, moHinh, std::move(c));
}

} // namespace

// Assignment mode falls back to definition for a list without an assignment title. The initialiser
// of m_cheDo reads m_moTa, which therefore has to be declared first in the class. No entries are
// loaded until moDau.
DanhSachMong::DanhSachMong(LoaiDanhSach loai, CheDoDanhSach cheDo, FoundationLists& f, Model& model,
                           TDLFormDNMongDon& nho)
    : m_moTa(&kMoTa[static_cast<int>(loai)]), m_cheDo(m_moTa->tieuDeGan ? cheDo : CheDoDanhSach::DinhNghia), m_f(f),
      m_model(model), m_nho(nho) {
    switch (loai) {
    case LoaiDanhSach::MongDon:
    case LoaiDanhSach::MongCoc: {
        const bool don = loai == LoaiDanhSach::MongDon;
        MangCua<TMongDon_Coc>::CachDung c;
        // Isolated footings and pile caps share one array. Each list hides the other kind and
        // stamps its own on what it adds, while the hidden entries travel in the working copy and
        // return to the model on confirmation.
        c.hien = [don](const TMongDon_Coc& m) { return m.KieuMongDon == don; };
        c.datLoai = [don](TMongDon_Coc& m) { m.KieuMongDon = don; };
        c.lamMoiTenCuKhiMo = true;
        m_mang = mang(f.DsMongDon_Coc2, f.DsMongDon_Coc, std::move(c));
        break;
    }
    case LoaiDanhSach::Coc: {
        MangCua<TCoc>::CachDung c;
        c.lamMoiTenCuKhiMo = true;
        m_mang = mang(CocTemp, f.DsCoc, std::move(c));
        break;
    }
    case LoaiDanhSach::KieuThepDai: {
        MangCua<TKieuThepDai>::CachDung c;
        c.lamMoiTenCuKhiMo = true;
        m_mang = mang(KieuThepDaiTemp, f.DsKieuThepDai, std::move(c));
        break;
    }
    case LoaiDanhSach::MongBang:
        m_mang = mang(MongBangTemp, f.DsMongBang, {});
        break;
    case LoaiDanhSach::TietDienGiang: {
        MangCua<TTietDien>::CachDung c;
        c.hien = [](const TTietDien& t) { return t.GiangMong; };
        c.datLoai = [](TTietDien& t) { t.GiangMong = true; };
        // The member-section list edits the same working copy; Model refreshes every old name on opening
        // and carries the renames into the members when committing.
        c.moDau = [&model] { model.beginEdit(EditedList::TietDien); };
        c.dongY = [&model] { model.commitEdit(EditedList::TietDien); };
        c.huy = [&model] { model.cancelEdit(EditedList::TietDien); };
        m_mang = mang(model.DsTietDien2, model.DsTietDien, std::move(c));
        break;
    }
    case LoaiDanhSach::NenDat:
        // The soil lists do not refresh old names on opening; DoiTenThamChieu does that after
        // carrying the renames over.
        m_mang = mang(f.DsNenDat2, f.DsNenDat, {});
        break;
    case LoaiDanhSach::XuyenTinh:
        m_mang = mang(f.DsXuyenTinh2, f.DsXuyenTinh, {});
        break;
    case LoaiDanhSach::XuyenTC:
        m_mang = mang(f.DsXuyenTC2, f.DsXuyenTC, {});
        break;
    }
}

DanhSachMong::~DanhSachMong() {
    // A list closed without OK or Cancel (its window destroyed) leaves the model as it was.
    if (m_moRa) huy();
}

std::string DanhSachMong::tieuDe() const {
    return m_cheDo == CheDoDanhSach::Gan && m_moTa->tieuDeGan ? m_moTa->tieuDeGan : m_moTa->tieuDe;
}

void DanhSachMong::moDau() {
    m_mang->moDau();
    m_moRa = true;
    m_chiSoChon.reset();
    napDanhSach();
    int line = 0;
    if (m_moTa->loai == LoaiDanhSach::MongDon) {
        // The remembered line may come from a longer list: 4 with only 3 lines present falls back
        // to 0.
        line = m_nho.IndexMongDon;
        if (line < 0 || line >= static_cast<int>(m_dong.size())) line = 0;
    }
    chon(m_dong.empty() ? -1 : line);
}

// Rebuilds two parallel arrays: m_dong with the shown names and m_chiSo with the entry behind each
// line. For footing A, cap B and footing C, the isolated-footing list gets lines A, C and indices
// 0, 2. Needed after every change of the working copy, followed by chon() to renew the selection.
void DanhSachMong::napDanhSach() {
    m_dong.clear();
    m_chiSo.clear();
    for (std::size_t i = 0; i < m_mang->size(); ++i) {
        if (!m_mang->hien(i)) continue;
        m_dong.push_back(m_mang->ten(i));
        m_chiSo.push_back(static_cast<int>(i));
    }
}

int DanhSachMong::timMuc(int line) const {
    if (line < 0 || line >= static_cast<int>(m_dong.size())) return -1;
    if (m_moTa->cachTim == CachTim::TheoDong) return m_chiSo[static_cast<std::size_t>(line)];
    const std::string& text = m_dong[static_cast<std::size_t>(line)];
    int found = -1;
    for (int i : m_chiSo) {
        const std::string& ten = m_mang->ten(static_cast<std::size_t>(i));
        switch (m_moTa->cachTim) {
        case CachTim::TheoDong: break;
        case CachTim::ChinhXacCuoi:
            if (ten == text) found = i;
            break;
        case CachTim::GiongDau:
            if (TenGiongNhau(ten, text)) return i;
            break;
        case CachTim::GiongCuoi:
            if (TenGiongNhau(ten, text)) found = i;
            break;
        }
    }
    return found;
}

// Sets the line and its entry together so that they stay in step; a line out of range clears both.
void DanhSachMong::chon(int line) {
    if (line < 0 || line >= static_cast<int>(m_dong.size())) {
        m_dongChon = -1;
        m_mucHienTai = -1;
        return;
    }
    m_dongChon = line;
    m_mucHienTai = timMuc(line);
}

// Searches the references in the model, not the working copies, so unconfirmed edits do not count
// as use.
bool DanhSachMong::dangDungTen(const std::string& ten) const {
    switch (m_moTa->loai) {
    case LoaiDanhSach::MongDon:
    case LoaiDanhSach::MongCoc:
        for (const TMangMongDon_Coc& p : m_f.DsMangMongDon_Coc) {
            if (TenGiongNhau(p.KieuMong, ten)) return true;
        }
        return false;
    case LoaiDanhSach::Coc:
        for (const TMongDon_Coc& m : m_f.DsMongDon_Coc) {
            if (!m.KieuMongDon && TenGiongNhau(m.LoaiCoc, ten)) return true;
        }
        return false;
    case LoaiDanhSach::KieuThepDai:
        for (const TMongDon_Coc& m : m_f.DsMongDon_Coc) {
            if (!m.KieuMongDon && TenGiongNhau(m.KieuThepDai, ten)) return true;
        }
        return false;
    case LoaiDanhSach::MongBang: return false;
    case LoaiDanhSach::TietDienGiang:
        for (const TGraphLine& t : m_model.MangThanh) {
            if (TenGiongNhau(t.TD, ten)) return true;
        }
        return false;
    case LoaiDanhSach::NenDat:
        for (const TMangMongDon_Coc& p : m_f.DsMangMongDon_Coc) {
            if (TenGiongNhau(p.NenDatM, ten)) return true;
        }
        return false;
    case LoaiDanhSach::XuyenTinh:
        for (const TMangMongDon_Coc& p : m_f.DsMangMongDon_Coc) {
            if (TenGiongNhau(p.XuyenTinhM, ten)) return true;
        }
        return false;
    case LoaiDanhSach::XuyenTC:
        for (const TMangMongDon_Coc& p : m_f.DsMangMongDon_Coc) {
            if (TenGiongNhau(p.XuyenTCM, ten)) return true;
        }
        return false;
    }
    return false;
}

// Asks by the old name because references keep it while the list is open: a pile "C1" edited to
// "C2" is still in use when a cap names "C1". In lists that protect their sole line, that line
// counts as used. An invalid index gives false, so callers test for it themselves.
bool DanhSachMong::dangDung(int muc) const {
    if (muc < 0 || muc >= static_cast<int>(m_mang->size())) return false;
    if (m_moTa->baoVeDongDuyNhat && m_dong.size() == 1) return true;
    return dangDungTen(m_mang->tenCu(static_cast<std::size_t>(muc)));
}

bool DanhSachMong::xoaDuoc() const { return m_mucHienTai >= 0 && !dangDung(m_mucHienTai); }

BanGhi DanhSachMong::muc(int muc) const { return m_mang->lay(static_cast<std::size_t>(muc)); }

std::size_t DanhSachMong::soMuc() const { return m_mang->size(); }

void DanhSachMong::them(BanGhi banGhi) {
    const int truoc = m_dongChon;
    m_mang->them(std::move(banGhi));
    napDanhSach();
    const int n = static_cast<int>(m_dong.size());
    chon(m_moTa->chonDongMoiSauThem ? n - 1 : (truoc >= 0 ? truoc : 0));
}

void DanhSachMong::sua(BanGhi banGhi) {
    if (m_mucHienTai < 0) return;
    const int line = m_dongChon;
    m_mang->ghiDe(static_cast<std::size_t>(m_mucHienTai), std::move(banGhi));
    napDanhSach();
    // Overwriting moves no entry, so the line number still fits; choosing it again repeats the
    // lookup with the new name.
    chon(line);
}

bool DanhSachMong::xoa() {
    if (m_mucHienTai < 0 || dangDung(m_mucHienTai)) return false;
    const int line = m_dongChon;
    m_mang->xoa(static_cast<std::size_t>(m_mucHienTai));
    napDanhSach();
    const int n = static_cast<int>(m_dong.size());
    chon(line < n ? line : n - 1);
    return true;
}

// A false result leaves the list open with nothing committed. On success m_moRa is cleared, so the
// destructor does not cancel a confirmed list. A plain commit empties the working copy, so moDau
// must run before entries are read again.
bool DanhSachMong::dongY() {
    switch (m_moTa->dieuKien) {
    case DieuKienDongY::KhongCo: break;
    case DieuKienDongY::CoDongChon:
        if (m_dongChon < 0) return false;
        break;
    case DieuKienDongY::BanSaoKhongRong:
        if (m_mang->size() == 0) return false;
        break;
    case DieuKienDongY::ChonKhiGan:
        if (m_cheDo == CheDoDanhSach::Gan && m_dongChon < 0) {
            ThongBao("Bạn hãy chọn tiết diện giằng cần gán");
            return false;
        }
        break;
    }
    m_chiSoChon.reset();
    // This index counts entries of the working copy; a plain commit moves that array over whole,
    // so it fits the model's list as well.
    if (m_cheDo == CheDoDanhSach::Gan && m_mucHienTai >= 0) m_chiSoChon = m_mucHienTai;
    if (m_moTa->loai == LoaiDanhSach::MongDon) m_nho.IndexMongDon = m_dongChon > 0 ? m_dongChon : 0;
    m_mang->dongY();
    m_moRa = false;
    return true;
}

// Also drops the recorded choice, so that no entry is left to assign after cancelling.
void DanhSachMong::huy() {
    m_mang->huy();
    m_moRa = false;
    m_chiSoChon.reset();
}

// `boQua` is a line number, not an entry index; -1 leaves none out.
std::vector<std::string> DanhSachMong::tenKhac(int boQua) const {
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(m_dong.size()); ++i) {
        if (i != boQua) out.push_back(m_dong[static_cast<std::size_t>(i)]);
    }
    return out;
}

// Gives the names the lines do not show, such as the pile caps while isolated footings are listed;
// empty for lists that show every entry.
std::vector<std::string> DanhSachMong::tenAn() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m_mang->size(); ++i) {
        if (!m_mang->hien(i)) out.push_back(m_mang->ten(i));
    }
    return out;
}

} // namespace kp::foundation
