/*
 * Holds a drawing together: tables of layers, styles and blocks matched by name, a list of
 * figures, and selection sets that refer to the figures by handle. The add functions shape their
 * data and go through makeEntity, which gives a handle and the current drawing state, before the
 * figure joins the list or a block. Figures are appended with rising handles, so indexOf can
 * search the list by halves. Erasing a figure also drops its handle from the selection sets, which
 * would otherwise name something that is gone.
 */
#include "platform/cad/model/Document.h"

#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/cad/model/Pick.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <new>
#include <string_view>
#include <unordered_set>

namespace cad {

namespace {
// Shared by the documents that have no metrics of their own. It has static storage, so the pointer
// stays good when a document is copied or moved.
const SimpleTextMetrics kSimpleMetrics;

// The result is a pointer to non-const, which a const list could not give. The const lookups below
// therefore cast the const away and hand the result out as a pointer to const again.
template <class List> auto findNamed(List& list, const std::string& name) -> typename List::value_type* {
    for (auto& item : list)
        if (sameName(item.name, name)) return &item;
    return nullptr;
}
} // namespace

std::string_view kindName(EntityKind kind) {
    switch (kind) {
    case EntityKind::Point: return "VDPOINT";
    case EntityKind::Line: return "VDLINE";
    case EntityKind::Polyline: return "VDPOLYLINE";
    case EntityKind::Circle: return "VDCIRCLE";
    case EntityKind::Arc: return "VDARC";
    case EntityKind::Ellipse: return "VDELLIPSE";
    case EntityKind::Rect: return "VDRECT";
    case EntityKind::Text: return "VDTEXT";
    case EntityKind::Dimension: return "VDDIMENSION";
    case EntityKind::Hatch: return "VDHATCH";
    case EntityKind::Insert: return "VDINSERT";
    case EntityKind::AttDef: return "VDATTDEF";
    }
    // A value with no case above gets an empty name.
    return "";
}

void TextData::setAlignmentCodes(int first, int second) {
    const auto [v, h] = textAlignmentFromCodes(first, second);
    vAlign = v;
    hAlign = h;
}

// Layer "0" and the "STANDARD" dimension style must be the first entries of their tables: layerOf
// and dimStyleOf fall back to front(), and later additions go to the back.
Document::Document() : m_metrics(&kSimpleMetrics) {
    m_layers.push_back({"0", 7, false, false, 0});
    m_textStyles.push_back({"STANDARD", "Arial", 0.0, 1.0, 0});
    DimStyle standard;
    standard.name = "STANDARD";
    m_dimStyles.push_back(standard);
}

// Figures and selection sets sit behind unique pointers, so they are cloned one by one. The clones
// keep their handles, which is why the copied selection sets fit the copied figures. The metrics
// are not cloned: both documents point to the same object.
Document::Document(const Document& o)
    : currentColor(o.currentColor), orthoMode(o.orthoMode), snapMode(o.snapMode), pointDisplaySize(o.pointDisplaySize),
      inertSettings(o.inertSettings), m_layers(o.m_layers), m_lastLayer(o.m_lastLayer), m_textStyles(o.m_textStyles),
      m_dimStyles(o.m_dimStyles), m_blocks(o.m_blocks), m_activeLayer(o.m_activeLayer), m_textStyle(o.m_textStyle),
      m_dimStyle(o.m_dimStyle), m_nextHandle(o.m_nextHandle), m_metrics(o.m_metrics) {
    m_entities.reserve(o.m_entities.size());
    for (const auto& e : o.m_entities)
        m_entities.push_back(std::make_unique<Entity>(*e));
    m_selections.reserve(o.m_selections.size());
    for (const auto& set : o.m_selections)
        m_selections.push_back(std::make_unique<SelectionSet>(*set));
}

// The copy is built in full before it is moved in, so a copy that runs out of memory leaves this
// document as it was. References into the old contents end here.
Document& Document::operator=(const Document& o) {
    if (this != &o)
        *this = Document(o);
    return *this;
}

Layer& Document::addLayer(const std::string& name) {
    // Drawing code puts entity after entity on one layer: the layer asked for last is looked at first (its
    // stored name equal to the one asked for is that layer, names being unique ignoring case).
    if (m_lastLayer < m_layers.size() && m_layers[m_lastLayer].name == name) return m_layers[m_lastLayer];
    // Reached for another layer or another spelling of the last one: after "Walls", a request for
    // "WALLS" finds the same layer here and keeps its stored name.
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (sameName(m_layers[i].name, name)) {
            m_lastLayer = i;
            return m_layers[i];
        }
    m_layers.push_back({name, 7, false, false, 0});
    m_lastLayer = m_layers.size() - 1;
    return m_layers.back();
}

Layer* Document::findLayer(const std::string& name) { return findNamed(m_layers, name); }
const Layer* Document::findLayer(const std::string& name) const {
    return findNamed(const_cast<std::deque<Layer>&>(m_layers), name);
}

const Layer& Document::layerOf(const Entity& e) const {
    const Layer* l = findLayer(e.layer);
    return l ? *l : m_layers.front();
}

// The entity gets the name as the table spells it, not as the caller does: with a layer "Axis"
// present, "AXIS" is written as "Axis".
void Document::setLayer(Entity& e, const std::string& name) { e.layer = addLayer(name).name; }

TextStyle& Document::addTextStyle(const std::string& name) {
    if (TextStyle* s = findNamed(m_textStyles, name)) return *s;
    m_textStyles.push_back({name, "Arial", 0.0, 1.0, 0});
    return m_textStyles.back();
}

const TextStyle* Document::findTextStyle(const std::string& name) const {
    return findNamed(const_cast<std::deque<TextStyle>&>(m_textStyles), name);
}

DimStyle& Document::addDimStyle(const std::string& name) {
    if (DimStyle* s = findDimStyle(name)) return *s;
    DimStyle style;
    style.name = name;
    m_dimStyles.push_back(style);
    return m_dimStyles.back();
}

DimStyle* Document::findDimStyle(const std::string& name) { return findNamed(m_dimStyles, name); }
const DimStyle* Document::findDimStyle(const std::string& name) const {
    return findNamed(const_cast<std::deque<DimStyle>&>(m_dimStyles), name);
}

const DimStyle& Document::dimStyleOf(const DimensionData& d) const {
    if (const DimStyle* s = findDimStyle(d.style)) return *s;
    if (const DimStyle* s = findDimStyle(m_dimStyle)) return *s;
    return m_dimStyles.front();
}

// For a block that already exists the given base is ignored, and its base and figures stay as they
// are.
Block& Document::addBlock(const std::string& name, Point3 base) {
    if (Block* b = findBlock(name)) return *b;
    m_blocks.push_back({name, base, {}});
    return m_blocks.back();
}

Block* Document::findBlock(const std::string& name) { return findNamed(m_blocks, name); }
const Block* Document::findBlock(const std::string& name) const {
    return findNamed(const_cast<std::list<Block>&>(m_blocks), name);
}

// Inserts refer to a block by name and are not touched here, so they stay in the drawing after
// their block is gone.
bool Document::eraseBlock(const std::string& name) {
    auto it = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const Block& b) { return sameName(b.name, name); });
    if (it == m_blocks.end()) return false;
    m_blocks.erase(it);
    return true;
}

