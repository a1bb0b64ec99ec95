/*
 * Turns the JSON text of a report template into a Template and throws ReportError when the text
 * breaks a rule checked here. loadTemplate reads the file and hands its bytes to parseTemplate,
 * which sends one Reader down the tree: page() calls band(), band() calls object(), and each
 * returns a filled struct. The Reader's `where` is shared state: a level sets it to its own name,
 * and the caller resets it after the nested call, so fail() can say where reading stopped.
 * References between bands are checked once the whole tree is read, and checkNesting comes last.
 */
#include "platform/report/model/TemplateReader.h"

#include "platform/report/model/Expression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

namespace report {

namespace {

// Context of the reader: the file for messages and the object being read.
struct Reader {
    QString file;
    // The template's absolute folder, against which object() resolves relative picture paths.
    QString folder;
    QString where; // name of the page, band or object being read

    // Being [[noreturn]], it lets callers go on without an else branch and lets choice() end
    // without a return value. File and object are also passed separately, so a catcher need not
    // pick them out of the message.
    [[noreturn]] void fail(const QString& what) const {
        // The two-argument arg() fills both places in one pass, so a "%2" inside the file name is
        // not taken for a placeholder.
        QString msg = QStringLiteral("Template %1: %2").arg(file, what);
        if (!where.isEmpty())
            msg += QStringLiteral(" (in %1)").arg(where);
        throw ReportError(ReportError::Kind::Malformed, file.toStdString(), where.toStdString(), msg.toStdString());
    }

    // Names are compared exactly, case included: "Width" is refused where "width" is allowed.
    // Values are left to the readers below.
    void allowKeys(const QJsonObject& o, std::initializer_list<const char*> keys) const {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool known = false;
            for (const char* k : keys)
                if (it.key() == QLatin1String(k))
                    known = true;
            if (!known)
                fail(QStringLiteral("unknown property \"%1\"").arg(it.key()));
        }
    }

    // An absent key gives the fallback, but a JSON null counts as present, so "width": null fails
    // just as "width": "10" does. boolean() and text() draw the same line. Ranges are left to the
    // callers.
    double number(const QJsonObject& o, const char* key, double fallback) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fail(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
        return v.toDouble();
    }

    bool boolean(const QJsonObject& o, const char* key, bool fallback) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(QStringLiteral("\"%1\" is not true or false").arg(QLatin1String(key)));
        return v.toBool();
    }

