#pragma once
// Selecting the nodes that lie on one X axis, one Y axis or one storey level, in the model and in both
// model documents at once (the plane dialog of the selection menu).

namespace kp {

class TDoHoa;

// Which coordinate of a node is tested.
enum class TrucMatPhang { X, Y, Z };

// Every node, in array order, whose coordinate `truc` differs from `giaTri` (project length unit) by less
// than 10 mm (10 / HSmm length units) is selected (`chon`) or deselected; a hidden node (show 'K', outside
// the display region) is not selected. Selecting a node that is not yet
// selected sets its flag, gives its symbol on "Nut" colour 3 in each document and adds a point on "Temp"
// labelled with the node's name (in the 2D document at its projection on the working plane, in the 3D
// document at its position, drawing units); a document without the node's symbol gets no mark.
// Deselecting a selected node clears its flag, gives its symbols the colour the node drawing gives them and
// removes its "Temp" points. Nodes are found through one index per document, so a level of many nodes costs
// one pass over each document. Returns the number of nodes changed. Nothing happens when HSmm is not
// positive.
int ChonNutTheoMatPhang(TDoHoa& doHoa, TrucMatPhang truc, double giaTri, bool chon);

} // namespace kp
