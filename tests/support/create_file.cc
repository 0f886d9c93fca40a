#include "tests/support/create_file.h"

#include <fcntl.h>

#include "dos/dos_file.h"
#include "dos/dos_path.h"

DosStatus CreateFile(Dos& dos, std::string_view name, DosHandle* handle) {
  ResolvedName resolved;
  const DosStatus status = DosCreatableName(dos, name, &resolved);
  if (status != 0) return status;
  const int fd =
      dos.files->Open(AT_FDCWD, resolved.hostPath, O_RDWR | O_CREAT | O_TRUNC, 0666, nullptr);
  if (fd < 0) return DosFailFromErrno(dos);
  *handle = DosAdoptFd(dos, fd);
  return 0;
}
