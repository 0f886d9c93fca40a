// DOS handle functions over POSIX descriptors.
//
// Names are cut after kDosNameLimit bytes or at a zero byte; an empty name is never looked up
// (status 2). A host file whose owner-write bit is clear is read-only: writing
// it, creating over it and deleting it give status 5, whoever runs the program.
// Only regular files open as files; a directory, FIFO or device gives status
// 5, at once (a FIFO's other end is never waited for). A symbolic link is
// followed only as dos_link.h allows, in the name's folders too (dos_walk.h),
// else status 5 (reason kDosForeignLink).
#ifndef ORVO_DOS_DOS_FILE_H_
#define ORVO_DOS_DOS_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/dos_walk.h"

// DosOpen's access modes.
enum DosAccess : int { kDosRead = 0, kDosWrite = 1, kDosReadWrite = 2 };

// Opens with a DosAccess mode. On failure the handle is 0; an empty name
// leaves it untouched.
DosStatus DosOpen(Dos& dos, std::string_view name, int access, DosHandle* handle);

// The name a new file of `name` gets, resolved (it takes the case it is
// given unless an entry of that name in another case exists, which is then
// used), or the status that refuses it (a read-only file, a directory or
// device, a missing folder, a link that may not be followed). The place
// the file is written at (its chain of links followed) goes to `place`
// when given.
DosStatus DosCreatableName(Dos& dos, std::string_view name, ResolvedName* resolved,
                           DosPlace* place = nullptr);

// Reports nothing; an unknown handle is harmless.
void DosClose(Dos& dos, DosHandle handle);

// DosClose with the host's report: a failed close may mean that written
// bytes were lost. The handle is released either way.
DosStatus DosCloseReporting(Dos& dos, DosHandle handle);

// Flushes the file's data to the disk (DOS's commit function).
DosStatus DosCommitFile(Dos& dos, DosHandle handle);

// Makes an open host descriptor a handle.
DosHandle DosAdoptFd(Dos& dos, int fd);

// Reads `count` bytes into the start of `buffer` (which grows when it is
// too small). Status -1 when fewer arrive; a DOS error with 0
// bytes read. A count of 0 leaves both outputs unchanged.
void DosReadBlock(Dos& dos, DosHandle handle, std::string& buffer, size_t count, size_t* bytesRead,
                  DosStatus* status);

// One read of up to `count` bytes into `data`: what the host gives at once,
// which for a regular file is all of them or all up to its end (EINTR is
// tried again); -1 for an error or an unknown handle, which sets the DOS
// error as DosReadBlock's status does.
ssize_t DosReadOnce(Dos& dos, DosHandle handle, char* data, size_t count);

// Writes the bytes of `text`. Status -1 for a short write (a full disk); an
// empty text writes nothing and leaves both outputs unchanged.
void DosWriteString(Dos& dos, DosHandle handle, std::string_view text, size_t* bytesWritten,
                    DosStatus* status);

// Cuts the open file to `length` bytes; later writes go on from there.
DosStatus DosCutFile(Dos& dos, DosHandle handle, uint64_t length);

// The length of the open file; 0 when the handle is unknown.
uint64_t DosFileLength(Dos& dos, DosHandle handle);

// A symbolic link is deleted itself, whatever it leads to; only its folder's
// permissions decide.
DosStatus DosDelete(Dos& dos, std::string_view name);

// The status DosDelete would give for `name`, as far as the host tells
// beforehand (the folder's write permission included); nothing is deleted.
DosStatus DosCheckDelete(Dos& dos, std::string_view name);

// The host descriptor behind a handle, or -1.
int DosHandleFd(const Dos& dos, DosHandle handle);

#endif  // ORVO_DOS_DOS_FILE_H_
