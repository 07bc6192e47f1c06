// SPDX-License-Identifier: GPL-3.0-or-later
#include "Summary.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "CliOptions.h"

using namespace kestrum;

namespace {

// One row per summary item: plain-text label, JSON key and value text, so
// both forms list the same items in the same order.
struct Item {
    // The label heads the plain-text line and the key names the JSON member; for JSON-only items
    // both are the key.
    const char* label;
    const char* key;
    // The text after "label: " in SummaryText; empty for JSON-only items, which SummaryText skips.
    std::string plain;
    // Already a complete JSON value (number, quoted string, true, false or null), pasted after the
    // key as it stands.
    std::string json;
    // Only in the JSON object: the parameters and the positions.
    bool jsonOnly = false;
};

// Nine significant digits print every float exactly enough to read it back.
std::string Number(double value) {
    char buffer[64];
    // 0.1f widened to double prints as 0.100000001, and 1e30 as 1e+30; NaN and infinity print as
    // nan or inf, which JSON has no literal for.
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

std::string JsonNumber(double value) {
    // The plain text keeps nan or inf from Number, while the JSON object gets null there.
    return std::isfinite(value) ? Number(value) : "null";
}

Item NumberItem(const char* label, const char* key, double value) {
    return {label, key, Number(value), JsonNumber(value)};
}

std::string JsonBool(bool value) {
    return value ? "true" : "false";
}

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, unsigned codePoint) {
    // Callers pass only code points up to 0x10FFFF. For example, U+FFFD takes the three-byte
    // branch: 0xE0|0xF, 0x80|0x3F, 0x80|0x3D give EF BF BD.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at `pos` and its code point; 0 when the
// bytes there are not one.
std::size_t Utf8Sequence(const std::string& text, std::size_t pos, unsigned& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(pos);
    std::size_t length = 0;
    unsigned minimum = 0;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads from 0xF5 up would pass
    // 0x10FFFF. A continuation byte (0x80 to 0xBF) found as a lead also returns 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected instead of being read past the end.
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        // Each continuation byte must be 10xxxxxx and adds six bits. For C3 A9, the lead gives
        // 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(pos + i) & 0x3F);
    }
    // This rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past 0x10FFFF (F4
    // 90 80 80 is 0x110000) and UTF-16 surrogates.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// A JSON string. A file name need not be UTF-8 and JSON must be: a byte that is not part of
// a UTF-8 character becomes U+FFFD, so such a name is shown, not reproduced.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c >= 0x80) {
            unsigned codePoint = 0;
            const std::size_t length = Utf8Sequence(text, pos, codePoint);
            AppendUtf8(out, length == 0 ? 0xFFFD : codePoint);
            // A bad byte advances only one position, so the next byte is tried on its own: FF
            // followed by 'a' gives U+FFFD and then 'a'.
            pos += length == 0 ? 1 : length;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++pos;
    }
    return out + "\"";
}

Item JsonItem(const char* key, std::string json) {
    // jsonOnly is set and the plain text is left empty, so only SummaryJson shows these items.
    return {key, key, {}, std::move(json), true};
}

Item ConvergedItem(const char* label, const char* key, bool ran, bool converged) {
    // When the run was not asked for, the converged flag is ignored: the plain text reads "not
    // run" and the JSON value is null.
    if (!ran) return {label, key, "not run", "null"};
    return {label, key, converged ? "yes" : "no", converged ? "true" : "false"};
}

