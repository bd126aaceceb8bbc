/*
 * Presents one parsed object as text or as JSON, with the same content in both forms: identity,
 * flags, unread bytes, property lines and an optional mesh or texture summary. Both writers take
 * their property lines from PropertyLines, so a property that cannot be formatted shows up the
 * same way in each. The text form sends strings out as they are, while the JSON form passes names
 * and property lines through Utf8. The JSON is built whole in memory and written at the end.
 */
#include "cli/PackageObjectOutput.h"

#include "cli/PackageText.h"
#include "packagelib/MeshSummary.h"
#include "packagelib/TUTObject.h"
#include "packagelib/TUTPackage.h"
#include "packagelib/TextureSummary.h"
#include "platform/Strings.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

namespace pellisca::cli {

namespace {

// A property line even when its value cannot be formatted.
std::string DescriptionLine(const TUTProperty& property) {
    // Caught for each property separately, so one bad value costs only its own text and the
    // remaining properties are still listed.
    try {
        return property.GetDescription();
    } catch (const std::exception& e) {
        return property.Name + " (" + property.GetTypeName() + ") = <unreadable: " + e.what() + ">";
    }
}

std::vector<std::string> PropertyLines(TUTObject& object) {
    std::vector<std::string> lines;
    for (const auto& property : object.GetProperties()) {
        lines.push_back(DescriptionLine(*property));
    }
    return lines;
}

std::string RateText(float rate) {
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros: 30.0f gives "30" and 0.5f gives
    // "0.5". The longest results, such as "-1.17549e-38", fit well within 32 characters.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(rate));
    return buffer;
}

void WriteMeshText(const TMeshSummary& mesh, std::ostream& out) {
    out << "Mesh:\n"
        << "  FrameVerts: " << mesh.FrameVerts << "\n"
        << "  AnimFrames: " << mesh.AnimFrames << "\n"
        << "  VertCount: " << mesh.VertCount << "\n"
        << "  TriCount: " << mesh.TriCount << "\n"
        << "  FaceCount: " << mesh.FaceCount << "\n"
        << "  WedgeCount: " << mesh.WedgeCount << "\n"
        << "  MaterialCount: " << mesh.MaterialCount << "\n"
        << "  TextureRefCount: " << mesh.TextureRefCount << "\n"
        << "  PointCount: " << mesh.PointCount << "\n";
    out << "  Materials:\n";
    // Runs over the vector's own size and not over the MaterialCount printed above, so it stays in
    // bounds if the two differ.
    for (std::size_t i = 0; i < mesh.Materials.size(); ++i) {
        out << "    [" << i << "] texture " << mesh.Materials[i].TextureIndex << ", flags "
            << Hex32(mesh.Materials[i].PolyFlags) << "\n";
    }
    out << "  Textures:\n";
    for (std::size_t i = 0; i < mesh.TextureRefs.size(); ++i) {
        out << "    [" << i << "] " << mesh.TextureRefs[i] << "\n";
    }
    out << "  AnimSeqs:\n";
    for (const auto& seq : mesh.AnimSeqs) {
        // Prints start and length, not a sum: "frames 10+5" means five frames beginning at frame
        // 10.
        out << "    " << seq.Name << " (group " << seq.Group << "): frames " << seq.StartFrame
            << "+" << seq.NumFrames << ", rate " << RateText(seq.Rate) << "\n";
    }
}

void WriteTextureText(const TUTTextureSummary& texture, std::ostream& out) {
    out << "Texture:\n  Format: " << texture.Format << "\n";
    // Writes one line such as "Mips: 256x128 128x64"; an empty list leaves the title and colon
    // alone.
    auto chain = [&out](const char* title, const std::vector<TUTMipSize>& mips) {
        out << "  " << title << ":";
        for (const auto& mip : mips) {
            out << " " << mip.Width << "x" << mip.Height;
        }
        out << "\n";
    };
    chain("Mips", texture.Mips);
    chain("CompMips", texture.CompMips);
}

nlohmann::ordered_json MipsJson(const std::vector<TUTMipSize>& mips) {
    // Starts as an array so that a texture without mips gives [] and not null.
    auto list = nlohmann::ordered_json::array();
    for (const auto& mip : mips) {
        // The library reads a braced list of pairs that each start with a string as an object, so
        // this adds {"Width": ..., "Height": ...} and not nested arrays.
        list.push_back({{"Width", mip.Width}, {"Height", mip.Height}});
    }
    return list;
}

nlohmann::ordered_json MeshJson(const TMeshSummary& mesh) {
    nlohmann::ordered_json j;
    j["FrameVerts"] = mesh.FrameVerts;
    j["AnimFrames"] = mesh.AnimFrames;
    j["VertCount"] = mesh.VertCount;
    j["TriCount"] = mesh.TriCount;
    j["FaceCount"] = mesh.FaceCount;
    j["WedgeCount"] = mesh.WedgeCount;
    j["MaterialCount"] = mesh.MaterialCount;
    j["TextureRefCount"] = mesh.TextureRefCount;
    j["PointCount"] = mesh.PointCount;
    // ordered_json keeps its members in a vector, so adding a key to j can move the earlier ones.
    // The reference must be finished with before the next key is added, which is why each array is
    // filled before the following one is created.
    auto& materials = j["Materials"] = nlohmann::ordered_json::array();
    for (const auto& material : mesh.Materials) {
        materials.push_back(
            {{"TextureIndex", material.TextureIndex}, {"PolyFlags", material.PolyFlags}});
    }
    auto& textures = j["TextureRefs"] = nlohmann::ordered_json::array();
    for (const auto& ref : mesh.TextureRefs) {
        // dump() throws on invalid UTF-8, so a name with a byte such as 0xE9 has to be converted
        // first.
        textures.push_back(Utf8(ref));
    }
    auto& seqs = j["AnimSeqs"] = nlohmann::ordered_json::array();
    for (const auto& seq : mesh.AnimSeqs) {
        seqs.push_back({{"Name", Utf8(seq.Name)},
                        {"Group", Utf8(seq.Group)},
                        {"StartFrame", seq.StartFrame},
                        {"NumFrames", seq.NumFrames},
                        {"Rate", seq.Rate}});
    }
    return j;
}

} // namespace

void WriteObjectText(TUTObject& object, std::ostream& out) {
    // An empty class name is printed as "Class"; WriteObjectJson applies the same rule, and both
    // must change together.
    const std::string className = object.GetClassName();
    out << "Object: " << object.GetFullName() << "\n"
        << "ClassName: " << (className.empty() ? "Class" : className) << "\n"
        << "ObjectName: " << object.GetObjectName() << "\n"
        << "PackagePath: " << object.GetExport().GetPackagePath() << "\n"
        << "ObjectFlags: " << Hex32(object.GetObjectFlags()) << "\n"
        << "UnreadBytes: " << object.GetUnreadBytes() << "\n";
    out << "Properties:\n";
    for (const auto& line : PropertyLines(object)) {
        out << "  " << line << "\n";
    }
    // An object without a mesh summary gets no "Mesh:" block at all; the texture test below works
    // alike and does not depend on this one.
    if (const auto mesh = GetMeshSummary(object)) {
        WriteMeshText(*mesh, out);
    }
    if (const auto texture = SummarizeTexture(object)) {
        WriteTextureText(*texture, out);
    }
}

void WriteObjectJson(TUTObject& object, std::ostream& out) {
    nlohmann::ordered_json j;
    const std::string className = object.GetClassName();
    j["ClassName"] = Utf8(className.empty() ? "Class" : className);
    j["ObjectName"] = Utf8(object.GetObjectName());
    j["PackagePath"] = Utf8(object.GetExport().GetPackagePath());
    j["ObjectFlags"] = object.GetObjectFlags();
    j["UnreadBytes"] = object.GetUnreadBytes();
    // The reference is used up before "Mesh" or "Texture" is added, since a new key in j could
    // leave it dangling.
    auto& properties = j["Properties"] = nlohmann::ordered_json::array();
    for (const auto& line : PropertyLines(object)) {
        properties.push_back(Utf8(line));
    }
    if (const auto mesh = GetMeshSummary(object)) {
        j["Mesh"] = MeshJson(*mesh);
    }
    if (const auto texture = SummarizeTexture(object)) {
        j["Texture"] = {{"Format", texture->Format},
                        {"Mips", MipsJson(texture->Mips)},
                        {"CompMips", MipsJson(texture->CompMips)}};
    }
    // Nothing reaches out before this line, so an exception while the values are gathered leaves
    // the stream untouched.
    out << j.dump(2) << "\n";
}

} // namespace pellisca::cli
