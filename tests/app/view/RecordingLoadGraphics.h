/*
 * Stands in for the load graphics and draws nothing: each override appends one line to a shared
 * list, made of the method's name and its flags. A test triggers the view object, then compares
 * the list or counts its entries by prefix.
 */
#pragma once
// Load graphics that record the calls the view object makes, for tests of what the views show.

#include "app/view/LoadGraphics.h"
#include "app/view/RecordingViewHost.h"

#include <string>
#include <vector>

namespace kp::test {

class RecordingLoadGraphics : public LoadGraphics {
public:
    // The load index and node number come before the flags; the two views and the double are not
    // recorded.
    void DrawJointLoad(TDoHoa&, int ith, int IDNut, ViewControl*, ViewControl*, double, bool Ve3D, bool ve2d,
                       bool VeTai, bool VeTextTai) override {
        calls.push_back("DrawJointLoad " + std::to_string(ith) + " " + std::to_string(IDNut) +
                        RecordingViewHost::call("", {Ve3D, ve2d, VeTai, VeTextTai}));
    }
    void DrawAllFrameLoad(TDoHoa&, int ith, bool VeAll, ViewControl*, ViewControl*, double, bool Ve3D, bool ve2d,
                          bool VeTai) override {
        calls.push_back("DrawAllFrameLoad " + std::to_string(ith) + RecordingViewHost::call("", {VeAll, Ve3D, ve2d, VeTai}));
    }
    // The integer argument is dropped, so a test sees only that the call was made.
    void VeLaiToanBoTaiTrong(TDoHoa&, int) override { calls.push_back("VeLaiToanBoTaiTrong"); }
    void XoaToanBoTaiTrongNew(TDoHoa&, ViewControl*, ViewControl*, bool Xoa3D, bool Xoa2D, bool XoaBDTai,
                              bool XoaTextTai) override {
        calls.push_back(RecordingViewHost::call("XoaToanBoTaiTrongNew", {Xoa3D, Xoa2D, XoaBDTai, XoaTextTai}));
    }
    // The flags are kept but the integer is not, so calls that differ only in it look alike.
    void DrawFrameForce(TDoHoa&, bool VeAll, int, ViewControl*, ViewControl*, bool Ve3D, bool ve2d, bool VeNoiLuc,
                        bool VeTextNL) override {
        calls.push_back(RecordingViewHost::call("DrawFrameForce", {VeAll, Ve3D, ve2d, VeNoiLuc, VeTextNL}));
    }
    void DrawJointForce(TDoHoa&, bool VeAll, int, ViewControl*, ViewControl*, bool Ve3D, bool ve2d, bool VeNoiLuc,
                        bool VeTextNL) override {
        calls.push_back(RecordingViewHost::call("DrawJointForce", {VeAll, Ve3D, ve2d, VeNoiLuc, VeTextNL}));
    }
    void XoaNoiLuc(TDoHoa&, ViewControl*, ViewControl*, bool Xoa3D, bool Xoa2D, bool XoaBDNoiLuc,
                   bool XoaTextNL) override {
        calls.push_back(RecordingViewHost::call("XoaNoiLuc", {Xoa3D, Xoa2D, XoaBDNoiLuc, XoaTextNL}));
    }
    // rfind from position 0 matches only at the start of an entry, so "DrawJoint" counts both
    // loads and forces, and an empty prefix counts every entry.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // In order of call; nothing here empties it, so a test clears it before the step it examines.
    std::vector<std::string> calls;
};

} // namespace kp::test
