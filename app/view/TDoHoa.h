#pragma once
// The model view object: the display state of the two model views (what they show, how slabs and labels
// look, the mouse mode, the working plane, the grid extents) and the drawing operations of the views. The
// program makes a fresh one for every project opened, created or imported (ModelViews::KhoiTaoDoHoa).
//
// The object keeps no model data: it reads and changes the project's model in place. `HS` is the project's
// HeSoChuyenDoi (one copy); text heights come from CongTrinh.CaoChu. It draws into the 2D and 3D views it is
// bound to, which outlive it. The operations are implemented one source file per concern:
//   TDoHoa.cpp            construction, check marks, name lookups, grid extents
//   Layers.cpp            layers, styles, locking, erasing
//   Primitives.cpp        lines, circles, texts, dimensions
//   ZoomModes.cpp         zoom and mouse modes
//   View3D.cpp            the 3D view and the working plane
//   AxisGrid.cpp          the axis grid
//   Supports.cpp          support symbols
//   MembersNodes.cpp      members, nodes and the lookups by name number
//   SelectionCounts.cpp   selection counts and the command state
//   LoadForwarding.cpp    the load and result drawing, forwarded to the installed LoadGraphics
//   PlaneView.cpp         the 2D view of the working plane and its captions
//   ViewState.cpp         what each view shows over the scheme
//   PlanColumns.cpp       column sections on storey plans
//   SlabFootingLabels.cpp load values, slab labels and footing labels of the 2D view
//   Foundations.cpp       footing outlines and the soil-profile drawing
//   Labels2D.cpp          the label modes of the 2D view
//   SteelLabels.cpp       required steel areas from the design results
//   Shells.cpp            slab panels: assigning, drawing, showing and hiding
//   GridFromNodes.cpp     the axis grid from the node coordinates, main axes and their names
//   Selection.cpp         selecting and clearing by property, name, direction and kind
//   AddMembers.cpp        adding members drawn in a view; direction classes and new-member defaults
//   DeleteMerge.cpp       deleting members and slabs, merging collinear members
//   SlabsFromMembers.cpp  slab panels from the member lines of the storeys

#include "app/view/TDoHoaTypes.h"

#include "platform/cad/model/Entity.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {
class Document;
}

namespace kp {

struct KDiem;
struct ProjectTables;
struct HeSoChuyenDoi;
class ViewHost;
class ViewControl;
class LoadGraphics;
class Naming;
class NameIndex;

// Result of the view builders: 0 done, 888888 a step failed (what was drawn so far stays).
inline constexpr int kViewOk = 0;
inline constexpr int kViewFailed = 888888;

// Beam steel areas are labelled at three sections instead of the single values (a display option of the
// program's run, kept beside the view object).
inline bool HienThi3MCThepDam = false;

class TDoHoa {
public:
    // Create: binds the views and sets the display defaults. `ManHinhHoatDong` is the program's "view that
    // last took mouse input" (0 none, 1 the 3D view, 2 the 2D view), shared with the windows; `load` may be
    // null (the load and result calls then draw nothing). Everything referenced must outlive the object.
    TDoHoa(ProjectTables& project, ViewHost& host, ViewControl& vd2D, ViewControl& vd3D, int& ManHinhHoatDong,
           LoadGraphics* load = nullptr);
    TDoHoa(const TDoHoa&) = delete;
    TDoHoa& operator=(const TDoHoa&) = delete;

