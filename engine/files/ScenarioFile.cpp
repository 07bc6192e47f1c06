// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScenarioFile.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <optional>

#include "GridResolution.h"
#include "NumberText.h"
#include "Palette.h"

namespace kestrum {

namespace {

// Both LooksLikeScenario and ReadScenarioFile strip this prefix once, before the first line, so a
// file saved with the mark still opens and its first line still starts with ScenarioMagic.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The reader compares this with the trimmed line, so blanks or tabs around "end" are accepted.
constexpr std::string_view kEndLine = "end";
// A key named in a refusal is cut to this many bytes, the 40 that ScenarioRefusal promises;
// IsShowableKey has already kept it printable ASCII.
constexpr std::size_t kMaxShownKey = 40;

// A key of one value, and where that value lives in a scenario. Every value fits a double
// exactly: floats, ints, switches and the values of choices.
struct KeyRow {
    // Name, kind and range, as ScenarioKeys hands them out and ScenarioValueText words them.
    ScenarioKeyInfo info;
    // Widens the field to double; every field in the table is a float, an int or a bool, and each
    // fits a double exactly.
    double (*get)(const Scenario&);
    // Narrows the double back into the field; it is called only with a value ParseValue has
    // accepted for this row's key.
    void (*set)(Scenario&, double);
};

// ParseValue compares against these limits after rounding them to float, so a limit such as 1e-9
// stands as the float nearest it.
ScenarioKeyInfo NumberKey(const char* name, double minimum, double maximum) {
    return {name, ScenarioValueKind::Number, minimum, maximum, {}, {}};
}

// The int limits become doubles exactly, and ParseValue compares the parsed int with them without
// loss.
ScenarioKeyInfo WholeKey(const char* name, int minimum, int maximum) {
    return {name,
            ScenarioValueKind::WholeNumber,
            static_cast<double>(minimum),
            static_cast<double>(maximum),
            {},
            {}};
}

// The 0 to 1 range is never checked: ParseValue reads only the words "on" and "off".
ScenarioKeyInfo SwitchKey(const char* name) {
    return {name, ScenarioValueKind::Switch, 0.0, 1.0, {}, {}};
}

// Minimum and maximum stay zero for a choice; with `values` empty a word's index is its value, so
// "method" maps direct-sor, normal and directional to 0, 1 and 2.
ScenarioKeyInfo ChoiceKey(const char* name, std::vector<std::string> choices,
                          std::vector<int> values = {}) {
    return {name, ScenarioValueKind::Choice, 0.0, 0.0, std::move(choices), std::move(values)};
}

// The grid sides a potential can be computed on, as the key's words and values.
std::vector<std::string> GridSideNames() {
    // Names are built in kGridSides order, so name i and value i of GridSideValues describe the
    // same side, which both ParseValue and ValueText rely on.
    std::vector<std::string> names;
    for (const int side : kGridSides) names.push_back(std::to_string(side));
    return names;
}

// Same order as GridSideNames, so the two vectors pair up by index.
std::vector<int> GridSideValues() {
    return std::vector<int>(kGridSides.begin(), kGridSides.end());
}

// No values are given with these names, so a name's index is the palette index stored in the
// picture.
std::vector<std::string> PaletteNames() {
    std::vector<std::string> names;
    for (int i = 0; i < PaletteCount; ++i) names.emplace_back(PaletteName(i));
    return names;
}

// Exact for every value that reaches it: a Number value from ParseValue is a float widened to
// double.
float AsFloat(double value) {
    return static_cast<float>(value);
}

// Truncates toward zero; the values given here are ints or choice values already, so nothing is
// lost.
int AsInt(double value) {
    return static_cast<int>(value);
}

// The keys of one value each, in the order they are written. The ranges are the Settings
// dialog's, so a scenario never holds what the dialog would refuse.
const std::vector<KeyRow>& ValueKeys() {
    // A function-local static, built once on the first call. The order of the rows is the order of
    // the written lines, and ScenarioFileText puts its headings above "wall-top" and "palette" by
    // name, so renaming either key drops its heading.
    static const std::vector<KeyRow> rows = {
        {NumberKey("wall-top", 0.0, 10000.0),
         [](const Scenario& s) -> double { return s.settings.wallTop; },
         [](Scenario& s, double v) { s.settings.wallTop = AsFloat(v); }},
        {NumberKey("wall-bottom", 0.0, 10000.0),
         [](const Scenario& s) -> double { return s.settings.wallBottom; },
         [](Scenario& s, double v) { s.settings.wallBottom = AsFloat(v); }},
        {NumberKey("wall-left", 0.0, 10000.0),
         [](const Scenario& s) -> double { return s.settings.wallLeft; },
         [](Scenario& s, double v) { s.settings.wallLeft = AsFloat(v); }},
        {NumberKey("wall-right", 0.0, 10000.0),
         [](const Scenario& s) -> double { return s.settings.wallRight; },
         [](Scenario& s, double v) { s.settings.wallRight = AsFloat(v); }},
        {NumberKey("cooling-factor", 0.0, 1.0),
         [](const Scenario& s) -> double { return s.settings.coolingFactor; },
         [](Scenario& s, double v) { s.settings.coolingFactor = AsFloat(v); }},
        {WholeKey("trials", 0, 1000),
         [](const Scenario& s) -> double { return s.settings.trialsPerTemperature; },
         [](Scenario& s, double v) { s.settings.trialsPerTemperature = AsInt(v); }},
        {WholeKey("temp-to-step-ratio", 0, 1000),
         [](const Scenario& s) -> double { return s.settings.tempToStepRatio; },
         [](Scenario& s, double v) { s.settings.tempToStepRatio = AsInt(v); }},
        {SwitchKey("automatic-cooling"),
         [](const Scenario& s) -> double { return s.settings.automaticCooling != 0 ? 1 : 0; },
         [](Scenario& s, double v) { s.settings.automaticCooling = AsInt(v); }},
        {ChoiceKey("method", {"direct-sor", "normal", "directional"}),
         [](const Scenario& s) -> double { return s.settings.relaxMethod; },
         [](Scenario& s, double v) { s.settings.relaxMethod = AsInt(v); }},
        {ChoiceKey("finishup", {"0", "25", "50", "75", "100"}, {0, 25, 50, 75, 100}),
         [](const Scenario& s) -> double { return s.settings.finishupIterations; },
         [](Scenario& s, double v) { s.settings.finishupIterations = AsInt(v); }},
        {NumberKey("tolerance", 1e-9, 1.0),
         [](const Scenario& s) -> double { return s.settings.tolerance; },
         [](Scenario& s, double v) { s.settings.tolerance = AsFloat(v); }},
        {SwitchKey("animate-relaxation"),
         [](const Scenario& s) -> double { return s.settings.animateRelaxation != 0 ? 1 : 0; },
         [](Scenario& s, double v) { s.settings.animateRelaxation = AsInt(v); }},
        {ChoiceKey("palette", PaletteNames()),
         [](const Scenario& s) -> double { return s.picture.palette; },
         [](Scenario& s, double v) { s.picture.palette = AsInt(v); }},
        {SwitchKey("legend"), [](const Scenario& s) -> double { return s.picture.legend; },
         [](Scenario& s, double v) { s.picture.legend = v != 0.0; }},
        {SwitchKey("equipotential-lines"),
         [](const Scenario& s) -> double { return s.picture.equipotentialLines; },
         [](Scenario& s, double v) { s.picture.equipotentialLines = v != 0.0; }},
        {ChoiceKey("line-levels", {"5", "10", "20"}, {5, 10, 20}),
         [](const Scenario& s) -> double { return s.picture.lineLevels; },
         [](Scenario& s, double v) { s.picture.lineLevels = AsInt(v); }},
        {SwitchKey("field-arrows"),
         [](const Scenario& s) -> double { return s.picture.fieldArrows; },
         [](Scenario& s, double v) { s.picture.fieldArrows = v != 0.0; }},
        {SwitchKey("exact-potential"),
         [](const Scenario& s) -> double { return s.picture.exactPotential; },
         [](Scenario& s, double v) { s.picture.exactPotential = v != 0.0; }},
        {ChoiceKey("grid", GridSideNames(), GridSideValues()),
         [](const Scenario& s) -> double { return s.picture.gridPoints; },
         [](Scenario& s, double v) { s.picture.gridPoints = AsInt(v); }},
    };
    // The reference stays valid for the program's life, so KeyRow pointers taken in
    // ReadScenarioFile never dangle.
    return rows;
}

// Probe and charge are not rows of ValueKeys, because each may repeat and takes two or three
// words. ReadScenarioFile handles them before the key lookup, and ParseCoordinate checks BoxSize
// itself; the range here serves ScenarioValueText.
const ScenarioKeyInfo kProbeKey = {"probe", ScenarioValueKind::Point, 0.0, BoxSize, {}, {}};
const ScenarioKeyInfo kChargeKey = {"charge", ScenarioValueKind::Charge, 0.0, BoxSize, {}, {}};

// Only space and tab: IsText has already refused every other control character, and NextLine has
// removed CR and LF.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Trims both ends, so "  a b\t" becomes "a b" and the blanks inside stay.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The line that starts at `pos`, without its line break; `pos` moves past the break. A line
// ends at LF, CR LF or a lone CR.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    // `pos` must be at most text.size(); at the end it returns an empty view, and ReadScenarioFile
    // then reads an empty first line as NotAScenario.
    const std::size_t start = pos;
    const std::size_t lineEnd = text.find_first_of("\r\n", start);
    if (lineEnd == std::string_view::npos) {
        pos = text.size();
        return text.substr(start);
    }
    // "a\r\nb" from 0 returns "a" and leaves `pos` at 3; a lone CR in "a\rb" leaves it at 2, so CR
    // LF counts as one break and not two.
    pos = lineEnd + 1;
    // The check `pos < text.size()` keeps a CR at the very end from reading past the text.
    if (text[lineEnd] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return text.substr(start, lineEnd - start);
}

// Control characters (tab aside) and DEL are not text; bytes from 0x80 on are left to the
// parsing, which accepts them only in comments.
bool IsText(std::string_view line) {
    for (const char c : line) {
        // The cast matters where char is signed: without it bytes from 0x80 on would be negative
        // and would fail the `< 0x20` test.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) return false;
    }
    return true;
}

// A key as it may be shown: printable ASCII without blanks or '='.
bool IsShowableKey(std::string_view key) {
    // An empty key, as in "= 5", is refused here as NotKeyValue.
    if (key.empty()) return false;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        // At most 0x20 covers the controls and space; 0x7F and above covers DEL and every byte
        // outside ASCII.
        if (byte <= 0x20 || byte >= 0x7F || c == '=') return false;
    }
    return true;
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and accepts neither a leading '+' nor leading blanks; a value
    // beyond the float range such as "1e40" sets an error and is refused.
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end || text.empty()) return std::nullopt;
    // "inf" and "nan" parse, and are refused here, so a scenario never holds a value that is not
    // finite.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at '.', so "10.0" leaves `ptr` short of `end` and is refused; a value past the
    // int range sets an error.
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || text.empty()) return std::nullopt;
    return value;
}

