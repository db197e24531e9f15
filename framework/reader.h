// Point-data reader: input streams, lines and sets. The number scanner that
// reads the values of a line is in framework/numbers.h.
//
// One point a line, coordinates separated by anything that cannot belong to a
// number; a line without a number ends a set. Before the first point of a set,
// '#' lines are comments and '@' lines xvgr function lines.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/char_buffer.h"
#include "framework/numbers.h"
#include "framework/points.h"

namespace ptk {

class Output;

// A buffered input stream over a file descriptor or a text in memory. Reports
// end of file the way C's stdio does: only once a read has found no more data.
class Input {
public:
    Input(int fd, bool owns_fd);
    explicit Input(std::string text);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The next raw line with its newline (the last one may have none); valid
    // until the next call. False at end of input.
    bool nextLine(std::string_view& line);
    bool eof() const { return eof_; }

private:
    bool refill();
    // Reading ahead: a large regular file is read by a second thread into
    // the buffer not being parsed, so that the copying out of the system
    // overlaps the number work. Only regular files: their reads never wait
    // for a writer, so the thread always ends with the run.
    struct ReadAhead;
    void startReadAhead();
    bool refillAhead();

    int fd_ = -1;
    bool owns_fd_ = false;
    bool eof_ = false;
    bool regular_ = false;
    CharBuffer buf_;  // the kPadding characters after the data are zeros
    size_t pos_ = 0;
    size_t end_ = 0;
    std::unique_ptr<ReadAhead> ahead_;
};

// A point array that readSet fills: the driver's grows with the largest set
// actually read.
struct PointArray {
    PointSet set;
    bool allocated = false;
    // The last set was cut at max points and its last point (point max-1)
    // waits to begin the next part.
    bool carry = false;
};

// Opens the input streams in their order (-pipe, -f, -f0 -f1 ..., +pipe).
std::unique_ptr<Input> openNextFile(int argc, char** argv);
// Makes the next standard input hand-out read text instead (the self-test).
void replaceStdin(std::string text);
// Forgets which inputs were handed out (a new run; used by tests).
void resetReader();

// The next non-blank line from its first non-white character on, with its
// newline; empty at end of input.
std::string_view readLine(Input& in);
// Handles a head line: 1 when consumed (skipped, echoed, comment or function
// line), 0 for the set's first data line.
int checkLine(Output* out, std::string_view line);

// Reads one set into points; returns the number of points read. line receives
// the line that ended the set ("" at end of input).
int readSet(Input& in, Output* out, PointArray& points, int max, int allow_less, int* dim, std::string& line);

}  // namespace ptk
