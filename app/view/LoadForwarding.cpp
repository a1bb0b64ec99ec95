// The load and result drawing of the view object, done by the installed load graphics; nothing is drawn
// while none is installed.

#include "app/view/LoadGraphics.h"
#include "app/view/TDoHoa.h"

namespace kp {

// m_load can be installed or cleared at any moment through setLoadGraphics, so each of these
// methods tests it at the call. The view object passes itself along because the graphics read the
// display state from it.
void TDoHoa::DrawJointLoad(int ith, int IDNut, ViewControl* vd3D, ViewControl* vd2D, double TLTT, bool Ve3D,
                           bool ve2d, bool VeTai, bool VeTextTai) {
    if (m_load) m_load->DrawJointLoad(*this, ith, IDNut, vd3D, vd2D, TLTT, Ve3D, ve2d, VeTai, VeTextTai);
}

void TDoHoa::DrawJointLoads(int ith, const std::vector<int>& nodes, ViewControl* vd3D, ViewControl* vd2D, double TLTT,
                            bool Ve3D, bool ve2d, bool VeTai, bool VeTextTai) {
    // An empty list stops here, so an implementation can count on at least one node. With nodes
    // {4, 7} the base class version calls DrawJointLoad for index 4, then for 7.
    if (m_load && !nodes.empty())
        m_load->DrawJointLoads(*this, ith, nodes, vd3D, vd2D, TLTT, Ve3D, ve2d, VeTai, VeTextTai);
}

void TDoHoa::DrawAllFrameLoad(int ith, bool VeAll, ViewControl* vd3D, ViewControl* vd2D, double TLTT, bool Ve3D,
                              bool ve2d, bool VeTai) {
    if (m_load) m_load->DrawAllFrameLoad(*this, ith, VeAll, vd3D, vd2D, TLTT, Ve3D, ve2d, VeTai);
}

void TDoHoa::VeLaiToanBoTaiTrong(int truongHopTai) {
    // No views are passed, only the load case: the implementation has to reach the views through
    // the object it is given.
    if (m_load) m_load->VeLaiToanBoTaiTrong(*this, truongHopTai);
}

void TDoHoa::XoaToanBoTaiTrongNew(ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D, bool XoaBDTai,
                                  bool XoaTextTai) {
    if (m_load) m_load->XoaToanBoTaiTrongNew(*this, vd3D, vd2D, Xoa3D, Xoa2D, XoaBDTai, XoaTextTai);
}

void TDoHoa::DrawFrameForce(bool VeAll, int IDThanh, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D, bool ve2d,
                            bool VeNoiLuc, bool VeTextNL) {
    if (m_load) m_load->DrawFrameForce(*this, VeAll, IDThanh, vd3D, vd2D, Ve3D, ve2d, VeNoiLuc, VeTextNL);
}

void TDoHoa::DrawJointForce(bool VeAll, int IDJoint, ViewControl* vd3D, ViewControl* vd2D, bool Ve3D, bool ve2d,
                            bool VeNoiLuc, bool VeTextNL) {
    if (m_load) m_load->DrawJointForce(*this, VeAll, IDJoint, vd3D, vd2D, Ve3D, ve2d, VeNoiLuc, VeTextNL);
}

void TDoHoa::XoaNoiLuc(ViewControl* vd3D, ViewControl* vd2D, bool Xoa3D, bool Xoa2D, bool XoaBDNoiLuc,
                       bool XoaTextNL) {
    // With no graphics installed this erases nothing, so force graphics still in the documents
    // stay there. Erase them before clearing the pointer.
    if (m_load) m_load->XoaNoiLuc(*this, vd3D, vd2D, Xoa3D, Xoa2D, XoaBDNoiLuc, XoaTextNL);
}

} // namespace kp
