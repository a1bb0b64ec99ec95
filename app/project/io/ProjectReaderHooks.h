#pragma once
// What the project reader hands to the views, the main window and the import once a read has succeeded
// and the new project is in place. The view engine, the shell and the SAP2000/ETABS import provide them;
// every step does nothing by default, so a reader without views (tests, tools) needs none.

#include "app/project/io/ProjectTables.h"

namespace kp {

class ProjectReaderHooks {
public:
    virtual ~ProjectReaderHooks() = default;

    // Before the project is taken, only after a conversion read: the member and node loads of the
    // SAP2000/ETABS source. False ends the read as failed (the hook has told the user why).
    virtual bool DocTaiTrongSapEtabs(ProjectTables& /*project*/) { return true; }

    // After the project is in place, in this order:
    // the layers, text styles and blocks of both CAD documents (InitGraPhic);
    virtual void initGraphics(ProjectTables& /*project*/) {}
    // the views: zoom to extents, 3D view, slabs, 2D view of the current plane with text height
    // CongTrinh.CaoChu, slab labels, element counts, normal mouse mode and the selection-mode checks;
    virtual void buildViews(ProjectTables& /*project*/) {}
    // the enabled state of the commands from the project's flags (DaChayThietKe locks the model), the
    // lock items' images and the load-case chooser filled with DsTruongHopTai showing THTaiHienHanh.
    virtual void updateCommands(const ProjectTables& /*project*/) {}
};

} // namespace kp
