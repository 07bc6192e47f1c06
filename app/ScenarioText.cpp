// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScenarioText.h"

#include "CVelaApp.h"
#include "ScenarioFile.h"

using namespace kestrum;

namespace {

// Limits as the file writes its numbers, in the C form: the message is about the file's text.
QString LimitText(double value) {
    // The value is narrowed to float before ShortestFloatText turns it into text, so a limit is
    // written at the same float precision as the numbers in the file, not at the precision of the
    // double.
    return QString::fromStdString(ShortestFloatText(static_cast<float>(value)));
}

// Builds the phrase that completes the BadValue message "%2 must be %3" from the key's kind.
// Number and WholeNumber take their limits from the key's minimum and maximum.
QString ValueText(const ScenarioKeyInfo& key) {
    switch (key.kind) {
        case ScenarioValueKind::Number:
            return CVelaApp::tr("a number from %1 to %2")
                .arg(LimitText(key.minimum), LimitText(key.maximum));
        case ScenarioValueKind::WholeNumber:
            return CVelaApp::tr("a whole number from %1 to %2")
                .arg(LimitText(key.minimum), LimitText(key.maximum));
        // The choices are shown as the key lists them, untranslated. A key with one choice gives
        // that word alone; with choices a, b and c it gives "one of a, b, c".
        case ScenarioValueKind::Choice: {
            QStringList words;
            for (const std::string& choice : key.choices)
                words.append(QString::fromStdString(choice));
            return words.size() == 1
                       ? words.constFirst()
                       : CVelaApp::tr("one of %1").arg(words.join(QStringLiteral(", ")));
        }
        case ScenarioValueKind::Switch:
            return CVelaApp::tr("on or off");
        // Point and Charge take their upper limit from BoxSize rather than from the key's minimum
        // and maximum.
        case ScenarioValueKind::Point:
            return CVelaApp::tr("the x and y of a point from 0 to %1").arg(BoxSize);
        case ScenarioValueKind::Charge:
            return CVelaApp::tr(
                       "the x and y of a point from 0 to %1, then \"pinned\" for a pinned "
                       "charge")
                .arg(BoxSize);
    }
    // Reached only for a kind outside the enumerators, which gives an empty phrase.
    return QString();
}

}  // namespace

// Maps the refusal's fault to the phrase that explains it. Faults that point into the file carry
// refusal.line. None, and any fault not listed, fall through to the empty string at the end.
QString ScenarioRefusalMessage(const ScenarioRefusal& refusal) {
    // Converted once here because three of the faults below name the key.
    const QString key = QString::fromStdString(refusal.key);
    switch (refusal.fault) {
        case ScenarioFault::None:
            break;
        case ScenarioFault::TooLarge:
            return CVelaApp::tr("it is larger than 1 MB");
        case ScenarioFault::NotAScenario:
            // The magic is passed with its explicit size, so the text stops at the view's end even
            // if no null byte follows it.
            return CVelaApp::tr("its first line is not \"%1\" and a version number")
                .arg(QString::fromLatin1(ScenarioMagic.data(),
                                         static_cast<qsizetype>(ScenarioMagic.size())));
        case ScenarioFault::NewerVersion:
            // For this fault refusal.number holds the file's version; for RepeatedKey the same
            // field holds the earlier line.
            return CVelaApp::tr(
                       "it is a scenario of version %1, and this program reads version %2 "
                       "only")
                .arg(refusal.number)
                .arg(ScenarioVersion);
        case ScenarioFault::NotText:
            return CVelaApp::tr("line %1 holds a control character or a byte of a binary file")
                .arg(refusal.line);
        case ScenarioFault::LineTooLong:
            return CVelaApp::tr("line %1 is longer than %2 bytes")
                .arg(refusal.line)
                .arg(static_cast<qulonglong>(MaxScenarioLineBytes));
        case ScenarioFault::NotKeyValue:
            return CVelaApp::tr("line %1 is not a key, \"=\" and a value").arg(refusal.line);
        case ScenarioFault::UnknownKey:
            return CVelaApp::tr("line %1: the key \"%2\" is unknown to this version")
                .arg(refusal.line)
                .arg(key);
        case ScenarioFault::RepeatedKey:
            return CVelaApp::tr("line %1 gives %2 again (first on line %3)")
                .arg(refusal.line)
                .arg(key)
                .arg(refusal.number);
        case ScenarioFault::BadValue: {
            // If the table does not know the key, %3 is left empty.
            const ScenarioKeyInfo* info = FindScenarioKey(refusal.key);
            return CVelaApp::tr("line %1: %2 must be %3")
                .arg(refusal.line)
                .arg(key, info ? ValueText(*info) : QString());
        }
        case ScenarioFault::TooManyCharges:
            // The line named is the first charge past MaxCharges, which is why the message says
            // "one too many".
            return CVelaApp::tr("line %1 is one charge too many: at most %2 fit in the box")
                .arg(refusal.line)
                .arg(MaxCharges);
        case ScenarioFault::TooManyProbes:
            return CVelaApp::tr("line %1 is one probe too many: at most %2")
                .arg(refusal.line)
                .arg(MaxScenarioProbes);
        case ScenarioFault::MissingEnd:
            // This fault, like TooLarge and NotAScenario, names no line.
            return CVelaApp::tr("it ends before its last line \"end\": it may have been cut short");
        case ScenarioFault::AfterEnd:
            return CVelaApp::tr("line %1 follows the last line \"end\"").arg(refusal.line);
    }
    return QString();
}
