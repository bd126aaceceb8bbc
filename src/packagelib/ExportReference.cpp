/*
 * Turns reference text into an export index and an export index back into text. The search parses
 * the text once, then renders the class and path of the exports and compares those strings without
 * regard to case. The same helpers print references, so text made by ExportReferenceText has the
 * form the search compares against. Nothing is cached: each search walks the whole export table.
 */
#include "packagelib/ExportReference.h"

#include "packagelib/ObjectReference.h"
#include "packagelib/TUTPackage.h"
#include "platform/Error.h"
#include "platform/Strings.h"

#include <cctype>
#include <vector>

namespace pellisca {

namespace {

bool IsIdentifier(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '_')) {
            return false;
        }
    }
    return true;
}

std::string ClassOf(const TUTPackage& package, int exportIndex) {
    const std::string name = package.GetExport(exportIndex)->GetClassName();
    return name.empty() ? std::string("Class") : name;
}

std::string PathOf(const TUTPackage& package, int exportIndex) {
    return package.GetObjectPath(-1, ExportRefOf(exportIndex));
}

std::string ListOf(const TUTPackage& package, const std::vector<int>& exports) {
    std::string list;
    for (const int i : exports) {
        list += (list.empty() ? "" : ", ") + ExportReferenceText(package, i);
    }
    return list;
}

} // namespace

TExportReference ParseExportReference(std::string_view text) {
    const auto quote = text.find('\'');
    // The size test keeps the opening and closing quote distinct. In Font' the only quote is at 4
    // and the size is 5, less than 4 + 2, so the text stays a plain path.
    if (quote != std::string_view::npos && text.size() >= quote + 2 && text.back() == '\'' &&
        IsIdentifier(text.substr(0, quote))) {
        // For Texture'Grp.A' the quote is at 7 and the size is 14, so the path is the 14 - 7 - 2 =
        // 5 characters from position 8: Grp.A.
        return {std::string(text.substr(0, quote)),
                std::string(text.substr(quote + 1, text.size() - quote - 2))};
    }
    return {{}, std::string(text)};
}

std::string ExportReferenceText(const TUTPackage& package, int exportIndex) {
    return ClassOf(package, exportIndex) + "'" + PathOf(package, exportIndex) + "'";
}

int FindExportByReference(const TUTPackage& package, std::string_view text) {
    const TExportReference ref = ParseExportReference(text);
    if (ref.Path.empty()) {
        throw PelliscaError("No object named " + std::string(text) + " in " +
                            package.GetFileName().string());
    }
    const std::string wanted = ToLower(ref.Path);
    // The stem drops the folder and the extension. For Maps/Demo.unr the prefix is "demo.", so the
    // wanted text demo.grp.a matches an export whose path is grp.a.
    const std::string own = ToLower(package.GetFileName().stem().string()) + ".";
    const bool dotted = wanted.find('.') != std::string::npos;
    std::vector<int> byPath;
    std::vector<int> byName;
    for (int i = 0; i < package.ExportCount(); ++i) {
        if (!ref.ClassName.empty() && !SameText(ClassOf(package, i), ref.ClassName)) {
            continue;
        }
        const std::string path = ToLower(PathOf(package, i));
        if (path == wanted || own + path == wanted) {
            // An export lands in one list at most, and text with a dot is never tried as a bare
            // name.
            byPath.push_back(i);
        } else if (!dotted &&
                   SameText(package.GetName(package.GetExport(i)->ObjectNameIndex), ref.Path)) {
            byName.push_back(i);
        }
    }
    // If the text A fits both a top-level A and Grp.A, byPath and byName hold one entry each;
    // byPath is used and the text is not ambiguous.
    const std::vector<int>& found = byPath.empty() ? byName : byPath;
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        throw PelliscaError("No object named " + std::string(text) + " in " +
                            package.GetFileName().string());
    }
    throw PelliscaError("The name " + std::string(text) + " is used by " +
                        std::to_string(found.size()) + " objects: " + ListOf(package, found) +
                        "; give one of these");
}

} // namespace pellisca
