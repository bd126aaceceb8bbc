#include "cli/PackageCommand.h"

#include "packagelib/TUTPackage.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

namespace pellisca::cli {

namespace {

constexpr const char* kUsage = "usage: pellisca-cli package FILE [--json]";

std::string Hex(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(value));
    return buffer;
}

// Package text is 8-bit; JSON needs UTF-8. Bytes from 0x80 up are taken as
// Latin-1, so every name survives the trip.
std::string Utf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string GuidText(const TUTPackage& p) {
    const auto guid = p.GetGuid();
    return guid ? FormatGuid(*guid) : std::string();
}

nlohmann::ordered_json PackageJson(const TUTPackage& p) {
    nlohmann::ordered_json j;
    j["Version"] = p.GetVersion();
    j["Licensee"] = p.GetLicensee();
    j["PackageFlags"] = p.GetPackageFlags();
    j["Guid"] = GuidText(p);
    j["GameVariant"] = std::string(GameVariantName(p.GetGameVariant()));
    auto& names = j["Names"] = nlohmann::ordered_json::array();
    for (const auto& name : p.Names()) {
        names.push_back({{"Name", Utf8(name.Text)}, {"Flags", name.Flags}});
    }
    auto& imports = j["Imports"] = nlohmann::ordered_json::array();
    for (const auto& row : p.Imports()) {
        imports.push_back({{"ClassPackage", Utf8(row.GetClassPackage())},
                           {"ClassName", Utf8(row.GetClassName())},
                           {"PackagePath", Utf8(row.GetPackagePath())},
                           {"ObjectName", Utf8(row.GetObjectName())}});
    }
    auto& exports = j["Exports"] = nlohmann::ordered_json::array();
    for (const auto& row : p.Exports()) {
        exports.push_back({{"ClassName", Utf8(row.GetClassName())},
                           {"ObjectName", Utf8(row.GetObjectName())},
                           {"PackagePath", Utf8(row.GetPackagePath())},
                           {"SuperRef", row.SuperRef},
                           {"ObjectFlags", row.ObjectFlags},
                           {"SerialSize", row.SerialSize},
                           {"SerialOffset", row.SerialOffset}});
    }
    return j;
}

void WritePackageText(const TUTPackage& p, std::ostream& out) {
    out << "Package: " << p.GetFileName().string() << "\n"
        << "Version: " << p.GetVersion() << "\n"
        << "Licensee: " << p.GetLicensee() << "\n"
        << "PackageFlags: " << Hex(p.GetPackageFlags()) << "\n"
        << "Guid: " << GuidText(p) << "\n"
        << "GameVariant: " << GameVariantName(p.GetGameVariant()) << "\n"
        << "Names: " << p.NameCount() << "\n"
        << "Imports: " << p.ImportCount() << "\n"
        << "Exports: " << p.ExportCount() << "\n";
    out << "\nNames:\n";
    for (int i = 0; i < p.NameCount(); ++i) {
        const auto& name = p.Names()[static_cast<std::size_t>(i)];
        out << "  [" << i << "] " << name.Text << " (flags " << Hex(name.Flags) << ")\n";
    }
    out << "\nImports:\n";
    for (int i = 0; i < p.ImportCount(); ++i) {
        const auto& row = *p.GetImport(i);
        out << "  [" << i << "] " << row.GetObjectName() << " (class " << row.GetClassPackage()
            << "." << row.GetClassName() << ", package \"" << row.GetPackagePath() << "\")\n";
    }
    out << "\nExports:\n";
    for (int i = 0; i < p.ExportCount(); ++i) {
        const auto& row = *p.GetExport(i);
        out << "  [" << i << "] " << row.GetObjectName() << " (class \"" << row.GetClassName()
            << "\", package \"" << row.GetPackagePath() << "\", super \""
            << p.GetObjectPath(-1, row.SuperRef) << "\", flags " << Hex(row.ObjectFlags)
            << ", size " << row.SerialSize << ", offset " << row.SerialOffset << ")\n";
    }
}

} // namespace

int RunPackageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false;
    std::vector<std::string> files;
    for (const auto& arg : args) {
        if (arg == "--json") {
            json = true;
        } else if (arg.starts_with("--")) {
            err << "pellisca-cli: unknown option " << arg << "\n" << kUsage << "\n";
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 1) {
        err << "pellisca-cli: package needs exactly one FILE\n" << kUsage << "\n";
        return 2;
    }
    try {
        TUTPackage package;
        package.FollowImports = false;
        package.LoadFromFile(files.front());
        // Everything is formatted before anything is printed, so a broken
        // table gives the error alone.
        std::ostringstream text;
        if (json) {
            text << PackageJson(package).dump(2) << "\n";
        } else {
            WritePackageText(package, text);
        }
        out << text.str();
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
}

} // namespace pellisca::cli