// Figures of blocks and of the drawing draw on one handle counter, so the handles in the list rise
// but may have gaps. A style name already set in the data is kept; only an empty one takes the
// current style. The data is moved in last because the style checks still write to it.
Entity Document::makeEntity(EntityData data) {
    Entity e;
    e.handle = m_nextHandle++;
    e.layer = m_activeLayer;
    e.color = currentColor;
    if (auto* t = std::get_if<TextData>(&data); t && t->style.empty()) t->style = m_textStyle;
    if (auto* d = std::get_if<DimensionData>(&data); d && d->style.empty()) d->style = m_dimStyle;
    e.data = std::move(data);
    return e;
}

// The figure lives in the block's own vector, so the returned reference holds only until another
// figure is added to that block. find does not see it, as it searches the drawing's list alone.
Entity& Document::addToBlock(Block& block, EntityData data) {
    block.entities.push_back(makeEntity(std::move(data)));
    return block.entities.back();
}

Entity& Document::addAttributeDefinition(Block& block, const std::string& tag, const std::string& defaultValue,
                                         Point3 position, double height, int verticalCode, int horizontalCode) {
    // The tag fills two fields, and the horizontal alignment comes before the vertical one, the
    // reverse of the parameters.
    AttDefData a{tag, defaultValue, tag, position, height, textHAlignFromCode(horizontalCode),
                 textVAlignFromCode(verticalCode)};
    return addToBlock(block, a);
}

