// SPDX-License-Identifier: GPL-3.0-or-later
// Every numeric field of the Settings and Point Settings dialogs against
// hostile text: blanks, letters, not-a-number, infinity, hexadecimal, numbers
// past the float and int ranges, the bounds and just beyond, and the decimal
// and group separators of the user's locale and others. Each is taken with the
// value it says or refused with a message that names the field and, for a
// number, the range; the dialog then stays open with the focus on the field.
// The program runs in a German locale, whose separators are the other way
// round from the C form that fields read as well.
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>
#include <limits>

#include "CPointSettingsDlg.h"
#include "CSettingsDlg.h"
#include "GuiTestSupport.h"
#include "SimulationSettings.h"

using namespace kestrum;

namespace {

enum class Kind { Float, Int };

// One field: where it is, what messages call it, its range, and texts just beyond it.
struct Field {
    bool inSettings;
    const char* edit;
    const char* name;
    Kind kind;
    double minimum;
    double maximum;
    const char* justBelow;
    const char* justAbove;
    double (*stored)(const QDialog& dialog);
};

const CSettingsDlg& Settings(const QDialog& dialog) {
    return static_cast<const CSettingsDlg&>(dialog);
}

const CPointSettingsDlg& Point(const QDialog& dialog) {
    return static_cast<const CPointSettingsDlg&>(dialog);
}

const Field kFields[] = {
    {true, "wallTopEdit", "Top wall charge", Kind::Float, 0, 10000, "-0.001", "10000.001",
     [](const QDialog& d) { return double(Settings(d).m_fWallTop); }},
    {true, "wallLeftEdit", "Left wall charge", Kind::Float, 0, 10000, "-1e-30", "10000.001",
     [](const QDialog& d) { return double(Settings(d).m_fWallLeft); }},
    {true, "wallRightEdit", "Right wall charge", Kind::Float, 0, 10000, "-0.001", "1.0001e4",
     [](const QDialog& d) { return double(Settings(d).m_fWallRight); }},
    {true, "wallBottomEdit", "Bottom wall charge", Kind::Float, 0, 10000, "-0.001", "10000.001",
     [](const QDialog& d) { return double(Settings(d).m_fWallBottom); }},
    {true, "electronsEdit", "Number of electrons", Kind::Int, 1, 128, "0", "129",
     [](const QDialog& d) { return double(Settings(d).m_nElectrons); }},
    {true, "coolingFactorEdit", "Cooling factor", Kind::Float, 0, 1, "-0.000001", "1.000001",
     [](const QDialog& d) { return double(Settings(d).m_fCoolingFactor); }},
    {true, "trialsEdit", "Trials per temperature", Kind::Int, 0, 1000, "-1", "1001",
     [](const QDialog& d) { return double(Settings(d).m_nTrials); }},
    {true, "tempToStepRatioEdit", "Temp to step ratio", Kind::Int, 0, 1000, "-1", "1001",
     [](const QDialog& d) { return double(Settings(d).m_nTempToStepRatio); }},
    {true, "toleranceEdit", "Tolerance", Kind::Float, 1e-9, 1, "9.99e-10", "1.0000001",
     [](const QDialog& d) { return double(Settings(d).m_fTolerance); }},
    {false, "xCoordEdit", "X Coord", Kind::Float, -100, 100, "-100.01", "100.01",
     [](const QDialog& d) { return double(Point(d).m_fX); }},
    {false, "yCoordEdit", "Y Coord", Kind::Float, -100, 100, "-100.0001", "100.0001",
     [](const QDialog& d) { return double(Point(d).m_fY); }},
};

// What a text gives in a field: refused as no number (of the field's kind), refused as out of
// range, refused as a number that reads two ways, or taken with a value.
enum class Outcome { NotANumber, OutOfRange, Ambiguous, Value };

struct Expected {
    Outcome outcome;
    double value = 0.0;
    // Ambiguous: the reading with German group separators and the C form's.
    double grouped = 0.0;
    double cForm = 0.0;
};

// A text with German group separators that the C form reads as another number: a float field
// refuses it naming both readings; an int field reads no integer in it.
Expected AmbiguousIn(const Field& field, double grouped, double cForm) {
    if (field.kind == Kind::Int) return Expected{Outcome::NotANumber};
    return Expected{Outcome::Ambiguous, 0.0, grouped, cForm};
}

// A value is taken when the range holds it.
Expected ValueIn(const Field& field, double value) {
    const float stored = field.kind == Kind::Float ? float(value) : float(std::trunc(value));
    const bool inRange = field.kind == Kind::Float
                             ? stored >= float(field.minimum) && stored <= float(field.maximum)
                             : value >= field.minimum && value <= field.maximum;
    return inRange ? Expected{Outcome::Value, double(stored)} : Expected{Outcome::OutOfRange};
}

// For a text that is a number to a float field and no integer to an int field.
Expected DecimalIn(const Field& field, double value) {
    return field.kind == Kind::Int ? Expected{Outcome::NotANumber} : ValueIn(field, value);
}

// The texts every field is given, with what each gives in the field.
struct HostileText {
    const char* label;
    QString text;
    Expected (*expected)(const Field& field);
};

const Expected kNotANumber{Outcome::NotANumber};
const Expected kOutOfRange{Outcome::OutOfRange};

const HostileText kTexts[] = {
    {"empty", "", [](const Field&) { return kNotANumber; }},
    {"spaces", "   ", [](const Field&) { return kNotANumber; }},
    {"letters", "abc", [](const Field&) { return kNotANumber; }},
    {"number then letters", "12x", [](const Field&) { return kNotANumber; }},
    {"two numbers", "1 2", [](const Field&) { return kNotANumber; }},
    {"not a number", "nan", [](const Field&) { return kNotANumber; }},
    {"infinity", "inf", [](const Field&) { return kNotANumber; }},
    {"minus infinity", "-inf", [](const Field&) { return kNotANumber; }},
    {"hexadecimal", "0x10", [](const Field&) { return kNotANumber; }},
    {"full-width digits", QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92"),
     [](const Field&) { return kNotANumber; }},
    {"past the double range", "1e400",
     [](const Field& f) { return f.kind == Kind::Int ? kNotANumber : kOutOfRange; }},
    {"below the double range", "-1e400",
     [](const Field& f) { return f.kind == Kind::Int ? kNotANumber : kOutOfRange; }},
    {"too small for a double", "1e-400", [](const Field& f) { return DecimalIn(f, 0.0); }},
    {"too small for a float", "1e-50", [](const Field& f) { return DecimalIn(f, 0.0); }},
    {"huge digit string", QString(400, QLatin1Char('9')), [](const Field&) { return kOutOfRange; }},
    {"huge negative digit string", QLatin1Char('-') + QString(400, QLatin1Char('9')),
     [](const Field&) { return kOutOfRange; }},
    {"longer than the edit holds", QString(100000, QLatin1Char('7')),
     [](const Field&) { return kOutOfRange; }},
    {"past the int range", "2147483648", [](const Field&) { return kOutOfRange; }},
    {"minus zero", "-0", [](const Field& f) { return ValueIn(f, 0.0); }},
    {"blanks around", " \t12 ", [](const Field& f) { return ValueIn(f, 12.0); }},
    {"exponent", "1e2", [](const Field& f) { return DecimalIn(f, 100.0); }},
    {"decimal comma", "0,5", [](const Field& f) { return DecimalIn(f, 0.5); }},
    {"decimal point", "0.5", [](const Field& f) { return DecimalIn(f, 0.5); }},
    // In German the comma is the decimal separator, so this is one.
    {"comma grouping", "1,000", [](const Field& f) { return DecimalIn(f, 1.0); }},
    // German groups digits with the C form's decimal point: one thousand or one?
    {"point grouping", "1.000", [](const Field& f) { return AmbiguousIn(f, 1000.0, 1.0); }},
    {"negative point grouping", " -1.000 ",
     [](const Field& f) { return AmbiguousIn(f, -1000.0, -1.0); }},
    {"point grouping with decimals", "0.000001",
     [](const Field& f) { return DecimalIn(f, 0.000001); }},
    {"point not grouping", "1.5", [](const Field& f) { return DecimalIn(f, 1.5); }},
    {"point after a leading zero", "0.500", [](const Field& f) { return DecimalIn(f, 0.5); }},
    {"two point groups", "1.000.000", [](const Field&) { return kNotANumber; }},
    {"both separators", "1.000,5", [](const Field&) { return kNotANumber; }},
    {"space grouping", "1 000", [](const Field&) { return kNotANumber; }},
    {"no-break space grouping",
     QString::fromUtf8("1\xc2\xa0"
                       "000"),
     [](const Field&) { return kNotANumber; }},
    {"apostrophe grouping", "1'000", [](const Field&) { return kNotANumber; }},
};

// A bound as the user's locale writes it, without group separators ("10000", "1E-09" in German).
QString Bound(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 6);
}

