/*
 * One index walks the script line once, and read_quoted shares it by reference, so the outer loop
 * resumes just past a closing quote. script_word is the reverse: it adds quotes only where the
 * splitter would otherwise break up, drop or misread the word.
 */
#include "app/script_words.h"

#include "engine/core/field_type.h"

namespace app {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Reads a quoted part starting after its opening quote; i ends after the closing quote.
engine::Status read_quoted(std::string_view line, std::size_t& i, std::string& word) {
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') return engine::Status::ok();
        if (c != '\\') {
            word += c;
            continue;
        }
        // A backslash that ends the line has nothing to escape, so it is reported as an unclosed
        // quote.
        if (i == line.size()) break;
        const char e = line[i++];
        if (e == '"' || e == '\\') {
            word += e;
        } else if (e == 'n') {
            word += '\n';
        } else {
            return engine::Status::error(std::string("unknown escape \"\\") + e + "\" in quotes (\\\" \\\\ \\n are known)");
        }
    }
    return engine::Status::error("a quote is not closed");
}

}  // namespace

engine::Status split_script_line(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_space(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string word;
        // Bare and quoted parts that touch join into one word: a"b c"d gives ab cd, and "" alone
        // gives an empty word.
        while (i < line.size() && !is_space(line[i])) {
            const char c = line[i++];
            if (c != '"') {
                word += c;
                continue;
            }
            engine::Status s = read_quoted(line, i, word);
            if (!s) return s;
        }
        words.push_back(std::move(word));
    }
    return engine::Status::ok();
}

std::string script_word(std::string_view word) {
    // Unquoted, an empty word would vanish and a leading # would start a comment. A backslash
    // needs no quotes, being literal outside them.
    bool plain = !word.empty() && word.front() != '#';
    for (char c : word) {
        if (is_space(c) || c == '"' || c == '\n') plain = false;
    }
    return plain ? std::string(word) : engine::quote_string(word);
}

}  // namespace app
