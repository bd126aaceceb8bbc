/*
 * Turns a finished game check into one HTML page. GameReportHtml opens the page and passes the
 * same string to the section helpers, which append to it in reading order. The small text helpers
 * return plain words for the enum values, and text taken from the report goes through Escape
 * before it joins the markup. Nothing is checked or loaded here, so the page shows just what the
 * report holds.
 */
#include "app/GameReport.h"

#include <algorithm>
#include <map>
#include <vector>

namespace pellisca::app {

namespace {

// Makes text fit for element bodies and quoted attributes. One pass over the input means an
// ampersand written by a replacement is not escaped a second time. Other bytes are copied as they
// are, which keeps UTF-8 intact.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The result is plain text holding a class name, so the caller has to escape it. An empty class
// name reads as "the model"; the derived case names no class at all. The switch has no default,
// and a value outside the enum gives an empty string.
std::string OriginText(const TPlayerClassRules& rules) {
    const std::string name = rules.ClassName.empty() ? std::string("the model") : rules.ClassName;
    switch (rules.Origin) {
    case RulesOrigin::Stock:
        return "the game's class " + name;
    case RulesOrigin::Model:
        return "recorded in the model file for " + name;
    case RulesOrigin::Derived:
        return "derived from the model's sections (no class recorded)";
    }
    return {};
}

std::string KindText(SkinRulesKind kind) {
    switch (kind) {
    case SkinRulesKind::MultiSkinned:
        return "multi-skinned";
    case SkinRulesKind::Boss:
        return "the Boss";
    case SkinRulesKind::OneSkin:
        return "one skin";
    }
    return {};
}

std::string LevelText(GameCheckLevel level) {
    switch (level) {
    case GameCheckLevel::Error:
        return "Error";
    case GameCheckLevel::Warning:
        return "Warning";
    case GameCheckLevel::Note:
        return "Note";
    }
    return {};
}

const char* LevelColour(GameCheckLevel level) {
    switch (level) {
    case GameCheckLevel::Error:
        return "#b00000";
    case GameCheckLevel::Warning:
        return "#a06000";
    case GameCheckLevel::Note:
        return "#404040";
    }
    return "#000000";
}

// Writes one sentence in a paragraph. The default skin is an optional last part, so the full stop
// and the closing tag wait until after it.
void Rules(std::string& html, const TPlayerClassRules& rules) {
    html += "<p>Rules: " + Escape(OriginText(rules)) + ", mesh <b>" + Escape(rules.MeshName) +
            "</b>, " + KindText(rules.Kind) + "; slots: fixed " + std::to_string(rules.FixedSkin) +
            ", face " + std::to_string(rules.FaceSkin) + ", team " +
            std::to_string(rules.TeamSkin1) + " and " + std::to_string(rules.TeamSkin2);
    if (!rules.DefaultSkin.empty()) {
        html += "; default skin " + Escape(rules.DefaultSkin);
    }
    html += ".</p>\n";
}

void Skins(std::string& html, const GameCheckResult& result) {
    html += "<h2>Skin list of the Player Setup menu</h2>\n";
    if (result.Skins.empty()) {
        html += "<p><i>The menu lists no skin of this package.</i></p>\n";
        return;
    }
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
            "<tr><th>Skin</th><th>Stored as</th><th>Faces</th></tr>\n";
    for (const GameSkin& skin : result.Skins) {
        std::string faces;
        for (const GameFace& face : skin.Faces) {
            // The comma goes before every face but the first, and a value is added only where it
            // differs from the label. Labels A and B with values A and b2 give "A, B (b2)".
            faces += (faces.empty() ? "" : ", ") + Escape(face.Label);
            if (face.Value != face.Label) {
                faces += " (" + Escape(face.Value) + ")";
            }
        }
        html += "<tr><td>" + Escape(skin.Label) + "</td><td>" + Escape(skin.Value) + "</td><td>" +
                (faces.empty() ? std::string("<i>none</i>") : faces) + "</td></tr>\n";
    }
    html += "</table>\n";
}

void Loads(std::string& html, const GameCheckResult& result) {
    html += "<h2>What the game loads</h2>\n";
    if (result.Loads.empty()) {
        html += "<p><i>Nothing: no skin is listed.</i></p>\n";
        return;
    }
    // One table per team, in the order the check gives them.
    std::vector<std::string> teams;
    // The map finds a team's rows but sorts its keys, so the teams vector keeps the order of first
    // appearance: loads for Red, Blue, Red give the tables Red, then Blue. The rows are pointers
    // into result.Loads, which must stay unchanged while they are used.
    std::map<std::string, std::vector<const GameLoad*>> byTeam;
    for (const GameLoad& load : result.Loads) {
        auto& rows = byTeam[load.Team];
        // An empty list means this is the team's first load, so each team name is noted once.
        if (rows.empty()) {
            teams.push_back(load.Team);
        }
        rows.push_back(&load);
    }
    for (const std::string& team : teams) {
        html += "<h3>Team: " + Escape(team) +
                "</h3>\n"
                "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                "<tr><th>Skin</th><th>Face</th><th>Slot</th><th>Texture</th>"
                "<th>Found</th><th>Instead</th></tr>\n";
        // Rows already written for this team; a load is compared with these alone, so the same
        // texture may appear again under another team.
        std::vector<const GameLoad*> shown;
        for (const GameLoad* load : byTeam[team]) {
            // Two slots of one number load the same texture: one row.
            if (std::any_of(shown.begin(), shown.end(), [&](const GameLoad* other) {
                    // Found and Fallback are not compared, so the first of several matching loads
                    // decides what the row says.
                    return other->Skin == load->Skin && other->Face == load->Face &&
                           other->Slot == load->Slot && other->Texture == load->Texture;
                })) {
                continue;
            }
            shown.push_back(load);
            // A found texture with no fallback leaves the cell blank, a missing one with a
            // fallback names it, and a missing one without any says "nothing" in italics.
            const std::string instead = load->Found || !load->Fallback.empty()
                                            ? Escape(load->Fallback)
                                            : std::string("<i>nothing</i>");
            const std::string found = load->Found
                                          ? std::string("yes")
                                          : std::string("<b style=\"color:#b00000\">missing</b>");
            html += std::string(load->Found ? "<tr>" : "<tr style=\"background:#ffe0e0\">") +
                    "<td>" + Escape(load->Skin) + "</td><td>" + Escape(load->Face) + "</td><td>" +
                    Escape(load->Slot) + "</td><td>" + Escape(load->Texture) + "</td><td>" + found +
                    "</td><td>" + instead + "</td></tr>\n";
        }
        html += "</table>\n";
    }
}

// Messages keep the order of the check; they are not sorted by level. The level shows both as a
// word and as a colour.
void Messages(std::string& html, const GameCheckResult& result) {
    html += "<h2>Messages</h2>\n";
    if (result.Messages.empty()) {
        html += "<p>None: the game lists and loads the package as it is meant to.</p>\n";
        return;
    }
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
            "<tr><th>Level</th><th>Entry</th><th>What happens and what to change</th></tr>\n";
    for (const GameCheckMessage& message : result.Messages) {
        html += std::string("<tr><td style=\"color:") + LevelColour(message.Level) + "\"><b>" +
                LevelText(message.Level) + "</b></td><td>" + Escape(message.Entry) + "</td><td>" +
                Escape(message.Text) + "</td></tr>\n";
    }
    html += "</table>\n";
}

} // namespace

// The summary comes first and uses the same GameCheckSummary call as the compile message, so both
// state the same result for one report.
std::string GameReportHtml(const GameReport& report) {
    std::string html = "<html><body>\n<h1>Game report: " + Escape(report.Package) + "</h1>\n";
    html += "<p><b>" + Escape(GameCheckSummary(report.Result, report.Rules)) + "</b></p>\n";
    Rules(html, report.Rules);
    Skins(html, report.Result);
    // What to change before the long tables of loads.
    Messages(html, report.Result);
    Loads(html, report.Result);
    html += "</body></html>\n";
    return html;
}

} // namespace pellisca::app
