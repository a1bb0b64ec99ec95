#pragma once
// Scoped transaction: begins on construction, rolls back on destruction unless commit() was called.
// The project writer runs a whole save inside one so that a failed save leaves the old data intact.

#include "shared/db/Connection.h"

namespace db {

class Transaction {
public:
    explicit Transaction(Connection& c) : m_c(c) { m_c.begin(); }
    ~Transaction() {
        if (!m_done) {
            try {
                m_c.rollback();
            } catch (...) {
                // The rollback failure has been shown; a destructor must not throw.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        m_c.commit();
        m_done = true;
    }

private:
    Connection& m_c;
    bool m_done = false;
};

} // namespace db
