#pragma once
// The drawing library's information box and its two ways of splitting a text into parts. Each split returns
// its own parts: nothing of an earlier split is kept or reused.

#include <string>
#include <vector>

namespace cad {
class Document;
struct Entity;
} // namespace cad

namespace kp::drawing {

// Shows `text` in an information box captioned "Thông báo" (through the installed notifier).
void HienThongBao(const std::string& text);

// Splits `text` into exactly `count` parts at `separator`, blanks (character 32) removed at both ends of
// every part. The last part takes the rest of the text with any further separators; when the text runs out
// of separators earlier, the part found last holds the rest and the later parts are empty. A count of 0 or
// less gives no part.
std::vector<std::string> TachChuoiThanhMang(std::string text, char separator, int count);

// Splits `text` at every `separator`, blanks removed at both ends of the text and of every part: "1;2;3"
// gives three parts, "1;;3" three with an empty middle, "1;" one, an empty or all-blank text none.
std::vector<std::string> TachChuoiDemPhan(std::string text, char separator);

// Narrows the text `text` (its width factor) so that its extents in `doc` are at most `width` wide, keeping
// its height and its insertion point; a text that fits, or an entity that is no text, is left as it is.
void VuaChuVaoBeRong(cad::Document& doc, cad::Entity& text, double width);

// When the text of the dimension `dim` is wider than the dimension's span (less its arrows), shows it outside
// the arrows instead: the dimension's own text is blanked and a text entity on the dimension's layer, of the
// same height, style and angle, stands beyond the dimension's first point (`sauDiemDau`) or its second,
// on the side of the dimension line the text had. The caller chooses the side away from the neighbouring
// dimension, so that the texts of two short dimensions side by side never run together. Returns the text
// entity placed, or null when the text fits.
cad::Entity* DuaChuKichThuocRaNgoai(cad::Document& doc, cad::Entity& dim, bool sauDiemDau);

} // namespace kp::drawing
