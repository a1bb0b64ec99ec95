/*
 * Links the column steel entry to the model and to its drawing. One routine turns the selected
 * vertical members into a list of group names and marks those groups for display. The other goes
 * the opposite way, parsing the area texts of the drawing and writing edited values into the
 * storey sections of the stack.
 */
#include "app/reinforcement/NhapThepCotDuLieu.h"

#include "platform/cad/model/SelectionSet.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ChuoiSo.h"

namespace kp {

std::vector<std::string> nhomCotDuocChon(const Model& model, std::vector<TNhomCot>& DsNhomCot) {
    for (TNhomCot& n : DsNhomCot) n.HienThi = false;
    std::vector<std::string> ten;
    for (const TGraphLine& t : model.MangThanh) {
        if (t.Parallel != 3 || !t.select || t.TenNhomCot.empty()) continue;
        bool co = false;
        for (const std::string& s : ten) co = co || TenGiongNhau(s, t.TenNhomCot);
        if (!co) ten.push_back(t.TenNhomCot);
    }
    for (const std::string& s : ten) {
        for (TNhomCot& n : DsNhomCot) {
            if (TenGiongNhau(n.Ten, s)) {
                n.HienThi = true;
                break;
            }
        }
    }
    return ten;
}

int docLaiDienTichThep(const cad::Document& doc, KCOT& cot) {
    cad::SelectionFilter loc;
    loc.kinds = {"VDTEXT"};
    loc.layers = {"Steel"};
    int doi = 0;
    for (cad::Handle h : doc.select(loc)) {
        const cad::Entity* e = doc.find(h);
        const cad::XDataItem* canh = e ? e->xdata.find("STT canh") : nullptr;
        const cad::XDataItem* tang = e ? e->xdata.find("STT tang DH") : nullptr;
        const auto* chu = e ? e->as<cad::TextData>() : nullptr;
        if (!canh || !tang || !chu) continue;
        const int f = canh->asInt();
        const int g = tang->asInt();
        // Storeys count from 1 in MCthep, faces from 0 to 3 in DTThepMax.
        if (f < 0 || f > 3 || g < 1 || g > oneBasedCount(cot.MCthep)) continue;
        double v = 0;
        if (!parseNumber(chu->text, v)) continue;
        KmcThepCot& m = cot.MCthep[static_cast<size_t>(g)];
        auto& A = m.DTThepMax;
        // The view writes a face area for rectangular sections laid out by faces, the sum elsewhere.
        const bool theoCanh = m.kbt == 1 && m.bmc > 0 && m.hmc > 0;
        // Happens before the text is compared, so a section with kbt 0 turns into 2 even when its
        // text is unedited and not counted.
        if (m.kbt == 0) m.kbt = 2;
        if (theoCanh) {
            // Comparing strings rather than numbers keeps the stored area exact when the text was
            // not touched. An edited 12 stores 1200 on this face; as a total it would store 300 on
            // each of the four.
            if (chu->text == formatNumber(A[static_cast<size_t>(f)] / 100)) continue;
            A[static_cast<size_t>(f)] = v * 100;
        } else {
            if (chu->text == formatNumber((A[0] + A[1] + A[2] + A[3]) / 100)) continue;
            A.fill(v * 100 / 4);
        }
        ++doi;
    }
    return doi;
}

} // namespace kp
