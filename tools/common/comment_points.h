// Points written inside comment lines ("#comment test: x y"), transformed
// like the data by the tools that move points (ptk_transform, ptk_rotate).
//
// The line is cut like this: the text before the first colon, then the word
// after it up to the next blank, then the next word up to a blank or the
// newline; whatever follows is dropped. When the words after the colon are
// numbers, the line comes out as its text up to the colon, ": " and the pair
// as the tool's own printSetPoints writes it. Every other line comes out
// unchanged.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "framework/output.h"
#include "framework/points.h"

namespace ptk {

// A tool's printSetPoints hook.
using CommentPointWriter = void (*)(Output& out, int dim, int count, SetView first);

// The next word of line from pos, strtok-like: leading delimiters skipped, the
// word ends before the next delimiter, and pos moves past that delimiter.
// False (pos at the end) when only delimiters are left.
inline bool nextCommentWord(std::string_view line, size_t& pos, std::string_view delimiters,
                            std::string_view& word) {
    const size_t start = line.find_first_not_of(delimiters, pos);
    if (start == std::string_view::npos) {
        pos = line.size();
        return false;
    }
    const size_t end = line.find_first_of(delimiters, start);
    if (end == std::string_view::npos) {
        word = line.substr(start);
        pos = line.size();
    } else {
        word = line.substr(start, end - start);
        pos = end + 1;
    }
    return true;
}

// Reads the leading number of word the way "%lf" does.
inline bool readCommentNumber(std::string_view word, double* value) {
    const std::string text(word);
    return std::sscanf(text.c_str(), "%lf", value) == 1;
}

// Writes line, with its pair of numbers transformed by writePoints when
// action_on_comment is set. A rewritten line always ends with a newline.
inline void printCommentPoints(Output& out, std::string_view line, int action_on_comment,
                               CommentPointWriter writePoints) {
    if (!action_on_comment) {
        out.write(line);
        return;
    }
    size_t pos = 0;
    std::string_view text, first, second;
    double x = 0.0, y = 0.0;
    const bool has_text = nextCommentWord(line, pos, ":", text);
    const bool has_first = has_text && nextCommentWord(line, pos, " ", first);
    const bool has_second = has_first && nextCommentWord(line, pos, " \n", second);
    // Only a colon followed by numbers makes a comment point.
    if (!has_first || !readCommentNumber(first, &x) || (has_second && !readCommentNumber(second, &y))) {
        out.write(line);
        return;
    }

    std::string rewritten(text);
    rewritten += ": ";
    if (has_second) {
        Point point = allocatePoint(2);
        point[0] = x;
        point[1] = y;
        std::string pair;
        {
            Output sink(&pair);
            writePoints(sink, 2, 1, SetView(point.data(), pointRoom(2)));
        }
        rewritten += pair;
    } else {
        rewritten += first;  // a single number is kept as it stands
    }
    if (rewritten.back() != '\n') rewritten += '\n';
    out.write(rewritten);
}

}  // namespace ptk