// The words of a value, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsBlank(text[pos])) ++pos;
        if (pos > start) words.push_back(text.substr(start, pos - start));
    }
    return words;
}

std::optional<float> ParseCoordinate(std::string_view word) {
    const std::optional<float> value = ParseFloat(word);
    // The range is inclusive: 0 and BoxSize both pass, and so does -0, which compares equal to 0
    // and keeps its sign bit.
    if (!value || *value < 0.0f || *value > static_cast<float>(BoxSize)) return std::nullopt;
    return value;
}

// A value of one of the keys of ValueKeys, as the double its setter takes.
std::optional<double> ParseValue(const ScenarioKeyInfo& key, std::string_view text) {
    switch (key.kind) {
        case ScenarioValueKind::Number: {
            const std::optional<float> value = ParseFloat(text);
            // The limits are narrowed to float before comparing, to match the float the setter
            // will store.
            if (!value || *value < static_cast<float>(key.minimum) ||
                *value > static_cast<float>(key.maximum))
                return std::nullopt;
            return *value;
        }
        case ScenarioValueKind::WholeNumber: {
            const std::optional<int> value = ParseInt(text);
            // An int below or above the range, such as trials = 1001, is refused here.
            if (!value || *value < key.minimum || *value > key.maximum) return std::nullopt;
            return *value;
        }
        case ScenarioValueKind::Choice:
            // The match is exact and case-sensitive: "Normal" is refused for "method".
            for (std::size_t i = 0; i < key.choices.size(); ++i) {
                if (text != key.choices[i]) continue;
                // For "finishup", "50" is index 2 and gives choiceValues[2], that is 50.
                return key.choiceValues.empty() ? static_cast<double>(i)
                                                : static_cast<double>(key.choiceValues[i]);
            }
            return std::nullopt;
        case ScenarioValueKind::Switch:
            if (text == "on") return 1.0;
            if (text == "off") return 0.0;
            return std::nullopt;
        // These kinds never arrive here: ReadScenarioFile parses them with ParsePoint.
        case ScenarioValueKind::Point:
        case ScenarioValueKind::Charge:
            break;
    }
    return std::nullopt;
}

