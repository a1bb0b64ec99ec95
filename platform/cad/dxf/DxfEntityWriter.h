#pragma once
// Writes the entities of a document as DXF (AC1015) entities through a DxfStream: one call per entity,
// in model space or inside a block. Texts are written with non-ASCII characters as "\U+XXXX" escapes;
// extended data goes under the registered application "KELVANE" as name/value pairs, the entity label
// under "KELVANE_LABEL" and a text's tag under "KELVANE_TAG".

#include "platform/cad/dxf/DxfStream.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"

#include <cstdint>
#include <map>
#include <string>

namespace cad {

inline constexpr const char* kDxfAppName = "KELVANE";
inline constexpr const char* kDxfLabelAppName = "KELVANE_LABEL";
inline constexpr const char* kDxfTagAppName = "KELVANE_TAG";

class DxfEntityWriter {
public:
    // `layerNames` maps folded layer names to the spelling of the layer table; `dimensionBlocks` gives the
    // anonymous block ("*D1" ...) of each dimension entity.
    DxfEntityWriter(DxfStream& out, const Document& doc, const std::map<std::string, std::string>& layerNames,
                    const std::map<const Entity*, std::string>& dimensionBlocks)
        : m_out(out), m_doc(doc), m_layerNames(layerNames), m_dimensionBlocks(dimensionBlocks) {}

    // Writes one entity (and, for a filled closed figure, the hatch that fills it) owned by `owner` (a block
    // record handle). `topLevel` entities of colour 0 are written by layer: outside a block "by block" has
    // nothing to follow and shows the layer colour, as on screen.
    void write(const Entity& e, std::uint64_t owner, bool topLevel);
    // The lines, arrows and text a dimension draws, as the contents of its anonymous block.
    void writeDimensionGeometry(const Entity& e, std::uint64_t owner);

    int written() const { return m_written; }

private:
    void common(const char* type, const Entity& e, std::uint64_t owner, bool topLevel, std::uint64_t* handle = nullptr);
    void simple(const char* type, const std::string& layer, int color, std::uint64_t owner);
    void xdata(const Entity& e);
    void textBody(const TextData& t, const char* subclassAfter);
    // The hatch inside `boundary`, or inside the full circle `circle` when it is given (one arc edge in
    // place of a polygon of its points).
    void hatchBody(const std::vector<Point3>& boundary, bool solid, const std::string& pattern, double scale,
                   double angle, const CircleData* circle = nullptr);
    std::string layerName(const std::string& name) const;
    // The written form of layerName(name) (escaped); kept for the last name asked, since consecutive
    // entities mostly lie on one layer.
    const std::string& writtenLayer(const std::string& name);

    DxfStream& m_out;
    const Document& m_doc;
    const std::map<std::string, std::string>& m_layerNames;
    bool m_haveLastLayer = false;
    std::string m_lastLayer, m_lastWrittenLayer;
    const std::map<const Entity*, std::string>& m_dimensionBlocks;
    int m_written = 0;
};

// AutoCAD horizontal (72) and vertical (73) text justification codes.
int dxfHorizontal(TextHAlign h);
int dxfVertical(TextVAlign v);

} // namespace cad
