#pragma once
// A CAD document: layers, text styles, dimension styles, blocks, the ordered entity collection and named
// selection sets, with the drawing state new figures take (active layer, colour, text and dimension style).
//
// Ownership: the document owns everything. References to layers, styles, blocks and entities stay valid
// until that object is erased (adding others moves nothing); an entity's handle never changes or is reused. Names of layers, styles,
// blocks and selection sets match without regard to case; adding an existing name returns the existing
// object. Assigning an entity to an unknown layer through setLayer creates the layer.

#include "platform/cad/model/Block.h"
#include "platform/cad/model/DimStyle.h"
#include "platform/cad/model/Entity.h"
#include "platform/cad/model/Layer.h"
#include "platform/cad/model/SelectionSet.h"
#include "platform/cad/model/TextMetrics.h"
#include "platform/cad/model/TextStyle.h"

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {

// Object snap flags of the two-point line input, summed.
enum SnapFlag : int { SnapNode = 1, SnapMidpoint = 2, SnapPerpendicular = 16, SnapIntersection = 1024 };

class Document {
public:
    Document();
    // A copy holds copies of everything, its entities under the same handles, and gives new figures the
    // handles the original would (a drawing kept aside to be put back as it was).
    Document(const Document& other);
    Document& operator=(const Document& other);
    ~Document();
    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;

    // --- layers ("0" always exists)
    Layer& addLayer(const std::string& name);
    Layer* findLayer(const std::string& name);
    const Layer* findLayer(const std::string& name) const;
    int layerCount() const { return static_cast<int>(m_layers.size()); }
    Layer& layer(int index) { return m_layers.at(static_cast<size_t>(index)); }
    const std::deque<Layer>& layers() const { return m_layers; }
    // The layer the entity is on, looked up without regard to case; layer "0" when it names none.
    const Layer& layerOf(const Entity& e) const;
    // Puts the entity on `name`, creating the layer when missing.
    void setLayer(Entity& e, const std::string& name);

    // --- text styles ("STANDARD" always exists) and dimension styles ("STANDARD" always exists)
    TextStyle& addTextStyle(const std::string& name);
    const TextStyle* findTextStyle(const std::string& name) const;
    const std::deque<TextStyle>& textStyles() const { return m_textStyles; }
    DimStyle& addDimStyle(const std::string& name);
    DimStyle* findDimStyle(const std::string& name);
    const DimStyle* findDimStyle(const std::string& name) const;
    const std::deque<DimStyle>& dimStyles() const { return m_dimStyles; }
    // The style of a dimension; the current dimension style, then "STANDARD", when its name is unknown.
    const DimStyle& dimStyleOf(const DimensionData& d) const;

    // --- blocks
    Block& addBlock(const std::string& name, Point3 base = {});
    Block* findBlock(const std::string& name);
    const Block* findBlock(const std::string& name) const;
    bool eraseBlock(const std::string& name);
    const std::list<Block>& blocks() const { return m_blocks; }
    // Adds a figure to a block with the document's current layer and colour.
    Entity& addToBlock(Block& block, EntityData data);
    Entity& addAttributeDefinition(Block& block, const std::string& tag, const std::string& defaultValue,
                                   Point3 position, double height, int verticalCode = 24, int horizontalCode = 0);

    // --- entities (model space, in drawing order)
    // Every add puts the new figure on the active layer with the current colour (texts also take the current
    // text style, dimensions the current dimension style) and returns it.
    Entity& add(EntityData data);
    Entity& addPoint(Point3 p);
    Entity& addLine(Point3 a, Point3 b);
    // Open unless `closed`; a 2D polyline keeps z of the first vertex as its elevation.
    Entity& addPolyline(std::vector<Point3> vertices, bool closed = false);
    Entity& addPolyline3D(std::vector<Point3> vertices, bool closed = false);
    Entity& addCircle(Point3 centre, double radius);
    Entity& addArc(Point3 centre, double radius, double startAngle, double endAngle);
    // The arc from a through b to c; null (nothing added) when the points are on one line.
    Entity* addArc3P(Point3 a, Point3 b, Point3 c);
    Entity& addEllipse(Point3 centre, double a, double b, double rotation = 0.0);
    Entity& addRect(Point3 corner, double width, double height);
    Entity& addText(const std::string& text, Point3 position, double height);
    // Measures p1-p2 along their direction, dimension line through `location`.
    Entity& addAlignedDimension(Point3 p1, Point3 p2, Point3 location);
    // Measures along the direction `rotation` (0 horizontal, pi/2 vertical); dimension line through `location`.
    Entity& addLinearDimension(Point3 p1, Point3 p2, Point3 location, double rotation = 0.0);
    // The three-point dimension command: an aligned dimension measured between p1 and p2, placed through p3.
    Entity& addDimension3P(Point3 p1, Point3 p2, Point3 p3);
    Entity& addHatch(std::vector<Point3> boundary, const std::string& pattern = "SOLID", double scale = 1.0);
    Entity& addInsert(const std::string& blockName, Point3 position, double scale = 1.0, double rotation = 0.0);
    // Adds a figure taken out of another document (takeEntities) at the end, as it is but for a handle of this
    // document and its layer named as this document names it (the layer added when missing).
    Entity& adopt(std::unique_ptr<Entity> e);
    // Takes every figure out of the document, in drawing order, leaving it without any (as eraseAll): a
    // drawing made apart hands its figures to another document without copying them.
    std::vector<std::unique_ptr<Entity>> takeEntities();

    int count() const { return static_cast<int>(m_entities.size()); }
    Entity& item(int index) { return *m_entities.at(static_cast<size_t>(index)); }
    const Entity& item(int index) const { return *m_entities.at(static_cast<size_t>(index)); }
    Entity* last() { return m_entities.empty() ? nullptr : m_entities.back().get(); }
    Entity* find(Handle h);
    const Entity* find(Handle h) const;
    int indexOf(Handle h) const; // -1 when absent
    // Removes the entity (also from every selection set); false when the handle is unknown.
    bool erase(Handle h);
    void eraseAll();

    // --- selection sets
    SelectionSet& selectionSet(const std::string& name); // get or create
    SelectionSet* findSelectionSet(const std::string& name);
    bool removeSelectionSet(const std::string& name);
    // Replaces the set's contents with the matching entities in drawing order.
    void fill(SelectionSet& set, const SelectionFilter& filter) const;
    std::vector<Handle> select(const SelectionFilter& filter) const;
    // Erases the set's entities and empties it; returns how many were erased.
    int eraseEntities(SelectionSet& set);

    // --- geometry queries (texts measured with the installed metrics)
    Extents extents() const;
    Extents extents(const SelectionSet& set) const;
    Extents extentsOf(const Entity& e) const;
    // The entity within `tolerance` of `p` (x, y), skipping hidden entities and entities on hidden or locked
    // layers; among entities within reach the last added wins. Null when none.
    Entity* entityAt(Point3 p, double tolerance);

    // --- drawing state
    const std::string& activeLayer() const { return m_activeLayer; }
    void setActiveLayer(const std::string& name); // creates the layer when missing
    int currentColor = kColorByLayer;
    const std::string& currentTextStyle() const { return m_textStyle; }
    void setCurrentTextStyle(const std::string& name); // creates the style when missing
    const std::string& currentDimStyle() const { return m_dimStyle; }
    void setCurrentDimStyle(const std::string& name); // creates the style when missing
    bool orthoMode = false;
    int snapMode = 0;                // sum of SnapFlag values
    double pointDisplaySize = 0.0;   // drawing units; 0 draws points as a dot
    // Settings of the drawings that have no effect on this document (kept so that they can be read back).
    std::map<std::string, double> inertSettings;

    // Metrics used for text extents; the document does not own it. Null restores the simple metrics.
    void setTextMetrics(const TextMetrics* metrics);
    const TextMetrics& textMetrics() const { return *m_metrics; }

private:
    Entity makeEntity(EntityData data);

    std::deque<Layer> m_layers;
    size_t m_lastLayer = 0; // the layer addLayer gave last (an index: documents are copied)
    std::deque<TextStyle> m_textStyles;
    std::deque<DimStyle> m_dimStyles;
    std::list<Block> m_blocks;
    std::vector<std::unique_ptr<Entity>> m_entities;
    std::vector<std::unique_ptr<SelectionSet>> m_selections;
    std::string m_activeLayer = "0";
    std::string m_textStyle = "STANDARD";
    std::string m_dimStyle = "STANDARD";
    Handle m_nextHandle = 1;
    const TextMetrics* m_metrics = nullptr;
};

} // namespace cad
