#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace pellisca::cli {

// package FILE [--json]: the header, game variant and the name, import and
// export tables of a package file.
// package FILE --object REF [--json]: one export read: class, flags, unread
// bytes, properties and, for meshes and textures, their summary.
// package FILE --export-texture REF OUT.bmp|OUT.png: mip 0 of a texture.
// package FILE --export-all FOLDER: mip 0 of every texture, and its DXT1
// copy, as image files (see ExportAllTextures).
// REF is a dotted path, a bare object name or Class'Path' (see
// FindExportByReference).
// package FILE --check [--json]: every export read, counted per class.
// args are the arguments after "package". 0 on success, 1 when the file or
// object cannot be read (or, for --check, when any export failed), 2 on bad
// usage.
int RunPackageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace pellisca::cli
