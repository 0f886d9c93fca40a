/*
 * Sets up the drive table and keeps the record of the last failure. A failing service passes its
 * status to DosFail, or calls DosFailFromErrno straight after the host call, before errno can
 * change. DosFailureText later turns that record into words, so it has to be read before the next
 * failure replaces it.
 */
#include "dos/dos.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "dos/dos_path.h"

Dos MakeHostDos() {
  Dos dos;
  DosMapDrive(dos, 'C', "/");
  char cwd[PATH_MAX];
  // C: is rooted at "/", so the split working directory is already relative to the drive's root;
  // when getcwd fails, C: stays at its root.
  if (getcwd(cwd, sizeof cwd) != nullptr) dos.drives[2]->currentDir = SplitHostPath(cwd);
  dos.currentDrive = 2;
  return dos;
}

void DosMapDrive(Dos& dos, char letter, std::string hostRoot) {
  int index = DriveIndex(letter);
  if (index < 0) return;
  dos.drives[index] = DosDrive{std::move(hostRoot), {}};
}

DosStatus DosStatusFromErrno(int error) {
  switch (error) {
    case 0:
      return 0;
    case ENOENT:
      return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EEXIST:
      return kDosAccessDenied;
    case EBADF:
      return kDosInvalidHandle;
    default:
      return kDosGeneralFailure;
  }
}

namespace {

// Not an exact inverse of DosStatusFromErrno: ENOTDIR becomes status 3, which comes back as
// ENOENT.
int ErrnoForStatus(DosStatus status) {
  switch (status) {
    case kDosFileNotFound:
    case kDosPathNotFound:
      return ENOENT;
    case kDosTooManyFiles:
      return EMFILE;
    case kDosAccessDenied:
      return EACCES;
    case kDosInvalidHandle:
      return EBADF;
    case kDosShortTransfer:
      return ENOSPC;
    default:
      return EIO;
  }
}

}  // namespace

DosStatus DosFail(Dos& dos, DosStatus status, int error) {
  dos.lastError = error != 0 ? error : ErrnoForStatus(status);
  // Clears an older refusal's name; a caller that refuses a link has to set its name after this
  // call.
  dos.refusedLink.clear();
  return status;
}

DosStatus DosFailFromErrno(Dos& dos) {
  const int error = errno;
  return DosFail(dos, DosStatusFromErrno(error), error);
}

std::string DosFailureText(const Dos& dos, std::string_view hostName) {
  std::string text = DosReasonText(dos.lastError);
  if (dos.lastError == kDosForeignLink && !dos.refusedLink.empty() && dos.refusedLink != hostName) {
    text += ": " + dos.refusedLink;
  }
  return text;
}

std::string DosReasonText(int reason) {
  if (reason == kDosForeignLink) return "a symbolic link owned by another user";
  return std::strerror(reason);
}
