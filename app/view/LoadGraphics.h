#pragma once
// The load and result drawing the model views call: node and member loads of a load case, force diagrams
// and support reactions, and their erasers. The load and result graphics implement it and install it on the
// ModelViews; while none is installed the view object's calls of these operations draw nothing.
//
// `doHoa` is the view object whose state (HienThiSoDo2D/3D, HienThi, Cp, Bdnow, THT_BieuDo ...) decides what
// each view shows; `vd3D` and `vd2D` are the views to draw into (either may be null: that view is skipped).
// Load graphics lie on layers "1THT" (diagrams) and "1TEXT" (values), force graphics on "1NOILUC" and
// "1TEXTNOILUC".

#include <vector>

namespace kp {

class TDoHoa;
class ViewControl;

class LoadGraphics {
public:
    virtual ~LoadGraphics() = default;

    // Node loads of load case `ith` of the node at index IDNut (every shown node when -1), scaled by TLTT.
    virtual void DrawJointLoad(TDoHoa& doHoa, int ith, int IDNut, ViewControl* vd3D, ViewControl* vd2D, double TLTT,
                               bool Ve3D, bool ve2d, bool VeTai, bool VeTextTai) = 0;
    // The same for the nodes at the indices `nodes`, in that order: one call for the nodes of a plane, so that
    // what every node shares (the load scale of the case) is found once.
    virtual void DrawJointLoads(TDoHoa& doHoa, int ith, const std::vector<int>& nodes, ViewControl* vd3D,
                                ViewControl* vd2D, double TLTT, bool Ve3D, bool ve2d, bool VeTai, bool VeTextTai) {
        for (int n : nodes)
            DrawJointLoad(doHoa, ith, n, vd3D, vd2D, TLTT, Ve3D, ve2d, VeTai, VeTextTai);
    }
    // Member loads of load case `ith` of every member with loads, scaled by TLTT.
    virtual void DrawAllFrameLoad(TDoHoa& doHoa, int ith, bool VeAll, ViewControl* vd3D, ViewControl* vd2D,
                                  double TLTT, bool Ve3D, bool ve2d, bool VeTai) = 0;
    // Erases and redraws all loads of that case in the views that show loads; sets their captions.
    virtual void VeLaiToanBoTaiTrong(TDoHoa& doHoa, int truongHopTai) = 0;
    // Erases load diagrams (XoaBDTai) and load texts (XoaTextTai) in the views asked for that show loads.
    virtual void XoaToanBoTaiTrongNew(TDoHoa& doHoa, ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D,
                                      bool XoaBDTai, bool XoaTextTai) = 0;
    // Force diagrams of the case THT_BieuDo and component Bdnow (of all members when VeAll, else IDThanh).
    virtual void DrawFrameForce(TDoHoa& doHoa, bool VeAll, int IDThanh, ViewControl* vd3D, ViewControl* vd2D,
                                bool Ve3D, bool ve2d, bool VeNoiLuc, bool VeTextNL) = 0;
    // Support reactions of the case on show (of all nodes when VeAll, else IDJoint).
    virtual void DrawJointForce(TDoHoa& doHoa, bool VeAll, int IDJoint, ViewControl* vd3D, ViewControl* vd2D,
                                bool Ve3D, bool ve2d, bool VeNoiLuc, bool VeTextNL) = 0;
    // Erases force diagrams (XoaBDNoiLuc) and their texts (XoaTextNL) whatever the views show.
    virtual void XoaNoiLuc(TDoHoa& doHoa, ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D,
                           bool XoaBDNoiLuc, bool XoaTextNL) = 0;
};

} // namespace kp