// "x y" of a probe, or "x y" or "x y pinned" of a charge.
std::optional<ScenarioCharge> ParsePoint(std::string_view text, bool pinAllowed) {
    const std::vector<std::string_view> words = Words(text);
    // A probe allows only two words and a charge three, so "5 5 pinned" is refused for a probe.
    if (words.size() < 2 || words.size() > (pinAllowed ? 3u : 2u)) return std::nullopt;
    const std::optional<float> x = ParseCoordinate(words[0]);
    const std::optional<float> y = ParseCoordinate(words[1]);
    if (!x || !y) return std::nullopt;
    // A third word other than "pinned" refuses the line; with two words the charge is not pinned.
    if (words.size() == 3 && words[2] != "pinned") return std::nullopt;
    return ScenarioCharge{*x, *y, words.size() == 3};
}

// Writes a value in the words that ParseValue reads back, so a written scenario reads as the same
// one.
std::string ValueText(const ScenarioKeyInfo& key, double value) {
    switch (key.kind) {
        case ScenarioValueKind::Number:
            // The setters stored a float, so the shortest text of that float reads back to the
            // same bits.
            return ShortestFloatText(static_cast<float>(value));
        case ScenarioValueKind::WholeNumber:
            // Ints need no locale care here: std::to_string of an int gives digits and a minus
            // sign only.
            return std::to_string(static_cast<int>(value));
        case ScenarioValueKind::Choice:
            for (std::size_t i = 0; i < key.choices.size(); ++i) {
                const double choice = key.choiceValues.empty()
                                          ? static_cast<double>(i)
                                          : static_cast<double>(key.choiceValues[i]);
                // Choices compare as exact doubles; palette 3, for instance, writes choices[3].
                if (choice == value) return key.choices[i];
            }
            // A value no choice names (a simulation changed by hand) is written as the number,
            // which the reader then refuses with the key's choices.
            return std::to_string(static_cast<int>(value));
        case ScenarioValueKind::Switch:
            // The getters already give 1 or 0, so any nonzero value reads as on.
            return value != 0.0 ? "on" : "off";
        case ScenarioValueKind::Point:
        case ScenarioValueKind::Charge:
            break;
    }
    // Only kinds outside the table fall through to here; ScenarioFileText writes probes and
    // charges itself.
    return std::string();
}