std::vector<Item> Items(const RunSummary& s) {
    char seconds[32];
    // Rounded to milliseconds, with the same text in both forms; 12.3456 becomes 12.346.
    std::snprintf(seconds, sizeof seconds, "%.3f", s.seconds);
    std::vector<Item> items{
        {"charges", "charges", std::to_string(s.charges), std::to_string(s.charges)},
        {"seed", "seed", std::to_string(s.seed), std::to_string(s.seed)},
        {"levels", "levels", std::to_string(s.levels), std::to_string(s.levels)},
        NumberItem("energy", "energy", static_cast<double>(s.energy)),
        NumberItem("best energy", "bestEnergy", static_cast<double>(s.bestEnergy)),
        NumberItem("temperature", "temperature", static_cast<double>(s.temperature)),
        NumberItem("step", "step", static_cast<double>(s.step)),
        ConvergedItem("annealing converged", "annealConverged", s.annealRan, s.annealConverged),
        {"relaxation iterations", "relaxIterations", std::to_string(s.relaxIterations),
         std::to_string(s.relaxIterations)},
        NumberItem("relaxation change", "relaxChange", static_cast<double>(s.relaxChange)),
        ConvergedItem("relaxation converged", "relaxConverged", s.relaxRan, s.relaxConverged),
        {"solver", "solver", s.exactSolver ? "exact" : "relax",
         s.exactSolver ? "\"exact\"" : "\"relax\""},
    };
    // Only an exact solve that actually ran produces an error bound; a relaxation run lists no
    // such item.
    if (s.exactSolver && s.relaxRan) {
        items.push_back(NumberItem("max error bound", "maxErrorBound", s.maxErrorBound));
    }
    items.push_back({"grid", "grid", std::to_string(s.gridSide), std::to_string(s.gridSide)});
    items.push_back({"seconds", "seconds", seconds, seconds});
    return items;
}

std::vector<Item> ParameterItems(const RunSummary& s) {
    const RunParameters& p = s.parameters;
    const SimulationSettings& settings = p.settings;
    // Floats are widened to double, and any value that is not finite becomes null.
    const auto number = [](float value) { return JsonNumber(static_cast<double>(value)); };
    std::string positions = "[";
    for (std::size_t i = 0; i < s.positions.size(); ++i) {
        if (i > 0) positions += ", ";
        // Each charge becomes an [x, y] pair, for example [[12.5, 40], [3, 7]].
        positions += "[" + number(s.positions[i].x) + ", " + number(s.positions[i].y) + "]";
    }
    positions += "]";
    std::vector<Item> items{
        JsonItem("open", p.openPath.empty() ? "null" : JsonString(p.openPath)),
        JsonItem("walls", "[" + number(settings.wallTop) + ", " + number(settings.wallBottom) +
                              ", " + number(settings.wallLeft) + ", " + number(settings.wallRight) +
                              "]"),
        JsonItem("coolingFactor", number(settings.coolingFactor)),
        JsonItem("trials", std::to_string(settings.trialsPerTemperature)),
        JsonItem("ratio", std::to_string(settings.tempToStepRatio)),
        JsonItem("automaticCooling", JsonBool(settings.automaticCooling != 0)),
        JsonItem("method", JsonString(MethodOptionName(settings.relaxMethod))),
        JsonItem("finishup", std::to_string(settings.finishupIterations)),
        JsonItem("tolerance", number(settings.tolerance)),
        JsonItem("anneal", JsonBool(p.anneal)),
        JsonItem("maxLevels", std::to_string(p.maxLevels)),
        JsonItem("restoreMinimum", JsonBool(p.restoreMinimum)),
        JsonItem("potential", JsonBool(p.potential)),
        JsonItem("maxSteps", std::to_string(p.maxSteps)),
        JsonItem("field", JsonBool(p.field)),
        JsonItem("positions", positions),
    };
    // With no pinned charge, the "pinned" key is left out entirely rather than given an empty
    // array.
    if (!s.pinned.empty()) {
        std::string pinned = "[";
        for (std::size_t i = 0; i < s.pinned.size(); ++i) {
            if (i > 0) pinned += ", ";
            pinned += std::to_string(s.pinned[i]);
        }
        items.push_back(JsonItem("pinned", pinned + "]"));
    }
    return items;
}

}  // namespace

std::string SummaryText(const RunSummary& summary) {
    std::string text;
    for (const Item& item : Items(summary)) {
        // Each visible item gives a line such as "energy: 1.5".
        if (!item.jsonOnly) text += std::string(item.label) + ": " + item.plain + "\n";
    }
    return text;
}

std::string SummaryJson(const RunSummary& summary) {
    std::string text = "{";
    bool first = true;
    std::vector<Item> items = Items(summary);
    // The parameter items follow the run's items, so the JSON lists the plain text's items in
    // their order and then the parameters.
    for (Item& item : ParameterItems(summary)) items.push_back(std::move(item));
    for (const Item& item : items) {
        // A comma goes before every member except the first, so the whole object stays on one
        // line, ended by the newline below.
        if (!first) text += ", ";
        first = false;
        text += "\"" + std::string(item.key) + "\": " + item.json;
    }
    return text + "}\n";
}
