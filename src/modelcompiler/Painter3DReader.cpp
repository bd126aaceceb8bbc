/*
 * Reads meshes from Painter3D's line-based text and fits their texture coordinates to four skins.
 * BodyLines checks the magic and cuts the text into trimmed lines, which both readers walk by
 * four-character tags; the lines are views, so the caller's text must outlive the walk.
 * ReadPainter3DMesh first gathers the chosen mesh's blocks and only then checks the corner
 * indices, since a triangle may come before the arrays it points into. RecreatePainter3DMaterials
 * is a separate step that works on the finished object.
 */
#include "modelcompiler/Painter3DReader.h"

#include "modelcompiler/ReaderLimits.h"
#include "platform/Error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace pellisca {

namespace {

constexpr std::string_view Magic = "Voodoo Ascii File";

// The file's lines after the first, trimmed; fails unless the first is the magic.
std::vector<std::string_view> BodyLines(std::string_view text, const std::string& fileName) {
    // A byte order mark would otherwise make the first line differ from the magic.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ') {
            line.remove_prefix(1);
        }
        while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') {
            line.remove_suffix(1);
        }
        // Empty lines are kept, because LineParser works out the file's line number from the index
        // in this list.
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty() || lines.front() != Magic) {
        throw PelliscaError(fileName + " is not a valid Painter 3D file.");
    }
    lines.erase(lines.begin());
    return lines;
}

std::string_view Tag(std::string_view line) {
    return line.substr(0, 4);
}

bool ClosesBlock(std::string_view line) {
    return line.starts_with('}');
}

class LineParser {
public:
    LineParser(const std::string& fileName, std::size_t lineIndex)
        : fileName_(fileName), lineNumber_(lineIndex + 2) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw PelliscaError(fileName_ + ", line " + std::to_string(lineNumber_) + ": " + what);
    }

    // The fields after the tag: comma-separated, or blank-separated when the
    // line has no comma.
    std::vector<std::string_view> Fields(std::string_view line) const {
        // The line must have at least four characters or substr throws; the callers match a
        // four-character tag first.
        std::string_view rest = line.substr(4);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' ||
                                 rest.front() == ':' || rest.front() == '=')) {
            rest.remove_prefix(1);
        }
        const char separator = rest.find(',') != std::string_view::npos ? ',' : ' ';
        std::vector<std::string_view> fields;
        std::size_t start = 0;
        while (start <= rest.size()) {
            std::size_t end = rest.find(separator, start);
            if (end == std::string_view::npos) {
                end = rest.size();
            }
            std::string_view f = rest.substr(start, end - start);
            while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) {
                f.remove_prefix(1);
            }
            while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) {
                f.remove_suffix(1);
            }
            // An empty field between commas is kept so that later fields hold their positions,
            // while a run of blanks counts as one separator. "1,,3" gives three fields, "1  3"
            // gives two.
            if (separator == ',' || !f.empty()) {
                fields.push_back(f);
            }
            start = end + 1;
        }
        return fields;
    }

    float Number(std::string_view field) const {
        double value = 0;
        const char* first = field.data();
        const char* last = field.data() + field.size();
        if (first != last && *first == '+') {
            ++first;
        }
        const auto [ptr, ec] = std::from_chars(first, last, value);
        // The whole field has to be used up, so "1.5x" fails. from_chars also reads "inf" and
        // "nan", which isfinite refuses, and the bound lies below the largest float, so the cast
        // cannot overflow.
        if (field.empty() || ec != std::errc() || ptr != last || !std::isfinite(value) ||
            std::fabs(value) > 3.0e38) {
            Fail("'" + std::string(field) + "' is not a valid number");
        }
        return static_cast<float>(value);
    }

    // A 1-based index, returned 0-based.
    std::size_t Index(std::string_view field) const {
        std::size_t value = 0;
        // Reading into an unsigned type makes a minus sign fail, and 0 is refused because
        // subtracting 1 would wrap to a huge index.
        const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (field.empty() || ec != std::errc() || ptr != field.data() + field.size() ||
            value == 0) {
            Fail("'" + std::string(field) + "' is not a valid index");
        }
        return value - 1;
    }

    std::vector<float> Numbers(std::string_view line, std::size_t count) const {
        const auto fields = Fields(line);
        // Extra fields are ignored; only too few fail.
        if (fields.size() < count) {
            Fail("expected " + std::to_string(count) + " numbers");
        }
        std::vector<float> values;
        for (std::size_t i = 0; i < count; ++i) {
            values.push_back(Number(fields[i]));
        }
        return values;
    }