    // --- fields, in their declared order
    Limittype Limit;                  // extents of the axis grid, drawing units
    CurrentPlane Cp;                  // the working plane
    HeSoChuyenDoi& HS;                // unit factors: the project's
    // HienThi (label mode of the 2D view) is the project's ProjInforsBeside::HienThi: see HienThi() below.
    eKieuHienThiTam HienThiTam = eKieuHienThiTam::eNoneTam;
    eKieuDoHoaTam CheDoDoHoaTam = eKieuDoHoaTam::eCheDoFill;
    eKieuNhomPT KieuNhomPT = eKieuNhomPT::eNhomDam;
    eCheDoBanVe CheDoVe = eCheDoBanVe::eSoDoKC;
    bool HienThiDoHoaSan = true;
    bool ToMauSan = true;
    bool HienThiCotTrenMBKC = true;
    eMouseAction Mouse_Act = eMouseAction::eMNone;
    eTheHienSoDo HienThiSoDo2D = eTheHienSoDo::eTaiTrong;
    eTheHienSoDo HienThiSoDo3D = eTheHienSoDo::eTaiTrong;
    bool DichChuyenCaTrucChinhPhu = false;
    int HiXgrid = 0; // index of the last X axis (0 when none)
    int HiYgrid = 0;
    int HiZgrid = 0;
    int LowXGrid = 0;
    int LowYGrid = 0;
    int LowZGrid = 0;
    int Khoangcach = 0;
    bool Chon = true;                 // selection by property adds (true) or removes (false)
    bool DaReadySel = false;          // the documents are set up; mouse modes apply only after that
    cad::Handle CyanRect = cad::kNoHandle; // the working-plane rectangle in the 3D view
    std::string ActiveCommand;
    int Lastcommand = 0;
    int Order = 0;
    bool Viewtruckientruc = false;
    bool ViewKyHieukientruc = true;   // bubbles, labels and dimension chains are drawn
    bool ViewThepMax = false;
    bool Dangthihanhlenh = false;
    int Chonphantu = 0;               // 0 members, 1 nodes, 6 slab panels, 8 footings, 10 beams, 12 columns
    bool ChonTheoTenThanhBol = false;
    bool Bochon = false;
    int Sophantuchon = 0;
    double zmai = 0;
    bool HienThiThepDam = false;
    bool HienThiThepCot = false;
    bool HienThiThepCot2Phuong = false;
    bool ExitGetPoint = false;
    int Bdnow = 5;                    // force component drawn: 0 N, 1 Q2, 2 Q3, 3 T, 4 M2, 5 M3
    int THT_BieuDo = 0;               // load case whose forces or reactions are drawn
    bool HienThiNL = false;
    bool ShowNutAo = false;
    bool DiemDau = false;
    bool DiemCuoi = false;
    bool DaPhanRa = false;
    bool DaMeshThanh = false;

    // The selection summary of CountSelectedFrames, read by the main window's lock command.
    bool DamDuocChon = false;
    bool CotDuocChon = false;
    bool NutMongDuocChon = false;
    bool GiangDuocChon = false;

    // --- bindings
    ProjectTables& project() { return m_project; }
    ViewHost& host() { return m_host; }
    ViewControl& Vdraw2D() { return m_vd2D; }
    ViewControl& Vdraw3D() { return m_vd3D; }
    int& ManHinhHoatDong() { return m_manHinh; }
    LoadGraphics* loadGraphics() const { return m_load; }
    void setLoadGraphics(LoadGraphics* load) { m_load = load; }

    // The label mode, kept in the project (the writer stores it).
    eKieuHienThi HienThi() const;
    void setHienThi(eKieuHienThi mode);

    // --- the view object's own operations
    void TrangThaiChonPhanTu();
    int LayIDTietDien(std::string_view TenTietDien) const;
    int LayIDThietKe(std::string_view TenKieuTK) const;
    int LayLoaiTD(std::string_view TenTietDien) const;
    void LayChieuRongChieuCao(std::string_view TenTietDien, double& ChieuRong, double& ChieuCao) const;
    std::string LayTenThanhInteger(std::string_view Tenthanh) const;
    void LimitKhongGian();

    // --- layers, styles, locking
    int InitGraPhic();
    // Adds the named layers with their locks and colours to any document; nothing when the three lists
    // differ in length or are empty.
    static void KhoiTaoLayer(cad::Document& VdrawVe, const std::vector<std::string>& TenLayer,
                             const std::vector<bool>& LockLayer, const std::vector<int>& LayerColor);
    // The block "GachCheo" of any document, the cross mark that ends dimension lines, drawn on layer "Dim"
    // with pen colour `pen` (made again when it exists). Leaves the colour by block and "Dim" active.
    static void KhoiTaoBlockGachCheo(cad::Document& d, int pen);
    // Dimension style "Dim" of any document for the text height CaoChu (drawing units).
    static void KhoiTaoDimStyle(cad::Document& vd, double CaoChu);
    void LockCacLayer();
    void EraseAll();
    void EraseEntities();
    void EraseTrucKT3D();

