// A disk that fails on demand, for tests of the progress store: installed as SQLite's default
// file system for as long as the object lives, it passes everything to the real one until told
// to fail, then answers as a full disk or a failing disk would.
#pragma once

struct sqlite3_vfs;

namespace gb {

class FaultyDisk {
 public:
  enum class Fault {
    None,
    Full,    // every write fails with "database or disk is full", as on a full file system
    Broken,  // every read and write fails with "disk I/O error"
  };

  FaultyDisk();
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  void Set(Fault fault);

 private:
  sqlite3_vfs* vfs_;
};

}  // namespace gb
