/*
 * Splits, joins and expands '/'-delimited byte-string paths, and turns names read from project
 * files into paths. FolderLength is the one rule for "the folder part of a prefix". ExtractFileDir
 * uses it once. ExpandLongPath calls it repeatedly to list every ancestor prefix without
 * recursion, then asks FindLongName for each component's stored spelling from the root down. Names
 * from projects pass through NormalizeRelativeName and then have their "." and ".." resolved as
 * text only.
 */
#include "common/PathEdit.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/os/FileIO.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"

namespace qv {
namespace {

// Length of the folder part of path's first len bytes (see ExtractFileDir); always shorter than
// len unless those bytes are a root.
size_t FolderLength(const std::string& path, size_t len) {
    // The len guard keeps len - 1 from wrapping; for len 0 the search result is discarded on the
    // next line.
    const size_t slash = path.rfind(PathDelim, len == 0 ? 0 : len - 1);
    if (len == 0 || slash == std::string::npos) return 0;
    size_t end = slash + 1;
    const size_t firstName = path.find_first_not_of(PathDelim);
    // Example "//a" with len 3: slash 1, end 2, firstName 2, so the whole "//" root is kept rather
    // than trimmed to nothing.
    if (end <= firstName) return end;  // nothing but delimiters: a root
    while (end > 0 && path[end - 1] == PathDelim) --end;
    // Example "/a/b" with len 4: slash 2, end 3, trailing delimiters trimmed to 2, giving "/a";
    // "/a" with len 2 gives 1, the root "/".
    return end;
}

}  // namespace

std::string AppendBackslash(const std::string& path) {
    return !path.empty() && path.back() == PathDelim ? path : path + PathDelim;
}

bool IsPathRoot(const std::string& path) {
    return !path.empty() && path.find_first_not_of(PathDelim) == std::string::npos;
}

std::string ExtractFilePath(const std::string& path) {
    const size_t slash = path.rfind(PathDelim);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileDir(const std::string& path) { return path.substr(0, FolderLength(path, path.size())); }

std::string ExtractFileName(const std::string& path) {
    const size_t slash = path.rfind(PathDelim);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& path) {
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    // The file name starts where the last delimiter ends; a dot before it belongs to a folder, as
    // in "/a.b/c", and is not treated as an extension.
    const size_t nameStart = path.size() - ExtractFileName(path).size();
    const size_t dot = path.rfind('.');
    return (dot == std::string::npos || dot < nameStart ? path : path.substr(0, dot)) + ext;
}

std::string FindLongName(const std::string& path) {
    return StoredEntryName(path);
}

std::string ExpandLongPath(const std::string& path) {
    // The folder parts down to a root or to nothing, as prefix lengths; then up again, one stored
    // name at a time.
    std::vector<size_t> lengths;
    size_t len = path.size();
    const size_t firstName = path.find_first_not_of(PathDelim);
    // For "/a/b" this collects 4 and 2 and stops at 1 (the root "/"); for relative "a/b" it
    // collects 3 and 1 and stops at 0, so the result never gains a leading delimiter.
    while (len > 0 && len > firstName) {
        lengths.push_back(len);
        len = FolderLength(path, len);
    }
    std::string result = path.substr(0, len);
    for (auto it = lengths.rbegin(); it != lengths.rend(); ++it) {
        // Skipping the delimiter on an empty result keeps a relative path relative; a root already
        // ends in one.
        if (!result.empty() && result.back() != PathDelim) result += PathDelim;
        // A prefix of PATH_MAX bytes or more is not looked up, and its place stays empty.
        if (*it < PATH_MAX) result += FindLongName(path.substr(0, *it));
    }
    return result;
}

std::string ExpandLongFileName(const std::string& path) {
    const std::string folder = ExpandLongPath(ExtractFileDir(path));
    if (ExtractFileName(path).empty()) return folder;
    // A path of one relative name has an empty folder and is looked up alone, with no "/" added in
    // front.
    return (folder.empty() ? folder : AppendBackslash(folder)) + FindLongName(path);
}

std::string ExpandFileName(const std::string& path) {
    if (IsAbsolutePath(path)) return path;
    const std::string cwd = CurrentDirectory();
    // Without a working folder the relative path comes back as it was.
    return cwd.empty() ? path : AppendBackslash(cwd) + path;
}

std::string NormalizeRelativeName(const std::string& name) {
    std::string out = name;
    if (name.find('\\') == std::string::npos) return out;
    // In UTF-8 and in pure ASCII no byte 0x5C is part of a longer character, so every '\' can be
    // replaced directly.
    if (SystemCodePageIsUtf8() || IsAscii(name)) {
        std::replace(out.begin(), out.end(), '\\', PathDelim);
        return out;
    }
    // Steps one whole character at a time so a trail byte equal to '\' is never seen; the step of
    // at least 1 keeps the loop moving if the length comes back 0.
    for (size_t i = 0; i < out.size(); i += std::max<size_t>(1, AnsiCharLength(name, i)))
        if (out[i] == '\\') out[i] = PathDelim;
    return out;
}

std::optional<std::string> ProjectFilePath(const std::string& folder, const std::string& name) {
    const std::string relative = NormalizeRelativeName(name);
    if (!relative.empty() && relative[0] == PathDelim) return std::nullopt;
    std::vector<std::string> parts;
    // The <= bound and the min on the search handle the last component, which has no delimiter
    // after it; "a/../b.txt" gives parts "a", then none, then "b.txt".
    for (size_t at = 0; at <= relative.size();) {
        const size_t end = std::min(relative.find(PathDelim, at), relative.size());
        const std::string part = relative.substr(at, end - at);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string path = AppendBackslash(folder);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) path += PathDelim;
        path += parts[i];
    }
    // Only reached with parts present, so relative is not empty here; "sub/" gives folder/sub/
    // while "sub/.." gives the folder with its one delimiter.
    if (!parts.empty() && relative.back() == PathDelim) path += PathDelim;
    return path;
}

}  // namespace qv
