#pragma once
// Read-only access to a Jet (Access .mdb) or ACE database through libmdb (mdbtools): the user tables,
// their columns with their types, and their rows.

#include "platform/jet/TableSource.h"

#include <memory>
#include <string>

namespace jet {

class JetDatabase final : public TableSource {
public:
    // Opens `path` for reading. Returns null and sets `error` when the file cannot be opened as a Jet
    // or ACE database.
    static std::unique_ptr<JetDatabase> open(const std::string& path, std::string& error);

    ~JetDatabase() override;
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    // User tables only (system tables left out), in catalog order.
    std::vector<std::string> tableNames() const override;
    bool columns(const std::string& table, std::vector<JetColumn>& out, std::string& error) const override;
    bool readRows(const std::string& table, const std::function<bool(const std::vector<JetValue>&)>& row,
                  std::string& error) const override;

private:
    struct Handle;
    explicit JetDatabase(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> m_handle;
};

} // namespace jet
