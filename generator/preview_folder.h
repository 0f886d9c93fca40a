// The private folder a preview writes its colour file in. It is made with
// mkdtemp in $TMPDIR, which other accounts may be able to write, so after
// that it is reached only through descriptors: a name that another account
// renames away and replaces with a link or a folder of its own leads
// nowhere.
#ifndef ORVO_GENERATOR_PREVIEW_FOLDER_H_
#define ORVO_GENERATOR_PREVIEW_FOLDER_H_

#include <sys/types.h>

#include <functional>
#include <string>

// The colour file's name in the folder.
inline constexpr char kPreviewFileName[] = "preview.ans";

// Plain data, so that a signal handler can remove the folder from a copy.
struct PreviewFolder {
  int parentFd = -1;  // the folder it is made in, opened once
  int fd = -1;        // the private folder itself
  dev_t device = 0;   // its identity, for checking its name before removing it
  ino_t inode = 0;
  char leaf[32] = {};  // its name in the parent: "orvo-preview.XXXXXX"
};

// Opens `parent`, makes "orvo-preview.XXXXXX" in it with mkdtemp, and opens
// that without following a link: it must be a directory of the effective
// user with mode 0700. `made` (when set) is called with the new folder's
// host name right after mkdtemp. False, with what failed in `error`, and
// nothing left open.
bool MakePreviewFolder(const std::string& parent, PreviewFolder* folder, std::string* error,
                       const std::function<void(const std::string&)>& made = {});

// The host name of the folder, for messages and for the run's file name.
std::string PreviewFolderName(const std::string& parent, const PreviewFolder& folder);

// Reads the colour file back through the folder's descriptor: a regular
// file, no link followed, without blocking. False, with why in `error`.
bool ReadPreviewFile(const PreviewFolder& folder, std::string* bytes, std::string* error);

// Removes every file in the folder, then the folder through its parent's
// descriptor when its name there still names it (one put in its place is
// left alone). Only async-signal-safe calls, for the signal handlers too;
// the descriptors stay open.
void RemovePreviewFolder(const PreviewFolder& folder);

// Closes the descriptors.
void ClosePreviewFolder(PreviewFolder& folder);

#endif  // ORVO_GENERATOR_PREVIEW_FOLDER_H_
