// Splitting script lines into words: quotes, escapes, comments, and words written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script_words.h"

namespace convoy_test {
namespace {

using Words = std::vector<std::string>;

// A script line that must split without error, and the words it must give.
struct SplitCase {
    const char* line;
    Words words;
};

// A # inside a word, as in Countdown#2, is kept. Quotes may open and close in the middle of a
// word, and an empty pair still yields a word. The trailing \r of a Windows line ending is
// dropped.
TEST(ScriptWords, QuotesKeepSpacesAndACommentStartsOnlyAtAWord) {
    const SplitCase cases[] = {
        {"click Canvas/GamePlayPanel/GearBtn", {"click", "Canvas/GamePlayPanel/GearBtn"}},
        {"  set A B label \"two words\"   # why", {"set", "A", "B", "label", "two words"}},
        {"print Timer\tCountdown#2 ticks", {"print", "Timer", "Countdown#2", "ticks"}},
        {R"(say "a \"b\"\n\\")", {"say", "a \"b\"\n\\"}},
        {R"(pref Panel string "")", {"pref", "Panel", "string", ""}},
        {R"(say "#not a comment" #a comment)", {"say", "#not a comment"}},
        {R"(set A B name pre"fix mid"post)", {"set", "A", "B", "name", "prefix midpost"}},
        {"frames 3\r", {"frames", "3"}},
        {"   # only a comment", {}},
        {"", {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts with a stale word, so a split that appended to its output, or left it alone for
        // an empty line, would fail.
        Words words{"left over"};
        engine::Status s = app::split_script_line(c.line, words);
        ASSERT_TRUE(s) << s.message();
        EXPECT_EQ(words, c.words);
    }
}

TEST(ScriptWords, AnOpenQuoteOrUnknownEscapeIsAnError) {
    Words words;
    engine::Status open = app::split_script_line("print \"Timer", words);
    EXPECT_EQ(open.message(), "a quote is not closed");
    // The raw string holds a backslash and a t, not a tab, so the splitter sees an escape it does
    // not know.
    engine::Status escape = app::split_script_line(R"(say "a\tb")", words);
    EXPECT_EQ(escape.message(), R"(unknown escape "\t" in quotes (\" \\ \n are known))");
    // The backslash is the last character, so there is nothing left to escape and no closing
    // quote.
    EXPECT_FALSE(app::split_script_line("say \"ends in \\", words));
}

// Left unquoted, "#hash" would vanish as a comment and the empty word would vanish altogether, so
// each must come back as exactly one word.
TEST(ScriptWords, AWordWrittenForAScriptReadsBackTheSame) {
    for (const std::string word : {"Level", "a key", "#hash", "", "say \"hi\"", "two\nlines", "back\\slash"}) {
        SCOPED_TRACE(word);
        Words words;
        ASSERT_TRUE(app::split_script_line("pref " + app::script_word(word), words));
        EXPECT_EQ(words, (Words{"pref", word}));
    }
    // A word that needs no quotes is written bare.
    EXPECT_EQ(app::script_word("Level"), "Level");
}

}  // namespace
}  // namespace convoy_test
