#pragma once
// Printing a document: the drawing fitted to the printer's page, black on white, through the one render path.

#include "platform/cad/model/Document.h"
#include "platform/cad/render/Viewport.h"

class QPrinter;

namespace cad {

// Draws `doc` on one page of `printer`, looking along `direction`'s view direction. False when the printer
// cannot be opened.
bool printDocument(const Document& doc, QPrinter& printer, const Viewport& direction = {});

} // namespace cad
