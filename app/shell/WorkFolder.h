#pragma once
// The private work folder of one program run: made with mode 0700 under the temporary folder with a name
// that starts with "Tmpdtkf", so that two running programs never share or delete each other's working
// databases. Everything in it is removed when the object ends.
//
// The run holds a lock on the folder for its whole life (LockedFolder of platform/files), so a run that is
// killed leaves a folder nobody holds: making the work folder first removes such folders, and the staging
// folders of killed opens (".tzk-open-…"), from the temporary folder. A folder another running program
// holds is left alone.
//
// A project save builds its archive in a staging folder beside the project file (platform/files/
// StagedFile.h). The run notes each folder it saves into (noteSaveFolder) in its work folder; a start that
// finds the work folder of a killed run first removes, in the folders that run noted, the staging folders
// that killed saves left there (named in the staging shape, of this user, their lock free), and nothing
// else. A note lost with the temporary folder (a restart that empties it) leaves them to the next save in
// that folder.

#include "platform/files/LockedFolder.h"

#include <set>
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

    // Notes `folder` as one this run saves a project file into (once per folder).
    void noteSaveFolder(const std::string& folder);

    // The name of the note inside the work folder.
    static constexpr const char* SaveFoldersNote = "thu-muc-ghi";

    // Removes the staging folders of killed saves in the folders that the killed runs under `tempRoot`
    // noted (runs whose work folder nobody holds). Returns how many were removed.
    static int removeKilledSaves(const std::string& tempRoot);

    // Removes the folder with everything in it (also done by the destructor).
    void remove();

private:
    files::LockedFolder m_folder;
    std::set<std::string> m_saveFolders;
};

} // namespace kp
