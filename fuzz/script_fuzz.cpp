// A script line from any bytes: split into words or refused with a message, and words written
// back by script_word split again to the same words.
#include <string>
#include <vector>

#include "app/script_words.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words;
    if (!app::split_script_line(fuzz::text(data, size), words)) return 0;
    std::string line;
    for (const std::string& w : words) line += app::script_word(w) + " ";
    std::vector<std::string> again;
    if (!app::split_script_line(line, again) || again != words) std::abort();
    return 0;
}
