#pragma once
// Reading report templates from our own text format (JSON).
//
// A template file is a JSON object:
//   { "kelvaneReport": 1, "unit": "reportUnit" | "twips" | "mm",
//     "variables": { "Name": "expression", ... },
//     "pages": [ { "name": "Page1", "paperWidth": 210, "paperHeight": 297, "orientation": "portrait",
//                  "margins": [left, top, right, bottom], "titleBeforeHeader": true,
//                  "bands": [ band, ... ] } ] }
// band:   { "name", "kind": "reportTitle" | "pageHeader" | "masterData" | "detailData" | "data" |
//           "groupHeader" | "groupFooter" | "summary" | "pageFooter", "height", "visible", "dataSet",
//           "master", "dataBand", "groupField", "hidden", "group", "keepWithNext", "objects": [ object, ... ] }
// object: { "type": "memo" | "picture" | "line", "name", "left", "top", "width", "height", "visible",
//           memo: "text", "dataField", "font": { "family", "size", "bold", "italic" }, "color", "fill"
//           ("#RRGGBB" or "#AARRGGBB"), "align": "left" | "center" | "right" | "justify",
//           "vAlign": "top" | "center" | "bottom", "wordWrap", "canGrow", "stretchToBand", "format",
//           "hyperlink", "padding", "frame": { "all" | "left" | "top" | "right" | "bottom":
//           { "style": "solid" | "dot" | "altDot" | "dash", "width" } },
//           picture: "picture" (a path relative to the template's folder, or a ":/" resource),
//           line: "lineStyle", "lineWidth" }
// Unknown keys and values are errors, so that a misspelt property does not pass unnoticed.

#include "platform/report/model/ReportError.h"
#include "platform/report/model/Template.h"

#include <QByteArray>
#include <QString>

namespace report {

// Loads the template at `path`. Throws ReportError: FileMissing when the file does not exist or cannot be
// read, Malformed (naming the file and, where known, the object) when it is not a valid template.
Template loadTemplate(const QString& path);

// Reads a template from its text; `file` names it in errors and anchors relative picture paths.
Template parseTemplate(const QByteArray& text, const QString& file);

// Throws ReportError::Kind::MissingObject naming the template's file and the first of `names` that is
// neither a page, a band, an object nor a variable of `t`.
void requireObjects(const Template& t, const QStringList& names);

} // namespace report