    // --- drawing primitives (drawing units; each adds to the view's active layer and repaints it)
    // Lists of unequal length: the 2D form adds nothing (null), the 3D form a polyline without vertices.
    cad::Entity* P_Lines(ViewControl& objVdraw, const std::vector<double>& x, const std::vector<double>& y);
    cad::Entity& P_Lines(ViewControl& objVdraw, const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<double>& z);
    cad::Entity& Lines(ViewControl& objVdraw, PointStyle p1, PointStyle p2);
    cad::Entity& Lines(ViewControl& objVdraw, double Xd, double Yd, double Xc, double Yc);
    cad::Entity& Lines(ViewControl& objVdraw, double Xd, double Yd, double Zd, double Xc, double Yc, double Zc);
    cad::Entity& Circle(ViewControl& objVdraw, double Xt, double Yt, double BanKinh);
    cad::Entity& Circle(ViewControl& objVdraw, double Xt, double Yt, double Zt, double BanKinh);
    cad::Entity& AddText(ViewControl& objVdraw, const std::string& StrInput, double x, double y, double TextHeight);
    cad::Entity& AddText(ViewControl& objVdraw, const std::string& StrInput, double x, double y, double z,
                         double TextHeight);
    // Aligned dimensions on any document (the foundation dialogs' own views call these too).
    static cad::Entity& AddDimAligned(cad::Document& objVdraw, double Xd, double Yd, double Xc, double Yc, double Xg,
                                      double Yg);
    static cad::Entity& AddDimAligned(cad::Document& objVdraw, double Xd, double Yd, double Zd, double Xc, double Yc,
                                      double Zc, double Xg, double Yg, double Zg);
    static double TinhGocXoay(double Xd, double Yd, double Xc, double Yc);

    // --- zoom and mouse modes
    void ZoomExtent();
    void ZoomIn();
    void ZoomIn3D();
    void ZoomOut();
    void ZoomOut3D();
    void ZoomWindows3D();
    void Orbit();
    void VD_MouseAct();

    // --- the 3D view and the working plane
    int Create3DView();
    void ShowGreenRectangle(const CurrentPlane& cp);
    void MoveUpGreenRectangle();
    void MoveDownGreenRectangle();
    void ShowXYLpane();
    void ShowXZLpane();
    void ShowYZLpane();

    // --- the axis grid, drawn into `vd` within GioiHanVe: the 3D grid when VeTren3d, else the plane view of Cp
    void VeTrucKienTruc(ViewControl& vd, const Limittype& GioiHanVe, bool VeTren3d);

    // --- support symbols
    void VeToanBoLienKetCung();
    void XoaToanBoLienKetCung(ViewControl& vd);
    void VeLienKetCung(int IDNut, const std::string& KieuLienKet);
    void VeGoi(double z);

    // --- members and nodes (indices into the model arrays)
    void DrawOneFrame(ViewControl& vd, int IDFrame, bool ve2d);
    // `nut`, when given, finds the end nodes by name (a caller drawing many members builds it once).
    void DrawOneFrameVungChon(ViewControl& vd, int IDFrame, const NameIndex* nut = nullptr);
    void DrawAllFrame(ViewControl& vd);
    // vd: 0 the 3D view, 1 the 2D view.
    void DrawOneJoint(int vd, int IDJoint);
    void DrawAllJoint(int vd);
    void VeDiem(ViewControl& vd, double z);
    int LayTTNut(int TenNut) const;
    int LayTTThanh(int Tenthanh) const;
    int LayTTTam(int Tentam) const;
    int LayTTMong(int TenMong) const;
    int LayTTTietDien(std::string_view TenTD) const;

    // --- the axis grid from the node coordinates (GridFromNodes.cpp); PoiID: a node position, or -1 all nodes
    void TinhLaiHeLuoi(int PoiID);
    // As TinhLaiHeLuoi with main new entries; for all nodes every storey is then renamed "Base", "Tầng 1" ...
    void TuSinhHeLuoiQZD(int PoiID);
    // Main axes by the axis mode, names by the host's naming settings, then the extents; kViewFailed (with
    // the warning and both documents erased) when no main axis or storey gives an extent, or when HSmm is 0.
    int NapToaDoluoi(int TrucKTTheoGridline, bool DanhLaiTenTruc);

