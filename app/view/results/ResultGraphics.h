#pragma once
// The load and result graphics of the model views: node and member loads of a load case (LoadDrawing.cpp),
// internal-force diagrams (ForceDiagrams.cpp) and support reactions (Reactions.cpp), drawn into the 3D
// and 2D documents of the views the view object is bound to. The program installs one on its ModelViews;
// it also holds the result display state (KetQuaHienThi) that the result dialogs set.
//
// What the analysis left is read here: the member-force files "<project>.ff<i>" through the solver's
// block reader, and the table PhanLucNut of the working database. Files that no longer match the model
// are refused with a message; nothing is drawn from them.

#include "app/view/LoadGraphics.h"
#include "app/view/results/ResultDisplay.h"

#include "analysis/solver/ResultFilesBlockRecords.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kp {

class TDoHoa;
struct Model;
class NameIndex;

// One reaction row of PhanLucNut.
struct TPLNut {
    int TenNut = 0;
    double Fx = 0, Fy = 0, Fz = 0, Mx = 0, My = 0, Mz = 0;
};

// The blocks of one member-force file: load-case blocks, or combination blocks (toHop).
struct TepNoiLuc {
    std::string ten;
    bool toHop = false;
    std::vector<solver::TNoiluc> khoi;
    std::vector<solver::KNoiLucth> khoiToHop;
    int soKhoi() const { return static_cast<int>(toHop ? khoiToHop.size() : khoi.size()); }
    int tenMe(int k) const { return toHop ? khoiToHop[static_cast<size_t>(k)].tenPtMe : khoi[static_cast<size_t>(k)].tenMe; }
    // Station distances of block k from its element's first end, metres, slot 0 unused.
    const std::vector<double>& viTri(int k) const {
        return toHop ? khoiToHop[static_cast<size_t>(k)].vtmc : khoi[static_cast<size_t>(k)].vitri;
    }
    int soMC(int k) const { return toHop ? khoiToHop[static_cast<size_t>(k)].Tong_mc : khoi[static_cast<size_t>(k)].smc; }
};

enum class KetQuaDocNoiLuc { Ok, KhongCoTep, LoiDoc, KhongKhop };

// The force files read last, kept while they are unchanged on disk (same size and modification time), so
// that switching the component or going back to a case does not read a file again.
class BoNhoTepNoiLuc {
public:
    // The blocks of file `ten`; null when it cannot be read (`loi` then says why).
    std::shared_ptr<const TepNoiLuc> doc(const std::string& ten, bool toHop, std::string& loi);

private:
    struct Muc {
        std::filesystem::file_time_type thoiGian;
        std::uintmax_t kichThuoc = 0;
        std::shared_ptr<const TepNoiLuc> tep;
    };
    std::map<std::string, Muc> m_muc;
};

// Reads the force file of case N (1-based; cases + 1 the combinations) of the project (through `boNho`
// when given) and checks it against the model: every parent number names a member position (tenMe - 1)
// and the joined elements of each member are as long as the member within 10 mm. On LoiDoc and KhongKhop
// the user has been told (the message names the file); KhongCoTep says nothing. `tep` is set on Ok only.
KetQuaDocNoiLuc docTepNoiLuc(const Model& m, double HSmm, const std::string& TepVesk, int N,
                             std::shared_ptr<const TepNoiLuc>& tep, BoNhoTepNoiLuc* boNho = nullptr);

// Positions along the member of every station of every block, drawing units: the stations of the
// elements of one member continue from the end of the element before. Indexed [block][station], slot 0
// unused.
std::vector<std::vector<double>> viTriDocThanh(const TepNoiLuc& tep);

// The rows of PhanLucNut whose case name equals `tenTai` without regard to letter case. False (after a
// message) when the database cannot be read.
bool DocPhanLucNut(const std::string& tepCSDL, const std::string& tenTai, std::vector<TPLNut>& rows);
// Resizes `ds` to the load cases of the model and writes the largest absolute reactions of every case
// that has rows (case names matched without regard to letter case). False (after a message) on failure;
// the records then keep what they held.
bool CapNhatMaxPhanLuc(const std::string& tepCSDL, const Model& m, std::vector<KGTmaxPhanLuc>& ds);

// The component names of the diagrams, by Bdnow.
const char* tenNoiLuc(int Bdnow);
// The component and its unit as the view titles name them, by Bdnow: "N (T)", "Q2 (T)", "Q3 (T)",
// "T (T.m)", "M2 (T.m)", "M3 (T.m)". The analysis works in tonnes-force and metres whatever the project's
// units, so the values of the diagrams and reactions are in T and T.m.
std::string tenNoiLucDonVi(int Bdnow);
// The same for the support reactions: "Phản lực (T, T.m)".
std::string tenPhanLucDonVi();

class ResultGraphics : public LoadGraphics {
public:
    KetQuaHienThi& ketQua() { return m_kq; }
    const KetQuaHienThi& ketQua() const { return m_kq; }

    void DrawJointLoad(TDoHoa& doHoa, int ith, int IDNut, ViewControl* vd3D, ViewControl* vd2D, double TLTT,
                       bool Ve3D, bool ve2d, bool VeTai, bool VeTextTai) override;
    void DrawJointLoads(TDoHoa& doHoa, int ith, const std::vector<int>& nodes, ViewControl* vd3D, ViewControl* vd2D,
                        double TLTT, bool Ve3D, bool ve2d, bool VeTai, bool VeTextTai) override;
    void DrawAllFrameLoad(TDoHoa& doHoa, int ith, bool VeAll, ViewControl* vd3D, ViewControl* vd2D, double TLTT,
                          bool Ve3D, bool ve2d, bool VeTai) override;
    void VeLaiToanBoTaiTrong(TDoHoa& doHoa, int truongHopTai) override;
    void XoaToanBoTaiTrongNew(TDoHoa& doHoa, ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D,
                              bool XoaBDTai, bool XoaTextTai) override;
    void DrawFrameForce(TDoHoa& doHoa, bool VeAll, int IDThanh, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D,
                        bool ve2d, bool VeNoiLuc, bool VeTextNL) override;
    void DrawJointForce(TDoHoa& doHoa, bool VeAll, int IDJoint, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D,
                        bool ve2d, bool VeNoiLuc, bool VeTextNL) override;
    void XoaNoiLuc(TDoHoa& doHoa, ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D, bool XoaBDNoiLuc,
                   bool XoaTextNL) override;

    // True when node IDJoint (index) lies in the view object's working plane within 1 / HSmm.
    static bool KiemTraNutThuoc2D(TDoHoa& doHoa, int IDJoint);

private:
    KetQuaHienThi m_kq;
    BoNhoTepNoiLuc m_boNho;
};

} // namespace kp