Entity& Document::add(EntityData data) {
    m_entities.push_back(std::make_unique<Entity>(makeEntity(std::move(data))));
    return *m_entities.back();
}

// The fresh handle keeps the list in rising order, which indexOf relies on; the handle from the
// former document no longer finds the figure. The pointer must not be null. Style and block names
// in the data are left as they are.
Entity& Document::adopt(std::unique_ptr<Entity> e) {
    e->handle = m_nextHandle++;
    setLayer(*e, e->layer);
    m_entities.push_back(std::move(e));
    return *m_entities.back();
}

// The selection sets themselves remain, only emptied, and the handle counter runs on, so figures
// added later do not take the handles of those handed out.
std::vector<std::unique_ptr<Entity>> Document::takeEntities() {
    std::vector<std::unique_ptr<Entity>> out = std::move(m_entities);
    m_entities.clear();
    for (auto& s : m_selections) s->clear();
    return out;
}

Entity& Document::addPoint(Point3 p) { return add(PointData{p}); }
Entity& Document::addLine(Point3 a, Point3 b) { return add(LineData{a, b}); }
Entity& Document::addPolyline(std::vector<Point3> v, bool closed) {
    PolylineData p;
    p.vertices = std::move(v);
    p.closed = closed;
    return add(std::move(p));
}
Entity& Document::addPolyline3D(std::vector<Point3> v, bool closed) {
    PolylineData p;
    p.vertices = std::move(v);
    p.closed = closed;
    p.is3D = true;
    return add(std::move(p));
}
Entity& Document::addCircle(Point3 c, double r) { return add(CircleData{c, r}); }
Entity& Document::addArc(Point3 c, double r, double a0, double a1) { return add(ArcData{c, r, a0, a1}); }
Entity* Document::addArc3P(Point3 a, Point3 b, Point3 c) {
    auto arc = arcThroughPoints(a, b, c);
    return arc ? &add(*arc) : nullptr;
}
Entity& Document::addEllipse(Point3 c, double a, double b, double rotation) {
    return add(EllipseData{c, a, b, rotation});
}
Entity& Document::addRect(Point3 corner, double w, double h) { return add(RectData{corner, w, h, 0.0}); }
Entity& Document::addText(const std::string& text, Point3 p, double h) {
    TextData t;
    t.text = text;
    t.position = p;
    t.height = h;
    return add(std::move(t));
}
Entity& Document::addAlignedDimension(Point3 p1, Point3 p2, Point3 loc) {
    DimensionData d;
    d.p1 = p1;
    d.p2 = p2;
    d.location = loc;
    return add(std::move(d));
}
Entity& Document::addLinearDimension(Point3 p1, Point3 p2, Point3 loc, double rotation) {
    DimensionData d;
    d.kind = DimensionKind::Linear;
    d.p1 = p1;
    d.p2 = p2;
    d.location = loc;
    d.rotation = rotation;
    return add(std::move(d));
}
Entity& Document::addDimension3P(Point3 p1, Point3 p2, Point3 p3) { return addAlignedDimension(p1, p2, p3); }
Entity& Document::addHatch(std::vector<Point3> boundary, const std::string& pattern, double scale) {
    HatchData h;
    h.boundary = std::move(boundary);
    // An empty pattern counts as solid, and "solid" in whatever case is stored as "SOLID", so the
    // flag and the pattern name agree.
    h.solid = sameName(pattern, "SOLID") || pattern.empty();
    h.pattern = h.solid ? "SOLID" : pattern;
    h.scale = scale;
    return add(std::move(h));
}
Entity& Document::addInsert(const std::string& blockName, Point3 position, double scale, double rotation) {
    return add(InsertData{blockName, position, scale, scale, scale, rotation});
}

Entity* Document::find(Handle h) {
    const int i = indexOf(h);
    return i < 0 ? nullptr : m_entities[static_cast<size_t>(i)].get();
}
// Casting const away is harmless here, as the other find only looks the entity up and changes
// nothing.
const Entity* Document::find(Handle h) const { return const_cast<Document*>(this)->find(h); }

