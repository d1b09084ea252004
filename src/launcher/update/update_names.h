// Fixed names of the platform and the installation's executables, version ordering, and the
// test that decides whether a path named by an update manifest may be written into the install
// directory. Pure functions: nothing here touches files, the network or shared state, and
// nothing fails (a malformed version simply orders low; a bad path is rejected by `false`).
#pragma once

#include <string>

namespace vn::update {

std::string platformKey();          // "linux"
std::string gameBinaryName();       // "vantrel" (also the product id of a manifest)
std::string launcherBinaryName();   // "vantrel-launcher"
std::string helperBinaryName();     // "vantrel-update-helper"

// -1 when a is older than b, 0 when equal, 1 when a is newer. Parts are dot-separated decimal
// integers; reading stops at the first other byte and missing parts count as 0.
int compareVersion(const std::string& a, const std::string& b);

// True when a manifest path may be installed: relative, 1..240 bytes, no control byte or ':',
// no "." or ".." component, and neither the save, user-data, updater work or data folder itself,
// nor anything inside the first three, nor the pinned key.
bool safeRelativePath(const std::string& path);

// The path with runs of '/' collapsed and a trailing '/' dropped, so that two spellings of one
// file compare equal ("a//b" and "a/b", "dir/" and "dir").
std::string collapsedPath(const std::string& path);

// True only for the launcher's own executable at the top of the install folder, spelled exactly;
// a file of that name in a sub-folder is an ordinary file.
bool isLauncherPath(const std::string& path);

}  // namespace vn::update
