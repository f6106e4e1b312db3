#pragma once
// A folder for the user's own temporary files that no other user can enter, list or plant names
// in, so that files written there under fixed names cannot be redirected by someone else's links.
#include <string>

namespace qv {

// True when path is a folder itself (not a link to one), owned by the effective user, open to
// that user and closed to everyone else.
bool IsPrivateFolder(const std::string& path);

// The user's private temporary folder, made with mode 0700 when missing: "quorvane" inside
// $XDG_RUNTIME_DIR when that folder is private, else "quorvane-UID" inside the temporary folder
// (GetTempDirectory). When that name is taken by anything but a private folder (another user's
// folder, a link, a file), a new folder "quorvane-UID-XXXXXX" is made there instead. Returns the
// folder without a trailing delimiter, or "" when none can be had.
std::string MakePrivateTempFolder();

}  // namespace qv