    // --- selection (Selection.cpp); element kinds by Chonphantu, adding or removing by Chon
    void SelectFramebyThietKe(const std::string& TenTKS);
    void SelectFramesBySection(const std::string& TietdienS);
    void SelectShellsByStyle(int KieuSanChon);
    void SelectShellsBySection(const std::string& TietdienS);
    void Chontheotennut(const std::string& TenNut);
    void Chontheotenthanh(const std::string& Tenthanh);
    void BoChontheotenthanh(int Tenthanhint);
    void VDDeSelect(int Order);
    // One row of the inclined-member dialog: the member's name number in decimal and its tick ("Y").
    struct DongThanhXien {
        std::string ColID;
        std::string ColChon;
    };
    void ChonThanhXienIn3DView(const std::vector<DongThanhXien>& Rows);
    void ChonToanBo();
    void Huychon(bool All);
    void HuychonPhanTu(ViewControl& vd);
    void HuyChonNut(ViewControl& vd);

    // --- adding members (AddMembers.cpp). The line's ends are in drawing units: the view's plane coordinates
    // when ve2d (drawn in the 2D view), model axes times HSmm when drawn in the 3D view.
    void AddFra(const cad::Point3& Dau, const cad::Point3& Cuoi, bool ve2d, bool Ve3D);
    void GanParallelVaTinhTrungDiem(int IDThanh, bool CoGanTDvaMC, bool Thanh_San);
    // The automatic naming run after members are added or merged (not owned; null: names are kept).
    Naming* naming() const { return m_naming; }
    void setNaming(Naming* naming) { m_naming = naming; }

    // --- deleting and merging (DeleteMerge.cpp)
    void XoaPTThanhChon(bool XoaNut3D);
    void XoaPTTamChon();
    bool GopPT();

    // --- slab panels from member lines (SlabsFromMembers.cpp)
    bool PhanRaVaMeshShell(bool PhanRaNut);
    // PhanRaVaMeshShell for every storey in turn (Cp.CposZ set to each), with the storeys' members and nodes
    // found once; `sauTang(k, ok)` is called after storey k with PhanRaVaMeshShell's result. Cp.CposZ is left
    // at the last storey.
    void PhanRaVaMeshShellTungTang(const std::function<void(int, bool)>& sauTang);
    bool PhanRaVaMeshShellNew(int IDtang);
    bool PhanRaVaMeshShellVelaitoanboshell();

    // --- selection counts and command state
    void CountSelectedFrames();
    void TinhTongPhanTu();

    // --- load and result drawing (the installed LoadGraphics; nothing while none is installed)
    void DrawJointLoad(int ith, int IDNut, ViewControl* vd3D, ViewControl* vd2D, double TLTT, bool Ve3D, bool ve2d,
                       bool VeTai, bool VeTextTai);
    void DrawJointLoads(int ith, const std::vector<int>& nodes, ViewControl* vd3D, ViewControl* vd2D, double TLTT,
                        bool Ve3D, bool ve2d, bool VeTai, bool VeTextTai);
    void DrawAllFrameLoad(int ith, bool VeAll, ViewControl* vd3D, ViewControl* vd2D, double TLTT, bool Ve3D,
                          bool ve2d, bool VeTai);
    void VeLaiToanBoTaiTrong(int truongHopTai);
    void XoaToanBoTaiTrongNew(ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D, bool XoaBDTai,
                              bool XoaTextTai);
    void DrawFrameForce(bool VeAll, int IDThanh, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D, bool ve2d,
                        bool VeNoiLuc, bool VeTextNL);
    void DrawJointForce(bool VeAll, int IDJoint, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D, bool ve2d,
                        bool VeNoiLuc, bool VeTextNL);
    void XoaNoiLuc(ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D, bool XoaBDNoiLuc, bool XoaTextNL);

