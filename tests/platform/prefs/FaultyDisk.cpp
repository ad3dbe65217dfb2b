/*
 * Wraps SQLite's default file system in one that forwards calls to it and returns error codes
 * while a fault is set. The constructor registers the wrapper as the default, so databases opened
 * afterwards go through Open, which places the real file's state behind a small header and hands
 * SQLite the method table defined here. From then on each file call finds its way from the header
 * to the real file. The fault and the pointer to the real file system are globals shared by the
 * callbacks, which is why one instance may live at a time.
 */
#include "platform/prefs/FaultyDisk.h"

#include <sqlite3.h>

#include <cassert>
#include <cstring>
#include <memory>

namespace gb {
namespace {

// The callbacks look at this on each call, so a change also reaches files that are already open.
FaultyDisk::Fault fault = FaultyDisk::Fault::None;

// The file system that was the default before the wrapper. It also marks that a FaultyDisk exists:
// null means none does.
sqlite3_vfs* real = nullptr;

// The real file follows this header in the same allocation.
struct File {
  // Has to stay the first member: SQLite hands back a sqlite3_file pointer, and Self casts it
  // straight to File.
  sqlite3_file base;
  // One File past this is where the header ends. The room there exists because the constructor
  // sets szOsFile to the header's size plus what the real file system asks for.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Self(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Self(file)->real(); }
const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }

// True for Broken as well as for Full, so a caller that wants the I/O error for a broken disk must
// test Broken first, as Write does.
bool Full() { return fault != FaultyDisk::Fault::None; }
bool Broken() { return fault == FaultyDisk::Fault::Broken; }

// Closing and the lock calls are forwarded whatever the fault, so a database can be closed while
// the disk is failing.
int Close(sqlite3_file* f) { return RealMethods(f).xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  if (Broken()) return SQLITE_IOERR_READ;
  return RealMethods(f).xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  if (Broken()) return SQLITE_IOERR_WRITE;
  if (Full()) return SQLITE_FULL;
  return RealMethods(f).xWrite(Real(f), buffer, amount, offset);
}
// A full disk still lets a file be cut, since that takes no new space; just a broken one refuses.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (Broken()) return SQLITE_IOERR_TRUNCATE;
  return RealMethods(f).xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (Broken()) return SQLITE_IOERR_FSYNC;
  return RealMethods(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  if (Broken()) return SQLITE_IOERR_FSTAT;
  return RealMethods(f).xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) { return RealMethods(f).xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return RealMethods(f).xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return RealMethods(f).xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
  return RealMethods(f).xDeviceCharacteristics(Real(f));
}
// The shared index of the write-ahead log is a file beside the database: growing it needs space.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // With extend at zero SQLite asks only for a region that already exists, so a full disk lets
  // that through. A broken disk refuses both kinds, the growing one with the size error from this
  // line.
  if (Full() && extend) return SQLITE_IOERR_SHMSIZE;
  if (Broken()) return SQLITE_IOERR_SHMMAP;
  return RealMethods(f).xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealMethods(f).xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealMethods(f).xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return RealMethods(f).xShmUnmap(Real(f), deleteFlag);
}
// No memory-mapped reads: every read goes through Read, where it can fail.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // Success with a null pointer tells SQLite that no mapping is to be had, and it falls back to
  // xRead.
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 says that the shared memory and fetch entries are present. The order is fixed by
// SQLite's struct, so the functions cannot be rearranged.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  File* self = Self(file);
  // SQLite closes a file whose pMethods is set even when the open failed. Null until the real open
  // succeeds keeps Close away from a real file that was never opened.
  self->base.pMethods = nullptr;
  if (Broken()) return SQLITE_IOERR;
  // The real file system receives itself as the first argument, not the wrapper, since its
  // functions may read their own data from that struct.
  const int result = real->xOpen(real, name, self->real(), flags, outFlags);
  if (result == SQLITE_OK) self->base.pMethods = &kMethods;
  return result;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (Broken()) return SQLITE_IOERR_DELETE;
  return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return real->xSleep(real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return real->xGetLastError(real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return real->xCurrentTimeInt64(real, out);
}

}  // namespace

FaultyDisk::FaultyDisk() {
  assert(!real && "One FaultyDisk at a time.");
  sqlite3_initialize();
  // Must come before the wrapper is registered as default; afterwards the same lookup would return
  // the wrapper, and its calls would forward to themselves.
  real = sqlite3_vfs_find(nullptr);
  fault = Fault::None;
  vfs_ = new sqlite3_vfs{};
  // Version 2 is what makes SQLite look at xCurrentTimeInt64.
  vfs_->iVersion = 2;
  vfs_->szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  vfs_->mxPathname = real->mxPathname;
  vfs_->zName = "gearbay-faulty-disk";
  vfs_->xOpen = Open;
  vfs_->xDelete = Delete;
  vfs_->xAccess = Access;
  vfs_->xFullPathname = FullPathname;
  vfs_->xRandomness = Randomness;
  vfs_->xSleep = Sleep;
  vfs_->xCurrentTime = CurrentTime;
  vfs_->xGetLastError = GetLastError;
  vfs_->xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(vfs_, /*makeDflt=*/1);
}

// Makes the real file system the default again before the wrapper is freed. Connections opened
// through the wrapper keep a pointer to it, so they have to be closed before this runs.
FaultyDisk::~FaultyDisk() {
  sqlite3_vfs_unregister(vfs_);
  sqlite3_vfs_register(real, 1);
  delete vfs_;
  real = nullptr;
  fault = Fault::None;
}

void FaultyDisk::Set(Fault next) { fault = next; }

}  // namespace gb
