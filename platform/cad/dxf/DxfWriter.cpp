/*
 * Lays a document out as DXF text through a DxfStream and delivers it to a stream or a file.
 * Writer::body() first runs collect(), which settles the layer list and reserves handles that are
 * referred to before their objects appear, then writes tables, blocks, entities and objects in
 * that order. The header is produced separately because it names the next free handle, known only
 * after the body. writeDxf() renders both parts in memory before sending them; saveDxf() sends the
 * body straight to a staged file, leaving room for the header, and commits the file on success.
 */
#include "platform/cad/dxf/DxfWriter.h"

#include "platform/cad/dxf/DxfEntityWriter.h"
#include "platform/cad/dxf/DxfStream.h"
#include "platform/cad/model/LineTypes.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/cad/model/TextEscapes.h"
#include "platform/files/StagedFile.h"

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <map>

#include <unistd.h>

namespace cad {

namespace {

// One row of the BLOCK_RECORD table together with the block definition written for it. With both
// pointers null it is model or paper space, whose definition in BLOCKS stays empty. The pointers
// lead into the document, so its blocks and entities must not move while the writer is in use.
struct BlockRecord {
    std::string name;
    std::uint64_t handle = 0;
    const Block* block = nullptr;        // user block
    const Entity* dimension = nullptr;   // anonymous dimension block
};

// Serves one file: body() may run once per object, because collect() appends to the lists and
// takes new handles. The header can be written before or after the body, since it uses the
// document and the extents taken at construction, not what the body gathers.
class Writer {
public:
    Writer(const Document& doc, DxfStream& out, const DxfOptions& options)
        : m_doc(doc), m_out(out), m_options(options), m_extents(doc.extents()) {}

    // The file after its header: tables, blocks, entities, objects and the end of file.
    void body();
    // The header, which names the next free handle: written when the body has taken every handle it needs
    // (or with `handSeed` instead, for a header measured before).
    void header(DxfStream& out, std::uint64_t handSeed) const;
    void header(DxfStream& out) const { header(out, m_out.nextHandle()); }
    // What the writing gives, once the header and the body are written.
    DxfResult result(const DxfStream& header) const;

private:
    void collect();
    void tableHead(const char* name, std::uint64_t handle, int count, const char* subclass = nullptr);
    void recordHead(const char* type, std::uint64_t owner, const char* subclass, bool dimstyle = false);
    void tables();
    void blocks();
    // Whether an insert of `inserted` inside `holder` would make `holder` draw itself through the inserts
    // written so far. Readers refuse a block that holds itself, so the insert that closes a loop is left out.
    bool closesLoop(const Block* holder, const Block* inserted) const;
    void entities();
    void objects();

