#pragma once
// Recognises a Jet (Access .mdb) or ACE (.accdb) database file by its header, so that code receiving a
// database from elsewhere can convert it to SQLite before reading it.

#include <cstddef>
#include <string>

namespace jet {

// True when the first `size` bytes at `data` begin like a Jet or ACE database: the bytes 00 01 00 00
// followed by "Standard Jet DB" or "Standard ACE DB".
bool hasJetHeader(const unsigned char* data, std::size_t size);

// True when the file `path` exists, can be read and begins with a Jet or ACE header; false otherwise.
bool isJetFile(const std::string& path);

} // namespace jet
