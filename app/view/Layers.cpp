// The two model documents: layers, text styles, the cross-mark block, pick locks and erasing.

#include "app/project/io/ProjectTables.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"

#include <exception>

namespace kp {

namespace {

enum class Doc { D3, D2 };

// One row of the table below. makeLayer applies every field except `doc`, which InitGraPhic uses
// to choose the document.
struct LayerRow {
    Doc doc;
    const char* name;
    int color;
    bool locked;
    int lineType; // -1: not set
};

// The layers of the model documents, in the order they are made. The slab labels ("TenTam") take the
// foreground colour: they are read over the black background and over the grey of filled slabs. Every layer
// that carries texts has a colour that reads on the black background: the representatives' group names are
// a light blue (140), not the dark blue 5 the node and column outlines keep.
constexpr LayerRow kLayers[] = {
    {Doc::D3, "Thanh", 1, false, -1},       {Doc::D3, "FramesV", 1, false, -1},
    {Doc::D3, "An", 2, false, -1},          {Doc::D3, "Nut", 5, true, -1},
    {Doc::D3, "Boundary", 4, true, -1},     {Doc::D3, "LKCung", 4, true, -1},
    {Doc::D3, "1THT", 2, true, 0},          {Doc::D3, "1NOILUC", 2, true, 0},
    {Doc::D3, "1TEXTNOILUC", 2, true, 0},   {Doc::D3, "Tam", 9, true, -1},
    {Doc::D2, "TenTam", 7, true, -1},       {Doc::D2, "An", 2, false, -1},
    {Doc::D2, "Nut", 5, false, -1},         {Doc::D2, "TenNut", 2, true, -1},
    {Doc::D2, "Cot", 5, false, -1},         {Doc::D2, "aMong", 2, true, -1},
    {Doc::D2, "aCheoMong", 3, true, -1},    {Doc::D2, "aTextTenMong", 3, true, -1},
    {Doc::D2, "aTextTenNhom", 6, true, -1}, {Doc::D2, "aTextNhomDD", 140, true, -1},
    {Doc::D2, "aTextKieuMong", 2, true, -1}, {Doc::D2, "aTextNenDat", 7, true, -1},
    {Doc::D2, "Goi", 2, true, -1},          {Doc::D2, "LKCung", 4, true, -1},
    {Doc::D2, "Truc_kien_truc", 8, true, -1}, {Doc::D3, "Truc_kien_truc", 8, true, -1},
    {Doc::D3, "TextKT", 4, true, -1},       {Doc::D2, "TextKT", 4, true, -1},
    {Doc::D2, "Thanh", 1, false, -1},       {Doc::D2, "TenNhomDam", 6, true, -1},
    {Doc::D2, "TenNhomDamDD", 140, true, -1}, {Doc::D2, "Tenthanh", 2, true, -1},
    {Doc::D2, "ThepDam", 2, true, -1},      {Doc::D2, "ThepCot", 2, true, -1},
    {Doc::D2, "Thep", 1, true, -1},         {Doc::D2, "Dimension", 8, true, -1},
    {Doc::D3, "Dimension", 8, true, -1},    {Doc::D2, "Hatch", 7, true, -1},
    {Doc::D2, "Tam", 9, true, -1},          {Doc::D2, "1THT", 2, true, 0},
    {Doc::D2, "1TEXT", 21, true, 0},        {Doc::D2, "1NOILUC", 2, true, 0},
    {Doc::D2, "1TEXTNOILUC", 2, true, 0},   {Doc::D2, "Bao", 3, true, 0},
    {Doc::D2, "Hidden", 9, true, 103},      {Doc::D2, "Axis", 8, true, 100},
    {Doc::D2, "Text", 4, true, 0},          {Doc::D2, "Temp", 3, true, -1},
    {Doc::D3, "Temp", 3, true, -1},
};
// InitGraPhic walks the table by fixed indexes (0 to 10, 11 to 46, then 47 and 48), so a new row
// must come with new bounds there. The count alone does not catch a reordering, which would shift
// the rows those indexes mean.
static_assert(std::size(kLayers) == 49);

// A line type of 0 is applied like any other; only a negative one leaves what addLayer gave.
void makeLayer(cad::Document& d, const LayerRow& r) {
    cad::Layer& l = d.addLayer(r.name);
    l.color = r.color;
    if (r.lineType >= 0) l.lineType = r.lineType;
    l.locked = r.locked;
}

// Works through the document's selection set named "FILTER1", so other code using that name in the
// same document shares the set. An empty result skips the erase.
void eraseFiltered(cad::Document& d, cad::SelectionFilter filter) {
    cad::SelectionSet& set = d.selectionSet("FILTER1");
    d.fill(set, filter);
    if (set.count() > 0) d.eraseEntities(set);
}

} // namespace

// Sets the starting mode and plane, then builds layers, text styles and cross-mark blocks in both
// documents. An exception returns kViewFailed and leaves whatever was already made.
int TDoHoa::InitGraPhic() {
    try {
        setHienThi(eKieuHienThi::eTenThanh);
        HienThiTam = eKieuHienThiTam::eTenTam;
        Cp.Plane = "XZ";
        Cp.CposX = Cp.CposY = Cp.CposZ = 0;
        cad::Document& d2 = m_vd2D.document();
        cad::Document& d3 = m_vd3D.document();
        auto doc = [&](Doc which) -> cad::Document& { return which == Doc::D3 ? d3 : d2; };

        // The first eleven rows are made before the 3D view gets its command, the others after it.
        for (int i = 0; i < 11; ++i) makeLayer(doc(kLayers[i].doc), kLayers[i]);
        m_vd3D.viewCommand("VISW");
        for (int i = 11; i < 47; ++i) {
            makeLayer(doc(kLayers[i].doc), kLayers[i]);
            // Row 11 is the 2D "An" layer, hidden as soon as it exists. The lookup result is used
            // directly, so this index must stay in step with the table. The 3D "An" layer is not
            // hidden here.
            if (i == 11) d2.findLayer("An")->hidden = true;
        }
        for (cad::Document* d : {&d2, &d3}) d->addTextStyle("DTHoa").font = "Arial";
        for (cad::Document* d : {&d2, &d3}) d->addTextStyle("DTThuong").font = "Arial";
        KhoiTaoBlockGachCheo(d2, 8);
        KhoiTaoBlockGachCheo(d3, 61);
        // The two "Temp" layers, 2D then 3D, are made only after the blocks.
        makeLayer(d2, kLayers[47]);
        makeLayer(d3, kLayers[48]);
        d3.currentColor = 0;
        m_vd3D.setGrips(5, 4);
        m_vd2D.setGrips(4, 2);
        // Document settings of the drawings that change nothing in these documents.
        for (cad::Document* d : {&d2, &d3}) {
            d->inertSettings["integer"] = 35;
            d->inertSettings["real"] = 200.0;
        }
        d2.inertSettings["real2"] = 400.0;
        DaReadySel = true;
        m_manHinh = 1;
        return kViewOk;
    } catch (const std::exception&) {
        return kViewFailed;
    }
}

void TDoHoa::KhoiTaoLayer(cad::Document& VdrawVe, const std::vector<std::string>& TenLayer,
                          const std::vector<bool>& LockLayer, const std::vector<int>& LayerColor) {
    // The three lists are parallel, one entry per layer. If they are empty or differ in length
    // nothing is made at all, so no layer is left half set. Line types are not touched.
    if (TenLayer.empty() || TenLayer.size() != LockLayer.size() || TenLayer.size() != LayerColor.size()) return;
    for (size_t i = 0; i < TenLayer.size(); ++i) {
        cad::Layer& l = VdrawVe.addLayer(TenLayer[i]);
        l.locked = LockLayer[i];
        l.color = LayerColor[i];
    }
}

void TDoHoa::KhoiTaoBlockGachCheo(cad::Document& d, int pen) {
    // Adding the block first ensures there is one to erase; the second add then starts from an
    // empty definition, so repeated calls do not pile up strokes.
    d.addBlock("GachCheo", {0, 0, 0});
    d.eraseBlock("GachCheo");
    cad::Block& b = d.addBlock("GachCheo", {0, 0, 0});
    // The pen colour is current only while the strokes are added and is reset to 0 at the end. The
    // active layer is not restored: "Dim" stays active on return.
    d.currentColor = pen;
    d.setActiveLayer("Dim");
    // One diagonal through the origin, then a horizontal and a vertical stroke, each 3 units long
    // and centred on it, so the mark sits on its insertion point.
    d.addToBlock(b, cad::LineData{{-1, -1, 0}, {1, 1, 0}});
    d.addToBlock(b, cad::LineData{{1.5, 0, 0}, {-1.5, 0, 0}});
    d.addToBlock(b, cad::LineData{{0, 1.5, 0}, {0, -1.5, 0}});
    d.currentColor = 0;
}

// Refers by name to the "GachCheo" block and the "DTHoa" text style, which must match the names
// InitGraPhic sets up. Two settings scale with the text height: CaoChu = 200 gives 50 for setting
// 2 and 100 for setting 4.
void TDoHoa::KhoiTaoDimStyle(cad::Document& vd, double CaoChu) {
    cad::DimStyle& s = vd.addDimStyle("Dim");
    s.setSetting(14, 1.0);
    s.setSetting(1, std::string("GachCheo"));
    s.setSetting(2, CaoChu / 4);
    s.setSetting(3, std::string("DTHoa"));
    s.setSetting(4, CaoChu / 2);
    // Gap, text placement and format, line colour, extension lines, scale, decimals, measure factor.
    const double rest[] = {10.0, 0, 1, 0, 2, 8, 40.0, 40.0, 1, 1.0, 0, 1.0};
    // Fills settings 5 to 16 by position, so inserting a value shifts all later ones. Setting 14
    // is written again here from rest[9], which has the last word over the value set at the top.
    for (int i = 0; i < 12; ++i) s.setSetting(5 + i, rest[i]);
}

// Makes only the layers of the current mouse action pickable. The names are gathered first and
// applied at the end, so every early return leaves the existing locks untouched.
void TDoHoa::LockCacLayer() {
    std::vector<std::string> pick2D, pick3D;
    switch (Mouse_Act) {
    case eMouseAction::eMNone: pick2D = pick3D = {"Thanh"}; break;
    case eMouseAction::eMaddFra: pick2D = pick3D = {"Thanh", "Truc_kien_truc"}; break;
    case eMouseAction::eMSelFra:
        switch (Chonphantu) {
        case 0:
        case 10:
        case 12:
            pick2D = {"Thanh", "Cot"};
            pick3D = {"Thanh"};
            break;
        case 1: pick2D = pick3D = {"Nut"}; break;
        case 6: pick2D = pick3D = {"Tam"}; break;
        // InitGraPhic makes "aMong" in the 2D document only, so among its 3D layers nothing is
        // pickable in this case.
        case 8: pick2D = pick3D = {"aMong"}; break;
        // An element kind not listed keeps the locks of the previous action.
        default: return;
        }
        break;
    default: return; // zoom and pan leave the locks as they are
    }
    auto relock = [](cad::Document& d, const std::vector<std::string>& pickable) {
        for (int i = 0; i < d.layerCount(); ++i) {
            cad::Layer& l = d.layer(i);
            // Each layer is locked first and opened only on an exact name match, so "Thanh" does
            // not open "Tenthanh". A name the document lacks has no effect.
            l.locked = true;
            for (const std::string& n : pickable)
                if (l.name == n) l.locked = false;
        }
    };
    relock(m_vd2D.document(), pick2D);
    relock(m_vd3D.document(), pick3D);
}

void TDoHoa::EraseAll() {
    m_vd2D.document().eraseAll();
    m_vd2D.repaint();
    m_vd3D.document().eraseAll();
    m_vd3D.repaint();
    // The remembered handle is dropped, since what it referred to went with the erased entities.
    CyanRect = cad::kNoHandle;
}

// Clears the 2D drawing only and leaves the 3D one. An exception is swallowed, so the caller gets
// no sign of failure.
void TDoHoa::EraseEntities() {
    try {
        m_vd2D.document().eraseAll();
        m_vd2D.repaint();
    } catch (const std::exception&) {
    }
}

void TDoHoa::EraseTrucKT3D() {
    try {
        // Selects by entity type and by layer. The view is not repainted here, so the change shows
        // at a later repaint.
        eraseFiltered(m_vd3D.document(), {{"VDLINE", "VDCIRCLE", "VDDIMENSION", "VDTEXT"},
                                          {"Truc_kien_truc", "Dimension", "Hatch", "TextKT"},
                                          {}});
    } catch (const std::exception&) {
    }
}

} // namespace kp