int Document::indexOf(Handle h) const {
    // Handles grow with the index, so a binary search finds the entity.
    auto it = std::lower_bound(m_entities.begin(), m_entities.end(), h,
                               [](const std::unique_ptr<Entity>& e, Handle v) { return e->handle < v; });
    // The search stops at the first handle not below h: among 1, 2 and 5 a search for 3 stops at
    // 5, so equality has to be checked.
    if (it != m_entities.end() && (*it)->handle == h) return static_cast<int>(it - m_entities.begin());
    // A caller may have overwritten an entity with a copy of another; fall back to a plain search.
    for (size_t i = 0; i < m_entities.size(); ++i)
        if (m_entities[i]->handle == h) return static_cast<int>(i);
    // A handle that is absent costs a walk over the whole list before this is reached.
    return -1;
}

// Figures after the erased one move down by one index, so a loop that erases by index should run
// from the end.
bool Document::erase(Handle h) {
    const int i = indexOf(h);
    if (i < 0) return false;
    m_entities.erase(m_entities.begin() + i);
    for (auto& s : m_selections) s->remove(h);
    return true;
}

namespace {

// Lets the entities go in the order they lie in memory rather than in the list's. A big drawing's entities, made on
// several threads and moved between documents, lie scattered through the list; the allocator merges each freed
// block with its free neighbours, which costs much less when those were freed just before (measured on a sheet of
// 1.5 million entities: about a fifth less, the ordering included). A small list goes as it is.
void releaseInMemoryOrder(std::vector<std::unique_ptr<Entity>>& entities) {
    constexpr std::size_t kOrdered = 10000;
    if (entities.size() >= kOrdered) {
        std::vector<Entity*> order;
        // The room is taken before any entity is released. The push_back calls below then cannot
        // throw while raw pointers are the only owners.
        try {
            order.reserve(entities.size());
        } catch (const std::bad_alloc&) {
            entities.clear(); // no room for the order: in the list's
            return;
        }
        for (std::unique_ptr<Entity>& e : entities) order.push_back(e.release());
        entities.clear();
        // std::less gives a total order for pointers to unrelated objects, which a plain < does
        // not promise.
        std::sort(order.begin(), order.end(), std::less<Entity*>());
        for (Entity* e : order) delete e;
    }
    entities.clear();
}

} // namespace

Document::~Document() { releaseInMemoryOrder(m_entities); }

// Layers, styles, blocks and the emptied selection sets remain, and the handle counter is not set
// back.
void Document::eraseAll() {
    releaseInMemoryOrder(m_entities);
    for (auto& s : m_selections) s->clear();
}

// Sets are held by pointer, so a returned reference survives the creation of further sets.
SelectionSet& Document::selectionSet(const std::string& name) {
    if (SelectionSet* s = findSelectionSet(name)) return *s;
    m_selections.push_back(std::make_unique<SelectionSet>(name));
    return *m_selections.back();
}

SelectionSet* Document::findSelectionSet(const std::string& name) {
    for (auto& s : m_selections)
        if (sameName(s->name(), name)) return s.get();
    return nullptr;
}

bool Document::removeSelectionSet(const std::string& name) {
    auto it = std::find_if(m_selections.begin(), m_selections.end(),
                           [&](const std::unique_ptr<SelectionSet>& s) { return sameName(s->name(), name); });
    if (it == m_selections.end()) return false;
    m_selections.erase(it);
    return true;
}

std::vector<Handle> Document::select(const SelectionFilter& filter) const {
    std::vector<Handle> out;
    for (const auto& e : m_entities)
        if (filter.matches(*e)) out.push_back(e->handle);
    return out;
}

void Document::fill(SelectionSet& set, const SelectionFilter& filter) const { set.assign(select(filter)); }

int Document::eraseEntities(SelectionSet& set) {
    // One pass over the entities and one over each selection set, however many are erased.
    const std::unordered_set<Handle> gone(set.handles().begin(), set.handles().end());
    // The handles were copied first, since clearing loses them. The set is cleared directly
    // because it need not be one of this document's own, which the loop below covers.
    set.clear();
    if (gone.empty()) return 0;
    const auto before = m_entities.size();
    std::erase_if(m_entities, [&](const std::unique_ptr<Entity>& e) { return gone.count(e->handle) > 0; });
    // Counts the figures that really left: a set naming 3 and 9, with 9 no longer in the list,
    // gives 1.
    const int n = static_cast<int>(before - m_entities.size());
    if (n > 0) {
        for (auto& s : m_selections) {
            std::vector<Handle> kept;
            kept.reserve(static_cast<size_t>(s->count()));
            for (Handle h : s->handles())
                if (!gone.count(h)) kept.push_back(h);
            // A set that lost nothing is not written again.
            if (static_cast<int>(kept.size()) != s->count()) s->assign(std::move(kept));
        }
    }
    return n;
}