    QString text(const QJsonObject& o, const char* key, const QString& fallback = {}) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isString())
            fail(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
        return v.toString();
    }

    template <typename E>
    E choice(const QJsonObject& o, const char* key, E fallback,
             std::initializer_list<std::pair<const char*, E>> names) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        // A value that is not a string becomes an empty string here, matches no name and fails as
        // unknown, so no separate type check is needed.
        const QString s = v.toString();
        for (const auto& [n, e] : names)
            if (s == QLatin1String(n))
                return e;
        fail(QStringLiteral("\"%1\" has the unknown value \"%2\"").arg(QLatin1String(key), s));
    }

    // An absent and an empty colour both give the fallback. Otherwise the part after the first
    // character is read as hex and the length picks the form: "#FF8000" has 7 characters and
    // becomes the opaque 0xFFFF8000, while "#80FF8000" has 9 and stays 0x80FF8000.
    std::uint32_t colour(const QJsonObject& o, const char* key, std::uint32_t fallback) const {
        const QString s = text(o, key);
        if (s.isEmpty())
            return fallback;
        bool ok = false;
        const uint v = s.mid(1).toUInt(&ok, 16);
        // Conversion alone would accept "#F00", which is valid hex, so the length is tested as
        // well.
        if (!s.startsWith(QLatin1Char('#')) || !ok || (s.size() != 7 && s.size() != 9))
            fail(QStringLiteral("\"%1\" is not a colour #RRGGBB or #AARRGGBB").arg(QLatin1String(key)));
        return s.size() == 7 ? (0xFF000000u | v) : v;
    }

    LineStyle lineStyle(const QJsonObject& o, const char* key) const {
        return choice<LineStyle>(o, key, LineStyle::Solid,
                                 {{"solid", LineStyle::Solid}, {"dot", LineStyle::Dot},
                                  {"altDot", LineStyle::AltDot}, {"dash", LineStyle::Dash}});
    }

    // A side that is mentioned is shown, even as an empty object: {} gives a solid line of width
    // 1.
    FrameSide side(const QJsonValue& v) const {
        if (!v.isObject())
            fail(QStringLiteral("a frame side is not an object"));
        const QJsonObject o = v.toObject();
        allowKeys(o, {"style", "width"});
        FrameSide s;
        s.shown = true;
        s.style = lineStyle(o, "style");
        s.width = number(o, "width", 1.0);
        return s;
    }

    // "all" is applied first so that a single side can override it. The override replaces the side
    // whole: with "all" dashed at width 2 and "left" giving only a width of 3, the left side is
    // solid, not dashed.
    Frame frame(const QJsonObject& o) const {
        allowKeys(o, {"all", "left", "top", "right", "bottom"});
        Frame f;
        if (o.contains(QLatin1String("all")))
            f.left = f.top = f.right = f.bottom = side(o.value(QLatin1String("all")));
        if (o.contains(QLatin1String("left")))
            f.left = side(o.value(QLatin1String("left")));
        if (o.contains(QLatin1String("top")))
            f.top = side(o.value(QLatin1String("top")));
        if (o.contains(QLatin1String("right")))
            f.right = side(o.value(QLatin1String("right")));
        if (o.contains(QLatin1String("bottom")))
            f.bottom = side(o.value(QLatin1String("bottom")));
        return f;
    }

    ReportObject object(const QJsonObject& o) {
        ReportObject r;
        r.name = text(o, "name");
        // `where` still holds the band's name here, so the message tells which band contains the
        // nameless object.
        if (r.name.isEmpty())
            fail(QStringLiteral("an object has no name"));
        where = r.name;
        r.kind = choice<ObjectKind>(o, "type", ObjectKind::Memo,
                                    {{"memo", ObjectKind::Memo}, {"picture", ObjectKind::Picture},
                                     {"line", ObjectKind::Line}});
        // Each kind has its own list of keys, so the kind must be known first. A "text" in a line
        // object is refused here instead of being ignored.
        switch (r.kind) {
        case ObjectKind::Memo:
            allowKeys(o, {"type", "name", "left", "top", "width", "height", "visible", "text", "dataField", "font",
                          "color", "fill", "align", "vAlign", "wordWrap", "canGrow", "stretchToBand", "format",
                          "hyperlink", "padding", "frame"});
            break;
        case ObjectKind::Picture:
            allowKeys(o, {"type", "name", "left", "top", "width", "height", "visible", "picture"});
            break;
        case ObjectKind::Line:
            allowKeys(o, {"type", "name", "left", "top", "width", "height", "visible", "lineStyle", "lineWidth",
                          "color"});
            break;
        }
        // From here on the properties are read whatever the kind. Those foreign to it were refused
        // above, so their fallbacks are stored: a picture ends up with an empty text and wordWrap
        // true.
        r.left = number(o, "left", 0);
        r.top = number(o, "top", 0);
        r.width = number(o, "width", 0);
        r.height = number(o, "height", 0);
        r.visible = boolean(o, "visible", true);
        r.text = text(o, "text");
        r.dataField = text(o, "dataField");
        if (o.contains(QLatin1String("font"))) {
            const QJsonObject f = o.value(QLatin1String("font")).toObject();
            allowKeys(f, {"family", "size", "bold", "italic"});
            // Family and size fall back to what the new ReportObject already holds, so a font that
            // gives only "bold" changes neither.
            r.fontFamily = text(f, "family", r.fontFamily);
            r.fontSize = number(f, "size", r.fontSize);
            r.bold = boolean(f, "bold", false);
            r.italic = boolean(f, "italic", false);
            if (r.fontSize <= 0)
                fail(QStringLiteral("the font size is not above zero"));
        }
        r.color = colour(o, "color", r.color);
        // The fallback 0 has zero alpha, while a given "#FFFFFF" becomes 0xFFFFFFFF, so no fill
        // and a white fill stay distinct.
        r.fillColor = colour(o, "fill", 0);
        r.hAlign = choice<HAlign>(o, "align", HAlign::Left,
                                  {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right},
                                   {"justify", HAlign::Justify}});
        r.vAlign = choice<VAlign>(o, "vAlign", VAlign::Top,
                                  {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
        r.wordWrap = boolean(o, "wordWrap", true);
        r.canGrow = boolean(o, "canGrow", false);
        r.stretchToBand = boolean(o, "stretchToBand", false);
        r.displayFormat = text(o, "format");
        r.hyperlink = text(o, "hyperlink");
        r.padding = number(o, "padding", -1);
        if (o.contains(QLatin1String("frame")))
            r.frame = frame(o.value(QLatin1String("frame")).toObject());
        const QString pic = text(o, "picture");
        // A path starting with ":" is a Qt resource and an absolute path stands by itself, so both
        // are kept as written. Other paths hang off the template's folder and not the working
        // directory: "img/logo.png" in a template under /reports becomes "/reports/img/logo.png".
        if (!pic.isEmpty())
            r.pictureFile = (pic.startsWith(QLatin1Char(':')) || QFileInfo(pic).isAbsolute())
                                ? pic
                                : QDir(folder).filePath(pic);
        r.lineStyle = lineStyle(o, "lineStyle");
        r.lineWidth = number(o, "lineWidth", 1.0);
        return r;
    }

    Band band(const QJsonObject& o) {
        allowKeys(o, {"name", "kind", "height", "visible", "dataSet", "master", "dataBand", "groupField", "hidden",
                      "group", "keepWithNext", "objects"});
        Band b;
        b.name = text(o, "name");
        if (b.name.isEmpty())
            fail(QStringLiteral("a band has no name"));
        where = b.name;
        // A band without a "kind" counts as Data, and parseTemplate then demands a data set of it.
        b.kind = choice<BandKind>(o, "kind", BandKind::Data,
                                  {{"reportTitle", BandKind::ReportTitle}, {"pageHeader", BandKind::PageHeader},
                                   {"masterData", BandKind::MasterData}, {"detailData", BandKind::DetailData},
                                   {"data", BandKind::Data}, {"groupHeader", BandKind::GroupHeader},
                                   {"groupFooter", BandKind::GroupFooter}, {"summary", BandKind::Summary},
                                   {"pageFooter", BandKind::PageFooter}});
        b.height = number(o, "height", 0);
        b.visible = boolean(o, "visible", true);
        b.dataSet = text(o, "dataSet");
        b.master = text(o, "master");
        b.dataBand = text(o, "dataBand");
        b.groupField = text(o, "groupField");
        b.hidden = boolean(o, "hidden", false);
        b.group = text(o, "group");
        b.keepWithNext = boolean(o, "keepWithNext", false);
        // object() overwrites `where`, so the band's name is put back after each object. Otherwise
        // a nameless object would be reported under the one before it.
        const QString bandName = b.name;
        for (const QJsonValue& v : o.value(QLatin1String("objects")).toArray()) {
            if (!v.isObject())
                fail(QStringLiteral("an object is not a JSON object"));
            b.objects.push_back(object(v.toObject()));
            where = bandName;
        }
        return b;
    }

    Page page(const QJsonObject& o) {
        allowKeys(o, {"name", "paperWidth", "paperHeight", "orientation", "margins", "visible", "titleBeforeHeader",
                      "bands"});
        Page p;
        p.name = text(o, "name");
        if (p.name.isEmpty())
            fail(QStringLiteral("a page has no name"));
        where = p.name;
        p.paperWidth = number(o, "paperWidth", 210);
        p.paperHeight = number(o, "paperHeight", 297);
        // Without an "orientation" the sides decide, and the swap below does not happen: 297 by
        // 210 is landscape as given, and square paper counts as portrait. With "landscape" on the
        // default 210 by 297 the two tests disagree, so the sides become 297 by 210.
        p.orientation = choice<Orientation>(o, "orientation",
                                            p.paperWidth > p.paperHeight ? Orientation::Landscape
                                                                         : Orientation::Portrait,
                                            {{"portrait", Orientation::Portrait},
                                             {"landscape", Orientation::Landscape}});
        // The paper's sides are given as the page lies; an orientation that disagrees turns them.
        if ((p.orientation == Orientation::Landscape) != (p.paperWidth > p.paperHeight))
            std::swap(p.paperWidth, p.paperHeight);
        p.visible = boolean(o, "visible", true);
        p.titleBeforeHeader = boolean(o, "titleBeforeHeader", true);
        // Margins are given all four or not at all. Without the key the new Page keeps the margins
        // it starts with.
        if (o.contains(QLatin1String("margins"))) {
            const QJsonArray m = o.value(QLatin1String("margins")).toArray();
            if (m.size() != 4)
                fail(QStringLiteral("\"margins\" is not [left, top, right, bottom]"));
            p.leftMargin = m[0].toDouble();
            p.topMargin = m[1].toDouble();
            p.rightMargin = m[2].toDouble();
            p.bottomMargin = m[3].toDouble();
        }
        if (p.paperWidth <= 0 || p.paperHeight <= 0)
            fail(QStringLiteral("the paper size is not above zero"));
        // band() moves `where` on in the same way, so the page's name is restored before the next
        // band is read.
        const QString pageName = p.name;
        for (const QJsonValue& v : o.value(QLatin1String("bands")).toArray()) {
            if (!v.isObject())
                fail(QStringLiteral("a band is not a JSON object"));
            p.bands.push_back(band(v.toObject()));
            where = pageName;
        }
        return p;
    }
};