private:
    const std::string& fileName_;
    std::size_t lineNumber_;
};

// Line is the index in BodyLines' list, kept so that a vertex or texture coordinate found missing
// after the whole mesh is read can still be reported with its line.
struct Corner {
    std::size_t Vertex = 0;
    std::size_t TexCoord = 0;
    std::size_t Line = 0;
};

} // namespace

Painter3DInfo ReadPainter3DInformation(std::string_view text, const std::string& fileName) {
    Painter3DInfo info;
    for (std::string_view line : BodyLines(text, fileName)) {
        const std::string_view tag = Tag(line);
        if (tag == "TriM") {
            ++info.MeshCount;
        } else if (tag == "MshT" && info.MeshCount == 1) {
            // MeshCount is 1 only between the first and second TriM, which limits the count to
            // mesh 0.
            ++info.FirstMeshTriangles;
        }
    }
    return info;
}

std::vector<std::string> Painter3DInformation(const Painter3DInfo& info) {
    return {"Painter3D model", "Triangles = " + std::to_string(info.FirstMeshTriangles),
            "Meshes    = " + std::to_string(info.MeshCount)};
}

void ReadPainter3DMesh(std::string_view text, const std::string& fileName, int meshnum,
                       TObjeto3D& objeto) {
    enum class Block { None, Triangle, Vertices, TexCoords };
    const std::vector<std::string_view> lines = BodyLines(text, fileName);

    TObjeto3DFrame vertices;
    std::vector<TObjeto3DTexCoord> texCoords;
    std::vector<std::array<Corner, 3>> triangles;
    std::array<Corner, 3> corners{};
    int cornerCount = 0;
    std::size_t triangleLine = 0;
    Block block = Block::None;
    int mesh = -1;
    bool found = false;

    // Runs at a closing brace, at each TriM and at the end of the text, so a last triangle without
    // a brace is still stored. Only triangles need work here; the other two arrays are filled line
    // by line.
    auto endBlock = [&] {
        if (block == Block::Triangle) {
            if (cornerCount < 3) {
                LineParser(fileName, triangleLine)
                    .Fail("the triangle has " + std::to_string(cornerCount) +
                          " corners instead of 3");
            }
            triangles.push_back(corners);
        }
        block = Block::None;
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string_view tag = Tag(line);
        if (tag == "TriM") {
            endBlock();
            ++mesh;
            found = found || mesh == meshnum;
            continue;
        }
        if (mesh != meshnum) {
            continue;
        }
        const LineParser parser(fileName, i);
        // Within a block only its own tag counts: another block's start line is passed over until
        // this one is closed.
        if (block != Block::None) {
            if (ClosesBlock(line)) {
                endBlock();
            } else if (block == Block::Triangle && tag == "CNUV") {
                // Corners after the third are counted but not read. From "CNUV 3,0,7" the corner
                // takes vertex 2 and texture coordinate 6, both 0-based; the middle field is
                // ignored.
                if (cornerCount < 3) {
                    const auto fields = parser.Fields(line);
                    if (fields.size() < 3) {
                        parser.Fail("a corner needs a vertex and a texture coordinate index");
                    }
                    corners[static_cast<std::size_t>(cornerCount)] = {parser.Index(fields[0]),
                                                                      parser.Index(fields[2]), i};
                }
                ++cornerCount;
            } else if (block == Block::Vertices && tag == "Vect") {
                const auto v = parser.Numbers(line, 3);
                vertices.push_back({v[0], v[1], v[2]});
                CheckVertexRoom(vertices.size(), fileName);
            } else if (block == Block::TexCoords && tag == "Vect") {
                const auto v = parser.Numbers(line, 2);
                // A v of 0.25 in the file is stored as 0.75, and RecreatePainter3DMaterials picks
                // its quadrants from the stored value.
                texCoords.push_back({v[0], 1.0f - v[1]});
                CheckTexCoordRoom(texCoords.size(), fileName);
            }
        } else if (tag == "MshT") {
            block = Block::Triangle;
            cornerCount = 0;
            triangleLine = i;
        } else if (tag == "Coor") {
            block = Block::Vertices;
        } else if (tag == "UVCo") {
            block = Block::TexCoords;
        }
    }
    endBlock();
    if (!found) {
        throw PelliscaError(fileName + ": there is no mesh " + std::to_string(meshnum) + " (" +
                            std::to_string(mesh + 1) + " meshes)");
    }

    TObjeto3D result;
    result.Triangles.reserve(triangles.size());
    for (const auto& tri : triangles) {
        TObjeto3DTriangle t;
        for (std::size_t k = 0; k < 3; ++k) {
            const Corner& c = tri[k];
            // The indices are 0-based here, so the message adds 1 to show the number as written in
            // the file.
            if (c.Vertex >= vertices.size()) {
                LineParser(fileName, c.Line)
                    .Fail("vertex " + std::to_string(c.Vertex + 1) + " of " +
                          std::to_string(vertices.size()) + " does not exist");
            }
            if (c.TexCoord >= texCoords.size()) {
                LineParser(fileName, c.Line)
                    .Fail("texture coordinate " + std::to_string(c.TexCoord + 1) + " of " +
                          std::to_string(texCoords.size()) + " does not exist");
            }
            t.Vertex[k] = static_cast<std::uint16_t>(c.Vertex);
            t.TexCoord[k] = static_cast<std::uint16_t>(c.TexCoord);
        }
        t.Material = 0;
        result.Triangles.push_back(t);
    }
    result.Frames.push_back(std::move(vertices));
    result.TexCoords = std::move(texCoords);
    // objeto is replaced only now, so a failure above leaves the caller's object unchanged.
    objeto = std::move(result);
}