    const Document& m_doc;
    DxfStream& m_out;
    const DxfOptions m_options;
    // The first spelling met is kept; later names that fold to the same text share that layer.
    std::map<std::string, std::string> m_layerNames; // folded -> spelling
    std::vector<Layer> m_layers;
    std::map<std::string, std::uint64_t> m_styleHandles; // folded style name -> handle
    std::vector<BlockRecord> m_records;                   // model, paper, user blocks, dimension blocks
    // Keyed by the dimension's address, so an entity writer can find the anonymous block that
    // belongs to a dimension.
    std::map<const Entity*, std::string> m_dimBlocks;
    std::map<const Block*, std::vector<const Block*>> m_inserts; // blocks each block inserts, as written
    std::uint64_t m_blockRecordTable = 0, m_rootDict = 0, m_layoutDict = 0, m_groupDict = 0;
    std::uint64_t m_modelLayout = 0, m_paperLayout = 0;
    // Set when the ENTITIES section is complete, so it stays 0 if the write stops earlier.
    int m_entities = 0;
    bool m_stopped = false; // m_options.stop said so: the rest is not written
    int m_untilAsked = 0;
    // True once the write is to stop; asks m_options.stop every 1,024 calls.
    bool stopping() {
        // The count runs on from blocks() into entities(). Once stop has returned true it is not
        // asked again and the answer stays true; without a stop function nothing is counted.
        if (!m_stopped && m_options.stop && ++m_untilAsked >= 1024) {
            m_untilAsked = 0;
            m_stopped = m_options.stop();
        }
        return m_stopped;
    }
    Extents m_extents; // of the document, for the header and the view
};

// Runs before any text is written and fixes the order of layers and block records. For example, on
// a new stream with two user blocks and one dimension, the hexadecimal handles are 20 for the
// block record table, 21 and 22 for model and paper space, 23 and 24 for the blocks, 25 for the
// dimension's block, and 26 to 2A for the dictionaries and layouts.
void Writer::collect() {
    // A layer needs a name in the file; figures on an unnamed layer go to layer "0", as the document shows them.
    for (const Layer& l : m_doc.layers()) {
        // emplace() reports whether the folded name is new, so a second layer whose name folds the
        // same gets no row of its own.
        if (!l.name.empty() && m_layerNames.emplace(foldName(l.name), l.name).second) m_layers.push_back(l);
    }
    // An entity may name a layer the document has no row for. Such a layer gets one here with
    // fixed values, so the name is also found in the LAYER table.
    const auto addEntityLayer = [&](const Entity& e) {
        if (!e.layer.empty() && m_layerNames.emplace(foldName(e.layer), e.layer).second)
            m_layers.push_back({e.layer, 7, false, false, 0});
    };
    for (int i = 0; i < m_doc.count(); ++i) addEntityLayer(m_doc.item(i));
    for (const Block& b : m_doc.blocks())
        for (const Entity& e : b.entities) addEntityLayer(e);

    m_blockRecordTable = m_out.allocateHandle();
    // Model space has to be record 0 and paper space record 1: tables(), entities() and objects()
    // pick them by index.
    m_records.push_back({"*Model_Space", m_out.allocateHandle(), nullptr, nullptr});
    m_records.push_back({"*Paper_Space", m_out.allocateHandle(), nullptr, nullptr});
    for (const Block& b : m_doc.blocks()) m_records.push_back({b.name, m_out.allocateHandle(), &b, nullptr});
    int n = 0;
    // One counter runs through the drawing's own entities and then those inside blocks, so the
    // names *D1, *D2 and so on do not repeat among dimensions.
    const auto addDimension = [&](const Entity& e) {
        if (!e.as<DimensionData>()) return;
        const std::string name = "*D" + std::to_string(++n);
        m_dimBlocks[&e] = name;
        m_records.push_back({name, m_out.allocateHandle(), nullptr, &e});
    };
    for (int i = 0; i < m_doc.count(); ++i) addDimension(m_doc.item(i));
    for (const Block& b : m_doc.blocks())
        for (const Entity& e : b.entities) addDimension(e);
    // Reserved this early because the block records point at the layouts, which objects() writes
    // at the very end.
    m_rootDict = m_out.allocateHandle();
    m_groupDict = m_out.allocateHandle();
    m_layoutDict = m_out.allocateHandle();
    m_modelLayout = m_out.allocateHandle();
    m_paperLayout = m_out.allocateHandle();
}

// The caller supplies the table's handle because the records that follow name it as their owner.
// The count is written as given, so adding a record to a table means raising the count passed here
// as well.
void Writer::tableHead(const char* name, std::uint64_t handle, int count, const char* subclass) {
    m_out.write(0, "TABLE");
    m_out.write(2, name);
    m_out.writeHandle(5, handle);
    m_out.write(330, "0");
    m_out.write(100, "AcDbSymbolTable");
    m_out.write(70, count);
    if (subclass) {
        m_out.write(100, subclass);
        m_out.write(71, 0);
    }
}

// Takes the record's handle from the stream itself; a caller that needs to know it must read
// nextHandle() just before the call. Dimension styles carry their handle under code 105 instead of
// 5, as the DXF format requires.
void Writer::recordHead(const char* type, std::uint64_t owner, const char* subclass, bool dimstyle) {
    m_out.write(0, type);
    m_out.writeHandle(dimstyle ? 105 : 5, m_out.allocateHandle());
    m_out.writeHandle(330, owner);
    m_out.write(100, "AcDbSymbolTableRecord");
    m_out.write(100, subclass);
}

// The order matters inside this section: STYLE fills m_styleHandles, which DIMSTYLE then reads.
// DIMSTYLE also refers to block records that are written after it, which works because collect()
// has already given them handles.
void Writer::tables() {
    m_out.write(0, "SECTION");
    m_out.write(2, "TABLES");

    std::uint64_t t = m_out.allocateHandle();
    tableHead("VPORT", t, 1);
    recordHead("VPORT", t, "AcDbViewportTableRecord");
    m_out.write(2, "*ACTIVE");
    m_out.write(70, 0);
    const Extents& ext = m_extents;
    const double cx = ext.isEmpty() ? 0.0 : (ext.min.x + ext.max.x) / 2;
    const double cy = ext.isEmpty() ? 0.0 : (ext.min.y + ext.max.y) / 2;
    // The view height has to show the full width too, at the 1.6 aspect ratio written below. A
    // drawing 200 wide and 60 high gives max(60, 120) * 1.1 + 1 = 133, which shows 212.8 across.
    // The added 1 keeps the height above zero when the extents are a single point.
    const double h = ext.isEmpty() ? 100.0 : std::max(ext.height(), ext.width() * 0.6) * 1.1 + 1.0;
    m_out.write(10, 0.0); m_out.write(20, 0.0);
    m_out.write(11, 1.0); m_out.write(21, 1.0);
    m_out.write(12, cx); m_out.write(22, cy);
    m_out.write(40, h);
    m_out.write(41, 1.6);
    m_out.write(0, "ENDTAB");

    const auto& lineTypes = allLineTypes();
    t = m_out.allocateHandle();
    // The extra two are ByBlock and ByLayer, written before the document's line types.
    tableHead("LTYPE", t, static_cast<int>(lineTypes.size()) + 2);
    for (const char* special : {"ByBlock", "ByLayer"}) {
        recordHead("LTYPE", t, "AcDbLinetypeTableRecord");
        m_out.write(2, special);
        m_out.write(70, 0);
        m_out.write(3, "");
        m_out.write(72, 65);
        m_out.write(73, 0);
        m_out.write(40, 0.0);
    }
    for (const LineTypeDef& lt : lineTypes) {
        recordHead("LTYPE", t, "AcDbLinetypeTableRecord");
        m_out.write(2, lt.name);
        m_out.write(70, 0);
        m_out.write(3, lt.description);
        m_out.write(72, 65);
        m_out.write(73, static_cast<int>(lt.pattern.size()));
        // The pattern length adds gaps, which are negative in DXF, as positive lengths: a dash of
        // 12 and a gap of -3 give 15.
        double total = 0.0;
        for (double d : lt.pattern) total += std::abs(d);
        m_out.write(40, total);
        for (double d : lt.pattern) {
            m_out.write(49, d);
            m_out.write(74, 0);
        }
    }
    m_out.write(0, "ENDTAB");

    t = m_out.allocateHandle();
    tableHead("LAYER", t, static_cast<int>(m_layers.size()));
    for (const Layer& l : m_layers) {
        recordHead("LAYER", t, "AcDbLayerTableRecord");
        m_out.write(2, escapeNonAscii(l.name));
        // The first layer is recognised by its address, so the loop has to go by reference; with a
        // copy of each layer, the first one would lose its lock too.
        const bool locked = l.locked && !(m_options.unlockAllButFirstLayer && &l != &m_layers.front());
        m_out.write(70, locked ? 4 : 0);
        // A hidden layer is marked by a negative colour, so the value must be at least 1 before
        // the sign is applied: a colour of 0 could not show the difference.
        const int color = std::clamp(l.color, 1, 255);
        m_out.write(62, l.hidden ? -color : color);
        m_out.write(6, lineTypeForCode(l.lineType).name);
        m_out.write(370, -3);
    }
    m_out.write(0, "ENDTAB");

    t = m_out.allocateHandle();
    tableHead("STYLE", t, static_cast<int>(m_doc.textStyles().size()));
    for (const TextStyle& s : m_doc.textStyles()) {
        // This is the handle recordHead() takes two lines below. Nothing may allocate a handle in
        // between, or dimension styles would point at the wrong text style.
        const std::uint64_t h = m_out.nextHandle();
        m_styleHandles[foldName(s.name)] = h;
        recordHead("STYLE", t, "AcDbTextStyleTableRecord");
        m_out.write(2, escapeNonAscii(s.name));
        m_out.write(70, 0);
        m_out.write(40, s.height);
        // A factor of zero or less would give text without a usable width, so it is written as 1.
        m_out.write(41, s.widthFactor > 0.0 ? s.widthFactor : 1.0);
        m_out.write(50, 0.0);
        m_out.write(71, 0);
        m_out.write(42, 2.5);
        std::string file = foldName(s.font);
        // A font given without a dot is taken as a family name and gets ".ttf" added; one that
        // contains a dot is written as it is after folding.
        m_out.write(3, escapeNonAscii(file.find('.') == std::string::npos ? file + ".ttf" : file));
        m_out.write(4, "");
    }
    m_out.write(0, "ENDTAB");

    for (const char* empty : {"VIEW", "UCS"}) {
        tableHead(empty, m_out.allocateHandle(), 0);
        m_out.write(0, "ENDTAB");
    }

    t = m_out.allocateHandle();
    // The 4 is the length of the list below and has to change with it.
    tableHead("APPID", t, 4);
    for (const char* app : {"ACAD", kDxfAppName, kDxfLabelAppName, kDxfTagAppName}) {
        recordHead("APPID", t, "AcDbRegAppTableRecord");
        m_out.write(2, app);
        m_out.write(70, 0);
    }
    m_out.write(0, "ENDTAB");

    t = m_out.allocateHandle();
    tableHead("DIMSTYLE", t, static_cast<int>(m_doc.dimStyles().size()), "AcDbDimStyleTable");
    for (const DimStyle& s : m_doc.dimStyles()) {
        recordHead("DIMSTYLE", t, "AcDbDimStyleTableRecord", true);
        m_out.write(2, escapeNonAscii(s.name));
        m_out.write(70, 0);
        m_out.write(40, s.scale);
        m_out.write(41, s.arrowSize);
        m_out.write(42, s.extensionOffset);
        m_out.write(44, s.extensionBeyond);
        m_out.write(73, s.textInsideHorizontal);
        m_out.write(74, s.textOutsideHorizontal);
        m_out.write(77, s.textVerticalPosition);
        m_out.write(140, s.textHeight);
        m_out.write(144, s.measureFactor);
        m_out.write(147, s.textGap);
        m_out.write(172, s.forceLineInside);
        // Values from 0 to 256 pass unchanged; -1 or 300, for instance, becomes 7. The dimension
        // line and the extension lines get the same colour.
        const int lineColor = (s.lineColor < 0 || s.lineColor > 256) ? 7 : s.lineColor; // as drawn
        m_out.write(176, lineColor);
        m_out.write(177, lineColor);
        m_out.write(271, s.decimalPlaces);
        m_out.write(277, s.unitFormat);
        // A style without a text style falls back to STANDARD. If the name is not among the text
        // styles written above, code 340 is left out, so no handle points at nothing.
        auto style = m_styleHandles.find(foldName(s.textStyle.empty() ? std::string("STANDARD") : s.textStyle));
        if (style != m_styleHandles.end()) m_out.writeHandle(340, style->second);
        if (!s.arrowBlock.empty()) {
            // Testing r.block limits the search to user blocks, so the spaces and the anonymous
            // dimension blocks cannot match. An arrow block that does not exist leaves code 342
            // out.
            auto rec = std::find_if(m_records.begin(), m_records.end(),
                                    [&](const BlockRecord& r) { return r.block && sameName(r.name, s.arrowBlock); });
            if (rec != m_records.end()) m_out.writeHandle(342, rec->handle);
        }
    }
    m_out.write(0, "ENDTAB");

    tableHead("BLOCK_RECORD", m_blockRecordTable, static_cast<int>(m_records.size()));
    // recordHead() is not used here because it would take new handles, while these were reserved
    // by collect() and may already have been written in a dimension style.
    for (size_t i = 0; i < m_records.size(); ++i) {
        const BlockRecord& r = m_records[i];
        m_out.write(0, "BLOCK_RECORD");
        m_out.writeHandle(5, r.handle);
        m_out.writeHandle(330, m_blockRecordTable);
        m_out.write(100, "AcDbSymbolTableRecord");
        m_out.write(100, "AcDbBlockTableRecord");
        m_out.write(2, escapeNonAscii(r.name));
        // Links the two spaces to their layouts; objects() writes the link back from each layout
        // to its record.
        if (i == 0) m_out.writeHandle(340, m_modelLayout);
        if (i == 1) m_out.writeHandle(340, m_paperLayout);
    }
    m_out.write(0, "ENDTAB");
    m_out.write(0, "ENDSEC");
}

// Walks from `inserted` through the inserts recorded in m_inserts and looks for `holder`. If A
// already holds an insert of B, then while B is being written an insert of A leads from A to B,
// the holder, and the answer is true. A block inserted into itself is found at the first step.
bool Writer::closesLoop(const Block* holder, const Block* inserted) const {
    std::vector<const Block*> seen{inserted}, pending{inserted};
    while (!pending.empty()) {
        const Block* b = pending.back();
        pending.pop_back();
        if (b == holder) return true;
        auto it = m_inserts.find(b);
        if (it == m_inserts.end()) continue;
        // Each block is queued once, so the walk ends however often a block is inserted.
        for (const Block* next : it->second)
            if (std::find(seen.begin(), seen.end(), next) == seen.end()) {
                seen.push_back(next);
                pending.push_back(next);
            }
    }
    return false;
}

// Writes one BLOCK to ENDBLK pair per record, in the order of m_records. The begin and end markers
// take new handles of their own and name the block record as owner. When stopping, it returns in
// the middle of the section; body() then writes nothing further and result() reports the stop.
void Writer::blocks() {
    m_out.write(0, "SECTION");
    m_out.write(2, "BLOCKS");
    DxfEntityWriter ew(m_out, m_doc, m_layerNames, m_dimBlocks);
    for (const BlockRecord& r : m_records) {
        if (stopping()) return;
        m_out.write(0, "BLOCK");
        m_out.writeHandle(5, m_out.allocateHandle());
        m_out.writeHandle(330, r.handle);
        m_out.write(100, "AcDbEntity");
        m_out.write(8, "0");
        m_out.write(100, "AcDbBlockBegin");
        m_out.write(2, escapeNonAscii(r.name));
        bool hasAttributes = false;
        if (r.block)
            hasAttributes = std::any_of(r.block->entities.begin(), r.block->entities.end(),
                                        [](const Entity& e) { return e.as<AttDefData>() != nullptr; });
        // Flag 1 marks an anonymous block and 2 a block with attribute definitions; dimension
        // blocks are anonymous, so they take the first.
        m_out.write(70, r.dimension ? 1 : (hasAttributes ? 2 : 0));
        const Point3 base = r.block ? r.block->base : Point3{};
        m_out.writePoint(10, base.x, base.y, base.z);
        m_out.write(3, escapeNonAscii(r.name));
        m_out.write(1, "");
        if (r.block)
            for (const Entity& e : r.block->entities) {
                if (stopping()) return; // a block may hold most of a drawing
                const auto* ins = e.as<InsertData>();
                // An insert whose block is not found in the document adds no link and still goes
                // to the entity writer.
                if (const Block* inserted = ins ? m_doc.findBlock(ins->blockName) : nullptr) {
                    if (closesLoop(r.block, inserted)) continue;
                    // Recorded only for inserts that are kept. Of two blocks that insert each
                    // other, the one written first therefore keeps its insert and the second loses
                    // it.
                    m_inserts[r.block].push_back(inserted);
                }
                ew.write(e, r.handle, false);
            }
        // An anonymous block has no entities of its own in the document; its contents are drawn
        // from the dimension it stands for.
        if (r.dimension) ew.writeDimensionGeometry(*r.dimension, r.handle);
        m_out.write(0, "ENDBLK");
        m_out.writeHandle(5, m_out.allocateHandle());
        m_out.writeHandle(330, r.handle);
        m_out.write(100, "AcDbEntity");
        m_out.write(8, "0");
        m_out.write(100, "AcDbBlockEnd");
    }
    m_out.write(0, "ENDSEC");
}

// Model space owns all that is written here, hence the handle of record 0. Inserts need no loop
// check at this level, since no block is being defined. The section has its own entity writer, and
// its count becomes the result's entity count.
void Writer::entities() {
    m_out.write(0, "SECTION");
    m_out.write(2, "ENTITIES");
    DxfEntityWriter ew(m_out, m_doc, m_layerNames, m_dimBlocks);
    for (int i = 0; i < m_doc.count(); ++i) {
        if (stopping()) return;
        ew.write(m_doc.item(i), m_records[0].handle, true);
    }
    m_entities = ew.written();
    m_out.write(0, "ENDSEC");
}

// Writes the root dictionary first, then the group and layout dictionaries it names, then the two
// layouts. The handles come from collect(), so nothing is allocated here. The group dictionary has
// no entries.
void Writer::objects() {
    m_out.write(0, "SECTION");
    m_out.write(2, "OBJECTS");
    m_out.write(0, "DICTIONARY");
    m_out.writeHandle(5, m_rootDict);
    m_out.write(330, "0");
    m_out.write(100, "AcDbDictionary");
    m_out.write(281, 1);
    m_out.write(3, "ACAD_GROUP");
    m_out.writeHandle(350, m_groupDict);
    m_out.write(3, "ACAD_LAYOUT");
    m_out.writeHandle(350, m_layoutDict);
    m_out.write(0, "DICTIONARY");
    m_out.writeHandle(5, m_groupDict);
    m_out.writeHandle(330, m_rootDict);
    m_out.write(100, "AcDbDictionary");
    m_out.write(281, 1);
    m_out.write(0, "DICTIONARY");
    m_out.writeHandle(5, m_layoutDict);
    m_out.writeHandle(330, m_rootDict);
    m_out.write(100, "AcDbDictionary");
    m_out.write(281, 1);
    m_out.write(3, "Model");
    m_out.writeHandle(350, m_modelLayout);
    m_out.write(3, "Layout1");
    m_out.writeHandle(350, m_paperLayout);
    // Codes such as 1 and 70 occur twice with different meanings; the 100 marker before them tells
    // which part they belong to, so the order of the lines must be kept. Likewise the first 330
    // names the owning dictionary and the last one the block record.
    const auto layout = [&](std::uint64_t h, const char* name, int tabOrder, std::uint64_t blockRecord) {
        m_out.write(0, "LAYOUT");
        m_out.writeHandle(5, h);
        m_out.writeHandle(330, m_layoutDict);
        m_out.write(100, "AcDbPlotSettings");
        m_out.write(1, "");
        m_out.write(2, "none_device");
        m_out.write(4, "");
        m_out.write(6, "");
        for (int c : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141}) m_out.write(c, 0.0);
        m_out.write(142, 1.0);
        m_out.write(143, 1.0);
        m_out.write(70, 688);
        m_out.write(72, 1);
        m_out.write(73, 0);
        m_out.write(74, 5);
        m_out.write(7, "");
        m_out.write(75, 16);
        m_out.write(147, 1.0);
        m_out.write(148, 0.0);
        m_out.write(149, 0.0);
        m_out.write(100, "AcDbLayout");
        m_out.write(1, name);
        m_out.write(70, 1);
        m_out.write(71, tabOrder);
        m_out.write(10, 0.0); m_out.write(20, 0.0);
        m_out.write(11, 420.0); m_out.write(21, 297.0);
        m_out.writePoint(12, 0.0, 0.0, 0.0);
        m_out.writePoint(14, 0.0, 0.0, 0.0);
        m_out.writePoint(15, 0.0, 0.0, 0.0);
        m_out.write(146, 0.0);
        m_out.writePoint(13, 0.0, 0.0, 0.0);
        m_out.writePoint(16, 1.0, 0.0, 0.0);
        m_out.writePoint(17, 0.0, 1.0, 0.0);
        m_out.write(76, 0);
        m_out.writeHandle(330, blockRecord);
    };
    // The names must match the entries of the layout dictionary above.
    layout(m_modelLayout, "Model", 0, m_records[0].handle);
    layout(m_paperLayout, "Layout1", 1, m_records[1].handle);
    m_out.write(0, "ENDSEC");
}

// A stop is noticed in blocks() or entities(), which leave their section open, so the checks after
// them keep further sections and the end marker from following a broken one.
void Writer::body() {
    collect();
    tables();
    blocks();
    if (m_stopped) return;
    entities();
    if (m_stopped) return;
    objects();
    m_out.write(0, "EOF");
}

// Writes to the given stream and takes no handles from m_out. For an unchanged document the text
// depends on `handSeed` alone, so two headers differ in length only by the number of hexadecimal
// digits in it; writeDrawingFile() relies on this.
void Writer::header(DxfStream& header, std::uint64_t handSeed) const {
    header.write(0, "SECTION");
    header.write(2, "HEADER");
    header.write(9, "$ACADVER");
    header.write(1, "AC1015");
    header.write(9, "$DWGCODEPAGE");
    header.write(3, "ANSI_1252");
    header.write(9, "$HANDSEED");
    header.writeHandle(5, handSeed);
    header.write(9, "$INSUNITS");
    header.write(70, 4);
    header.write(9, "$MEASUREMENT");
    header.write(70, 1);
    const Extents& ext = m_extents;
    // An empty drawing has no corners to give, so both variables are left out.
    if (!ext.isEmpty()) {
        header.write(9, "$EXTMIN");
        header.writePoint(10, ext.min.x, ext.min.y, ext.min.z);
        header.write(9, "$EXTMAX");
        header.writePoint(10, ext.max.x, ext.max.y, ext.max.z);
    }
    header.write(9, "$CLAYER");
    // With no active layer the current layer is "0", which is also where figures on an unnamed
    // layer go.
    header.write(8, m_doc.activeLayer().empty() ? std::string("0") : escapeNonAscii(m_doc.activeLayer()));
    header.write(9, "$TEXTSTYLE");
    header.write(7, escapeNonAscii(m_doc.currentTextStyle()));
    header.write(9, "$DIMSTYLE");
    header.write(2, escapeNonAscii(m_doc.currentDimStyle()));
    header.write(9, "$ORTHOMODE");
    header.write(70, m_doc.orthoMode ? 1 : 0);
    header.write(9, "$CECOLOR");
    header.write(62, (m_doc.currentColor < 0 || m_doc.currentColor > 256) ? 7 : m_doc.currentColor);
    header.write(9, "$PDMODE");
    header.write(70, m_doc.pointDisplaySize > 0.0 ? 2 : 0);
    header.write(9, "$PDSIZE");
    header.write(40, m_doc.pointDisplaySize);
    header.write(0, "ENDSEC");
    header.write(0, "SECTION");
    header.write(2, "CLASSES");
    header.write(0, "ENDSEC");
}

// A stop is reported before a bad coordinate, because the body is then incomplete anyway. Both
// streams are asked, since the header has its own and writes the extents and point size there.
DxfResult Writer::result(const DxfStream& header) const {
    DxfResult result;
    result.entityCount = m_entities;
    if (m_stopped) {
        result.stopped = true;
        result.error = "Đã dừng xuất bản vẽ theo yêu cầu; tệp không được ghi.";
        return result;
    }
    if (m_out.hadNonFinite() || header.hadNonFinite()) {
        result.error = "Bản vẽ có toạ độ không hợp lệ (không phải số hữu hạn); không ghi được tệp DXF.";
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

namespace {

// The drawing as DXF text: the header (`head`) and the rest (`body`).
DxfResult renderDxf(const Document& doc, const DxfOptions& options, std::string& head, std::string& body) {
    // For 1,000 entities this reserves 512,000 + 65,536 = 577,536 bytes; a longer text just makes
    // the string grow.
    body.reserve(static_cast<size_t>(doc.count()) * 512 + 65536); // about what an entity takes, tables
    DxfStream stream(body);
    Writer writer(doc, stream, options);
    // The body has to come first, so that the header below can read the final next handle from the
    // stream.
    writer.body();
    DxfStream header(head);
    writer.header(header);
    return writer.result(header);
}

// Writes `text` at the start of the open file `fd`.
bool writeAtStart(int fd, const std::string& text, std::string& why) {
    // After a successful write the offset stands right behind `text`, which lets a caller continue
    // from there.
    if (::lseek(fd, 0, SEEK_SET) < 0) {
        why = files::systemReasonVi(errno);
        return false;
    }
    return files::writeAll(fd, text.data(), text.size(), why);
}

// Writes the drawing into the open, empty file `fd`. The header comes first in the file but names the next
// free handle, which is known only when the rest has been written: the rest goes to the file as it is made
// (through a buffer of a megabyte, so a drawing of any size needs no memory of its size), after room for
// the header as measured with an estimate of that handle; the header is then written into that room. Where
// the handle's hexadecimal digits outnumber or fall short of the estimate's (the header would not fit its
// room exactly), the file is made again in memory and written whole.
DxfResult writeDrawingFile(const Document& doc, const DxfOptions& options, int fd, std::string& why) {
    DxfStream stream(fd);
    Writer writer(doc, stream, options);
    // Two handles per entity and one more per block, above the first handle 0x20. Only the digit
    // count matters: 1,000 entities without blocks give 2,032, or 7F0, and the header fits if the
    // final handle also has three digits, from 100 to FFF.
    std::size_t estimate = 0x20 + 2 * static_cast<std::size_t>(doc.count());
    for (const Block& b : doc.blocks()) estimate += 1 + 2 * b.entities.size();
    std::string measured;
    {
        DxfStream header(measured);
        writer.header(header, estimate);
    }
    DxfResult r;
    // Starts the body behind the room for the header; the skipped bytes are filled in by
    // writeAtStart().
    if (::lseek(fd, static_cast<off_t>(measured.size()), SEEK_SET) < 0) {
        why = files::systemReasonVi(errno);
        return r;
    }
    writer.body();
    // The last part of the body is still in the buffer. It must go out before the failure check,
    // and before writeAtStart() moves the offset, or the stream's destructor would write it in the
    // wrong place.
    stream.flush();
    if (!stream.failure().empty()) {
        why = stream.failure();
        return r;
    }
    std::string head;
    DxfStream header(head);
    writer.header(header);
    r = writer.result(header);
    // A stopped write or a coordinate that is not finite ends here with `why` still empty, which
    // is how saveDxf() tells it from a file error.
    if (!r.ok) return r;
    // One digit more would overwrite the first byte of the body, and one fewer would leave a stray
    // byte between the two parts.
    if (head.size() == measured.size()) {
        if (!writeAtStart(fd, head, why)) r.ok = false;
        return r;
    }
    std::string body;
    // renderDxf() appends to its strings, so the header made above has to go first.
    head.clear();
    r = renderDxf(doc, options, head, body);
    if (!r.ok) return r;
    // Removes the first attempt, so none of it can remain behind the new text. The render comes
    // before this step, and handles start again from 0x20 in its new stream.
    if (::ftruncate(fd, 0) != 0) {
        why = files::systemReasonVi(errno);
        r.ok = false;
        return r;
    }
    // The header leaves the offset at its end, so the body follows on; if the header fails, the
    // body is not tried.
    if (!writeAtStart(fd, head, why) || !files::writeAll(fd, body.data(), body.size(), why)) r.ok = false;
    return r;
}

} // namespace

// Nothing reaches `out` until the whole drawing has been rendered and accepted, so a stop or a bad
// coordinate leaves the stream untouched. Both parts are held in memory for this.
DxfResult writeDxf(const Document& doc, std::ostream& out, const DxfOptions& options) {
    std::string head, body;
    DxfResult r = renderDxf(doc, options, head, body);
    if (!r.ok) return r;
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    // Flushed before the test, because a stream may report a failed write only when its own buffer
    // is passed on.
    out.flush();
    if (!out) {
        r.ok = false;
        r.error = "Không ghi được tệp DXF.";
    }
    return r;
}

DxfResult saveDxf(const Document& doc, const std::string& path, const DxfOptions& options) {
    DxfResult r;
    // For file errors: replaces the message with one naming the path and the reason, and keeps the
    // other fields of the result.
    const auto failed = [&](const std::string& why) {
        r.ok = false;
        r.error = "Không ghi được tệp " + path + ": " + why + ".";
        return r;
    };
    // The drawing is written to a new file of its own private folder beside the target and renamed over
    // the target when whole (StagedFile.h): a folder, device, socket or pipe at the path is refused first.
    files::StagedFile staged;
    std::string why;
    if (!staged.begin(path, why))
        return failed(why);
    const int fd = staged.createExclusive(why);
    if (fd < 0)
        return failed(why);
    // The test after writing relies on `why` being empty unless a file operation has failed.
    why.clear();
    r = writeDrawingFile(doc, options, fd, why);
    ::close(fd);
    if (!r.ok && why.empty())
        return r; // the drawing itself cannot be written (its message says why)
    const bool written = r.ok;
    // The commit is reached only for a drawing written in full; until then the file at `path` has
    // not been replaced.
    if (!written || !staged.commit(why))
        return failed(why);
    return r;
}

} // namespace cad