// Refuses variables nested deeper than MaxVariableNesting or naming themselves through others, and detail
// bands nested deeper than MaxBandNesting or in a circle. Each chain is followed at most one level past
// its limit, and each variable's depth is found once: linear in the template's size, however hostile.
void checkNesting(const Template& t, Reader& rd) {
    // The checks in parseTemplate leave the last band's name in `where`. Without the clearing, an
    // error about a variable would name that band.
    rd.where.clear();
    const int count = static_cast<int>(t.variables.size());
    // Names are matched without regard to case, and the first of several equal names wins. "Total"
    // and "TOTAL" are two JSON keys but one name here; the second still has its own index and is
    // followed too.
    QHash<QString, int> byName;
    for (int i = 0; i < count; ++i)
        if (!byName.contains(t.variables[static_cast<std::size_t>(i)].name.toCaseFolded()))
            byName.insert(t.variables[static_cast<std::size_t>(i)].name.toCaseFolded(), i);
    // names[i] lists the variables that the expression of variable i uses. An expression for which
    // parseExpression yields nothing adds no links, and neither does a name that matches no
    // variable; neither is an error here.
    std::vector<std::vector<int>> names(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (const auto e = parseExpression(t.variables[static_cast<std::size_t>(i)].expression))
            for (const Term& term : e->terms)
                if (term.kind == Term::Kind::Variable)
                    if (const int j = byName.value(term.text.toCaseFolded(), -1); j >= 0)
                        names[static_cast<std::size_t>(i)].push_back(j);
    // Both marks are negative, so d >= 0 means that the depth is known. `open` marks a variable on
    // the chain now being followed, and meeting it again means that the chain has closed into a
    // circle.
    constexpr int unknown = -1, open = -2;
    std::vector<int> depth(static_cast<std::size_t>(count), unknown);
    // The number of variables in the longest chain from `i`; `level` is the chain's length above it.
    std::function<int(int, int)> levels = [&](int i, int level) -> int {
        // This reference stays valid through the recursive calls because `depth` gets its full
        // size beforehand and does not grow.
        int& d = depth[static_cast<std::size_t>(i)];
        const QString& name = t.variables[static_cast<std::size_t>(i)].name;
        // A known depth saves following the chain again, but the limit depends on where the
        // variable is met. `level` counts the variable itself, so level + d - 1 is the length of
        // the whole chain: a depth of 3 met at level 2 makes 4, one above, itself and two below.
        if (d >= 0) {
            if (level + d - 1 > MaxVariableNesting)
                rd.fail(QStringLiteral("variables nest more than %1 levels deep (at \"%2\")").arg(MaxVariableNesting).arg(name));
            return d;
        }
        // This is tested before the limit, so a circle of up to MaxVariableNesting variables is
        // reported as a reference to itself. A longer circle runs into the limit first.
        if (d == open)
            rd.fail(QStringLiteral("variable \"%1\" refers to itself").arg(name));
        // Failing before the next descent keeps the recursion shallow, so a very long chain cannot
        // exhaust the stack.
        if (level > MaxVariableNesting)
            rd.fail(QStringLiteral("variables nest more than %1 levels deep (at \"%2\")").arg(MaxVariableNesting).arg(name));
        d = open;
        // A variable that uses no other has depth 1, and each use adds one to the deepest variable
        // used. Where A uses B and B uses C, C gives 1, B gives 2 and A gives 3.
        int deepest = 1;
        for (const int j : names[static_cast<std::size_t>(i)])
            deepest = std::max(deepest, 1 + levels(j, level + 1));
        if (level + deepest - 1 > MaxVariableNesting)
            rd.fail(QStringLiteral("variables nest more than %1 levels deep (at \"%2\")").arg(MaxVariableNesting).arg(name));
        d = deepest;
        return d;
    };
    // Starting once from each variable also covers those that no other one uses. Depths found on
    // the way are returned at once.
    for (int i = 0; i < count; ++i)
        levels(i, 1);

    // The pointers lead into t.pages, which does not change while they are in use. As with
    // variables, the first band of a name wins, here across all pages.
    QHash<QString, const Band*> bands;
    for (const Page& p : t.pages)
        for (const Band& b : p.bands)
            if (!bands.contains(b.name.toCaseFolded()))
                bands.insert(b.name.toCaseFolded(), &b);
    for (const Page& p : t.pages)
        for (const Band& b : p.bands) {
            // Counts detail bands from `b` up through their masters, ending at a band of another
            // kind or at a null pointer for an unknown name. A detail under a detail under a
            // masterData band counts 2. A circle has no such end, so the count itself stops the
            // walk.
            int nested = 0;
            for (const Band* d = &b; d && d->kind == BandKind::DetailData; d = bands.value(d->master.toCaseFolded()))
                if (++nested > MaxBandNesting) {
                    rd.where = b.name;
                    rd.fail(QStringLiteral("detail bands nest more than %1 levels deep, or their masters form a circle")
                                .arg(MaxBandNesting));
                }
        }
}

} // namespace