std::string LimitText(double value) {
    // The limits are written as values are, so the message for "tolerance" reads 1e-09, as the
    // float the reader compares with.
    return ShortestFloatText(static_cast<float>(value));
}

ScenarioReading Refused(ScenarioFault fault, int line = 0, std::string_view key = {},
                        int number = 0) {
    // Only the refusal is filled; the scenario keeps its defaults and IsAccepted is false.
    ScenarioReading reading;
    reading.refusal.fault = fault;
    reading.refusal.line = line;
    // substr clamps, so a key shorter than the limit is kept whole.
    reading.refusal.key = std::string(key.substr(0, kMaxShownKey));
    reading.refusal.number = number;
    return reading;
}

// The version on the first line, or nothing when the line is not ScenarioMagic, blanks and a
// version number. A version past the int range reads as INT_MAX.
std::optional<int> ParseVersionLine(std::string_view line) {
    if (line.substr(0, ScenarioMagic.size()) != ScenarioMagic) return std::nullopt;
    line.remove_prefix(ScenarioMagic.size());
    // At least one blank must follow the magic words, so "Kestrum scenario1" is refused.
    if (line.empty() || !IsBlank(line.front())) return std::nullopt;
    line = Trimmed(line);
    if (line.empty()) return std::nullopt;
    long long version = 0;
    for (const char c : line) {
        // Digits only: signs and points are refused.
        if (c < '0' || c > '9') return std::nullopt;
        // Accumulation stops once the value is past INT_MAX, so the long long never overflows: it
        // is at most INT_MAX before each step, and ten times that plus 9 still fits.
        if (version <= INT_MAX) version = version * 10 + (c - '0');
    }
    // "0" gives 0, which the caller refuses as NotAScenario; an overlong version becomes INT_MAX
    // and reads as NewerVersion.
    return version > INT_MAX ? INT_MAX : static_cast<int>(version);
}

}  // namespace