    // --- the 2D view of the working plane (PlaneView.cpp)
    // Rebuilds the 2D view of plane cp; ZoomAll also turns it to the top and zooms to the drawing. TextHeight
    // is not used: texts take the project's CaoChu. Returns kViewOk, or kViewFailed keeping what was drawn.
    int Create2Dview(bool ZoomAll, const CurrentPlane& cp, double TextHeight);
    // Erases the labels of the 2D view; with XoaTrucKienTruc2d also the axis grid with its dimensions.
    void EraseTextTsHienThi2D(bool XoaTrucKienTruc2d);
    // Every text of the 2D view but the axis labels gets the height CaoChu x HSmm.
    void TangGiamChieuCaoText(double CaoChu);
    void ShowUCSIcon() {}
    // The window captions for the current plane and state.
    std::string TieuDe2D() const;
    std::string TieuDe3D() const;
    // The label text height in drawing units. A project without one gets 187.5 mm in its own length unit.
    double ChieuCaoChu();

    // --- what a view shows (ViewState.cpp)
    void ThayDoiTrangThaiSoDo(ViewControl& Vdraw3D, ViewControl& Vdraw2D, eTheHienSoDo TrangThaiMoi, bool ManHinh2D,
                              bool ManHinh3d);

    // --- column sections on plans (PlanColumns.cpp)
    void VeCot(const CurrentPlane& cp);
    // Positions in MangThanh of the columns shown on the plan of storey CposZ, in the order they are drawn.
    std::vector<int> CotTrenMatBang(int CposZ) const;

    // --- load values, slab and footing labels (SlabFootingLabels.cpp)
    void HienThiGiaTriTaiTrong();
    int HienThiThongSoSan(const CurrentPlane& cp);
    void VeLaiTenMong();

    // --- footings and soil (Foundations.cpp)
    void VeMinhHoaMong();
    void VeMoTaLopDat(ViewControl& VdrawVe, int SoHieu, const std::string& TenLop, double CaoDo, double BeDay,
                      bool DatRoi, const std::string& DoChat, double DungTrong, double GocMaSat, double MoDulDH,
                      double LucDinh, const std::string& DonViDai);
    static void KhoiTaoBlockHacthLopDat(ViewControl& VdrawVe);

    // --- label modes of the 2D view (Labels2D.cpp); the steel mode in SteelLabels.cpp
    int ThayDoiHienThi2D(const CurrentPlane& cp, bool VeLaiTrucKT);
    // The 2D steel labels follow the verdict on the design results: when the warning they would carry now
    // (canhBaoNhanThep) is not the one they carry, they are drawn again. Called after every command; does
    // nothing unless the view shows the steel. Gives that warning (empty when the labels carry none).
    std::string theoKetLuanKetQua();
    // The warning the steel labels carry while the results of a kind they show are stale (that of the beams
    // first); empty when they are current, missing or no steel is shown.
    std::string canhBaoNhanThep() const;

    // --- slab panels (Shells.cpp). CheDoThem: 1 by point Diem1, 2 by window Diem1-Diem2, 3 all.
    void AddShell(ViewControl& Vdraw2D, ViewControl& Vdraw3D, const KDiem& Diem1, const KDiem& Diem2, bool ve2d,
                  bool Ve3D, int CheDoThem, int KieuSan, const std::string& TietDien);
    void DrawShell(ViewControl& Vdraw2D, ViewControl& Vdraw3D, bool ve2d, bool Ve3D);
    void ShowHideShell(bool ShowHideSan, ViewControl& Vdraw2D, ViewControl& Vdraw3D);

private:
    // Steel-area labels of the plane (SteelLabels.cpp); called by ThayDoiHienThi2D.
    void VeNhanThep(const CurrentPlane& cp, const std::vector<int>& dsThanh, double TH);

    // The warning the steel labels of the 2D view were drawn with (empty: none).
    std::string m_canhBaoThepDaVe;
    ProjectTables& m_project;
    ViewHost& m_host;
    ViewControl& m_vd2D;
    ViewControl& m_vd3D;
    int& m_manHinh;
    LoadGraphics* m_load = nullptr;
    Naming* m_naming = nullptr;
};

} // namespace kp
