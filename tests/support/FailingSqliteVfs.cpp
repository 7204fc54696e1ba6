/*
 * Registers a SQLite VFS that sits on top of the default one and can be told to refuse changes to
 * files. Each call is forwarded to the lower VFS or to the lower file behind the handle; writes,
 * truncations, syncs and growth of shared memory first ask Refuse. While failing is on, those
 * return an error and are counted, whereas reads, locks, opens and deletes still go through. The
 * constructor makes the layer the default and the destructor gives that place back.
 */
#include "tests/support/FailingSqliteVfs.h"

#include <sqlite3.h>

#include <atomic>

namespace testing_support {
namespace {

// SQLite calls plain functions, so the state they need lives here and not in the object. All
// instances would share it, so only one may exist at a time: a second would find the layer itself
// as the default and forward to itself.
sqlite3_vfs* lower = nullptr;
sqlite3_vfs layered{};
// Atomic because SQLite may do its file work on a different thread from the one that flips the
// switch or reads the count.
std::atomic<bool> failing{false};
std::atomic<int> refused{0};

// The base must stay the first member, since SQLite passes around a pointer to it that is cast
// back to this struct.
struct LayeredFile {
  sqlite3_file base;
  sqlite3_file* real;  // the lower VFS's file, allocated right after this struct
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<LayeredFile*>(file)->real; }

// Counts only calls turned away, so a test can tell that a failure was really met and not just
// switched on.
bool Refuse() {
  if (!failing) return false;
  ++refused;
  return true;
}

int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // The code SQLite gets from a full disk; the other refusals return the I/O error that belongs to
  // their own operation.
  if (Refuse()) return SQLITE_FULL;
  return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (Refuse()) return SQLITE_IOERR_TRUNCATE;
  return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
  if (Refuse()) return SQLITE_IOERR_FSYNC;
  return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  // Only a call that may enlarge the shared memory is refused. With extend at 0 SQLite merely asks
  // for a region that already exists, which changes nothing.
  if (extend && Refuse()) return SQLITE_IOERR_SHMSIZE;
  return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag); }

// Version 2: the shared-memory calls WAL needs, without memory-mapped reads.
const sqlite3_io_methods kMethods = {2,         &Close,  &Read,          &Write,      &Truncate,
                                     &Sync,     &FileSize, &Lock,        &Unlock,     &CheckReservedLock,
                                     &FileControl, &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock,
                                     &ShmBarrier, &ShmUnmap, nullptr, nullptr};

int Open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* layeredFile = reinterpret_cast<LayeredFile*>(file);
  // SQLite allocates szOsFile bytes for each handle, and the constructor asks for this struct plus
  // the lower file, so the space after the struct is the lower file's.
  layeredFile->real = reinterpret_cast<sqlite3_file*>(layeredFile + 1);
  layeredFile->base.pMethods = nullptr;
  const int rc = lower->xOpen(lower, name, layeredFile->real, flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open. Setting it exactly
  // when the lower file has methods means that file is closed when it needs to be and never
  // through a null table.
  if (layeredFile->real->pMethods != nullptr) layeredFile->base.pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return lower->xDelete(lower, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return lower->xAccess(lower, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return lower->xFullPathname(lower, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return lower->xDlOpen(lower, name); }
void DlError(sqlite3_vfs*, int size, char* out) { lower->xDlError(lower, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return lower->xDlSym(lower, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { lower->xDlClose(lower, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return lower->xRandomness(lower, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return lower->xSleep(lower, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return lower->xCurrentTime(lower, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return lower->xGetLastError(lower, size, out); }

}  // namespace

FailingSqliteVfs::FailingSqliteVfs() {
  sqlite3_initialize();
  // Looked up before the layer is registered, while the default is still the VFS to forward to.
  lower = sqlite3_vfs_find(nullptr);
  // Structure version 1 ends at xGetLastError, so SQLite ignores the null entries after it. The
  // path limit is the lower VFS's own, because names are passed down unchanged.
  layered = sqlite3_vfs{1,
                        static_cast<int>(sizeof(LayeredFile)) + lower->szOsFile,
                        lower->mxPathname,
                        nullptr,
                        "failing",
                        nullptr,
                        &Open,
                        &Delete,
                        &Access,
                        &FullPathname,
                        &DlOpen,
                        &DlError,
                        &DlSym,
                        &DlClose,
                        &Randomness,
                        &Sleep,
                        &CurrentTime,
                        &GetLastError,
                        nullptr,
                        nullptr,
                        nullptr,
                        nullptr};
  // The statics outlive each instance, so a new one has to clear what the last left behind.
  failing = false;
  refused = 0;
  // The 1 makes it the default, so connections that name no VFS go through the layer without any
  // change to the code that opens them.
  sqlite3_vfs_register(&layered, 1);
}

FailingSqliteVfs::~FailingSqliteVfs() {
  sqlite3_vfs_unregister(&layered);
  // Registering the lower VFS again with 1 makes it the default once more for later connections.
  sqlite3_vfs_register(lower, 1);
}

// Takes effect on files already open too, since the flag is read at each call. Switching it off
// keeps the count of refusals.
void FailingSqliteVfs::SetFailing(bool on) { failing = on; }

int FailingSqliteVfs::Refused() const { return refused; }

}  // namespace testing_support
