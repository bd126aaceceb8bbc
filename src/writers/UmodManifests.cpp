/*
 * Builds the two manifest texts of a UMOD as CRLF-ended lines. The localized manifest comes first,
 * because the setup manifest states its length. The setup manifest also states its own length, so
 * it is rendered once without that number to measure it and a second time with the number filled
 * in. Both builders check the input themselves before composing any text.
 */
#include "writers/UmodManifests.h"

#include "platform/Error.h"
#include "writers/UmodAddresses.h"

namespace pellisca {

namespace {

constexpr std::string_view Eol = "\r\n";

void Line(std::string& text, std::string_view line) {
    text += line;
    text += Eol;
}

std::string ProductOf(const TUmodManifestInput& input) {
    return input.ProductName.empty() ? input.PackageName : input.ProductName;
}

std::string VersionOf(const TUmodManifestInput& input) {
    return input.Version.empty() ? std::string("100") : input.Version;
}

// A CR or LF inside a value would end its line early, and the rest would be read as a key or
// section of its own.
void CheckValue(std::string_view what, std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        throw PelliscaError("Cannot create the UMOD file: the " + std::string(what) +
                            " contains a line break");
    }
}

// Zero counts as one digit, matching how std::to_string prints it.
std::size_t DecimalDigits(std::size_t value) {
    std::size_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// The setup manifest with selfSize as the number of its own copy line.
std::string SetupText(const TUmodManifestInput& input, std::string_view selfSize,
                      std::size_t localizedLength) {
    // BuildSetupManifest measures one call and keeps the text of another, so nothing but selfSize
    // may change the length between two calls with the same input.
    std::string text;
    Line(text, "[Setup]");
    Line(text, "Product=" + input.PackageName);
    Line(text, "Version=" + VersionOf(input));
    Line(text, "Archive=" + input.ArchiveName);
    Line(text, "SrcPath=.");
    Line(text, "MasterPath=..");
    Line(text, "Requires=UnrealTournamentRequirement");
    Line(text, "Group=SetupGroup");
    Line(text, "Group=SkinGroup");
    // The group is announced here and its section written at the end under the same condition;
    // change both together, or the manifest names a group it does not contain.
    if (input.ServerSupport) {
        Line(text, "Group=umodINIGroup");
    }
    Line(text, "");
    Line(text, "[UnrealTournamentRequirement]");
    Line(text, "Product=UnrealTournament");
    Line(text, "Version=400");
    Line(text, "");
    Line(text, "[SetupGroup]");
    Line(text, "Copy=(Src=System\\Manifest.ini,Master=System\\Manifest.ini,Size=" +
                   std::string(selfSize) + ",Flags=3)");
    Line(text, "Copy=(Src=System\\Manifest.int,Master=System\\Manifest.int,Size=" +
                   std::to_string(localizedLength) + ",Flags=3)");
    Line(text, "");
    Line(text, "[SkinGroup]");
    for (const auto& file : input.Files) {
        Line(text, "File=(Src=" + file.ArchivePath + ",Size=" + std::to_string(file.Size) + ")");
    }
    if (input.ServerSupport) {
        Line(text, "");
        Line(text, "[umodINIGroup]");
        Line(text,
             "AddIni=UnrealTournament.ini,Engine.GameEngine.ServerPackages=" + input.PackageName);
    }
    // This closing blank line is part of the measured length too.
    Line(text, "");
    return text;
}

} // namespace

void CheckManifestInput(const TUmodManifestInput& input) {
    CheckValue("package name", input.PackageName);
    CheckValue("archive name", input.ArchiveName);
    CheckValue("product name", input.ProductName);
    CheckValue("URL", input.URL);
    CheckValue("developer", input.Developer);
    CheckValue("version", input.Version);
    CheckValue("bitmap's archive path", input.LogoPath);
    CheckValue("read-me's archive path", input.ReadMePath);
    // The path appears in the message as well, so the user can tell which of the files is at
    // fault.
    for (const auto& file : input.Files) {
        CheckValue("archive path " + file.ArchivePath, file.ArchivePath);
    }
}

std::string BuildLocalizedManifest(const TUmodManifestInput& input) {
    CheckManifestInput(input);
    const std::string product = ProductOf(input);
    std::string text;
    Line(text, "[Setup]");
    Line(text, "LocalProduct=" + product);
    Line(text, "SetupWindowTitle=" + product + " Setup");
    Line(text, "AutoplayWindowTitle=" + product + " Options");
    if (!input.Developer.empty()) {
        Line(text, "Developer=" + input.Developer);
    }
    // One address serves all three keys; without it the keys are left out rather than written
    // empty.
    if (!input.URL.empty()) {
        Line(text, "ProductURL=" + input.URL);
        Line(text, "VersionURL=" + input.URL);
        Line(text, "DeveloperURL=" + input.URL);
    }
    if (!input.LogoPath.empty()) {
        Line(text, "Logo=" + input.LogoPath);
    }
    if (!input.ReadMePath.empty()) {
        Line(text, "ReadMe=" + input.ReadMePath);
    }
    Line(text, "");
    Line(text, "[UnrealTournamentRequirement]");
    Line(text, "LocalProduct=UnrealTournament");
    Line(text, std::string("ProductURL=") + UmodGameProductUrl);
    Line(text, std::string("VersionURL=") + UmodGameVersionUrl);
    Line(text, "Developer=Epic Games, Inc.");
    Line(text, std::string("DeveloperURL=") + UmodGameDeveloperUrl);
    return text;
}

// With 8 the answer is 9. With 98 one digit gives 99, which has two; two digits give 100, which
// has three; three digits give 101, which fits. The result therefore skips 100, a length no such
// text can have.
std::size_t SelfCountingLength(std::size_t lengthWithoutNumber) {
    // More digits only lengthen the text, so counting up settles within a step
    // or two, also where the length crosses 99 -> 100 or 999 -> 1000.
    std::size_t digits = 1;
    while (DecimalDigits(lengthWithoutNumber + digits) != digits) {
        ++digits;
    }
    return lengthWithoutNumber + digits;
}

std::string BuildSetupManifest(const TUmodManifestInput& input, std::size_t localizedLength) {
    CheckManifestInput(input);
    // The empty number leaves the "Size=" key in place, so exactly the digits are missing from
    // this count.
    const std::size_t withoutNumber = SetupText(input, "", localizedLength).size();
    const std::size_t length = SelfCountingLength(withoutNumber);
    std::string text = SetupText(input, std::to_string(length), localizedLength);
    // Guards the stated size: if the two renderings ever differ by more than the digits, no
    // manifest with a wrong length gets out.
    if (text.size() != length) {
        throw PelliscaError("Cannot create the UMOD file: the setup manifest's length does not "
                            "settle");
    }
    return text;
}

} // namespace pellisca