QString MessageFor(const Field& field, const QString& text, const Expected& expected) {
    const Outcome outcome = expected.outcome;
    if (outcome == Outcome::Ambiguous)
        return QStringLiteral(
                   "%1: \"%2\" could mean %3 or %4. Please enter the number without a "
                   "thousands separator, with , as the decimal sign.")
            .arg(QString::fromLatin1(field.name), text.trimmed(), Bound(expected.grouped),
                 Bound(expected.cForm));
    const QString kind =
        field.kind == Kind::Float ? QStringLiteral("a number") : QStringLiteral("an integer");
    if (outcome == Outcome::NotANumber)
        return QStringLiteral("%1: please enter %2.").arg(QString::fromLatin1(field.name), kind);
    return QStringLiteral("%1: please enter %2 between %3 and %4.")
        .arg(QString::fromLatin1(field.name), kind, Bound(field.minimum), Bound(field.maximum));
}

}  // namespace

class NumericFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_prompts.messages.clear(); }
    void takesTheValueOrRefusesClearly_data();
    void takesTheValueOrRefusesClearly();

private:
    FakePrompts m_prompts;
    QLocale m_locale;
};

void NumericFieldsTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    SetApplicationTitle(QStringLiteral("Kestrum"));
    SetPrompts(&m_prompts);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void NumericFieldsTest::cleanupTestCase() {
    SetPrompts(nullptr);
    QLocale::setDefault(m_locale);
}