void RecreatePainter3DMaterials(TObjeto3D& objeto) {
    objeto.MaterialNames = {{"SKIN0", 0}, {"SKIN1", 0}, {"SKIN2", 0}, {"SKIN3", 0}};
    // The materials have to be chosen before the loop below changes the coordinates. A first
    // corner at (0.75, 0.25) gives 1 + 2, SKIN3; one at (0.25, 0.75) gives SKIN0. The other two
    // corners have no say.
    for (TObjeto3DTriangle& t : objeto.Triangles) {
        // A triangle whose first index is out of range keeps the material it had.
        if (t.TexCoord[0] >= objeto.TexCoords.size()) {
            continue;
        }
        const TObjeto3DTexCoord& c = objeto.TexCoords[t.TexCoord[0]];
        const int right = c.u >= 0.5f ? 1 : 0;
        const int lower = c.v < 0.5f ? 2 : 0;
        t.Material = static_cast<std::int8_t>(right + lower);
    }
    // Walks the coordinates, not the triangles, so one shared by several corners is moved once.
    // (0.75, 0.25) first becomes (0.25, 0.25), and doubling gives (0.5, 0.5). A second call would
    // choose materials from the moved values, so this runs once per mesh read.
    for (TObjeto3DTexCoord& c : objeto.TexCoords) {
        if (c.u >= 0.5f) {
            c.u -= 0.5f;
        }
        if (c.v >= 0.5f) {
            c.v -= 0.5f;
        }
        // Doubling the largest numbers a file may hold would overflow.
        c.u = std::clamp(c.u * 2.0f, -std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::max());
        c.v = std::clamp(c.v * 2.0f, -std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::max());
    }
}

} // namespace pellisca
