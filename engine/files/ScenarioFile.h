// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario file: plain, versioned, line-based text that a person can read and edit.
//
//     Kestrum scenario 1
//     wall-top = 100
//     ...
//     charge = 101 40.5 pinned
//     end
//
// The first line names the format and its version; then one "key = value" line per value, in
// any order, each key at most once, "probe" and "charge" once per probe and charge; blank lines
// and lines starting with '#' are comments; the last line is "end", so a file cut short is
// known. A key left out takes New's value (the switches off, the palette gray-scale). Numbers
// are written so that they read back bit for bit and are read without the locale. The reader
// turns any bytes into either the scenario or the reason (the line and what is wrong with it);
// it refuses a newer version and every key it does not know rather than guess.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Scenario.h"

namespace kestrum {

// The version this program writes and reads.
constexpr int ScenarioVersion = 1;
// The words that start the first line, before the version.
constexpr std::string_view ScenarioMagic = "Kestrum scenario";
// The file is read whole; a scenario of 128 charges takes some 5 kB.
constexpr std::size_t MaxScenarioFileBytes = 1024 * 1024;
// A longer line is not one this program writes, nor one a person types.
constexpr std::size_t MaxScenarioLineBytes = 1000;

// The whole file, with every key, in the order ScenarioKeys gives them, then the probes and
// the charges, and "end". Line breaks are LF.
std::string ScenarioFileText(const Scenario& scenario);

// Whether the bytes claim to be a scenario: their first line starts with ScenarioMagic (after a
// UTF-8 byte order mark, if any). Opening looks at this, never at the file's name.
bool LooksLikeScenario(std::string_view bytes);

// What a value of a key must be.
enum class ScenarioValueKind {
    // A number from `minimum` to `maximum`.
    Number,
    // A whole number from `minimum` to `maximum`.
    WholeNumber,
    // One of `choices`.
    Choice,
    // "on" or "off".
    Switch,
    // The x and y of a point of the box, 0 to BoxSize each ("probe").
    Point,
    // The same, then "pinned" for a pinned charge ("charge").
    Charge,
};

struct ScenarioKeyInfo {
    const char* name;
    ScenarioValueKind kind;
    double minimum;
    double maximum;
    // For a Choice: the words in order; a word's place is its value unless `choiceValues`
    // gives the values.
    std::vector<std::string> choices;
    std::vector<int> choiceValues;
};

// Every key in the order the writer writes them; "probe" and "charge" last.
const std::vector<ScenarioKeyInfo>& ScenarioKeys();
// The key of that name, or nullptr.
const ScenarioKeyInfo* FindScenarioKey(std::string_view name);

// Why bytes are not a scenario this program reads: a code with the values its sentence names.
// The desktop program words each in the user's language; ScenarioRefusalText gives the English.
enum class ScenarioFault {
    None,
    // Larger than MaxScenarioFileBytes.
    TooLarge,
    // The first line is not ScenarioMagic and a version number.
    NotAScenario,
    // The version, `number`, is newer than ScenarioVersion.
    NewerVersion,
    // `line` holds a control character or a byte of a binary file.
    NotText,
    // `line` is longer than MaxScenarioLineBytes.
    LineTooLong,
    // `line` is not "key = value".
    NotKeyValue,
    // `line` names a key this version does not know: `key`.
    UnknownKey,
    // `line` gives `key` again; it was given on line `number`.
    RepeatedKey,
    // `line` gives `key` a value it cannot take (FindScenarioKey says what it can).
    BadValue,
    // `line` is one charge more than MaxCharges.
    TooManyCharges,
    // `line` is one probe more than MaxScenarioProbes.
    TooManyProbes,
    // The file ends before its last line "end": it was cut short.
    MissingEnd,
    // `line` stands after "end" and is neither blank nor a comment.
    AfterEnd,
};

struct ScenarioRefusal {
    ScenarioFault fault = ScenarioFault::None;
    // The line concerned, counted from 1.
    int line = 0;
    // The key concerned: printable ASCII, at most 40 characters.
    std::string key;
    int number = 0;
};

// The reason as the end of an English sentence ("line 3: trials must be a whole number from 0
// to 1000"), printable ASCII on one line; empty for None.
std::string ScenarioRefusalText(const ScenarioRefusal& refusal);
// What a value of the key must be, in English ("a whole number from 0 to 1000").
std::string ScenarioValueText(const ScenarioKeyInfo& key);

struct ScenarioReading {
    Scenario scenario;
    // None when the bytes are a scenario, and only then is `scenario` set.
    ScenarioRefusal refusal;
    bool IsAccepted() const { return refusal.fault == ScenarioFault::None; }
};

ScenarioReading ReadScenarioFile(std::string_view bytes);

// A float as the shortest text that reads back to the same bits, in the C form: plain decimals
// from 1e-4 on ("0.0005", "10000"), with an exponent below ("1e-09").
std::string ShortestFloatText(float value);

}  // namespace kestrum
