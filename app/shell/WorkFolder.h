#pragma once
// The private work folder of one program run: made with mode 0700 under the temporary folder with a name
// that starts with "Tmpdtkf", so that two running programs never share or delete each other's working
// databases. Everything in it is removed when the object ends.
//
// The run holds a lock on the folder for its whole life (LockedFolder of platform/files), so a run that is
// killed leaves a folder nobody holds: making the work folder first removes such folders, and the staging
// folders of killed opens (".tzk-open-…"), from the temporary folder. A folder another running program
// holds is left alone.

#include "platform/files/LockedFolder.h"

#include <string>

namespace kp {

class WorkFolder {
public:
    // Makes the folder under `tempRoot` (the system's temporary folder when empty), after removing what
    // killed runs left there. path() is empty when it could not be made.
    explicit WorkFolder(const std::string& tempRoot = {});
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& path() const { return m_folder.path(); }
    bool ok() const { return m_folder.valid(); }

    // Makes a new private sub-folder for one project's working files; empty when it cannot be made.
    std::string newSubfolder(const std::string& prefix) const;

    // Removes the folder with everything in it (also done by the destructor).
    void remove();

private:
    files::LockedFolder m_folder;
};

} // namespace kp
