// SPDX-License-Identifier: GPL-3.0-or-later
// Text echoed in messages: one printable line whatever the bytes were.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MessageText.h"

namespace {

struct QuotedCase {
    std::string text;
    std::string quoted;
};

void PrintTo(const QuotedCase& c, std::ostream* out) {
    *out << c.quoted;
}

class QuotedText : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedText, EscapesWhatIsNotPrintableAndKeepsTheRest) {
    EXPECT_EQ(Quoted(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, QuotedText,
    ::testing::Values(QuotedCase{"", R"("")"}, QuotedCase{"run 1.kst", R"("run 1.kst")"},
                      QuotedCase{"a\nb\rc\td", R"("a\nb\rc\td")"},
                      QuotedCase{"say \"hi\" \\", R"("say \"hi\" \\")"},
                      QuotedCase{std::string("nul\0x", 5), R"("nul\x00x")"},
                      QuotedCase{"\x1b[2J\x7f", R"("\x1B[2J\x7F")"},
                      // Printable UTF-8 of every length stays: é, €, 𝄞 and U+10FFFD.
                      QuotedCase{"\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\xF4\x8F\xBF\xBD",
                                 "\"\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\xF4\x8F\xBF\xBD\""},
                      // Characters that draw nothing but reorder or break the line: the
                      // right-to-left override, the line separator, an isolate and its end,
                      // a zero-width space, the byte order mark, a tag and a noncharacter.
                      QuotedCase{"run\xE2\x80\xAEgnp.kst", R"("run\u{202E}gnp.kst")"},
                      QuotedCase{"a\xE2\x80\xA8"
                                 "b\xE2\x80\xA9",
                                 R"("a\u{2028}b\u{2029}")"},
                      QuotedCase{"\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8B\xEF\xBB\xBF",
                                 R"("\u{2066}x\u{2069}\u{200B}\u{FEFF}")"},
                      QuotedCase{"\xF3\xA0\x80\x81\xF4\x8F\xBF\xBF\xEF\xBF\xBE",
                                 R"("\u{E0001}\u{10FFFF}\u{FFFE}")"},
                      // Neighbours of those that are printable stay.
                      QuotedCase{"\xE2\x80\x90\xE2\x80\xAF\xEF\xBB\xBC",
                                 "\"\xE2\x80\x90\xE2\x80\xAF\xEF\xBB\xBC\""},
                      // C1 controls (CSI here) act on some terminals.
                      QuotedCase{"\xC2\x9B"
                                 "2J",
                                 R"("\xC2\x9B2J")"},
                      QuotedCase{"\xC2\xA0", "\"\xC2\xA0\""},
                      // Not UTF-8: a lone continuation byte, an overlong '/', a surrogate,
                      // a value past U+10FFFF, a sequence cut short, bytes never used.
                      QuotedCase{"\x80", R"("\x80")"}, QuotedCase{"\xC0\xAF", R"("\xC0\xAF")"},
                      QuotedCase{"\xED\xA0\x80", R"("\xED\xA0\x80")"},
                      QuotedCase{"\xF4\x90\x80\x80", R"("\xF4\x90\x80\x80")"},
                      QuotedCase{"\xE2\x82", R"("\xE2\x82")"},
                      QuotedCase{"\xE2\x82x", R"("\xE2\x82x")"},
                      QuotedCase{"\xFE\xFF", R"("\xFE\xFF")"}));

}  // namespace