const std::vector<ScenarioKeyInfo>& ScenarioKeys() {
    // Built once from the rows, then probe and charge, so the order matches what ScenarioFileText
    // writes.
    static const std::vector<ScenarioKeyInfo> keys = [] {
        std::vector<ScenarioKeyInfo> all;
        for (const KeyRow& row : ValueKeys()) all.push_back(row.info);
        all.push_back(kProbeKey);
        all.push_back(kChargeKey);
        return all;
    }();
    return keys;
}

const ScenarioKeyInfo* FindScenarioKey(std::string_view name) {
    for (const ScenarioKeyInfo& key : ScenarioKeys()) {
        // The name is compared by content, not by pointer; the pointer returned points into the
        // static vector and stays valid.
        if (name == key.name) return &key;
    }
    return nullptr;
}

std::string ShortestFloatText(float value) {
    // The shortest digits that read back to the same float: plain decimals where a person reads
    // them best ("0.0005" rather than "5e-04"), an exponent for tiny values. 64 characters hold
    // any float either way.
    char buffer[64];
    // Zero and every magnitude from 1e-4 on are written plainly ("0.0001"); below that the default
    // form gives the shortest text, with an exponent such as "5e-05".
    const bool plain = value == 0.0f || std::fabs(value) >= 1e-4f;
    const auto result =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ScenarioFileText(const Scenario& scenario) {
    std::string text;
    // The first line is "Kestrum scenario 1", built without the locale, so ParseVersionLine reads
    // it back.
    text += ScenarioMagic;
    text += ' ';
    AppendInt(text, ScenarioVersion);
    text += '\n';
    for (const KeyRow& row : ValueKeys()) {
        // Headings start with '#', so the reader skips them like any other comment.
        if (row.info.name == std::string_view("wall-top"))
            text += "# Settings: wall charges, annealing and relaxation\n";
        if (row.info.name == std::string_view("palette")) text += "# What the pictures show\n";
        text += row.info.name;
        text += " = ";
        text += ValueText(row.info, row.get(scenario));
        text += '\n';
    }
    // Probes follow the picture keys and come before the charges heading.
    for (const ChargePosition& probe : scenario.picture.probes) {
        text += "probe = " + ShortestFloatText(probe.x) + ' ' + ShortestFloatText(probe.y) + '\n';
    }
    text += "# Charges: x and y in box pixels (0 to 202, y downward)\n";
    for (const ScenarioCharge& charge : scenario.charges) {
        text += "charge = " + ShortestFloatText(charge.x) + ' ' + ShortestFloatText(charge.y);
        // The same word that ParsePoint accepts as the third word of a charge.
        if (charge.pinned) text += " pinned";
        text += '\n';
    }
    // Written last so that ReadScenarioFile can tell a whole file from one cut short.
    text += kEndLine;
    text += '\n';
    return text;
}

bool LooksLikeScenario(std::string_view bytes) {
    // Only the prefix is checked; a file that passes can still be refused by ReadScenarioFile, for
    // its version or any line.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes.substr(0, ScenarioMagic.size()) == ScenarioMagic;
}

std::string ScenarioValueText(const ScenarioKeyInfo& key) {
    switch (key.kind) {
        case ScenarioValueKind::Number:
            // The key "wall-top", for instance, gives "a number from 0 to 10000".
            return "a number from " + LimitText(key.minimum) + " to " + LimitText(key.maximum);
        case ScenarioValueKind::WholeNumber:
            return "a whole number from " + LimitText(key.minimum) + " to " +
                   LimitText(key.maximum);
        case ScenarioValueKind::Choice: {
            std::string words;
            for (std::size_t i = 0; i < key.choices.size(); ++i) {
                if (i > 0) words += ", ";
                words += key.choices[i];
            }
            // "method" gives "one of direct-sor, normal, directional"; a single choice drops "one
            // of".
            return key.choices.size() == 1 ? words : "one of " + words;
        }
        case ScenarioValueKind::Switch:
            return "on or off";
        case ScenarioValueKind::Point:
            return "the x and y of a point from 0 to " + std::to_string(BoxSize);
        case ScenarioValueKind::Charge:
            return "the x and y of a point from 0 to " + std::to_string(BoxSize) +
                   ", then \"pinned\" for a pinned charge";
    }
    return std::string();
}

std::string ScenarioRefusalText(const ScenarioRefusal& refusal) {
    // Built for every fault, though the faults about the whole file do not use it.
    const std::string line = "line " + std::to_string(refusal.line);
    switch (refusal.fault) {
        case ScenarioFault::None:
            return std::string();
        case ScenarioFault::TooLarge:
            return "it is larger than 1 MB";
        case ScenarioFault::NotAScenario:
            return "its first line is not \"" + std::string(ScenarioMagic) +
                   "\" and a version number";
        case ScenarioFault::NewerVersion:
            return "it is a scenario of version " + std::to_string(refusal.number) +
                   ", and this program reads version " + std::to_string(ScenarioVersion) + " only";
        case ScenarioFault::NotText:
            return line + " holds a control character or a byte of a binary file";
        case ScenarioFault::LineTooLong:
            return line + " is longer than " + std::to_string(MaxScenarioLineBytes) + " bytes";
        case ScenarioFault::NotKeyValue:
            return line + " is not a key, \"=\" and a value";
        case ScenarioFault::UnknownKey:
            return line + ": the key \"" + refusal.key + "\" is unknown to this version";
        case ScenarioFault::RepeatedKey:
            // For this fault `number` holds the line where the key first stood.
            return line + " gives " + refusal.key + " again (first on line " +
                   std::to_string(refusal.number) + ")";
        case ScenarioFault::BadValue: {
            // A BadValue names a key from the table, probe or charge, and all of them are found;
            // the fallback words a key FindScenarioKey does not know.
            const ScenarioKeyInfo* key = FindScenarioKey(refusal.key);
            return line + ": " + refusal.key + " must be " +
                   (key ? ScenarioValueText(*key) : std::string("something else"));
        }
        case ScenarioFault::TooManyCharges:
            return line + " is one charge too many: at most " + std::to_string(MaxCharges) +
                   " fit in the box";
        case ScenarioFault::TooManyProbes:
            return line + " is one probe too many: at most " + std::to_string(MaxScenarioProbes);
        case ScenarioFault::MissingEnd:
            return "it ends before its last line \"end\": it may have been cut short";
        case ScenarioFault::AfterEnd:
            return line + " follows the last line \"end\"";
    }
    return std::string();
}

ScenarioReading ReadScenarioFile(std::string_view bytes) {
    // The size is checked on the whole input, mark included, before any line is read.
    if (bytes.size() > MaxScenarioFileBytes) return Refused(ScenarioFault::TooLarge);
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    std::size_t pos = 0;
    const std::string_view first = NextLine(bytes, pos);
    // A first line that is too long counts as NotAScenario and not as LineTooLong, and it is never
    // parsed.
    const std::optional<int> version =
        first.size() <= MaxScenarioLineBytes ? ParseVersionLine(first) : std::nullopt;
    // Version 0 and an empty or missing first line are both NotAScenario.
    if (!version || *version < 1) return Refused(ScenarioFault::NotAScenario, 1);
    if (*version > ScenarioVersion) return Refused(ScenarioFault::NewerVersion, 1, {}, *version);

    ScenarioReading reading;
    Scenario& scenario = reading.scenario;
    // Keyed by the row's own name, a static literal, with the line where the key first stood;
    // probe and charge never enter it, so they may repeat.
    std::map<std::string_view, int> givenOn;
    bool ended = false;
    int lineNumber = 1;
    while (pos < bytes.size()) {
        const std::string_view raw = NextLine(bytes, pos);
        ++lineNumber;
        // The length is measured before trimming, so leading and trailing blanks count toward it.
        if (raw.size() > MaxScenarioLineBytes)
            return Refused(ScenarioFault::LineTooLong, lineNumber);
        // Checked before the comment test, so a control character refuses the file even inside a
        // comment.
        if (!IsText(raw)) return Refused(ScenarioFault::NotText, lineNumber);
        const std::string_view line = Trimmed(raw);
        // '#' starts a comment only as the first character after trimming: "wall-top = 5 # x"
        // leaves the value "5 # x" and is refused as BadValue.
        if (line.empty() || line.front() == '#') continue;
        // Blank and comment lines after "end" were already skipped; anything else here is refused.
        if (ended) return Refused(ScenarioFault::AfterEnd, lineNumber);
        if (line == kEndLine) {
            ended = true;
            continue;
        }
        // The split is at the first '=', so the key never holds one; a value holding '=' fails its
        // own parse.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return Refused(ScenarioFault::NotKeyValue, lineNumber);
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // Both sides are trimmed, so "wall-top=5" and "wall-top  =  5" read the same.
        if (!IsShowableKey(key)) return Refused(ScenarioFault::NotKeyValue, lineNumber);

        // Charges and probes keep their file order, which becomes their order in the scenario.
        if (key == kChargeKey.name || key == kProbeKey.name) {
            const bool charge = key == kChargeKey.name;
            const std::optional<ScenarioCharge> point = ParsePoint(value, charge);
            if (!point) return Refused(ScenarioFault::BadValue, lineNumber, key);
            if (charge) {
                // The count is checked after parsing, so a malformed 129th charge is refused as
                // BadValue rather than TooManyCharges.
                if (scenario.charges.size() >= static_cast<std::size_t>(MaxCharges))
                    return Refused(ScenarioFault::TooManyCharges, lineNumber);
                scenario.charges.push_back(*point);
            } else {
                if (scenario.picture.probes.size() >= static_cast<std::size_t>(MaxScenarioProbes))
                    return Refused(ScenarioFault::TooManyProbes, lineNumber);
                scenario.picture.probes.push_back({point->x, point->y});
            }
            continue;
        }

        const KeyRow* row = nullptr;
        // Names in the table are distinct, so at most one row matches.
        for (const KeyRow& candidate : ValueKeys()) {
            if (key == candidate.info.name) row = &candidate;
        }
        if (!row) return Refused(ScenarioFault::UnknownKey, lineNumber, key);
        const std::string_view name = row->info.name;
        // Checked before the value is parsed, so a repeated key with a bad value is reported as
        // RepeatedKey.
        if (const auto given = givenOn.find(name); given != givenOn.end())
            return Refused(ScenarioFault::RepeatedKey, lineNumber, key, given->second);
        givenOn.emplace(name, lineNumber);
        const std::optional<double> parsed = ParseValue(row->info, value);
        if (!parsed) return Refused(ScenarioFault::BadValue, lineNumber, key);
        // Nothing is stored until the value has passed; a key left out keeps the Scenario default,
        // NewSimulationSettings(0) and the ScenarioPicture defaults.
        row->set(scenario, *parsed);
    }
    // A file that holds nothing but the version line ends here too.
    if (!ended) return Refused(ScenarioFault::MissingEnd, lineNumber);
    // The count comes from the charge lines and not from any key; ApplyScenario clamps it again to
    // MaxCharges.
    scenario.settings.electronCount = static_cast<int>(scenario.charges.size());
    return reading;
}

}  // namespace kestrum
