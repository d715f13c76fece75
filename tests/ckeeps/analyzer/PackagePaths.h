// How a reading names the files of the package it read: by their place in
// the package, never by the folder the package was unpacked or built in, so
// that a reading made anywhere else is the same, byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace corvane::ckeeps {

// Where the package's files are: the source tree and the build folder
// (meson's, with compile_commands.json), both absolute and canonical,
// without a trailing slash.
struct PackageRoots {
  std::string source;
  std::string build;
};

// What the name of a file the build generated starts with.
inline constexpr std::string_view kBuildFolder = "(build)/";

// `name` (absolute) relative to the root that holds it: a file of the
// source tree as `gio/gfile.c`, a file the build generated as
// `(build)/gio/gioenumtypes.c`. Of two roots that both hold it, the deeper
// one names it (a build folder inside the source tree; the same folder for
// both is the source tree). A file outside both, an installed header, keeps
// its absolute name, which is the same on every machine of the release.
inline std::string packagePath(const PackageRoots& roots, const std::string& name) {
  const auto depthUnder = [&](const std::string& root) -> std::size_t {
    if (root.empty() || name.size() <= root.size() + 1) return 0;
    if (name.compare(0, root.size(), root) != 0) return 0;
    // "/" as the root is its own separator.
    if (root.back() == '/') return root.size();
    return name[root.size()] == '/' ? root.size() + 1 : 0;
  };
  const std::size_t source = depthUnder(roots.source);
  const std::size_t build = depthUnder(roots.build);
  if (build > source) return std::string(kBuildFolder) + name.substr(build);
  if (source > 0) return name.substr(source);
  return name;
}

}  // namespace corvane::ckeeps