void NumericFieldsTest::takesTheValueOrRefusesClearly_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    // Empty when the value is taken.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("stored");
    for (int f = 0; f < int(std::size(kFields)); ++f) {
        const Field& field = kFields[f];
        auto add = [&](const QString& label, const QString& text, const Expected& expected) {
            const QString refusal =
                expected.outcome == Outcome::Value ? QString() : MessageFor(field, text, expected);
            QTest::addRow("%s: %s", field.edit, qPrintable(label))
                << f << text << refusal << expected.value;
        };
        add(QStringLiteral("lowest"), Bound(field.minimum), ValueIn(field, field.minimum));
        add(QStringLiteral("highest"), Bound(field.maximum), ValueIn(field, field.maximum));
        add(QStringLiteral("just below"), QString::fromLatin1(field.justBelow), kOutOfRange);
        add(QStringLiteral("just above"), QString::fromLatin1(field.justAbove), kOutOfRange);
        for (const HostileText& hostile : kTexts)
            add(QString::fromLatin1(hostile.label), hostile.text, hostile.expected(field));
    }
}

void NumericFieldsTest::takesTheValueOrRefusesClearly() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(double, stored);
    const Field& row = kFields[field];
    std::unique_ptr<QDialog> dialog;
    if (row.inSettings) {
        auto settings = std::make_unique<CSettingsDlg>();
        settings->Preset(NewSimulationSettings());
        dialog = std::move(settings);
    } else {
        dialog = std::make_unique<CPointSettingsDlg>();
    }
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(row.edit));
    QVERIFY(edit);
    edit->setText(text);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);

    if (refusal.isEmpty()) {
        QVERIFY2(m_prompts.messages.isEmpty(), qPrintable(m_prompts.messages.value(0).text));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(row.stored(*dialog), stored);
        // Minus zero is kept as 0, so the field never shows "-0".
        QVERIFY(stored != 0.0 || !std::signbit(row.stored(*dialog)));
        return;
    }
    QCOMPARE(m_prompts.messages.size(), 1);
    QCOMPARE(m_prompts.messages.first().text, refusal);
    QCOMPARE(m_prompts.messages.first().caption, QStringLiteral("Kestrum"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), edit);
}

QTEST_MAIN(NumericFieldsTest)
#include "NumericFieldsTest.moc"