namespace {

// The extents of an arc from its ends and the axis directions it passes, as its outline reaches them.
void addArcExtents(Extents& ext, const ArcData& a) {
    const double sweep = arcSweep(a.startAngle, a.endAngle);
    const double z = a.center.z;
    const auto at = [&](double angle) {
        ext.add({a.center.x + a.radius * std::cos(angle), a.center.y + a.radius * std::sin(angle), z});
    };
    at(a.startAngle);
    at(a.startAngle + sweep);
    // With an infinite or undefined angle the quarter turns cannot be worked out, so only the two
    // ends count.
    if (!std::isfinite(a.startAngle) || !std::isfinite(sweep)) return;
    // The quarter turns k * pi / 2 strictly inside the sweep.
    const double quarter = kPi / 2;
    // Starts at the first quarter turn after the start angle. With start 0.5 and sweep 2.0, k is
    // 1: 1.571 lies before 2.5 and is added, 3.142 does not and ends the loop. Four steps suffice,
    // as a full turn passes four axis directions.
    double k = std::floor(a.startAngle / quarter) + 1;
    for (int n = 0; n < 4 && k * quarter < a.startAngle + sweep; ++n, k += 1) at(k * quarter);
}

} // namespace

Extents Document::extentsOf(const Entity& e) const {
    Extents ext;
    // The common figures straight from their geometry (a circle's or an arc's extremes exactly, a text's
    // placed box); the others through their outlines.
    if (const auto* p = e.as<PointData>()) {
        ext.add(p->position);
    } else if (const auto* l = e.as<LineData>()) {
        ext.add(l->start);
        ext.add(l->end);
    } else if (const auto* c = e.as<CircleData>()) {
        // The sign of the radius is dropped. Centre (10, 5) with radius 3 gives the corners (7, 2)
        // and (13, 8).
        const double r = std::abs(c->radius);
        ext.add({c->center.x - r, c->center.y - r, c->center.z});
        ext.add({c->center.x + r, c->center.y + r, c->center.z});
    } else if (const auto* a = e.as<ArcData>()) {
        addArcExtents(ext, *a);
    } else if (const auto* t = e.as<TextData>()) {
        for (const Point3& pt : textCorners(textFrame(*t, *this))) ext.add(pt);
    } else {
        for (const Path& p : entityPaths(e, *this))
            for (const Point3& pt : p.points) ext.add(pt);
    }
    return ext;
}

// Only the entity's own display state is looked at here, not the state of its layer.
Extents Document::extents() const {
    Extents ext;
    for (const auto& e : m_entities)
        if (e->displayState != DisplayState::Hidden) ext.merge(extentsOf(*e));
    return ext;
}

// Hidden entities count here, unlike in the extents of the whole drawing. Handles that no longer
// name an entity are passed over.
Extents Document::extents(const SelectionSet& set) const {
    Extents ext;
    for (Handle h : set.handles())
        if (const Entity* e = find(h)) ext.merge(extentsOf(*e));
    return ext;
}

// The identity mapping makes the pick work in drawing coordinates, so the tolerance is in drawing
// units too.
Entity* Document::entityAt(Point3 p, double tolerance) {
    const Handle h = pickEntity(*this, [](const Point3& q) { return q; }, p, tolerance);
    return find(h);
}

// Keeps the table's spelling, because makeEntity copies this name into new figures without looking
// it up again.
void Document::setActiveLayer(const std::string& name) { m_activeLayer = addLayer(name).name; }
void Document::setCurrentTextStyle(const std::string& name) { m_textStyle = addTextStyle(name).name; }
void Document::setCurrentDimStyle(const std::string& name) { m_dimStyle = addDimStyle(name).name; }
// Only the pointer is kept, and copies of the document take it over, so the metrics must outlive
// them all or be replaced first.
void Document::setTextMetrics(const TextMetrics* metrics) { m_metrics = metrics ? metrics : &kSimpleMetrics; }

} // namespace cad
