#pragma once
// The enumerations and small records of the view object TDoHoa. Ordinals count from 0 in the order given;
// stored projects and the dialogs use them.

#include <string>

namespace kp {

// What the 2D view labels members and nodes with.
enum class eKieuHienThi { eNone, eTenThanh, eTietDien, eTenNut, eKieuCK, eTenck, eDTThep, eGiaTriTaiTrong, eTenNhom };
// What the 2D view labels slab panels with.
enum class eKieuHienThiTam { eNoneTam, eTenTam, eTietDienTam, eTaiTam };
// How slab panels are drawn.
enum class eKieuDoHoaTam { eHienThiTam, eCheDoFill, eCheDoTrongSuot };
// The mouse mode of the model views: normal, window zoom, selection, adding members, pan.
enum class eMouseAction { eMNone, eMZoomWin, eMSelFra, eMaddFra, eMZoomPan };
// What a model view shows: scheme, loads, internal forces, displacements, reactions.
enum class eTheHienSoDo { eSoDo, eTaiTrong, eNoiLuc, eChuyenVi, ePhanLuc };
// Grouping kind (beam, isolated-footing, pile-cap and strip-footing groups).
enum class eKieuNhomPT { eNhomDam, eNhomMongDon, eNhomMongCoc, eNhomMongBang };
// The kind of drawing on show in the detail-drawing window (eSoDoKC while the model views are in use).
enum class eCheDoBanVe { eSoDoKC, eMBKC, eThepSan, eMongDon_Coc, eMongBang, eMongBe, eBVDam, eBVCot };

// Extents in drawing units (millimetres). `Length` is kept for the record layout and never used.
struct Limittype {
    double Xmax = 0, Ymax = 0, Zmax = 0;
    double Xmin = 0, Ymin = 0, Zmin = 0;
    double Length = 0;
};

// The working plane: "XY" through the storey CposZ, "XZ" through the Y axis CposY, "YZ" through the X axis
// CposX. Indices are positions in the storey and axis arrays.
struct CurrentPlane {
    std::string Plane;
    int CposX = 0;
    int CposY = 0;
    int CposZ = 0;
};

// A point in drawing units.
struct PointStyle {
    double x = 0, y = 0, z = 0;
};

// A position in a model array and the element's name number.
struct TNhomD {
    int ViTri = 0;
    int Ten = 0;
};

} // namespace kp