Template parseTemplate(const QByteArray& bytes, const QString& file) {
    Reader rd{file, QFileInfo(file).absolutePath(), {}};
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError)
        rd.fail(QStringLiteral("not a template: %1 at offset %2").arg(err.errorString()).arg(err.offset));
    const QJsonObject root = doc.object();
    // A document that is an array gives an empty root object, so it ends in the same message as an
    // object without the version.
    if (!doc.isObject() || !root.value(QLatin1String("kelvaneReport")).isDouble())
        rd.fail(QStringLiteral("not a template (no \"kelvaneReport\" version)"));
    // The version is settled before the keys, so a file of another version is refused for its
    // version and not for a property that version may add. A number that is not whole, such as
    // 1.5, reads as 0 and is refused too.
    if (root.value(QLatin1String("kelvaneReport")).toInt() != 1)
        rd.fail(QStringLiteral("template version %1 is not known").arg(root.value(QLatin1String("kelvaneReport")).toInt()));
    rd.allowKeys(root, {"kelvaneReport", "unit", "variables", "pages"});

    Template t;
    t.file = file;
    t.unit = rd.choice<Unit>(root, "unit", Unit::ReportUnit,
                             {{"reportUnit", Unit::ReportUnit}, {"twips", Unit::Twips}, {"mm", Unit::Millimetre}});
    const QJsonObject vars = root.value(QLatin1String("variables")).toObject();
    // QJsonObject hands out its keys in sorted order, so t.variables follows the names and not the
    // order in the file.
    for (auto it = vars.begin(); it != vars.end(); ++it) {
        if (!it.value().isString())
            rd.fail(QStringLiteral("variable \"%1\" has no expression text").arg(it.key()));
        t.variables.push_back({it.key(), it.value().toString()});
    }
    for (const QJsonValue& v : root.value(QLatin1String("pages")).toArray()) {
        if (!v.isObject())
            rd.fail(QStringLiteral("a page is not a JSON object"));
        t.pages.push_back(rd.page(v.toObject()));
        rd.where.clear();
    }
    if (t.pages.empty())
        rd.fail(QStringLiteral("the template has no page"));

    // References between bands must resolve, or the layout would silently print nothing.
    for (const Page& p : t.pages)
        for (const Band& b : p.bands) {
            // These checks wait until all pages are read, so that a band may refer to one that
            // comes later in the file.
            rd.where = b.name;
            if (b.kind == BandKind::DetailData && !t.findBand(b.master))
                rd.fail(QStringLiteral("the master band \"%1\" does not exist").arg(b.master));
            if ((b.kind == BandKind::MasterData || b.kind == BandKind::DetailData || b.kind == BandKind::Data) &&
                b.dataSet.isEmpty())
                rd.fail(QStringLiteral("the data band names no data set"));
            if (b.kind == BandKind::GroupHeader && (b.groupField.isEmpty() || !t.findBand(b.dataBand)))
                rd.fail(QStringLiteral("the group header needs a field and an existing data band"));
            if (b.kind == BandKind::GroupFooter && !t.findBand(b.group))
                rd.fail(QStringLiteral("the group header \"%1\" does not exist").arg(b.group));
        }
    // Comes after the reference checks, so a missing master has already been reported as such
    // before the chains are followed.
    checkNesting(t, rd);
    return t;
}

// Both failures here have the same kind and differ only in the message; the second one adds the
// system's reason.
Template loadTemplate(const QString& path) {
    QFile f(path);
    if (!f.exists())
        throw ReportError(ReportError::Kind::FileMissing, path.toStdString(), {},
                          QStringLiteral("Template %1 does not exist").arg(path).toStdString());
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(ReportError::Kind::FileMissing, path.toStdString(), {},
                          QStringLiteral("Template %1 cannot be read: %2").arg(path, f.errorString()).toStdString());
    return parseTemplate(f.readAll(), path);
}

// The lookups are tried in turn and one hit is enough for a name. An empty list passes.
void requireObjects(const Template& t, const QStringList& names) {
    for (const QString& n : names)
        if (!t.findObject(n) && !t.findBand(n) && !t.findPage(n) && !t.findVariable(n))
            throw ReportError(ReportError::Kind::MissingObject, t.file.toStdString(), n.toStdString(),
                              QStringLiteral("Template %1 has no object \"%2\"").arg(t.file, n).toStdString());
}

} // namespace report
