#pragma once
// The private work folder of one program run: made with mode 0700 under the temporary folder with a name
// that starts with "Tmpdtkf", so that two running programs never share or delete each other's working
// databases. Everything in it is removed when the object ends.

#include <string>

namespace kp {

class WorkFolder {
public:
    // Makes the folder under `tempRoot` (the system's temporary folder when empty). path() is empty when
    // it could not be made.
    explicit WorkFolder(const std::string& tempRoot = {});
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& path() const { return m_path; }
    bool ok() const { return !m_path.empty(); }

    // Makes a new private sub-folder for one project's working files; empty when it cannot be made.
    std::string newSubfolder(const std::string& prefix) const;

    // Removes the folder with everything in it (also done by the destructor).
    void remove();

private:
    std::string m_path;
};

} // namespace kp
